/*
 * Applies the stored graphics quality level, or a default chosen by the device's memory, and logs
 * the level it used.
 */
#include "boot/GraphicOptionSetting.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/SystemInfo.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Boot {

using Drovane::StandInLog;

void GraphicOptionSetting::ApplySetting() {
  StandInLog::Announce("GraphicOptionSetting");
  // Used only while no level is stored: a memory size of 4096 gives 1, 4095 gives 0.
  int fallback = Engine::SystemInfo::SystemMemorySize() > 4095 ? 1 : 0;
  int level = Engine::PlayerPrefs::GetInt("graphic_quality_level", fallback);
  Engine::QualitySettings::SetQualityLevel(level);
  StandInLog::Record("GraphicOptionSetting.ApplySetting " + std::to_string(level));
}

}  // namespace VantrelPuzzle::Boot
