#pragma once
#include <cstdint>

#include "battle/staging/ParentFollowConstraint.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::Battle {

// Rider: the user team's character; Mount: the enemy team's.
enum class PveTargetType : int32_t { Rider = 0, Mount = 1 };

// A virtual camera's anchor: it follows one bone of one side's model, bound
// once that model exists.
class PveVcamTransform : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, PveVcamTransform)
  ENGINE_COMPONENT(PveVcamTransform)

  PveTargetType targetType = PveTargetType::Rider;
  GameItem::CHARACTER_TRANSFORM_TYPE transformType = GameItem::CHARACTER_TRANSFORM_TYPE::NONE;
  Engine::Ref<ParentFollowConstraint> constraint;

  // In a capture battle a Rider anchor films the wild mount instead (for
  // good). Returns at once; a routine binds the anchor in the first frame the
  // side's model lists the bone, trying every frame until then.
  void FindTarget();
  bool Binding() const { return _binding.IsRunning(); }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(constraint); }

 private:
  Engine::Routine _Bind();
  Engine::Coroutine _binding;
};

}  // namespace VantrelPuzzle::Battle
