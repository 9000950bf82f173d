#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace VantrelPuzzle {

class StageMapSlot_Drag;

// A stage-map layout being edited: its background, its slots and the one selected.
class StageMap_Copy : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, StageMap_Copy)
  ENGINE_COMPONENT(StageMap_Copy)
  Engine::Ref<Engine::Image> mapBgImg;
  std::vector<Engine::Ref<StageMapSlot_Drag>> slots;
  void OnClickSelectSlot(Engine::RectTransform* rectTr) { _selectSlot = rectTr; }
  Engine::RectTransform* selectSlot() const { return _selectSlot.Get(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::RectTransform> _selectSlot;
};

}  // namespace VantrelPuzzle
