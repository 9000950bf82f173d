/*
 * Runs the lobby as one scene whose pages are windows over two groups of root objects: the lobby's
 * own and those of an additively loaded character scene. Loading gathers both groups and then
 * shows the requested page, whose end callback completes the progress; later page changes call
 * ShowPage again without a load. A start on the ranch page queues commands, lifts the dialogue
 * lock and works through the queue. The queue, the first-enter flag and the owed lock are static,
 * so they outlive the scene object until PrepareRestartGame resets them.
 */
#include "root/scene/VantrelLobbyScene.h"

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DefsValue.h"
#include "data/localization/Localization.h"
#include "engine/SceneManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "hero/InventoryUI.h"
#include "hero/UIHero.h"
#include "hero/collection/UICollection.h"
#include "lobby/LobbyCommands.h"
#include "gameui/common/TitleUI.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/world/BuildingManager.h"
#include "shop/UIShop.h"
#include "stage/StageWindows.h"
#include "stage/UIStagePage.h"
#include "story/DialogueManager.h"

namespace Drovane {
namespace {

using VantrelPuzzle::Story::DialogueManager;

void Music(int event) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(event, AssetCacheType::OutGame, 0, 1, false);
}

DialogueManager* Dialogue() { return DialogueManager::TryInstance(); }

// A failed show: log, then finish so the load or shortcut goes on.
std::function<void()> ShowFailed(const char* window, std::function<void()> undo, std::function<void()> finish) {
  return [window, undo = std::move(undo), finish = std::move(finish)] {
    Engine::Log::Error(std::string("lobby: the page window ") + window + " could not be shown");
    // The undo step comes first, so a lock taken for the window is released before the load or
    // shortcut goes on.
    if (undo) undo();
    if (finish) finish();
  };
}

// The hero the character page opens: the stored one if the mirror has it,
// else the starting hero, else the first the mirror holds.
const PellowBase::HeroData* PageHero() {
  using VantrelPuzzle::Lobby::DefsValue;
  using VantrelPuzzle::Network::ServerDataContainer;
  ServerDataContainer* mirror = ServerDataContainer::Instance();
  if (!mirror) return nullptr;
  // With nothing stored this yields the starting hero, so the second lookup below matters only
  // when a stored hero is missing from the mirror.
  int stored = Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
  if (const auto* hero = mirror->GetHeroData(stored)) return hero;
  if (const auto* hero = mirror->GetHeroData(DefsValue::StartSelectHeroId)) return hero;
  const auto& heroes = mirror->HeroDictionary;
  // The pointer leads into the mirror's own dictionary, so use it at once and do not keep it.
  return !heroes || heroes->empty() ? nullptr : &heroes->begin()->second;
}

}  // namespace

void VantrelLobbyScene::PrepareRestartGame() {
  _isFirstEnter = true;
  LobbyCommands.clear();
  NowProcessingLobbyCommand = false;
  // The debt is dropped without a Lock call, so the next login does not pay back a lock taken down
  // in the previous one.
  _dialogueLockOwed = false;
}

// Safe to call repeatedly, as the flag is cleared before locking. Example: a ranch start unlocks
// and sets the flag, the emptied queue locks and clears it, and OnSceneEnd then returns at the
// first line, leaving one Lock for one Unlock.
void VantrelLobbyScene::_TakeBackDialogueLock() {
  if (!_dialogueLockOwed) return;
  _dialogueLockOwed = false;
  if (DialogueManager* d = Dialogue()) d->Lock();
}

void VantrelLobbyScene::_EnableLobbySceneObject(bool enable) {
  for (const auto& go : _lobbySceneObejcts) Utils::SetObjectActive(go, enable);
}

void VantrelLobbyScene::_EnableCharacterScene(bool enable) {
  for (const auto& go : _characterSceneObejcts) Utils::SetObjectActive(go, enable);
}

void VantrelLobbyScene::SetSceneViewType(LobbySceneViewType lobbySceneViewType) {
  _viewType = lobbySceneViewType;
  switch (lobbySceneViewType) {
    case LobbySceneViewType::Ranch:
      _EnableLobbySceneObject(true);
      _EnableCharacterScene(false);
      break;
    case LobbySceneViewType::Character:
      _EnableLobbySceneObject(false);
      _EnableCharacterScene(true);
      break;
    case LobbySceneViewType::OffAll:
      _EnableLobbySceneObject(false);
      _EnableCharacterScene(false);
      // Must follow the two calls above: if the camera root is among the lobby's root objects,
      // they have just switched it off.
      Utils::SetObjectActive(ranchCameraRoot, true);
      break;
  }
}

