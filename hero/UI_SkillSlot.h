#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "lobby/common/VantrelUtils.h"

namespace VantrelPuzzle::Hero {

// One skill of the hero screen: the hero's own, an equipment set's or a
// mount's; empty shows nothing.
class UI_SkillSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UI_SkillSlot)
  ENGINE_COMPONENT(UI_SkillSlot)

  Engine::Ref<Engine::GameObject> skillObj;
  Engine::Ref<Engine::Text> nameTxt;
  Engine::Ref<Engine::GameObject> grayObj;

  void SetEmpty(bool empty);
  void InitHeroSkill(int32_t skillId);
  void InitEquipItemSkill(int32_t skillId, int32_t setGroupId, bool gray);
  void InitMountSkill(int32_t skillId, MountSkillSlot type, bool gray, bool showLock, int32_t unlockGrade);
  void SetGrayEffect(bool grayOn);

  int32_t SkillId() const { return _skillId; }
  bool Empty() const { return _empty; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static UI_SkillSlot* Create(Engine::GameObject* parent, const std::string& name);

 private:
  void _Show(int32_t skillId);
  int32_t _skillId = 0;
  bool _empty = true;
};

}  // namespace VantrelPuzzle::Hero
