/*
 * Keeps one option record in memory and converts it to and from the JSON text held in PlayerPrefs.
 * Settings fills the record on first use and then returns the same object by reference, so callers
 * edit it in place. Those edits reach storage only through ApplySetting.
 */
#include "gameui/common/OptionSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle {

namespace {

// An empty optional means "not loaded yet", which is how Settings tells the first use from later
// ones.
std::optional<OptionSettingData>& Record() {
  static std::optional<OptionSettingData> record;
  return record;
}

// Takes 64 bits so that the check comes before the narrowing to int32: 4294968296 would otherwise
// be cut down to 1000 and pass as BuildingLevelUp. A new LocalPushType needs a case here, or
// stored lists holding it are refused.
bool IsKnown(int64_t v) {
  switch (v) {
    case 1000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000:
    case 999999:
    case 1000000:
      return true;
    default:
      return false;
  }
}

void Note(std::string& problems, const std::string& what) {
  if (!problems.empty()) problems += "; ";
  problems += what;
}

}  // namespace

OptionSettingData OptionSettingData::Default() {
  OptionSettingData d;
  d.pushSettings = {LocalPushType::BuildingLevelUp, LocalPushType::ProduceStorageMax, LocalPushType::BankDepositMature,
                    LocalPushType::SearchTicketMax};
  d.gachaAutoOpen = false;
  return d;
}

std::string OptionSettings::ToJson(const OptionSettingData& data) {
  nlohmann::json push = nlohmann::json::array();
  for (LocalPushType t : data.pushSettings) push.push_back(static_cast<int32_t>(t));
  nlohmann::json root = {{"pushSettings", push}, {"gachaAutoOpen", data.gachaAutoOpen}};
  return root.dump();
}

OptionSettingData OptionSettings::FromJson(const std::string& text, std::string& problems) {
  problems.clear();
  OptionSettingData out = OptionSettingData::Default();
  // With exceptions switched off, broken text gives a discarded value, which the next check turns
  // into the defaults.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Note(problems, "not a JSON object");
    return out;
  }
  auto push = root.find("pushSettings");
  if (push == root.end()) {
    Note(problems, "\"pushSettings\" missing");
  } else if (!push->is_array()) {
    Note(problems, "\"pushSettings\" is not an array");
  } else {
    // Collected apart from `out`, so one bad entry drops the whole list and keeps the default one.
    // [1000, 42] gives the defaults, [1000, 1000, 5000] gives two types, and [] is valid and
    // switches every type off.
    std::vector<LocalPushType> list;
    bool good = true;
    for (const auto& v : *push) {
      if (!v.is_number_integer() || !IsKnown(v.get<int64_t>())) {
        good = false;
        break;
      }
      auto t = static_cast<LocalPushType>(v.get<int32_t>());
      if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    }
    if (good)
      out.pushSettings = std::move(list);
    else
      Note(problems, "\"pushSettings\" holds a value that is not a push type");
  }
  auto gacha = root.find("gachaAutoOpen");
  if (gacha == root.end())
    Note(problems, "\"gachaAutoOpen\" missing");
  else if (!gacha->is_boolean())
    Note(problems, "\"gachaAutoOpen\" is not true or false");
  else
    out.gachaAutoOpen = gacha->get<bool>();
  return out;
}

OptionSettingData& OptionSettings::Settings() {
  std::optional<OptionSettingData>& record = Record();
  if (record) return *record;
  if (Engine::PlayerPrefs::HasKey(SaveKey)) {
    std::string problems;
    record = FromJson(Engine::PlayerPrefs::GetString(SaveKey), problems);
    // The stored text stays as it is: a later version may read what this one cannot.
    if (!problems.empty())
      Engine::Log::Error(std::string("settings: stored \"") + SaveKey + "\": " + problems +
                         "; the defaults stand in for those members");
    return *record;
  }
  // The record must be set before ApplySetting, which calls Settings again; with the record still
  // empty and no key stored, the two would call each other without end.
  record = OptionSettingData::Default();
  ApplySetting();
  return *record;
}

void OptionSettings::ApplySetting() {
  Engine::PlayerPrefs::SetString(SaveKey, ToJson(Settings()));
  Engine::PlayerPrefs::Save();
}

bool OptionSettings::IsActivatedLocalPush(LocalPushType type) {
  const auto& list = Settings().pushSettings;
  return std::find(list.begin(), list.end(), type) != list.end();
}

// Ends the life of the object Settings returned, so references kept from before must not be used.
// Edits not yet applied are lost.
void OptionSettings::Reload() { Record().reset(); }

}  // namespace VantrelPuzzle
