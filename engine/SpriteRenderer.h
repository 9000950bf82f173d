#pragma once
#include "engine/Component.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// A 2D sprite drawn in the world, as data: the sprite shown, its tint and the
// sorting order that decides which sprites are drawn over which.
class SpriteRenderer : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, SpriteRenderer)
  ENGINE_COMPONENT(SpriteRenderer)

  SpritePtr sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  // How many times a sprite was assigned (tests read it to see a frame change).
  int spriteSetCount = 0;

  void SetSprite(SpritePtr s) {
    sprite = std::move(s);
    ++spriteSetCount;
  }
};

}  // namespace Engine
