#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace VantrelPuzzle::Platform {

// The stand-ins' script and the service keys, from one JSON file (see
// platform/standin-config.json). Keys never live in code.
struct StandInConfig {
  std::string webClientId;
  std::string attributionDevKey;
  std::string advertSdkKey;
  std::string advertUnitId;
  // Readiness: "available" after servicesReadyAfterFrames frames, "unavailable", or "never".
  std::string servicesReadiness = "available";
  int servicesReadyAfterFrames = 2;
  // Sign-in: "signedIn" (with signInUserId), "cancelled" or "faulted", after signInFrames frames.
  std::string signInResult = "signedIn";
  std::string signInUserId;
  int signInFrames = 2;
  std::string storeBackEnd = "done";  // or "failed"
  std::string storeInit = "initialised";  // or "failed"
  // Purchases: "receipt", "failed", or "unreadable" (a receipt that is no JSON).
  std::string purchase = "receipt";
  std::string packageName = "com.vantrel.puzzle";
  // The key the store signs its purchase tokens with; the game stand-in checks
  // them with the same key. Never logged.
  std::string receiptKey = "vantrel-standin-receipt-key";
  // Products the store knows: [{"id", "price", "currency"}]; unknown ids get the default price.
  nlohmann::json products = nlohmann::json::array();
  double defaultPrice = 1.99;
  std::string defaultCurrency = "USD";
  // Adverts: "loaded" or "failed" for every load.
  std::string advertLoad = "loaded";
  // The first loads, in turn, before advertLoad applies.
  std::vector<std::string> advertLoads;
  // A shown advert: "reward" (displayed, reward, hidden), "closed" (no reward) or "displayFailed".
  std::string advertShow = "reward";
  // Runtime permission requests: "granted" or "denied" after permissionFrames frames.
  std::string permissionResult = "granted";
  int permissionFrames = 3;

  // Unknown members are ignored; members of the wrong type are logged and keep their default.
  static StandInConfig FromJson(const nlohmann::json& json, const std::string& fileName);
  // Nullopt (logged) when the file is missing or no JSON object.
  static std::optional<StandInConfig> Load(const std::string& path);
};

}  // namespace VantrelPuzzle::Platform
