/*
 * Creates, shows and removes the effect objects that mark a character's grade and element. Show
 * either reactivates the existing set or has _GenerateGradeEffect clear it and start one
 * asynchronous load per bone. The load callbacks fill _CreatedEffects, the list that Hide and
 * Clear work on, and _generation ties each callback to the request that started it.
 */
#include "gameui/character/CharacterEffectController.h"

#include <algorithm>

#include "PellowEnums.h"
#include "engine/CloneMap.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::GameItem {

namespace {

const std::optional<Engine::AssetReference>& RefFor(const EffectSet& set, PellowBase::CharacterElementType e) {
  using E = PellowBase::CharacterElementType;
  switch (e) {
    case E::Ice:
      return set.iceEffectRef;
    case E::Wind:
      return set.windEffectRef;
    case E::Light:
      return set.lightEffectRef;
    case E::Dark:
      return set.darkEffectRef;
    // Fire also serves any element without a case of its own.
    default:
      return set.fireEffectRef;
  }
}

}  // namespace

void CharacterEffectController::Awake() {
  if (!ownerCharacter.IsAssigned()) ownerCharacter = GetComponentInParent<CharacterBase>(true);
}

void CharacterEffectController::Show(int32_t grade, PellowBase::CharacterElementType eType) {
  // Recorded before the owner check, so requests that show nothing are listed too.
  shown.push_back({grade, eType});
  if (!ownerCharacter.IsAssigned()) return;
  if (grade == _LoadedGrade) {
    for (auto& fx : _CreatedEffects)
      if (Engine::GameObject* go = fx.Get()) go->SetActive(true);
    return;
  }
  _GenerateGradeEffect(grade, eType);
}

void CharacterEffectController::Hide() {
  for (auto& fx : _CreatedEffects)
    if (Engine::GameObject* go = fx.Get()) go->SetActive(false);
}

void CharacterEffectController::Clear() {
  Hide();
  for (auto& fx : _CreatedEffects)
    if (Engine::GameObject* go = fx.Get()) Engine::Object::Destroy(go);
  _CreatedEffects.clear();
}

void CharacterEffectController::_GenerateGradeEffect(int32_t grade, PellowBase::CharacterElementType eType) {
  if (gradeEffectData.empty()) return;
  // Set before the loads start, so asking for the same grade while instances are still arriving
  // does not generate a second set.
  _LoadedGrade = grade;
  Clear();
  // Each callback keeps its own copy of this number. If a second grade is requested while the
  // first loads, the first callbacks hold 1 against a current 2 and destroy their instances.
  const uint32_t generation = ++_generation;
  // Grades above the last entry use that entry: with entries 1, 2 and 3, grade 5 becomes 3. Below
  // it the match must be exact, so with entries 2 and 4, grade 3 finds nothing and the model is
  // left without effects.
  const int32_t effective = std::min(grade, gradeEffectData.back().grade);
  auto entry = std::find_if(gradeEffectData.begin(), gradeEffectData.end(),
                            [&](const GradeEffectData& d) { return d.grade == effective; });
  if (entry == gradeEffectData.end()) return;
  CharacterBase* owner = ownerCharacter.Get();
  CharacterTransformHolder* holder = owner ? owner->characterTransformHolder.Get() : nullptr;
  if (!holder) return;
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) return;
  for (const EffectSet& set : entry->effectSetList) {
    const auto& ref = RefFor(set, eType);
    if (!ref || !ref->RuntimeKeyIsValid()) continue;
    const std::vector<Engine::Ref<Engine::Transform>>* targets = holder->GetTransforms(set.transformType);
    if (!targets) continue;
    for (const auto& target : *targets) {
      Engine::Ref<Engine::Transform> bone = target;
      assets->LoadInstanceAsync(
          *ref, [self = Engine::Ref<CharacterEffectController>(this), bone, generation](Engine::GameObject* go) {
            CharacterEffectController* me = self.Get();
            Engine::Transform* parent = bone.Get();
            if (!me || !parent || me->_generation != generation) {
              Engine::Object::Destroy(go);
              return;
            }
            go->transform()->SetParent(parent, false);
            go->transform()->SetLocalPosition(Engine::Vector3::zero());
            // Position and scale are local to the bone, but this rotation is in world space, so
            // the effect starts upright however the bone is turned.
            go->transform()->SetRotation(Engine::Quaternion::identity());
            go->transform()->SetLocalScale(Engine::Vector3::one());
            me->_CreatedEffects.emplace_back(go);
          });
    }
  }
}

void CharacterEffectController::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(ownerCharacter);
  // Effects belong to the original's bones.
  _CreatedEffects.clear();
  // No grade counts as loaded on the copy, so its first Show generates effects on its own bones.
  // The clear above only drops references; the original keeps its objects.
  _LoadedGrade = -1;
}

}  // namespace VantrelPuzzle::GameItem
