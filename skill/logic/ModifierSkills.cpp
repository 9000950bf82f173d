/*
 * Changes the damage a team takes, either by scaling hits or by an elemental shield, and strips
 * buffs. _Run attaches a new modifier to each target that is a team, and the modifier's CalcDamage
 * later turns incoming damage into what gets through, reading its settings from the skill that
 * made it. The scaling skills share one base and differ in the modifier they make and the hits it
 * applies to. The shield's modifier also keeps state of its own: the HP left, the spawned effects
 * and whether it was shown. RemoveBuff acts at once and attaches nothing.
 */
#include "skill/logic/ModifierSkills.h"

#include <algorithm>

#include "battle/AttackInfo.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/EnemyHud.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/Transform.h"
#include "framework/core/FollowMoveObject.h"
#include "gameui/character/CharacterTransformHolder.h"
#include "gameui/character/MountBase.h"
#include "skill/SkillText.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;

// ---- scaling ----

std::vector<SkillField> SkillLogic_HitDamageModifierBase::Fields() {
  return {MakeSkillField("대미지비율", &SkillLogic_HitDamageModifierBase::대미지비율, 0)};
}

void SkillLogic_HitDamageModifierBase::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _targets = _GetHitableTargets();
  // The modifiers read DamageRate at each hit, so a value set here also reaches those already
  // attached.
  DamageRate = PerTenThousand::GetRate(대미지비율);
}

void SkillLogic_HitDamageModifierBase::_Run(SkillTriggerBase*) {
  for (IHitable* target : _targets) {
    auto* team = dynamic_cast<BattleTeamBase*>(target);
    if (!team) continue;
    // The skill keeps its own pointer to each modifier beside the one it hands to the team. Each
    // run adds one more per team: 100 damage passing through two of them at 0.8 ends at 64.
    _modifiers.push_back(_MakeModifier());
    team->AddHitDamageModifier(_modifiers.back());
    _LogChange("modifier " + SkillLogSideOf(target) + " hit " + SkillLogNumber(DamageRate, 4));
  }
}

std::string SkillLogic_HitDamageModifierBase::_Describe(const char* key, const std::string& param0) const {
  const float rate = PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(대미지비율)));
  // A negative rate picks the "_Decrease" text and is passed on with its sign; 0 uses the plain
  // key.
  return Localization::GetLocalString(rate < 0 ? std::string(key) + "_Decrease" : std::string(key), rate);
}

// The base class calls this in _Run, so a new kind of scaling needs only its own modifier and
// description.
std::shared_ptr<IHitDamageModifier> ChangeHitDamage::_MakeModifier() const {
  auto modifier = std::make_shared<ChangeHitDamageModifier>();
  modifier->SetActivator(this);
  return modifier;
}
float ChangeHitDamageModifier::CalcDamage(float damage, const AttackInfo&) {
  // Damage already brought to 0 or below is passed on untouched.
  if (damage <= 0.0f || !_activator) return damage;
  return damage * _activator->DamageRate;
}
std::string ChangeHitDamage::GetSkillDescription(const std::string& param0, const std::string&,
                                                 const std::string&) const {
  return _Describe("SkillDesc/SkillEffect_ChangeHitDamage", param0);
}

std::shared_ptr<IHitDamageModifier> ChangeHitCriticalDamage::_MakeModifier() const {
  auto modifier = std::make_shared<ChangeHitCriticalDamageModifier>();
  modifier->SetActivator(this);
  return modifier;
}
float ChangeHitCriticalDamageModifier::CalcDamage(float damage, const AttackInfo& attackInfo) {
  // Hits other than criticals pass unchanged: at a rate of 1.5 a critical of 100 becomes 150,
  // while an ordinary 100 stays 100.
  if (damage <= 0.0f || !_activator || attackInfo.attackType != AttackType::Critical) return damage;
  return damage * _activator->DamageRate;
}
std::string ChangeHitCriticalDamage::GetSkillDescription(const std::string& param0, const std::string&,
                                                         const std::string&) const {
  return _Describe("SkillDesc/SkillEffect_ChangeHitCriticalDamage", param0);
}

