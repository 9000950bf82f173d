#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace VantrelPuzzle {

// Passes the drags of its object on to scroll views (a button inside a list
// that should still scroll the list).
class DragEventToScroll : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
 public:
  ENGINE_COMPONENT(DragEventToScroll)

  std::vector<Engine::Ref<Engine::ScrollRect>> targets;

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
