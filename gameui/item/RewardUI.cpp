/*
 * Decides whether a batch of granted items is worth a window, opens it and reveals the items one
 * after another. The static ShowReward calls filter the batch, then either show a toast or go
 * through Open, whose setup callback calls SetReward on the new window. SetReward stores the
 * filtered entries, and _InitGrid fills either the fixed slots or scrolling copies and starts a
 * coroutine. That coroutine plays the window animation and launches _Reveal, which pops in each
 * item in turn.
 */
#include "gameui/item/RewardUI.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/IDialogueLock.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

using Network::SimpleRewardItem;

namespace {

// The server sends ids the tables may not have yet; such entries are left
// out. Without an item table nothing can be judged, so every entry stays
// (its view shows empty).
std::vector<RewardItemData> KnownRewards(const std::vector<SimpleRewardItem>& rewards) {
  std::vector<RewardItemData> out;
  out.reserve(rewards.size());
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::ItemTable* itemTable = tables ? tables->itemTable.get() : nullptr;
  if (!itemTable) {
    if (!rewards.empty()) Engine::Log::Warning("item: no item table; rewards shown without their rows");
    // A null row still counts as an entry in NothingToShow, so a missing table alone does not lead
    // to the toast.
    for (const SimpleRewardItem& reward : rewards) out.push_back({nullptr, reward.ItemAmount});
    return out;
  }
  for (const SimpleRewardItem& reward : rewards) {
    const Data::IItem* item = itemTable->TryGetItem(reward.ItemTableId);
    if (!item) {
      Engine::Log::Warning("item: reward item " + std::to_string(reward.ItemTableId) + " has no row; not shown");
      continue;
    }
    out.push_back({item, reward.ItemAmount});
  }
  return out;
}

// One entry of amount 0 counts as nothing, but two entries of amount 0 do not, since the amount is
// looked at only when the list has exactly one.
bool NothingToShow(const std::vector<RewardItemData>& rewards) {
  return rewards.empty() || (rewards.size() == 1 && rewards[0].itemAmount == 0);
}

void ShowDeletedToast() { UIToastMessage::Show(Localization::GetLocalString(RewardUI::DeletedMessageKey)); }

// Callers pass the title as a pointer; the copy lets it outlive their string until the window is
// set up.
std::optional<std::string> CopyOf(const std::string* s) { return s ? std::optional<std::string>(*s) : std::nullopt; }

// Takes the unfiltered rewards, because SetReward filters them again in the window; `shown` is the
// filtered count and only goes into the log.
void Open(std::vector<SimpleRewardItem> rewards, size_t shown, std::optional<std::string> title,
          std::function<void(Drovane::BaseUI*)> closeCallback) {
  RewardUI::Register();
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("item: no window manager to show the reward window");
    // The callback also runs when no window can open, with null, so a caller that continues from
    // it is not left waiting.
    if (closeCallback) closeCallback(nullptr);
    return;
  }
  Engine::Log::Info("ui: reward window with " + std::to_string(shown) + " rewards");
  // Rewards and title are moved into the callback, so it stays valid if the window is set up after
  // Open returns. A missing title is handed on as null, which selects the default text.
  ui->Show<RewardUI>([rewards = std::move(rewards), title = std::move(title)](
                         RewardUI* window) { window->SetReward(rewards, title ? &*title : nullptr); },
                     std::move(closeCallback));
}

}  // namespace

void RewardUI::ShowReward(const SimpleRewardItem* simpleReward, const std::string* titleString) {
  if (!simpleReward || simpleReward->ItemAmount == 0 || NothingToShow(KnownRewards({*simpleReward}))) {
    ShowDeletedToast();
    return;
  }
  Open({*simpleReward}, 1, CopyOf(titleString), {});
}

void RewardUI::ShowReward(const std::vector<SimpleRewardItem>& rewards, const std::string* title) {
  ShowReward(rewards, title, {});
}

void RewardUI::ShowReward(const std::vector<SimpleRewardItem>& rewards, const std::string* title,
                          std::function<void(Drovane::BaseUI*)> closeCallback) {
  const std::vector<RewardItemData> known = KnownRewards(rewards);
  const size_t shown = known.size();
  if (NothingToShow(known)) {
    ShowDeletedToast();
    if (closeCallback) closeCallback(nullptr);
    return;
  }
  Open(rewards, shown, CopyOf(title), std::move(closeCallback));
}

