/*
 * Sets the engine's quality level from a stored choice or from the device's memory, and lets the
 * quality tabs change it. ApplySetting runs before the panel is used, and Start then shows
 * whichever level the engine reports.
 */
#include "boot/GraphicOptionSetting.h"

#include <string>

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/SystemInfo.h"
#include "engine/settings/PlayerPrefs.h"
#include "gameui/common/UIToastMessage.h"

namespace VantrelPuzzle::Boot {

int GraphicOptionSetting::DefaultLevel() {
  // The comparison is strict: 4095 MB gives level 0 and 4096 MB gives level 1. Level 2 is reached
  // by choice, not by default.
  return Engine::SystemInfo::SystemMemorySize() > MiddleQualityMemoryMB ? 1 : 0;
}

void GraphicOptionSetting::ApplySetting() {
  int level = Engine::PlayerPrefs::GetInt(GraphicLevelSaveName, -1);
  Engine::Log::Info("시스템 메모리 크기 : " + std::to_string(Engine::SystemInfo::SystemMemorySize()));
  // -1 marks that no choice was stored.
  if (level == -1) level = DefaultLevel();
  Engine::QualitySettings::SetQualityLevel(level, true);
  Engine::Log::Info("그래픽 퀄리티 : " + std::to_string(Engine::QualitySettings::GetQualityLevel()));
}

void GraphicOptionSetting::Start() {
  if (Drovane::TabButton* tabs = qualityTabButton.Get()) tabs->SelectTab(Engine::QualitySettings::GetQualityLevel());
}

void GraphicOptionSetting::_Choose(int level) {
  Engine::QualitySettings::SetQualityLevel(level, true);
  // Stores the level read back from the engine, so the saved value matches what is in effect.
  Engine::PlayerPrefs::SetInt(GraphicLevelSaveName, Engine::QualitySettings::GetQualityLevel());
  Engine::PlayerPrefs::Save();
  Engine::Log::Info("options: graphics quality " + std::to_string(Engine::QualitySettings::GetQualityLevel()));
}

void GraphicOptionSetting::ClickDisable() {
  UIToastMessage::Show(Localization::GetLocalString("Menu/Same_GraphicQuality"));
}

void GraphicOptionSetting::RemapReferences(const Engine::CloneMap& map) { map.Remap(qualityTabButton); }

}  // namespace VantrelPuzzle::Boot
