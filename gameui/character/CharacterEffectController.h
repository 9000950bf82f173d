#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::GameItem {

class CharacterBase;

// One effect on every bone of a transform type, one asset per element.
struct EffectSet {
  CHARACTER_TRANSFORM_TYPE transformType = CHARACTER_TRANSFORM_TYPE::NONE;
  std::optional<Engine::AssetReference> fireEffectRef;
  std::optional<Engine::AssetReference> iceEffectRef;
  std::optional<Engine::AssetReference> windEffectRef;
  std::optional<Engine::AssetReference> lightEffectRef;
  std::optional<Engine::AssetReference> darkEffectRef;
};

struct GradeEffectData {
  int32_t grade = 0;
  std::vector<EffectSet> effectSetList;
};

// The grade effects of a model: particle objects on chosen bones, by grade
// and element. Instances arrive over later frames; one that arrives after
// another grade was generated (or after the model is gone) is destroyed.
class CharacterEffectController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterEffectController)
  ENGINE_COMPONENT(CharacterEffectController)

  struct Shown {
    int32_t grade = 0;
    PellowBase::CharacterElementType element = PellowBase::CharacterElementType::Fire;
  };

  // Ascending grades; the last entry's grade is the highest with effects.
  std::vector<GradeEffectData> gradeEffectData;
  Engine::Ref<CharacterBase> ownerCharacter;

  // A rider passes its birth grade, a mount or a monster its rarity. The same
  // grade again only shows what exists (the element is not compared).
  void Show(int32_t grade, PellowBase::CharacterElementType eType);
  void Show(PellowBase::EquipmentRarityType rarity, PellowBase::CharacterElementType eType) {
    Show(static_cast<int32_t>(rarity), eType);
  }
  void Hide();
  void Clear();

  int32_t LoadedGrade() const { return _LoadedGrade; }
  const std::vector<Engine::Ref<Engine::GameObject>>& CreatedEffects() const { return _CreatedEffects; }
  // Every Show, for the screens and tests that need to know.
  std::vector<Shown> shown;

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _GenerateGradeEffect(int32_t grade, PellowBase::CharacterElementType eType);
  std::vector<Engine::Ref<Engine::GameObject>> _CreatedEffects;
  int32_t _LoadedGrade = -1;
  // Counts generations, so late arrivals of an earlier one can be told apart.
  uint32_t _generation = 0;
};

}  // namespace VantrelPuzzle::GameItem
