/*
 * Lets a stage map slot be dragged on its canvas and keeps its position in the stage map data.
 * ConnectData must come first: it sets the index and data that the end of a drag writes to. During
 * the drag only the rectangle moves.
 */
#include "gameui/presentation/StageMapSlot_Drag.h"

#include "data/StageMapTable.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace VantrelPuzzle {

void StageMapSlot_Drag::ConnectData(int32_t slotIdx, Data::StageMapData* stageMapData) {
  _slotIdx = slotIdx;
  _stageMapData = stageMapData;
  // The index and the null are stored before this return, so a slot connected to no data can still
  // be dragged but saves nothing.
  if (!stageMapData) return;
  const Engine::Vector2 pos = stageMapData->GetSlotPos(slotIdx);
  if (Engine::RectTransform* rect = thisRectTr.Get()) rect->SetAnchoredPosition(pos);
  stageMapData->SetSlotPos(slotIdx, pos);
}

void StageMapSlot_Drag::OnBeginDrag(Engine::PointerEventData&) {
  if (Engine::RectTransform* rect = thisRectTr.Get()) _initialPosition = rect->anchoredPosition();
}

void StageMapSlot_Drag::OnDrag(Engine::PointerEventData& data) {
  Engine::RectTransform* rect = thisRectTr.Get();
  Engine::Vector2 local;
  if (rect && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRectTransform.Get(), data.position,
                                                                               pressCamera.Get(), local))
    rect->SetAnchoredPosition(local);
}

void StageMapSlot_Drag::OnEndDrag(Engine::PointerEventData&) {
  // Saves the position the rectangle ended on, not the pointer's, so a drag whose last conversions
  // failed stores what is on screen.
  if (_stageMapData)
    if (Engine::RectTransform* rect = thisRectTr.Get()) _stageMapData->SetSlotPos(_slotIdx, rect->anchoredPosition());
}

void StageMapSlot_Drag::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(canvasRectTransform);
  map.Remap(thisRectTr);
  map.Remap(pressCamera);
}

}  // namespace VantrelPuzzle