// Loads the character scene beside the lobby and records the root objects of both, which
// SetSceneViewType later switches. loadComplete runs after a failed load too, but not once this
// lobby has been destroyed.
Engine::Task<> VantrelLobbyScene::_LoadCharacterScene(std::function<void()> loadComplete) {
  Engine::Ref<VantrelLobbyScene> self(this);
  Engine::AsyncOperationHandle<Engine::SceneInstance> op =
      Engine::Assets::LoadSceneAsync(CharacterSceneName, Engine::LoadSceneMode::Additive);
  // An invalid handle also ends the wait, otherwise the lobby load would hang on it.
  Engine::Task<> wait = Engine::Task<>::WaitUntil([op] { return !op.IsValid() || op.IsDone(); });
  co_await wait;
  VantrelLobbyScene* me = self.Get();
  if (!me) co_return;
  const bool loaded = op.Status() == Engine::AsyncOperationStatus::Succeeded;
  if (!loaded) {
    const std::string title = VantrelPuzzle::Localization::GetLocalString("SystemInfo/Error");
    VantrelPuzzle::UIMessageBox::ShowOK(CharacterSceneFailText, &title, {}, nullptr);
    // Go on without the character view, so the lobby load still ends.
  } else {
    me->_characterScene = op.Result().scene;
    me->_characterSceneObejcts.clear();
    for (Engine::GameObject* go : me->_characterScene.GetRootGameObjects()) {
      me->_characterSceneObejcts.emplace_back(go);
      // The first marker found is kept; later roots are still listed but no longer searched.
      if (!me->_characterSceneMarker)
        if (CharacterScene* marker = go->GetComponent<CharacterScene>()) me->_characterSceneMarker = marker;
    }
  }
  me->_lobbyScene = Engine::SceneManager::GetActiveScene();
  // This is a snapshot: root objects created in the lobby scene afterwards are not in the list and
  // do not follow the view switches.
  me->_lobbySceneObejcts.clear();
  for (Engine::GameObject* go : me->_lobbyScene.GetRootGameObjects()) me->_lobbySceneObejcts.emplace_back(go);
  // The character objects stay hidden until a page asks for them. After a failed load the list is
  // empty, so the Character view merely hides the lobby objects.
  me->_EnableCharacterScene(false);
  Engine::Task<> delay = Engine::Task<>::Delay(0.1f);
  co_await delay;
  if (self && loadComplete) loadComplete();
}

Engine::Routine VantrelLobbyScene::_ResourceLoadRoutine(Operation loadingOperation,
                                                        std::shared_ptr<BaseSceneParam> sceneParam) {
  loadingOperation->SetProgress(0.0f);
  // The flag is shared with the completion callback, which may run after this routine has gone.
  auto ready = std::make_shared<bool>(false);
  _LoadCharacterScene([ready] { *ready = true; }).Forget();
  while (!*ready) co_yield nullptr;
  loadingOperation->SetProgress(0.5f);
  // The cast gives null both for a missing parameter and for one of another type, so both cases
  // take the fallback.
  auto param = std::dynamic_pointer_cast<LobbySceneParam>(sceneParam);
  if (!param) {
    Engine::Log::Error("lobby: loaded without a LobbySceneParam; showing the ranch page");
    param = std::make_shared<LobbySceneParam>();
  }
  // Progress goes from 0.5 to 1.0 only when the page reports its end, which can be after this
  // routine has finished.
  ShowPage(*param, [loadingOperation] { loadingOperation->SetProgress(1.0f); });
  co_yield nullptr;
}

