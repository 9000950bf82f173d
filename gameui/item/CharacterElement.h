#pragma once
#include <cstdint>

#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"
#include "framework/ui/GameObjectSelector.h"

namespace VantrelPuzzle::GameItem {

using CharacterElementImageDictionary = Drovane::SerializedDictionary<PellowBase::CharacterElementType, Engine::SpritePtr>;

// Paints a character's element (outline, mark, background), picks the
// element's decoration and, from grade 3 on, the element's high-grade effect.
class CharacterElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterElement)
  ENGINE_COMPONENT(CharacterElement)

  static constexpr int32_t HighGradeFxMinGrade = 3;

  Engine::Ref<Engine::Image> outline;
  Engine::Ref<Engine::Image> elementMark;
  Engine::Ref<Engine::Image> elementBG;
  CharacterElementImageDictionary outlineImages;
  CharacterElementImageDictionary markImages;
  CharacterElementImageDictionary bgImages;
  Engine::Ref<Drovane::GameObjectSelector> elementSelector;
  Engine::Ref<Drovane::GameObjectSelector> highGradeFxSelector;

  // Fire 0 ... Dark 4; -1 for ALL or any other value.
  static int32_t ElementIndex(PellowBase::CharacterElementType elementType);

  void SetElement(PellowBase::CharacterElementType elementType, int32_t grade);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