std::vector<SkillField> ChangeHitElementalDamage::Fields() {
  // Starts from the base fields so that the damage rate stays configurable beside the element.
  auto f = SkillLogic_HitDamageModifierBase::Fields();
  f.push_back(MakeSkillField("속성", &ChangeHitElementalDamage::속성));
  return f;
}
std::shared_ptr<IHitDamageModifier> ChangeHitElementalDamage::_MakeModifier() const {
  auto modifier = std::make_shared<ChangeHitElementalDamageModifier>();
  modifier->SetActivator(this);
  return modifier;
}
float ChangeHitElementalDamageModifier::CalcDamage(float damage, const AttackInfo& attackInfo) {
  if (damage <= 0.0f || !_activator || attackInfo.elementType != _activator->속성) return damage;
  return damage * _activator->DamageRate;
}
std::string ChangeHitElementalDamage::GetSkillDescription(const std::string& param0, const std::string&,
                                                          const std::string&) const {
  // Does not go through _Describe, because this text needs the element's name ahead of the rate.
  const float rate = PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(대미지비율)));
  return Localization::GetLocalString(rate < 0 ? "SkillDesc/SkillEffect_ChangeHitElementalDamage_Decrease"
                                               : "SkillDesc/SkillEffect_ChangeHitElementalDamage",
                                      SkillText::GetElementName(속성), rate);
}

// ---- shield ----

namespace {

// The transform the enemy's shield effects hang on, or none.
Engine::Transform* ShieldAnchor() {
  // Any link of the chain from battle to chest may be missing, and each is checked before the next
  // is used. The result is the chest's parent, so a chest without one also gives null.
  BattleManager* battle = BattleManager::Instance();
  GameItem::MountBase* avatar = battle && battle->enemyTeam ? battle->enemyTeam->Avatar.Get() : nullptr;
  GameItem::CharacterTransformHolder* holder = avatar ? avatar->characterTransformHolder.Get() : nullptr;
  Engine::Transform* chest = holder ? holder->GetTransformFirst(Data::CHARACTER_TRANSFORM_TYPE::CHEST) : nullptr;
  return chest ? chest->parent() : nullptr;
}

}  // namespace

void ElementalShieldDamageModifier::SetActivator(ElementalShield* activator) {
  _activator = activator;
  // The old effects and state are cleared before anything new is set up, so setting an activator
  // again leaves no earlier shield on screen. A null activator stops here and leaves the shield
  // empty.
  _HideShield();
  _shown = false;
  _targetTr = nullptr;
  if (!activator) {
    _currentHP = 0.0f;
    return;
  }
  BattleTeamBase* team = activator->OwnerTeam();
  // A rate of 0.2 on a team with 5000 maximum HP gives a shield of 1000. Without a team it is 0,
  // which CalcDamage treats as no shield.
  _currentHP = team ? activator->ShieldRate() * team->MaxHP() : 0.0f;
  // Without effects or a chest to hang them on the shield works unseen: no
  // sound, no bar and no shield on the owner's display.
  if (activator->shieldFxTypeDic.empty()) return;
  Engine::Transform* anchor = ShieldAnchor();
  if (!anchor) return;
  _targetTr = anchor;
  PlaySkillSound(6018);
  for (const auto& [element, type] : activator->shieldFxTypeDic) {
    Drovane::MonoBehaviourPoolObject* fx = PuzzleFxManager::Spawn(type);
    if (!fx) continue;
    fx->transform()->SetParent(anchor, false);
    // Both branches apply the same offset; an effect that moves itself gets it through Init, the
    // others as a local position.
    if (auto* follow = fx->GetComponent<Drovane::FollowMoveObject>())
      follow->Init(nullptr, {0.0f, -0.83f, 0.0f});
    else
      fx->transform()->SetLocalPosition({0.0f, -0.83f, 0.0f});
    _shieldList.emplace_back(fx);
  }
  // The bar shows one element only, the first in the list. The early return on an empty list above
  // is what makes front() valid here.
  if (BattleManager* battle = BattleManager::Instance())
    if (EnemyHud* hud = battle->enemyHud.Get()) hud->SetShieldImgBar(activator->shieldFxTypeDic.front().first);
  // Set only once the shield is on display. CalcDamage checks it before reporting changes, so the
  // team's display is not told about a shield it never received.
  _shown = true;
  if (team) team->SetShieldHp(_currentHP);
}

