#pragma once
#include <functional>

#include "battle/ui/BattleRetry.h"
#include "battle/ui/CageSelect.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// The capture battle's screen: the revive offer and the cage choice, both
// hidden until the mode asks for them.
class MountCaptureUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, MountCaptureUI)
  ENGINE_COMPONENT(MountCaptureUI)

  static constexpr const char* TemplateKind = "MountCaptureUI";

  Engine::Ref<BattleRetry> battleRetry;
  Engine::Ref<CageSelect> cageSelect;

  void Load();
  void StartCaptureMode(std::function<void(const CageInfo&)> onCageSelect);

  // The catalog's "MountCaptureUI" kind:
  //   {"cages": [{"release": true, "localKey": "..."}, {"grade": 1, "localKey": "..."}, ...]}
  // An unknown param or cage field builds nothing (logged with the entry and the name).
  static void RegisterTemplateKind();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace VantrelPuzzle::InGameUI
