#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelPuzzle::Network {

enum class VersionCheckErrorMessage : int32_t {
  SUCCESS = 0,
  CHECK_VERSION_PARAMETER = 1,
  NOT_EXIST_VERSION_INFO = 2,
  FAIL_LOAD_DB = 3,
  INVALID_VERSION_FORMAT = 4,
  INVALID_PLATFORM_TYPE = 5,
  NOT_EXIST_VERSION_INFO_DATA = 6,
  NOT_EXIST_QA_VERSION_INFO_DATA = 7,
  NOT_EXIST_MATCHED_MAJOR_VERSION_NEED_UPDATE_VERSION = 8,
  NOT_EXIST_MATCHED_SECOND_VERSION_NEED_UPDATE_VERSION = 9,
  NOT_MATCHED_MINOR_VERSION = 10,
};
// False for a text that names no value.
bool ParseVersionCheckErrorMessage(const std::string& text, VersionCheckErrorMessage& out);

// The version check's JSON answer, read without trusting it.
struct VersionCheckAnswer {
  // Set when the body is unusable: not an object, no errorMsg, or a bad lobby endpoint.
  std::string why;
  // errorMsg as sent, and whether it names a value.
  std::string name;
  bool named = false;
  VersionCheckErrorMessage value{};
  // Checked endpoint, for the answers that connect (SUCCESS, NOT_MATCHED_MINOR_VERSION).
  std::string lobbyHost;
  int lobbyPort = 0;
};
VersionCheckAnswer ParseVersionCheckAnswer(std::string_view body);

}  // namespace VantrelPuzzle::Network
