#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/TabButton.h"

namespace VantrelPuzzle::Boot {

// The options window's quality panel: one tab per engine quality level
// (0 low, 1 middle, 2 high); a choice is applied and stored at once.
class GraphicOptionSetting : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, GraphicOptionSetting)
  ENGINE_COMPONENT(GraphicOptionSetting)

  static constexpr const char* GraphicLevelSaveName = "graphic_quality_level";
  // Devices above this much memory (MB) start at level 1, others at 0.
  static constexpr int MiddleQualityMemoryMB = 4095;

  Engine::Ref<Drovane::TabButton> qualityTabButton;

  // The stored level, else the memory rule (not stored); called once at start-up.
  static void ApplySetting();
  static int DefaultLevel();

  void ClickQualityHigh() { _Choose(2); }
  void ClickQualityMiddle() { _Choose(1); }
  void ClickQualityLow() { _Choose(0); }
  // A click on the level already chosen.
  void ClickDisable();

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Choose(int level);
};

}  // namespace VantrelPuzzle::Boot
