/*
 * Builds and wires the parts that quest rows share, and runs the claim of a single row. BuildParts
 * fills a row template, and RemapParts then points each copy's references at the copy's own parts.
 * QuestNoticeSubscription ties a window to the server mirror's notices, and ClaimQuestReward goes
 * from the storage check through the request to ShowQuestRewards. The mirror may be unassigned at
 * any of these steps, so each use tests for it first.
 */
#include "quest/QuestRowParts.h"

#include <string>

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Quest {

namespace {

// The bound action is empty because the button only needs its handler name here; a row adds its
// click listeners itself, as AchievementListItem::Init does. The button starts hidden until
// ShowQuestRowState picks which one to show.
Drovane::DisableStateButton* AddStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  auto* button = WindowParts::Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  button->gameObject()->SetActive(false);
  return button;
}

}  // namespace

void QuestRowParts::BuildParts(Engine::GameObject* row) {
  icon = WindowParts::AddImage(row, "icon");
  title = WindowParts::AddText(row, "title");
  dec = WindowParts::AddText(row, "dec");
  completImg = WindowParts::Child(row, "completImg");
  completImg->SetActive(false);
  itemViewer = GameItem::RewardViewer::Build(row, "itemViewer");
  gotoBtn = AddStateButton(row, "gotoBtn", "OnClickGoto");
  getItemBtn = AddStateButton(row, "getItemBtn", "OnClickGetItem");
}

// Must cover every reference that BuildParts sets. One left out would still point at the
// template's part, so all copies would write to that hidden object.
void QuestRowParts::RemapParts(const Engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(title);
  map.Remap(dec);
  map.Remap(gotoBtn);
  map.Remap(getItemBtn);
  map.Remap(completImg);
  map.Remap(itemViewer);
}

void QuestNoticeSubscription::Subscribe(PellowBase::QuestType type, std::function<void()> onNotice) {
  // The flag is set only after a real registration, so a call without a mirror changes nothing and
  // a later one can still succeed.
  if (_subscribed || !Network::ServerDataContainer::IsAssigned()) return;
  Network::ServerDataContainer::Instance()->OnNotifyQuestAction(_id, std::move(onNotice), type);
  // Kept because OffNotifyQuestAction needs the same kind that was registered.
  _type = type;
  _subscribed = true;
}

void QuestNoticeSubscription::Unsubscribe() {
  if (!_subscribed) return;
  if (Network::ServerDataContainer::IsAssigned())
    Network::ServerDataContainer::Instance()->OffNotifyQuestAction(_id, _type);
  _subscribed = false;
}

void ShowQuestRewards(const std::vector<PellowBase::SimpleRewardItem>& rewards,
                      std::function<void(Drovane::BaseUI*)> onClose) {
  std::vector<Network::SimpleRewardItem> shown;
  shown.reserve(rewards.size());
  // The mirror's item takes the amount first and the table id second.
  for (const auto& r : rewards) shown.push_back({r.ItemAmount, r.ItemTableId});
  const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
  if (onClose)
    GameItem::RewardUI::ShowReward(shown, &title, std::move(onClose));
  else
    GameItem::RewardUI::ShowReward(shown, &title);
}

void ClaimQuestReward(PellowBase::QuestType type, int32_t id, int32_t rewardId, int64_t rewardCount,
                      const char* maxItemLock, const char* getItemLock) {
  // This lock spans just the CheckMaxStack call; the claim takes its own lock inside the callback.
  // `getItemLock` is captured as a bare pointer, so its text must outlive the server's answer, as
  // a static constant does.
  Drovane::UIInputLockManager::StartLock(maxItemLock, -1.0f, true);
  GameItem::UIMaxStack::CheckMaxStack(
      GameItem::MaxStackUIType::ForceEnter, rewardId, rewardCount, [type, id, getItemLock] {
        if (!Network::ServerDataContainer::IsAssigned()) return;
        Drovane::UIInputLockManager::StartLock(getItemLock, -1.0f, true);
        Network::ServerDataContainer::Instance()->QuestRewardPacketSend(
            type, id,
            [getItemLock](const std::vector<PellowBase::SimpleRewardItem>& rewards) {
              // Both the answer and the refusal release the lock, otherwise input would stay
              // blocked after a failed claim.
              Drovane::UIInputLockManager::CancelLock(getItemLock);
              if (!rewards.empty()) ShowQuestRewards(rewards);
            },
            [getItemLock](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(getItemLock); });
      });
  Drovane::UIInputLockManager::CancelLock(maxItemLock);
}

}  // namespace VantrelPuzzle::Quest
