/*
 * Shows one stage as a pooled button with a normal and a boss look, and holds the dots drawn
 * between slots. Build creates both looks, and Init fills in the stage's name, stars, lock and
 * trigger and shows the look for its type. The star, unlock and arrive animations work on the
 * stage Init stored. Init and OnDespawn raise _generation, which delayed work compares so that it
 * leaves a slot alone once it has moved on. A click leads to a toast, the enter popup or the
 * condition popup.
 */
#include "stage/StageSlot.h"

#include <string>

#include "battle/modes/StageConditions.h"
#include "data/StageTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "network/state/ServerDataContainer.h"
#include "stage/StageListDataMgr.h"
#include "stage/UIStageEnterPop.h"
#include "story/trigger/TriggerBinder.h"

namespace VantrelPuzzle::Stage {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Show(const Engine::Ref<Engine::GameObject>& obj, bool on) {
  if (Engine::GameObject* go = obj.Get()) go->SetActive(on);
}

void Play(int sound) {
  if (auto* manager = Drovane::SoundManager::Instance.Get())
    manager->PlaySound(sound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

int32_t StarsOf(int32_t stageId) {
  return Network::ServerDataContainer::IsAssigned()
             ? Network::ServerDataContainer::Instance()->GetClearedStarCount(stageId)
             : 0;
}

}  // namespace

StageSlot* StageSlot::Build(Engine::GameObject* go) {
  auto* slot = go->AddComponent<StageSlot>();
  Engine::GameObject* normal = Child(go, "normalSlotObj");
  slot->normalSlotObj = normal;
  slot->normalLockObj = Child(normal, "normalLockObj");
  slot->normalPassedPanelObj = Child(normal, "normalPassedPanelObj");
  slot->normalCurrentPanelObj = Child(normal, "normalCurrentPanelObj");
  slot->normalReadyToStartFxObj = Child(normal, "normalReadyToStartFxObj");
  slot->normalClearMarkObj = Child(normal, "normalClearMarkObj");
  slot->normalStageInfoTxt = Child(normal, "normalStageInfoTxt")->AddComponent<Engine::Text>();
  slot->normalUnlockAnimator = Child(normal, "normalUnlockAnimator")->AddComponent<Engine::Animator>();
  slot->normalStarAnimator = Child(normal, "normalStarAnimator")->AddComponent<Engine::Animator>();
  Engine::GameObject* boss = Child(go, "bossSlotObj");
  slot->bossSlotObj = boss;
  slot->bossLockObj = Child(boss, "bossLockObj");
  slot->bossReadyToStartFxObj = Child(boss, "bossReadyToStartFxObj");
  slot->bossClearMarkObj = Child(boss, "bossClearMarkObj");
  slot->bossStageInfoTxt = Child(boss, "bossStageInfoTxt")->AddComponent<Engine::Text>();
  slot->bossUnlockAnimator = Child(boss, "bossUnlockAnimator")->AddComponent<Engine::Animator>();
  slot->bossStarAnimator = Child(boss, "bossStarAnimator")->AddComponent<Engine::Animator>();
  for (int i = 0; i < StarObjectCount; ++i) {
    slot->normalStarObjs.emplace_back(Child(normal, "normalStar" + std::to_string(i + 1)));
    slot->bossStarObjs.emplace_back(Child(boss, "bossStar" + std::to_string(i + 1)));
  }
  slot->trigger_터치_스테이지버튼 = Child(go, "trigger_터치_스테이지버튼")->AddComponent<Trigger::TriggerBinder>();
  // The button sits on the slot's root, so one click handler serves both looks.
  slot->startButton = go->AddComponent<Engine::Button>();
  return slot;
}

Engine::RectTransform* StageSlot::RectTr() {
  if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
  return _rectTransform.Get();
}

// The parent can differ from one spawn to the next, so OnSpawn and OnDespawn empty this cache.
// Null while the slot has no parent.
Engine::RectTransform* StageSlot::ParentRectTr() {
  if (!_parentRectTransform) {
    Engine::Transform* parent = transform()->parent();
    if (parent && parent->gameObject()) _parentRectTransform = parent->gameObject()->rectTransform();
  }
  return _parentRectTransform.Get();
}

int32_t StageSlot::StageId() const { return _stageData ? _stageData->Id : 0; }

// Any type other than Normal selects the boss parts. Without a stage this is false, so the helpers
// below fall back to the normal parts.
bool StageSlot::IsBoss() const { return _stageData && _stageData->StageType != PellowBase::StageType::Normal; }

Engine::Animator* StageSlot::_UnlockAnimator() const {
  return IsBoss() ? bossUnlockAnimator.Get() : normalUnlockAnimator.Get();
}
Engine::Animator* StageSlot::_StarAnimator() const {
  return IsBoss() ? bossStarAnimator.Get() : normalStarAnimator.Get();
}
Engine::GameObject* StageSlot::_LockObj() const { return IsBoss() ? bossLockObj.Get() : normalLockObj.Get(); }

void StageSlot::Init(bool isCurrentSlot, bool isUnlockSlot, std::shared_ptr<const Data::StageData> stageData,
                     std::shared_ptr<StageChapterSubData> subStageData) {
  ++_generation;
  _stageData = std::move(stageData);
  _stageChapterSubData = std::move(subStageData);
  // Without a stage the slot keeps its former look, and OnClickStartStage ignores clicks.
  if (!_stageData) return;
  const std::string name = _stageData->LocalizedSlotName();
  if (Engine::Text* t = normalStageInfoTxt.Get()) t->SetText(name);
  if (Engine::Text* t = bossStageInfoTxt.Get()) t->SetText(name);

  const std::string key = StarSavedKey + std::to_string(_stageData->Id);
  // The old count is read before the new one overwrites it, because ShowStageStarAni needs the
  // difference. With 1 saved and 3 now, _prevStarCount is 1 and the preference becomes 3; a stage
  // not shown before gives -1.
  _prevStarCount = Engine::PlayerPrefs::GetInt(key, -1);
  const int32_t count = StarsOf(_stageData->Id);
  Engine::PlayerPrefs::SetInt(key, count);
  _SetStageStar(count);
  _isPerfectClearedStage = count > 2;
  if (Engine::Animator* a = _UnlockAnimator()) a->SetEnabled(false);

  // isUnlockSlot keeps the lock visible even though the stage's condition is met, so that
  // ShowStageUnlockAni has a lock to take away.
  const bool locked = !Battle::StageConditionCheck::CheckStageOpenCondition(_stageData->Id) || isUnlockSlot;
  if (_stageData->StageType == PellowBase::StageType::Boss) {
    Show(normalSlotObj, false);
    Show(bossSlotObj, true);
    Show(bossLockObj, locked);
    Show(bossReadyToStartFxObj, false);
    Show(bossClearMarkObj, count > 0);
  } else if (_stageData->StageType == PellowBase::StageType::Normal) {
    Show(normalSlotObj, true);
    Show(normalLockObj, locked);
    Show(normalPassedPanelObj, !isCurrentSlot);
    Show(normalCurrentPanelObj, isCurrentSlot);
    // The ready effect is hidden on every set-up of this look; ShowStageArriveAni turns it on
    // afterwards.
    Show(normalReadyToStartFxObj, false);
    Show(normalClearMarkObj, count > 0);
    Show(bossSlotObj, false);
  }
  // A release still pending from the former stage fails its generation check, so the block has to
  // be lifted here.
  _blockClick = false;
  if (Trigger::TriggerBinder* binder = trigger_터치_스테이지버튼.Get()) {
    if (_stageData->Id == 1 || _stageData->Id == 2) {
      binder->SetEventId(static_cast<Trigger::TriggerEventId>(_stageData->Id == 1 ? 10350 : 10351));
      binder->EnableTriggerObject();
    } else {
      // Needed because the slot is reused: the same object may have served stage 1 or 2 before and
      // would keep its trigger enabled.
      binder->DisableTriggerObject();
    }
  }
}

void StageSlot::_SetStageStar(int32_t count) {
  const auto& stars = IsBoss() ? bossStarObjs : normalStarObjs;
  // With a count of 2, stars 0 and 1 are shown and the rest hidden; a count beyond the list shows
  // them all.
  for (size_t j = 0; j < stars.size(); ++j) Show(stars[j], static_cast<int32_t>(j) < count);
}

// Returns whether the count rose since the last showing. The stars are set first in either case.
// An animation is triggered only for 1 to 3 stars, so going from -1 to 0 returns true without one.
bool StageSlot::ShowStageStarAni(int32_t currentStarCount) {
  _SetStageStar(currentStarCount);
  if (_prevStarCount >= currentStarCount) return false;
  if (currentStarCount >= 1 && currentStarCount <= 3)
    if (Engine::Animator* a = _StarAnimator())
      a->SetTrigger("trigger_StageUnlockStar" + std::to_string(currentStarCount));
  return true;
}

void StageSlot::ShowStageUnlockAni() {
  if (IsBoss()) {
    Show(normalSlotObj, false);
    Show(bossSlotObj, true);
  } else {
    Show(normalSlotObj, true);
    // The slot looks passed, not current, while it unlocks; ShowStageArriveAni switches it to the
    // current look.
    Show(normalPassedPanelObj, true);
    Show(normalCurrentPanelObj, false);
    Show(bossSlotObj, false);
  }
  if (Engine::Animator* a = _UnlockAnimator()) {
    a->SetEnabled(true);
    a->SetTrigger("trigger_StageUnlock");
  }
  Engine::Ref<StageSlot> self(this);
  const uint64_t generation = _generation;
  Drovane::Utils::CallAfterDelay(2.0f, [self, generation] {
    StageSlot* slot = self.Get();
    // Set up again (or recycled) meanwhile: the new stage keeps its own lock.
    if (!slot || slot->_generation != generation) return;
    if (Engine::Animator* a = slot->_UnlockAnimator()) a->SetEnabled(false);
    if (Engine::GameObject* lock = slot->_LockObj()) lock->SetActive(false);
  });
  Play(IsBoss() ? 4653 : 4652);
}

void StageSlot::ShowStageArriveAni() {
  // The arguments are passed by value, so Init moves from copies and not from the fields it
  // assigns. Init also reads back the count it saved last time, so a ShowStageStarAni meant to
  // show the rise has to be called before this.
  Init(true, false, _stageData, _stageChapterSubData);
  // Must follow Init, which hides this effect.
  Show(IsBoss() ? bossReadyToStartFxObj : normalReadyToStartFxObj, true);
  Play(IsBoss() ? 4651 : 4650);
}

void StageSlot::OnClickStartStage() {
  if (!_stageData) return;
  // Checked before the block is set, so this path needs no release.
  if (_isPerfectClearedStage) {
    UIToastMessage::Show(Localization::GetLocalString("Stage/Stage_Perfect_Clear_Msg"));
    return;
  }
  if (_blockClick) return;
  // Ignores further clicks while the popup is being opened. Each branch below calls release or
  // hands it to Show; a path without it would leave the slot deaf to clicks until the next Init.
  _blockClick = true;
  Engine::Ref<StageSlot> self(this);
  const uint64_t generation = _generation;
  auto release = [self, generation] {
    // Waiting a frame keeps the slot blocked for the rest of the current one. The generation check
    // stops a late release from lifting the block of a newer stage.
    Drovane::Utils::CallAfterFrame([self, generation] {
      if (StageSlot* slot = self.Get(); slot && slot->_generation == generation) slot->_blockClick = false;
    });
  };
  const int32_t stageId = _stageData->Id;
  if (Battle::StageConditionCheck::CheckStageOpenCondition(stageId)) {
    Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
    if (!ui) {
      release();
      return;
    }
    // Held by the callback itself, so the popup gets the stage that was clicked even if the slot
    // has been given another by then.
    std::shared_ptr<StageChapterSubData> entry = _stageChapterSubData;
    ui->Show<UIStageEnterPop>(
        [entry, release](UIStageEnterPop* popup) {
          popup->InitData(entry);
          release();
        },
        {}, false, release);
  } else {
    Battle::StageConditionCheck::ShowConditionPopup(stageId);
    release();
  }
}

// Writes the transform's position to the error log; stage 0 means that no stage is set.
void StageSlot::ShowPos() {
  Engine::Log::Error("stage: slot of stage " + std::to_string(StageId()) + " at (" +
                     std::to_string(transform()->position().x) + ", " + std::to_string(transform()->position().y) +
                     ")");
}

void StageSlot::OnSpawn(Drovane::BasePool* pool) {
  MonoBehaviourPoolObject::OnSpawn(pool);
  _parentRectTransform = {};
  // The binding outlasts a despawn, so it is made on the first spawn only.
  if (_bound) return;
  _bound = true;
  Engine::Ref<StageSlot> self(this);
  if (Engine::Button* button = startButton.Get())
    Drovane::ButtonBinding::Bind(button, "OnClickStartStage", [self] {
      if (StageSlot* slot = self.Get()) slot->OnClickStartStage();
    });
}

void StageSlot::OnDespawn(Drovane::BasePool* pool) {
  // Pending unlock and release steps stop here already, without waiting for the next Init.
  ++_generation;
  _parentRectTransform = {};
  MonoBehaviourPoolObject::OnDespawn(pool);
}

// Moves a copy's references from the original's children to its own; otherwise setting up the copy
// would change the original.
void StageSlot::RemapReferences(const Engine::CloneMap& map) {
  for (auto* ref :
       {&normalSlotObj, &normalLockObj, &normalPassedPanelObj, &normalCurrentPanelObj, &normalReadyToStartFxObj,
        &normalClearMarkObj, &bossSlotObj, &bossLockObj, &bossReadyToStartFxObj, &bossClearMarkObj})
    map.Remap(*ref);
  for (auto& ref : normalStarObjs) map.Remap(ref);
  for (auto& ref : bossStarObjs) map.Remap(ref);
  map.Remap(normalStageInfoTxt);
  map.Remap(bossStageInfoTxt);
  map.Remap(normalUnlockAnimator);
  map.Remap(normalStarAnimator);
  map.Remap(bossUnlockAnimator);
  map.Remap(bossStarAnimator);
  map.Remap(trigger_터치_스테이지버튼);
  map.Remap(startButton);
  _rectTransform = {};
  _parentRectTransform = {};
  // The copy's button has no handler of its own yet. A copied true would make OnSpawn skip the
  // binding and leave the button dead.
  _bound = false;
}

StageMiniPathSlot* StageMiniPathSlot::Build(Engine::GameObject* go) {
  auto* dot = go->AddComponent<StageMiniPathSlot>();
  // The image sits on the dot's own object, so the rectangle that places the dot is also the one
  // that draws it.
  dot->pathImg = go->AddComponent<Engine::Image>();
  return dot;
}

Engine::RectTransform* StageMiniPathSlot::RectTr() {
  if (!_rectTr) _rectTr = gameObject()->rectTransform();
  return _rectTr.Get();
}

void StageMiniPathSlot::RemapReferences(const Engine::CloneMap& map) {
  // SetMiniSlots assigns the sprite through pathImg, so a copy still pointing at the prototype's
  // image would change that one instead.
  map.Remap(pathImg);
  // A copy fetches its own rectangle.
  _rectTr = {};
}

}  // namespace VantrelPuzzle::Stage
