/*
 * Stores one login as a small JSON record in the player preferences and reads it back with checks
 * on its shape. Writing first reads the old record, since a changed key decides whether stage-map
 * play data is cleared.
 */
#include "network/state/LastLoginInfo.h"

#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle::Boot {

std::optional<LastLoginInfo> LastLoginInfo::GetLastLoginInfo() {
  if (!Engine::PlayerPrefs::HasKey(SaveKey)) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below.
  const auto j = nlohmann::json::parse(Engine::PlayerPrefs::GetString(SaveKey), nullptr, false);
  auto platform = j.is_object() ? j.find("platform") : j.end();
  auto key = j.is_object() ? j.find("key") : j.end();
  if (j.is_discarded() || !j.is_object() || platform == j.end() || !platform->is_number_integer() ||
      key == j.end() || !key->is_string()) {
    Engine::Log::Warning("boot: stored login record is unreadable; treated as none");
    return std::nullopt;
  }
  const int p = platform->get<int>();
  // The number must fall within 0 to Etc before the cast to the enumeration.
  if (p < 0 || p > static_cast<int>(LoginPlatformType::Etc)) {
    Engine::Log::Warning("boot: stored login names an unknown platform; treated as none");
    return std::nullopt;
  }
  return LastLoginInfo{static_cast<LoginPlatformType>(p), key->get<std::string>()};
}

void LastLoginInfo::SetLastLoginInfo(LoginPlatformType platformType, const std::string& loginKey) {
  // This must run before the new record overwrites the old. With none stored, or an unreadable
  // one, the play data stays.
  if (auto stored = GetLastLoginInfo(); stored && stored->key != loginKey) {
    if (auto* tables = Data::DataTable::Instance(); tables && tables->stageMap) tables->stageMap->ClearStageMapPlayData();
  }
  nlohmann::json j = {{"platform", static_cast<int>(platformType)}, {"key", loginKey}};
  Engine::PlayerPrefs::SetString(SaveKey, j.dump());
  Engine::PlayerPrefs::Save();
  Engine::Log::Info("boot: login stored for platform " + std::string(PellowBase::ToString(platformType)));
}

void LastLoginInfo::DeleteLoginInfo() {
  Engine::PlayerPrefs::DeleteKey(SaveKey);
  Engine::PlayerPrefs::Save();
}

}  // namespace VantrelPuzzle::Boot
