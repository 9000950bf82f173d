/*
 * Turns JSON text into animator controllers, read either from a file under the asset catalog root
 * or from a text asset loaded by address. Both ways end in FromText, which logs bad input and
 * returns null instead of throwing. Only LoadFile uses the name cache.
 */
#include "gameui/character/AnimatorControllerLoader.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::GameItem {

namespace {

// A function-local static is created on first use, so callers do not depend on the initialization
// order of globals.
std::map<std::string, Engine::AnimatorControllerPtr>& Cache() {
  static std::map<std::string, Engine::AnimatorControllerPtr> cache;
  return cache;
}

}  // namespace

Engine::AnimatorControllerPtr AnimatorControllerLoader::FromText(const std::string& text, const std::string& name) {
  // The last argument turns parse exceptions off; broken text yields a discarded value, tested
  // next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    Engine::Log::Error("character: animation controller " + name + " is not JSON");
    return nullptr;
  }
  // A name inside the document wins; the caller's name only fills a gap.
  if (doc.is_object() && !doc.contains("name")) doc["name"] = name;
  try {
    return Engine::AnimatorController::FromJson(doc);
  } catch (const std::exception& e) {
    Engine::Log::Error("character: animation controller " + name + ": " + e.what());
    return nullptr;
  }
}

Engine::AnimatorControllerPtr AnimatorControllerLoader::LoadFile(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string path = Engine::AssetCatalog::Root() + "/animation/" + name + ".controller.json";
  std::ifstream in(path);
  if (!in) {
    Engine::Log::Error("character: animation controller " + name + ": cannot read " + path);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  Engine::AnimatorControllerPtr controller = FromText(text.str(), name);
  // Failures are not cached, so a file that was missing or broken is tried again on the next call.
  if (controller) cache[name] = controller;
  return controller;
}

// The address is taken by value because the coroutine still needs it after the await, when a
// caller's string may be gone.
Engine::Task<Engine::AnimatorControllerPtr> AnimatorControllerLoader::LoadAsync(std::string address,
                                                                                Drovane::AssetCacheType cacheType) {
  // An empty address means no controller and is not logged.
  if (address.empty()) co_return nullptr;
  auto load = Drovane::AddressablesManager::Instance()->LoadAssetAsync<Engine::TextAsset>(address, cacheType);
  std::shared_ptr<Engine::TextAsset> text = co_await load;
  if (!text) {
    Engine::Log::Warning("character: animation controller " + address + " did not load");
    co_return nullptr;
  }
  co_return FromText(text->text, address);
}

// Drops the cached entries, so the next LoadFile of a name reads its file again.
void AnimatorControllerLoader::ClearCache() { Cache().clear(); }

}  // namespace VantrelPuzzle::GameItem
