#include "platform/StandInConfig.h"

#include "engine/core/Log.h"
#include "platform/OwnerOnlyFile.h"

namespace VantrelPuzzle::Platform {
namespace {
template <typename T>
void Take(const nlohmann::json& j, const char* key, T& out, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (...) {
    Engine::Log::Warning("platform: " + file + ": member " + key + " has the wrong type; default kept");
  }
}
}  // namespace

StandInConfig StandInConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  StandInConfig c;
  if (!j.is_object()) return c;
  Take(j, "webClientId", c.webClientId, file);
  Take(j, "attributionDevKey", c.attributionDevKey, file);
  Take(j, "advertSdkKey", c.advertSdkKey, file);
  Take(j, "advertUnitId", c.advertUnitId, file);
  Take(j, "servicesReadiness", c.servicesReadiness, file);
  Take(j, "servicesReadyAfterFrames", c.servicesReadyAfterFrames, file);
  Take(j, "signInResult", c.signInResult, file);
  Take(j, "signInUserId", c.signInUserId, file);
  Take(j, "signInFrames", c.signInFrames, file);
  Take(j, "storeBackEnd", c.storeBackEnd, file);
  Take(j, "storeInit", c.storeInit, file);
  Take(j, "purchase", c.purchase, file);
  Take(j, "packageName", c.packageName, file);
  Take(j, "receiptKey", c.receiptKey, file);
  Take(j, "defaultPrice", c.defaultPrice, file);
  Take(j, "defaultCurrency", c.defaultCurrency, file);
  Take(j, "advertLoad", c.advertLoad, file);
  Take(j, "advertLoads", c.advertLoads, file);
  Take(j, "advertShow", c.advertShow, file);
  Take(j, "permissionResult", c.permissionResult, file);
  Take(j, "permissionFrames", c.permissionFrames, file);
  if (auto p = j.find("products"); p != j.end() && p->is_array()) c.products = *p;
  return c;
}

std::optional<StandInConfig> StandInConfig::Load(const std::string& path) {
  auto text = OwnerOnlyFile::Read(path);
  if (!text) {
    Engine::Log::Error("platform: stand-in config " + path + " cannot be read");
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Engine::Log::Error("platform: stand-in config " + path + " is no JSON object");
    return std::nullopt;
  }
  return FromJson(j, path);
}

}  // namespace VantrelPuzzle::Platform
