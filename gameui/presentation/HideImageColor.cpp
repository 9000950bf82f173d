#include "gameui/presentation/HideImageColor.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

void HideImageColor::Awake() {
  if (Engine::Image* image = gameObject()->GetComponent<Engine::Image>()) image->color = Engine::Color(1, 1, 1, 0);
}

}  // namespace VantrelPuzzle
