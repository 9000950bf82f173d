/*
 * Connects the state mirror's events to the windows, managers and services that react to them.
 * Install hangs one handler on each event, mostly short lambdas, with the longer reactions as the
 * functions above it. Handlers look up their target when the event fires and do nothing if it is
 * absent, so events may arrive before a window or manager exists. In the other direction, a small
 * reader lets the network code ask for the current search battle.
 */
#include "root/MirrorSubscriptions.h"

#include <memory>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "boot/AdManager.h"
#include "boot/CohortManager.h"
#include "boot/PlatformManager.h"
#include "data/localization/Localization.h"
#include "engine/Transform.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "hero/UIHero.h"
#include "lobby/ContentsUnlockManager.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/ISearchBattleInfo.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestWindows.h"
#include "ranch/world/BuildingManager.h"
#include "scenenav/ISceneNavigator.h"
#include "scenenav/LobbyCommandQueue.h"
#include "shop/PopupStoreUI.h"
#include "stage/search/SearchAreaUI.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Boot {

namespace {

using Network::CallbackId;
using Network::ServerDataContainer;

// Asking the window manager's Instance would create one; only an existing one shows a window.
template <class T>
T* OpenWindow() {
  return Drovane::UIManager::IsAssigned() ? Drovane::UIManager::Instance()->GetUI<T>() : nullptr;
}

// IsAssigned comes first so that the scene question is not asked while there is no scene manager.
bool InLobbyScene() {
  return Drovane::BaseSceneManager::IsAssigned() && Drovane::SceneNavigation::InLobbyScene();
}

// The analytics reports go out only when the cohort manager exists.
CohortManager* Cohorts() { return CohortManager::TryInstance(); }

class BattleInfoReader final : public Network::ISearchBattleInfo {
 public:
  // Both values are read from BattleInfo on each call, so the reader follows the battle instead of
  // keeping a snapshot.
  int32_t SearchMapId() const override { return Battle::BattleInfo::Instance().searchMapID; }
  int32_t SearchMountId() const override { return Battle::BattleInfo::Instance().searchMountId; }
};

void StartAdverts() {
  Engine::Transform* root = Drovane::SceneNavigation::MainRootTransform();
  // The manager is created below the main root and then read back; initialisation is skipped if
  // there is no instance.
  Drovane::StaticInstance<AdManager>::CreateInstance(root);
  if (AdManager* ads = AdManager::Instance.Get()) ads->InitAdmanager();
}

// The quest's dialogue starts when the new step is not already done; the
// lobby's own trigger runs when the lobby is the scene.
void OnMainQuestChanged(ServerDataContainer& mirror, int32_t old, int32_t now) {
  auto* dialogue = Story::DialogueManager::TryInstance();
  // Going from quest 10 to 11 with 11 in neither state resets, loads and starts its dialogue, in
  // that order. With old and now both 11 this block is skipped, yet the unlock update and the
  // lobby trigger below still run.
  if (now != old && !mirror.CheckMainQuestClearID(now, Data::QuestProgressState::GETITEMREADY) &&
      !mirror.CheckMainQuestClearID(now, Data::QuestProgressState::COMPLET) && dialogue) {
    dialogue->ResetProgress();
    dialogue->LoadQuestDialogue(now);
    dialogue->TriggerStartQuestId(now);
  }
  // Stands outside the dialogue checks because unlocks that depend on the quest id must be
  // refreshed even without a dialogue manager.
  Lobby::ContentsUnlockManager::UpdateUnlockCondition(Data::UnlockConditionType::QuestID);
  if (dialogue && InLobbyScene()) dialogue->트리거_시작_로비();
}

// The offer opens by itself only in the lobby, between lobby commands, and
// when the window is not already up.
bool CanOfferPopupStore() {
  if (!Drovane::BaseSceneManager::IsAssigned() || !Drovane::UIManager::IsAssigned()) return false;
  if (!InLobbyScene()) return false;
  if (Drovane::LobbyCommandQueue::NowProcessing) return false;
  // No window found means the offer is not up yet; a second announcement while it is open
  // therefore doesn't open another.
  return Drovane::UIManager::Instance()->GetUI<Shop::PopupStoreUI>() == nullptr;
}

void OnPopupStoresAdded(ServerDataContainer& mirror,
                        const std::vector<PellowBase::ShopPopUpStoreProceesionData>& list) {
  if (!list.empty() && CanOfferPopupStore()) {
    // Only the first store of the batch is offered: for ids 7 and 8, the window opens for 7.
    const int32_t id = list.front().PopUpStoreId;
    Network::ClientPopupStoreData announced(list.front());
    // The mirror's own entry is preferred; the announced record serves when the mirror has none.
    // Either way it is a copy, so the callback below doesn't depend on the list or on a pointer
    // into the mirror.
    if (const Network::ClientPopupStoreData* entry = mirror.GetPopupStoreData(id)) announced = *entry;
    Drovane::UIManager::Instance()->Show<Shop::PopupStoreUI>([id, announced](Shop::PopupStoreUI* window) {
      // Looked up again when the window is handed over, since the entry may have changed or gone
      // since the announcement, and the mirror itself may no longer exist. The captured copy is
      // then the fallback.
      const Network::ClientPopupStoreData* entry =
          ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance()->GetPopupStoreData(id) : nullptr;
      window->ShowPopupStore(entry ? *entry : announced);
    });
  }
  // Runs whether or not an offer was opened, and for an empty list too, so an existing lobby
  // window is brought up to date.
  if (auto* lobby = OpenWindow<Lobby::VantrelLobbyUI>()) lobby->InitPopupStore();
}

void OnNewSeasonPass() {
  std::string title = Localization::GetLocalString("SystemInfo/Notification");
  // The OK handler captures nothing and looks for the season pass window when pressed, as it may
  // have been opened or closed while the box was up.
  UIMessageBox::ShowOK(Localization::GetLocalString("SeasonPass/OpenNewSeasonPass"), &title, [] {
    if (auto* window = OpenWindow<Quest::UISeasonPass>()) window->Close();
  });
}

}  // namespace

