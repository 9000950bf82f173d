#pragma once
#include <memory>

#include "devtools/dev/testscene/PartSelectListController.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/elements/UIDocument.h"
#include "engine/ui/elements/VisualTreeAsset.h"
#include "gameui/character/CharacterScene.h"

namespace VantrelPuzzle::DevTools {

// The parts browser's panel: when shown, a new browser over the panel's
// document (the UIDocument on this object), the row template and the
// scene's data. Screenshot batches run here, one shot a frame.
class PartsMainUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, PartsMainUI)
  ENGINE_COMPONENT(PartsMainUI)
  PartsMainUI() = default;
  PartsMainUI(const PartsMainUI& other) : Component(other), _selectUI(other._selectUI), CCSO(other.CCSO) {}

  Engine::UIElements::VisualTreeAsset _selectUI;
  Engine::Ref<Drovane::CharaterCustomizationSceneData> CCSO;

  PartSelectListController* controller() const { return _controller.get(); }
  // Batches started and not yet ended.
  int runningBatches() const { return _runningBatches; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _Batch(int count);
  std::unique_ptr<PartSelectListController> _controller;
  int _runningBatches = 0;
};

}  // namespace VantrelPuzzle::DevTools