// Switches the lobby to a page, both during the scene load and for shortcuts inside the lobby.
// onShowEnd may be empty; it is also called when the page's window cannot be shown, because
// callers wait for it to end a load or close the loading window.
void VantrelLobbyScene::ShowPage(const LobbySceneParam& lobbySceneParam, std::function<void()> onShowEnd) {
  using namespace VantrelPuzzle;
  UIManager* ui = UIManager::Instance();
  LobbyPage page = lobbySceneParam.page;
  // MainShop is the highest page known here; a larger value falls back to the ranch.
  if (static_cast<int>(page) > static_cast<int>(LobbyPage::MainShop)) page = LobbyPage::Ranch;
  // The inventory opens over the windows already showing, while the other pages start from a
  // cleared screen.
  if (page != LobbyPage::Inventory) ui->CloseAllUI();
  // Set before the window appears, because OnSceneStart reads it to decide whether this is a ranch
  // start.
  _currentPage = page;
  Engine::Ref<VantrelLobbyScene> self(this);
  auto finish = [onShowEnd] {
    if (onShowEnd) onShowEnd();
  };
  // Windows may report back after the lobby is gone, so the view switch goes through a reference
  // that can read null.
  auto view = [self](LobbySceneViewType t) {
    if (VantrelLobbyScene* me = self.Get()) me->SetSceneViewType(t);
  };

  switch (page) {
    case LobbyPage::Ranch: {
      Music(3);
      SetSceneViewType(LobbySceneViewType::Ranch);
      ui->Show<Lobby::VantrelLobbyUI>(
          [finish](Lobby::VantrelLobbyUI*) {
            if (DialogueManager* d = Dialogue()) d->트리거_시작_로비();
            finish();
          },
          {}, false, ShowFailed("VantrelLobbyUI", {}, finish));
      // The camera focus does not wait for the lobby window; it is requested as soon as Show
      // returns.
      if (lobbySceneParam.ranchBuildingType != PellowBase::BuildingType::None)
        if (auto* buildings = Ranch::BuildingManager::TryInstance())
          buildings->FocusToBuilding(lobbySceneParam.ranchBuildingType);
      break;
    }
    case LobbyPage::Character: {
      Music(3);
      ui->Show<Hero::UIHero>(
          [finish, view](Hero::UIHero* hero) {
            // The hero is looked up when the window appears, not when the page was requested, so
            // it reflects the mirror at that moment.
            if (const PellowBase::HeroData* data = PageHero()) {
              hero->Init(*data, Lobby::HeroUIRoute::FromLobby);
            } else {
              Engine::Log::Error("lobby: the mirror holds no hero; the hero window opens empty");
            }
            view(LobbySceneViewType::Character);
            finish();
          },
          {}, false, ShowFailed("UIHero", {}, finish));
      if (DialogueManager* d = Dialogue()) d->Trigger("시작_캐릭터");
      break;
    }
    case LobbyPage::Gacha:
      Music(19);
      // No window of its own: finishes after its music request.
      finish();
      break;
    case LobbyPage::WorldMap_Search:
      ui->Show<Stage::UIWorldMap>(
          [finish, view](Stage::UIWorldMap* map) {
            map->OnClickSearchTab();
            view(LobbySceneViewType::Character);
            finish();
          },
          {}, false, ShowFailed("UIWorldMap", {}, finish));
      break;
    case LobbyPage::WorldMap_Search_Area: {
      // The sound lock spans the opening of the map and has to be released on both outcomes: the
      // shown callback unlocks it, and a failed show does so through the undo step.
      if (SoundManager* sound = SoundManager::Instance.Get()) sound->Lock();
      auto unlock = [] {
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->Unlock();
      };
      // Copied by value, since lobbySceneParam is a reference that may no longer be valid when the
      // window appears.
      int area = lobbySceneParam.worldMapAreaId;
      ui->Show<Stage::UIWorldMap>(
          [view, unlock, area, onShowEnd](Stage::UIWorldMap* map) {
            view(LobbySceneViewType::Character);
            unlock();
            map->OnClickSearchTab();
            // The end callback is passed on to OpenSearchArea instead of being called here, so the
            // page counts as shown when the area says so.
            map->OpenSearchArea(area, true, onShowEnd);
          },
          {}, false, ShowFailed("UIWorldMap", unlock, finish));
      break;
    }
    case LobbyPage::WorldMap_Stage:
    case LobbyPage::WorldMap_Stage_Chapter:
      ui->Show<Stage::UIStagePage>(
          [finish, view](Stage::UIStagePage* stage) {
            stage->InitPage();
            view(LobbySceneViewType::Character);
            finish();
          },
          {}, false, ShowFailed("UIStagePage", {}, finish));
      break;
    case LobbyPage::Inventory:
      ui->Show<Hero::InventoryUI>(
          [finish, view](Hero::InventoryUI*) {
            view(LobbySceneViewType::Ranch);
            finish();
          },
          {}, false, ShowFailed("InventoryUI", {}, finish));
      break;
    case LobbyPage::Collection:
      ui->Show<Collection::UICollection>(
          [finish, view](Collection::UICollection*) {
            view(LobbySceneViewType::Character);
            finish();
          },
          {}, false, ShowFailed("UICollection", {}, finish));
      break;
    case LobbyPage::MainShop: {
      Music(3);
      // Input is locked before the shop is requested. If the show fails, the undo step cancels the
      // lock under the same name, otherwise the player would be left without input.
      UIInputLockManager::StartLock("UIShop", -1.0f, true, {}, {});
      auto target = lobbySceneParam.shopShotCutTarget;
      ui->Show<Shop::UIShop>(
          [finish, view, target](Shop::UIShop* shop) {
            shop->Init(target, Data::MainShopTabType::Package);
            view(LobbySceneViewType::OffAll);
            finish();
          },
          {}, false, ShowFailed("UIShop", [] { UIInputLockManager::CancelLock("UIShop"); }, finish));
      break;
    }
  }
}