void RewardUI::SetReward(const SimpleRewardItem& reward, const std::string* titleString) {
  SetReward(std::vector<SimpleRewardItem>{reward}, titleString);
}

void RewardUI::SetReward(const std::vector<SimpleRewardItem>& rewards, const std::string* titleString) {
  _SetTitleText(titleString);
  _rewards = KnownRewards(rewards);
  _InitGrid();
}

void RewardUI::_SetTitleText(const std::string* titleString) {
  Engine::Text* text = title.Get();
  if (!text) return;
  text->SetText(titleString && !titleString->empty() ? *titleString : Localization::GetLocalString(DefaultTitleKey));
}

void RewardUI::Close() { BaseUI::Close(); }

void RewardUI::_InitGrid() {
  // Every slot is reset and hidden first, so slots the new batch does not need stay out of sight.
  for (const auto& slot : shortModeItems) {
    if (RewardItemComponentInFxEffect* item = slot.Get()) {
      item->SetFxEffectReady();
      item->gameObject()->SetActive(false);
    }
  }
  if (Engine::Animator* anim = animator.Get()) anim->StopPlayback();
  // Four rewards still fit the slots; a fifth switches to long mode.
  _longMode = _rewards.size() > ShortModeMax;
  if (_longMode) {
    MakeItems();
    StartCoroutine(PalyAniLong());
  } else {
    MakeItemsShortMode();
    StartCoroutine(PalyAniShort());
  }
}

void RewardUI::MakeItems() {
  // A window is filled once; earlier copies stay where they are.
  listItems.clear();
  RewardItemComponentInFxEffect* original = itemObject.Get();
  Engine::ScrollRect* scroll = scrollView.Get();
  Engine::Transform* content = scroll && scroll->content ? scroll->content.Get() : nullptr;
  if (!original) {
    Engine::Log::Error("item: the reward window has no item template; long mode shows nothing");
    return;
  }
  for (const RewardItemData& reward : _rewards) {
    Engine::GameObject* go = Engine::GameObject::Instantiate(original->gameObject(), content, false);
    auto* copy = go->GetComponent<RewardItemComponentInFxEffect>();
    // The template is inactive, so its copy is too until SetActive below; the item is set and the
    // pop made ready before that.
    copy->SetItem(reward.itemInfo, reward.itemAmount);
    copy->SetFxEffectReady();
    go->SetActive(true);
    listItems.emplace_back(copy);
  }
}

void RewardUI::MakeItemsShortMode() {
  // Bounded by both lists: three rewards fill slots 0 to 2, and slot 3 keeps the hidden state from
  // _InitGrid.
  for (size_t i = 0; i < _rewards.size() && i < shortModeItems.size(); ++i) {
    RewardItemComponentInFxEffect* slot = shortModeItems[i].Get();
    if (!slot) continue;
    slot->SetItem(_rewards[i].itemInfo, _rewards[i].itemAmount);
    slot->SetFxEffectReady();
    slot->gameObject()->SetActive(true);
  }
}

void RewardUI::_Play(const char* state) {
  Engine::Animator* anim = animator.Get();
  if (!anim) return;
  anim->StopPlayback();
  anim->Play(state);
}