// The effects are separate pooled objects, so they must be sent back when the modifier goes or
// they would stay on screen.
ElementalShieldDamageModifier::~ElementalShieldDamageModifier() { _HideShield(); }

void ElementalShieldDamageModifier::_HideShield() {
  // An effect may be gone or already despawned by now, and only a live, spawned one is returned.
  // Clearing the list makes a second call harmless.
  for (const auto& ref : _shieldList)
    if (Drovane::MonoBehaviourPoolObject* fx = ref.Get(); fx && fx->IsSpawned) fx->Despawn();
  _shieldList.clear();
}

// Returns the damage that gets past the shield. With 100 shield HP, a hit of 30 leaves 70 and lets
// nothing through, a hit of 100 breaks it and lets nothing through, and a hit of 130 breaks it and
// lets 30 through.
float ElementalShieldDamageModifier::CalcDamage(float damage, const AttackInfo& attackInfo) {
  if (_currentHP <= 0.0f || !_activator) return damage;
  const bool stackBlock = attackInfo.attackType == AttackType::StackBlock;
  // An element that is not permitted is blocked whole and costs the shield nothing. StackBlock
  // attacks skip this check and have their damage scaled instead.
  if (!stackBlock && !_activator->Permits(attackInfo.elementType)) return 0.0f;
  if (stackBlock)
    if (BattleManager* battle = BattleManager::Instance()) damage *= battle->StackBlockToElementalShieldDamageRate;
  BattleTeamBase* team = _activator->OwnerTeam();
  if (damage < _currentHP) {
    _currentHP -= damage;
    if (team && _shown) team->ChangeShieldHp(_currentHP);
    _activator->LogShield(_currentHP);
    return 0.0f;
  }
  // The remaining HP is saved before it is zeroed, because the return value needs it.
  const float left = _currentHP;
  _currentHP = 0.0f;
  if (team && _shown) team->ChangeShieldHp(0.0f);
  _activator->LogShield(0.0f);
  _HideShield();
  // No anchor means the shield was never shown or its place is gone, so the break is silent. The
  // break effects are placed at the anchor's position, not parented to it.
  if (Engine::Transform* anchor = _targetTr.Get()) {
    PlaySkillSound(6019);
    for (const auto& [element, type] : _activator->shieldDestroyFxTypeDic)
      if (auto* fx = PuzzleFxManager::Spawn(type)) fx->transform()->SetPosition(anchor->position());
  }
  // For a StackBlock attack this remainder is of the scaled damage, not of the original amount.
  return damage - left;
}

std::vector<SkillField> ElementalShield::Fields() {
  return {MakeSkillField("공격가능한속성", &ElementalShield::공격가능한속성),
          MakeSkillField("쉴드량", &ElementalShield::쉴드량, 0)};
}

namespace {

std::pair<Puzzle::PuzzleFxType, Puzzle::PuzzleFxType> ShieldFx(CharacterElementType element) {
  using F = Puzzle::PuzzleFxType;
  switch (element) {
    case CharacterElementType::Fire:
      return {F::Shield_Fire, F::Shield_Fire_Destroy};
    case CharacterElementType::Ice:
      return {F::Shield_Ice, F::Shield_Ice_Destroy};
    case CharacterElementType::Wind:
      return {F::Shield_Wind, F::Shield_Wind_Destroy};
    case CharacterElementType::Light:
      return {F::Shield_Light, F::Shield_Light_Destroy};
    case CharacterElementType::Dark:
      return {F::Shield_Dark, F::Shield_Dark_Destroy};
    // An element without shield effects gives None, which SetOwner leaves out of both lists.
    default:
      return {F::None, F::None};
  }
}

}  // namespace

