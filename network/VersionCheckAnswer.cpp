/*
 * Turns the server's JSON answer to the version check into a VersionCheckAnswer. The checks run in
 * order: JSON shape, errorMsg, then the lobby endpoint, and the first one that fails ends the
 * parse. An endpoint is required only for the two answers that lead to a connection.
 */
#include "network/VersionCheckAnswer.h"

#include <array>
#include <nlohmann/json.hpp>

#include "network/StrictBase64.h"

namespace VantrelPuzzle::Network {

namespace {
// The index in this list becomes the enum value, so the order must match VersionCheckErrorMessage:
// the last entry has index 10 and becomes NOT_MATCHED_MINOR_VERSION.
constexpr std::array<const char*, 11> kVersionNames = {
    "SUCCESS",
    "CHECK_VERSION_PARAMETER",
    "NOT_EXIST_VERSION_INFO",
    "FAIL_LOAD_DB",
    "INVALID_VERSION_FORMAT",
    "INVALID_PLATFORM_TYPE",
    "NOT_EXIST_VERSION_INFO_DATA",
    "NOT_EXIST_QA_VERSION_INFO_DATA",
    "NOT_EXIST_MATCHED_MAJOR_VERSION_NEED_UPDATE_VERSION",
    "NOT_EXIST_MATCHED_SECOND_VERSION_NEED_UPDATE_VERSION",
    "NOT_MATCHED_MINOR_VERSION",
};

}  // namespace

// Matches the exact text, case included; out is left untouched when nothing matches.
bool ParseVersionCheckErrorMessage(const std::string& text, VersionCheckErrorMessage& out) {
  for (size_t i = 0; i < kVersionNames.size(); ++i)
    if (text == kVersionNames[i]) {
      out = static_cast<VersionCheckErrorMessage>(i);
      return true;
    }
  return false;
}

VersionCheckAnswer ParseVersionCheckAnswer(std::string_view body) {
  VersionCheckAnswer out;
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    out.why = "not a JSON object";
    return out;
  }
  auto msg = json.find("errorMsg");
  if (msg == json.end() || !msg->is_string()) {
    out.why = "no errorMsg";
    return out;
  }
  out.name = msg->get<std::string>();
  out.named = ParseVersionCheckErrorMessage(out.name, out.value);
  // These answers need no endpoint, so why stays empty; callers have to look at named and value as
  // well.
  if (!out.named || (out.value != VersionCheckErrorMessage::SUCCESS &&
                     out.value != VersionCheckErrorMessage::NOT_MATCHED_MINOR_VERSION))
    return out;
  auto ip = json.find("lobbyIP");
  auto port = json.find("lobbyPort");
  if (ip == json.end() || !ip->is_string()) {
    out.why = "bad lobbyIP";
    return out;
  }
  if (port == json.end() || !port->is_string()) {
    out.why = "lobbyPort not an integer";
    return out;
  }
  const std::string portText = port->get<std::string>();
  long long p = 0;
  size_t used = 0;
  try {
    p = std::stoll(portText, &used);
  } catch (...) {
    used = 0;
  }
  // used is how many characters stoll read: "80x" gives 2 of 3 and is refused. Empty text throws
  // and leaves used at 0, which equals its size, hence the separate test.
  if (portText.empty() || used != portText.size()) {
    out.why = "lobbyPort not an integer";
    return out;
  }
  const std::string host = ip->get<std::string>();
  if (!EndpointCheck::IsValidHost(host)) {
    out.why = "bad lobbyIP";
    return out;
  }
  // Checked while still a long long: 4294967376 would narrow to port 80.
  if (!EndpointCheck::IsValidPort(p)) {
    out.why = "bad lobbyPort";
    return out;
  }
  out.lobbyHost = host;
  out.lobbyPort = static_cast<int>(p);
  return out;
}

}  // namespace VantrelPuzzle::Network