void VantrelLobbyScene::OnSceneStart() {
  using namespace VantrelPuzzle;
  BaseScene::OnSceneStart();
  // A start on another page leaves the first-enter work undone: the flag stays set, and the title
  // window and queue are handled at the next ranch start.
  if (_currentPage != LobbyPage::Ranch) return;
  Network::ServerDataContainer* mirror = Network::ServerDataContainer::Instance();
  if (_isFirstEnter) {
    UIManager::Instance()->CloseUI<Lobby::TitleUI>();
    _isFirstEnter = false;
    // Added at the back, so commands the screens queued earlier run before it.
    LobbyCommands.push_back(std::make_shared<Lobby::CheckCaptureModeContinue>());
    // No main quest is known before its first notify: nothing to resume then.
    if (mirror && mirror->MainQuestInfo) {
      int questId = mirror->MainQuestInfo->QuestTableId;
      // Dialogue is resumed only for a main quest that is neither ready for its reward nor
      // complete. The saved progress is loaded before the quest's dialogue.
      if (!mirror->CheckMainQuestClearID(questId, Data::QuestProgressState::GETITEMREADY) &&
          !mirror->CheckMainQuestClearID(questId, Data::QuestProgressState::COMPLET)) {
        if (DialogueManager* d = Dialogue()) {
          d->LoadProgress();
          d->LoadQuestDialogue(questId);
        }
      }
    }
  }
  if (mirror) {
    // At most one offer is queued per ranch start. With offers shown, new, new, the second is
    // queued and the loop stops before the third.
    for (const Network::ClientPopupStoreData& offer : mirror->PopupStoreList) {
      if (offer.isPopuped) continue;
      LobbyCommands.push_back(std::make_shared<Lobby::PopupStoreCommand>(offer));
      break;
    }
  }
  // One Lock() answers this Unlock(): at the end of processing, or else at the
  // end of this scene.
  _TakeBackDialogueLock();
  if (DialogueManager* d = Dialogue()) {
    d->Unlock();
    _dialogueLockOwed = true;
  }
  _ProcessLobbyCommand().Forget();
}

// Works through the queue in order, one command at a time. It is static and touches no member of a
// scene object, so it does not depend on the lobby that started it.
Engine::Task<> VantrelLobbyScene::_ProcessLobbyCommand() {
  NowProcessingLobbyCommand = true;
  while (!LobbyCommands.empty()) {
    // The local pointer keeps the command alive across the wait after it has left the queue.
    // Commands added meanwhile are picked up by the same loop.
    std::shared_ptr<ILobbyCommand> command = LobbyCommands.front();
    LobbyCommands.pop_front();
    Engine::Task<bool> run = command->Execute();
    bool goOn = co_await run;
    // A command that answers false stops the run: the remaining commands stay queued for a later
    // run, and the dialogue lock stays owed until OnSceneEnd or the next ranch start takes it
    // back.
    if (!goOn) co_return;
  }
  NowProcessingLobbyCommand = false;
  _TakeBackDialogueLock();
}

void VantrelLobbyScene::OnSceneEnd() {
  BaseScene::OnSceneEnd();
  // Covers a queue that was stopped early or is still waiting on a command; after a finished run
  // this does nothing.
  _TakeBackDialogueLock();
  if (UIManager::IsAssigned()) UIManager::Instance()->CloseUI<VantrelPuzzle::Lobby::VantrelLobbyUI>();
}

}  // namespace Drovane