void ElementalShield::SetOwner(ISkillOwner* owner) {
  // Cleared first so that setting an owner again does not add the same effects twice.
  shieldFxTypeDic.clear();
  shieldDestroyFxTypeDic.clear();
  for (CharacterElementType element : 공격가능한속성) {
    const auto [shield, destroy] = ShieldFx(element);
    // An element named twice gets one effect: Fire, Ice, Fire yields two entries. Both lists are
    // filled in the same step and stay in the same order.
    const bool listed = std::any_of(shieldFxTypeDic.begin(), shieldFxTypeDic.end(),
                                    [element](const auto& e) { return e.first == element; });
    if (shield == Puzzle::PuzzleFxType::None || listed) continue;
    shieldFxTypeDic.emplace_back(element, shield);
    shieldDestroyFxTypeDic.emplace_back(element, destroy);
    PuzzleFxManager::Prepare(shield);
    PuzzleFxManager::Prepare(destroy);
  }
  SkillLogicBaseTarget::SetOwner(owner);
  _targets = _GetHitableTargets();
  _shieldRate = PerTenThousand::GetRate(쉴드량);
}

// Checks the configured elements, not the effect list, so an element without effects can still
// damage the shield.
bool ElementalShield::Permits(CharacterElementType element) const {
  for (CharacterElementType e : 공격가능한속성)
    if (e == element) return true;
  return false;
}

// Gives the modifier a way to log its remaining HP through the skill.
void ElementalShield::LogShield(float hp) const { _LogChange("shield " + SkillLogNumber(hp)); }

void ElementalShield::_Run(SkillTriggerBase*) {
  for (IHitable* target : _targets) {
    auto* team = dynamic_cast<BattleTeamBase*>(target);
    if (!team) continue;
    auto modifier = std::make_shared<ElementalShieldDamageModifier>();
    // Activated before it is attached, so the team receives a shield whose HP is already set.
    modifier->SetActivator(this);
    _modifiers.push_back(modifier);
    team->AddHitDamageModifier(modifier);
    LogShield(_modifiers.back()->CurrentHP());
  }
}

std::string ElementalShield::GetSkillDescription(const std::string& param0, const std::string&,
                                                 const std::string&) const {
  std::string names;
  for (CharacterElementType e : 공격가능한속성) {
    if (!names.empty()) names += ", ";
    names += SkillText::GetElementName(e);
  }
  const int32_t amount =
      param0.empty() ? 쉴드량 : static_cast<int32_t>(ParseSkillInteger(param0, INT32_MIN, INT32_MAX));
  return Localization::GetLocalString("SkillDesc/SkillEffect_ElementalShield", names, amount);
}

// ---- buff removal ----

std::vector<SkillField> RemoveBuff::Fields() { return {MakeSkillField("removeBuffType", &RemoveBuff::removeBuffType)}; }

void RemoveBuff::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  // Buffs belong to stat owners, so these targets are gathered as IStatOwner and not as IHitable
  // like the other skills here.
  _skillTargets = _GetStatOwnerTargets();
}

void RemoveBuff::_Run(SkillTriggerBase*) {
  for (IStatOwner* target : _skillTargets) {
    // Removes the buffs of the configured kind each target has at this moment; nothing stays
    // behind to stop later ones.
    target->RemoveAllBuff(removeBuffType);
    _LogChange("buff " + SkillLogSideOf(target) + " removed " + SkillEnumName(removeBuffType));
  }
}

std::string RemoveBuff::GetSkillDescription(const std::string&, const std::string&, const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_RemoveBuff", SkillText::GetRemoveBuffName(removeBuffType));
}

}  // namespace VantrelPuzzle::Battle::Skill