void MirrorSubscriptions::Install() {
  // A function-local static is made once, so a repeated Install passes the same id to each event
  // instead of a fresh one that would count as another subscriber.
  static const CallbackId id = CallbackId::Make();
  using M = ServerDataContainer;

  // Login.
  M::OnLoginAdvertStart.Add(id, StartAdverts);
  M::OnLoginPlatformData.Add(id, [] {
    if (PlatformManager* platform = PlatformManager::Instance.Get()) platform->InitLoginData();
  });
  M::OnLoginCohortData.Add(id, [] {
    if (CohortManager* cohorts = Cohorts()) cohorts->InitLoginData();
  });
  M::OnNewAccountStory.Add(id, [] {
    if (Story::DialogueManager* dialogue = Story::DialogueManager::Instance()) dialogue->ResetProgress();
  });

  // Toasts and unlocks.
  M::OnToastMessage.Add(id, [](const std::string& text) { UIToastMessage::Show(text); });
  M::OnUnlockConditionChanged.Add(
      id, [](Data::UnlockConditionType type) { Lobby::ContentsUnlockManager::UpdateUnlockCondition(type); });

  // Hero window.
  M::OnHeroUIUpdate.Add(id, [] {
    if (auto* hero = OpenWindow<Hero::UIHero>()) hero->ReInitAfterHeroDataUpdate(true);
  });

  // Quests.
  M::OnDayWeekQuestReset.Add(id, [] {
    if (auto* window = OpenWindow<Quest::UIDayWeekQuest>()) window->ResetListItems();
  });
  // Gets only the id of the quest being left, which is the one reported as completed.
  M::OnMainQuestUpdating.Add(id, [](int32_t old) {
    if (CohortManager* cohorts = Cohorts()) cohorts->SendCompletedQuestEvent(old);
  });
  M::OnMainQuestChanged.Add(id, OnMainQuestChanged);
  M::OnMainQuestLoaded.Add(id, [] {
    if (CohortManager* cohorts = Cohorts()) cohorts->SendSuccessLogin();
  });
  // The lobby's main quest text, while the lobby listens.
  Quest::QuestCondition::OnHaveCondition.Add(id, [] {
    // An existing lobby window is not enough: its text is touched only while it says it listens
    // for quests.
    if (auto* lobby = OpenWindow<Lobby::VantrelLobbyUI>(); lobby && lobby->ListensForQuests())
      lobby->SetMainQuestText();
  });

  // Season pass.
  M::OnNewSeasonPass.Add(id, OnNewSeasonPass);
  M::OnSeasonPassUIUpdate.Add(id, [] {
    if (auto* window = OpenWindow<Quest::UISeasonPass>()) window->UpdateCurrentPassLeveInfo();
  });
  M::OnSeasonPassQuestsChecked.Add(id, [] {
    // The quest pop-up belongs to the season pass window and may be absent while the window is
    // open, so both are checked.
    if (auto* window = OpenWindow<Quest::UISeasonPass>())
      if (auto* pop = window->seasonPassQuestPop.Get()) pop->ResetQuestPanel();
  });

  // Pop-up store.
  M::OnPopupStoresAdded.Add(id, OnPopupStoresAdded);

  // Ranch and search.
  M::OnBuildingUIsRefresh.Add(id, [] {
    if (auto* buildings = Ranch::BuildingManager::TryInstance()) buildings->RefreshOpenUIs();
  });
  M::OnBuildingHudRefresh.Add(id, [](int32_t buildingId) {
    if (auto* buildings = Ranch::BuildingManager::TryInstance()) buildings->RefreshBuidingHud(buildingId);
  });
  M::OnSearchAreaRefresh.Add(id, [] {
    if (auto* window = OpenWindow<Stage::SearchAreaUI>()) window->UpdateTargetMountInfo(false);
  });
  // Registers only when no reader is current, so one put in place earlier is kept and a second
  // Install doesn't replace it.
  if (!Network::ISearchBattleInfo::Current())
    Network::ISearchBattleInfo::Register(std::make_shared<BattleInfoReader>());
}

}  // namespace VantrelPuzzle::Boot
