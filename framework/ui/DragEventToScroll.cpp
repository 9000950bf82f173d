#include "framework/ui/DragEventToScroll.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle {

// A scroll view takes the drag when it handles drags; the engine's plain
// scroll view has no drag physics and takes none.
template <typename Handler, typename Call>
static void PassOn(const std::vector<Engine::Ref<Engine::ScrollRect>>& targets, Call call) {
  for (const auto& target : targets) {
    if (auto* handler = dynamic_cast<Handler*>(target.Get())) call(handler);
  }
}

void DragEventToScroll::OnBeginDrag(Engine::PointerEventData& data) {
  PassOn<Engine::IBeginDragHandler>(targets, [&](Engine::IBeginDragHandler* h) { h->OnBeginDrag(data); });
}

void DragEventToScroll::OnDrag(Engine::PointerEventData& data) {
  PassOn<Engine::IDragHandler>(targets, [&](Engine::IDragHandler* h) { h->OnDrag(data); });
}

void DragEventToScroll::OnEndDrag(Engine::PointerEventData& data) {
  PassOn<Engine::IEndDragHandler>(targets, [&](Engine::IEndDragHandler* h) { h->OnEndDrag(data); });
}

void DragEventToScroll::RemapReferences(const Engine::CloneMap& map) {
  for (auto& t : targets) map.Remap(t);
}

}  // namespace VantrelPuzzle
