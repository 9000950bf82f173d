#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class StageMapData;
}

namespace VantrelPuzzle {

// A layout tool for stage maps: a stage slot dragged on the map, its place
// written back to the stage-map row in whole units.
class StageMapSlot_Drag : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, StageMapSlot_Drag)
  ENGINE_COMPONENT(StageMapSlot_Drag)

  Engine::Ref<Engine::RectTransform> canvasRectTransform;
  Engine::Ref<Engine::RectTransform> thisRectTr;
  // The camera the press is seen through; none for an overlay canvas.
  Engine::Ref<Engine::Camera> pressCamera;

  // The row belongs to the table and outlives the slot.
  void ConnectData(int32_t slotIdx, Data::StageMapData* stageMapData);
  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;
  void RemapReferences(const Engine::CloneMap& map) override;

  Engine::Vector2 initialPosition() const { return _initialPosition; }

 private:
  Engine::Vector2 _initialPosition;
  int32_t _slotIdx = 0;
  Data::StageMapData* _stageMapData = nullptr;
};

}  // namespace VantrelPuzzle
