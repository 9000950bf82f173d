#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::GameItem {

struct CharacterTransformData {
  CHARACTER_TRANSFORM_TYPE type = CHARACTER_TRANSFORM_TYPE::NONE;
  std::vector<Engine::Ref<Engine::Transform>> targetTransforms;
};

// The named bones and sockets of a model that effects, cameras and
// timelines attach to.
class CharacterTransformHolder : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterTransformHolder)
  ENGINE_COMPONENT(CharacterTransformHolder)

  std::vector<CharacterTransformData> transformData;

  std::vector<const CharacterTransformData*> GetTransformsDatas(CHARACTER_TRANSFORM_TYPE type) const;
  // The first entry's list; null when no entry has the type.
  const std::vector<Engine::Ref<Engine::Transform>>* GetTransforms(CHARACTER_TRANSFORM_TYPE type) const;
  // Null when there is no entry, its list is empty or the transform is gone.
  Engine::Transform* GetTransformFirst(CHARACTER_TRANSFORM_TYPE type) const;

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
