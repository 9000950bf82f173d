#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace VantrelPuzzle {

enum class LocalPushType : int32_t {
  BuildingLevelUp = 1000,
  StationMissionComplete = 3000,
  ForgeCraftComplete = 4000,
  ProduceStorageMax = 5000,
  BankDepositMature = 6000,
  SearchTicketMax = 7000,
  // Present: notifications may arrive at night.
  NightTimeAllow = 999999,
  ComebackPush = 1000000,
};

// The player's device-side preferences, stored whole as JSON.
struct OptionSettingData {
  // The switched-on push types.
  std::vector<LocalPushType> pushSettings;
  bool gachaAutoOpen = false;

  // Station missions, forge crafting and night-time delivery start off.
  static OptionSettingData Default();
};

// The one option record under the stored-settings key "OptionSettings".
// Callers change its members, then call ApplySetting.
class OptionSettings {
 public:
  static constexpr const char* SaveKey = "OptionSettings";

  // Loaded on first use. No stored record: the default, stored at once. A
  // stored record is used as read and never written back by loading; a
  // member that is missing or malformed takes its default (logged once).
  static OptionSettingData& Settings();
  // Writes the record under the key and saves the stored settings.
  static void ApplySetting();
  static bool IsActivatedLocalPush(LocalPushType type);

  static std::string ToJson(const OptionSettingData& data);
  // Each bad member takes its default; `problems` names them (empty when none).
  static OptionSettingData FromJson(const std::string& text, std::string& problems);

  // Drops the record in memory: the next use reads the stored settings again.
  static void Reload();
  static void ResetForTests() { Reload(); }
};

}  // namespace VantrelPuzzle
