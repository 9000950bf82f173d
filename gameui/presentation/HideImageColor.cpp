/*
 * Sets the Image on its own object to white with zero alpha in Awake, and does nothing if there is
 * no Image.
 */
#include "gameui/presentation/HideImageColor.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

void HideImageColor::Awake() {
  _image = gameObject()->GetComponent<Engine::Image>();
  if (Engine::Image* image = _image.Get()) image->color = Engine::Color(1, 1, 1, 0);
}

void HideImageColor::RemapReferences(const Engine::CloneMap& map) { map.Remap(_image); }

}  // namespace VantrelPuzzle