Engine::Routine RewardUI::PalyAniLong() {
  _Play("Reward_Common_Start_Long");
  co_yield Engine::WaitForSeconds(StartSeconds);
  if (Engine::ScrollRect* scroll = scrollView.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  // The previous reveal's source is dropped, not cancelled.
  externalCTS = std::make_shared<Engine::CancellationTokenSource>();
  StartCoroutine(StartEffect(externalCTS->Token()));
  co_yield Engine::WaitForSeconds(IdleAfterSeconds);
  _Play("Reward_Common_Idle_Long");
}

Engine::Routine RewardUI::PalyAniShort() {
  _Play("Reward_Common_Start_Short");
  co_yield Engine::WaitForSeconds(StartSeconds);
  // OnDestroy cancels whichever source is stored here, so each reveal gets its token from the
  // newest one.
  externalCTS = std::make_shared<Engine::CancellationTokenSource>();
  StartCoroutine(StartEffectShortMode(externalCTS->Token()));
  co_yield Engine::WaitForSeconds(IdleAfterSeconds);
  _Play("Reward_Common_Idle_Short");
}

Engine::Routine RewardUI::StartEffect(Engine::CancellationToken token) {
  // _Reveal takes the list by value, so clearing or refilling listItems does not disturb a running
  // loop.
  auto reveal = _Reveal(listItems, std::move(token));
  co_yield std::move(reveal);
}

Engine::Routine RewardUI::StartEffectShortMode(Engine::CancellationToken token) {
  // Hidden slots take their step too, so the short reveal always lasts as many steps as there are slots.
  auto reveal = _Reveal(shortModeItems, std::move(token));
  co_yield std::move(reveal);
}

// Counted from 0, item n starts n times 0.1 seconds after the reveal does, so the third one starts
// at 0.2 seconds. An item that no longer exists is skipped but still uses its step.
Engine::Routine RewardUI::_Reveal(std::vector<Engine::Ref<RewardItemComponentInFxEffect>> items,
                                  Engine::CancellationToken token) {
  for (const auto& ref : items) {
    if (RewardItemComponentInFxEffect* item = ref.Get()) {
      item->SetFxEffectReady();
      item->StartEffect();
      // Hidden short mode slots run through the loop as well; this keeps them silent.
      if (item->gameObject()->activeSelf())
        if (auto* sound = Drovane::SoundManager::Instance.Get())
          sound->PlaySound(RewardSound, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
    }
    if (token.IsCancellationRequested()) co_return;
    co_yield Engine::WaitForSeconds(RevealStepSeconds, token);
    // A cancelled wait ends early; the items not reached stay scaled to zero.
    if (token.IsCancellationRequested()) co_return;
  }
}

void RewardUI::OnEnable() {
  // An enable while a lock is already held takes no second count, which OnDisable would not give
  // back.
  if (!_lockTrigger || _lockedDialogue) return;
  if (IDialogueLock* lock = IDialogueLock::Current())
    if (Engine::Component* dialogue = lock->Lock()) _lockedDialogue = dialogue;
}

void RewardUI::OnDisable() {
  // The count goes back to the manager that took it, if it still exists.
  if (Engine::Component* dialogue = _lockedDialogue.Get())
    if (IDialogueLock* lock = IDialogueLock::Current()) lock->Unlock(dialogue);
  // Cleared even when there was nothing to unlock, so the next enable can lock again.
  _lockedDialogue = nullptr;
}

void RewardUI::OnDestroy() {
  externalCTS->Cancel();
  StopAllCoroutines();
}

void RewardUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(animator);
  map.Remap(scrollView);
  map.Remap(itemObject);
  for (auto& slot : shortModeItems) map.Remap(slot);
  // A copy shows nothing yet and holds no lock.
  listItems.clear();
  _rewards.clear();
  _lockedDialogue = nullptr;
  // With a source of its own, destroying the copy cancels no reveal of the original.
  externalCTS = std::make_shared<Engine::CancellationTokenSource>();
}

Drovane::BaseUI* RewardUI::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<RewardUI>();
  window->title = AddText(go, "Title");
  auto* anim = go->AddComponent<Engine::Animator>();
  // The names have to match the ones passed to _Play. The start states run once and the idle
  // states loop.
  static const auto controller = Engine::AnimatorController::FromJson(
      {{"layers",
        {{{"states",
           {{{"name", "Reward_Common_Idle_Short"}, {"length", 1.0}, {"loop", true}},
            {{"name", "Reward_Common_Start_Long"}, {"length", 1.0}},
            {{"name", "Reward_Common_Start_Short"}, {"length", 1.0}},
            {{"name", "Reward_Common_Idle_Long"}, {"length", 1.0}, {"loop", true}}}}}}}});
  anim->SetController(controller);
  window->animator = anim;

  Engine::GameObject* shortRoot = Child(go, "ShortMode");
  // ShortModeMax sets both the slot count and the limit in _InitGrid, so a short batch has enough
  // slots.
  for (size_t i = 0; i < ShortModeMax; ++i) {
    auto* slot = RewardItemComponentInFxEffect::Build(shortRoot, "ShortItem" + std::to_string(i));
    slot->gameObject()->SetActive(false);
    window->shortModeItems.emplace_back(slot);
  }
  Engine::GameObject* scrollGo = Child(go, "ScrollView");
  auto* scroll = scrollGo->AddComponent<Engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->content = Child(scrollGo, "Content")->rectTransform();
  window->scrollView = scroll;
  auto* item = RewardItemComponentInFxEffect::Build(go, "ItemObject");
  item->gameObject()->SetActive(false);
  window->itemObject = item;
  return window;
}

void RewardUI::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("RewardUI", &RewardUI::Build);
  RewardItemComponent::RegisterKind();
}

}  // namespace VantrelPuzzle::GameItem
