/*
 * Finds the nearest CanvasScaler among the parents and copies its world position to this element
 * once, at Start. The reference is cached, and SetCanvasCenter repeats the lookup when it is
 * empty, so it does not depend on OnEnable.
 */
#include "gameui/presentation/CanvasCenterElement.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasScaler.h"

namespace VantrelPuzzle::Lobby {

void CanvasCenterElement::OnEnable() {
  if (!_parentCanvasScaler) _parentCanvasScaler = GetComponentInParent<Engine::CanvasScaler>();
}

void CanvasCenterElement::Start() { SetCanvasCenter(); }

void CanvasCenterElement::SetCanvasCenter() {
  if (!_parentCanvasScaler) _parentCanvasScaler = GetComponentInParent<Engine::CanvasScaler>();
  if (Engine::CanvasScaler* canvas = _parentCanvasScaler.Get())
    transform()->SetPosition(canvas->transform()->position());
}

void CanvasCenterElement::RemapReferences(const Engine::CloneMap& map) { map.Remap(_parentCanvasScaler); }

}  // namespace VantrelPuzzle::Lobby
