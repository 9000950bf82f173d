/*
 * Runs the mount capture battle: the player fights the mount, then tries to catch it with a cage.
 * Load prepares the capture screen, the timelines and the celebration scene; OnBattleEvent moves
 * Step along, and the enemy's death asks the server to start the capture. From there
 * _StartCaptureMode, _SelectCage and the server's answers form a loop that ends in success,
 * release or escape. Requests name the search by the map and index in BattleInfo, which also holds
 * the last attempt's outcome. Callbacks that need the mode hold a Ref that is tested before use,
 * as answers and timers may outlast it.
 */
#include "battle/modes/BattleMode_MountCapture.h"

#include <string>

#include "PellowCore.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/staging/CaptureSceneManager.h"
#include "battle/staging/MountCapturePlayerHolder.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/CaptureResultWindows.h"
#include "battle/ui/MountCaptureUI.h"
#include "battle/ui/PuzzleUIManager.h"
#include "battle/ui/UIBattleExit.h"
#include "data/DataTable.h"
#include "data/SearchTables.h"
#include "data/TableErrors.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/RiderBase.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/UIMaxStack.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/GameSceneShotCut.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::SearchBattleState;
using PellowShare::Packet::CGPacketId;

namespace {

// Added to a reward mount's table id to get its item id: mount 15 becomes item 2000015. With ids
// capped at 999999 the result stays within 2000001 to 2999999, which fits an int32_t.
constexpr int32_t MountRewardOffset = 2000000;
constexpr int64_t MaxMountTableId = 999999;

void Dialogue(const char* trigger) {
  if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->Trigger(trigger);
}

void Sound(int event) {
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(event, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

// Throws when the table or the key is missing instead of returning a default, so a caller must be
// ready for the exception or have the table loaded.
int SearchConfig(Data::SearchConfigKey key) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->searchConfigTable) throw Engine::Error("battle: no search config table is loaded");
  auto it = tables->searchConfigTable->keyValues.find(key);
  if (it == tables->searchConfigTable->keyValues.end())
    throw Data::KeyNotFoundError("The given key '" + Data::EnumName(key) + "' was not present in the dictionary.");
  return it->second;
}

// Null when there is no session, after logging it. Each caller picks its own way on: _SelectCage
// reopens the choice, _OnCaptureRetrySelect lets the mount escape, _EndCaptureBattle runs its
// callback at once.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) Engine::Log::Error("battle: no game session; the capture step is not sent");
  return session;
}

Puzzle::PuzzleBoard* MainBoard() {
  auto* puzzle = Puzzle::PuzzleManager::Instance();
  return puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
}

// Two levels can be absent: a null pointer means no mirror, an empty optional means no search in
// progress. The pointer leads into the mirror itself, so its content changes when the Start event
// resets the progress.
const std::optional<PellowBase::SearchProgress>* PendingProgress() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? &mirror->SearchProgress : nullptr;
}

// Runs `then` after `seconds` of game time unless the mode is gone first.
Engine::Task<> After(Engine::Ref<BattleMode_MountCapture> self, float seconds, std::function<void()> then) {
  auto wait = Engine::Task<>::Delay(seconds);
  co_await wait;
  if (self && then) then();
}

// A plain function, because _ExitBattleScene takes a function pointer and a capturing lambda would
// not convert. It therefore reads the map from BattleInfo when called.
void EnterOwnScene() {
  Drovane::GameSceneShotCut::EnterSearchMap(BattleInfo::Instance().searchMapID, Drovane::SceneLoadingUIType::Loading);
}

}  // namespace

// The configured rate is a percentage: at a rate of 50, a maximum of 1200 gives 600. The cast
// comes before the division, as integer division would turn rates below 100 into 0.
float BattleMode_MountCapture::RevivalHP(float maxHP) {
  const int rate = SearchConfig(Data::SearchConfigKey::RevivalHPRate);
  return maxHP * (static_cast<float>(rate) / 100.0f);
}

// The range is checked on the 64-bit id before it is narrowed. An id outside it costs just the
// mount entry: the caller still lists the other rewards.
std::optional<int32_t> BattleMode_MountCapture::MountRewardItemId(int64_t rewardMountId) {
  if (rewardMountId < 1 || rewardMountId > MaxMountTableId) {
    Engine::Log::Errorf("battle: capture reward mount {} is outside 1 to {}; skipped", rewardMountId, MaxMountTableId);
    return std::nullopt;
  }
  return static_cast<int32_t>(rewardMountId + MountRewardOffset);
}

Engine::Task<> BattleMode_MountCapture::Load() {
  Engine::Ref<BattleMode_MountCapture> self(this);
  auto handle = Engine::Assets::InstantiateAsync(captureUIPrefab);
  Engine::GameObject* go = co_await handle;
  // The mode may be destroyed during a wait, so self is tested before any member is touched again.
  if (!self) co_return;
  // The capture screen is required and its absence ends the load with an exception, whereas a
  // failure in the timelines or the scene below is logged and the load goes on.
  if (!go) throw Engine::Error("the capture screen " + captureUIPrefab + " did not load");
  if (auto* ui = PuzzleUIManager::Instance())
    if (auto* root = ui->upperCanvasRoot.Get()) go->transform()->SetParent(root, false);
  CaptureUI = go->GetComponent<InGameUI::MountCaptureUI>();
  if (!CaptureUI) throw Engine::Error("the capture screen " + captureUIPrefab + " has no MountCaptureUI");
  CaptureUI->Load();
  BattleManager* battle = BattleManager::Instance();
  GameItem::CharacterBase* mount = battle && battle->enemyTeam ? battle->enemyTeam->CharacterBase() : nullptr;
  // A holder already on the object is reused, so a second one is added beside it in no case.
  PlayerHolder = GetComponent<MountCapturePlayerHolder>();
  if (!PlayerHolder) PlayerHolder = gameObject()->AddComponent<MountCapturePlayerHolder>();
  try {
    auto timelines = PlayerHolder->Load(mount);
    co_await timelines;
  } catch (const std::exception& ex) {
    // Missing timelines are shown as none: the attempt goes to its result.
    Engine::Log::Error(std::string("battle: capture timelines: ") + ex.what());
  }
  // Reached after a failed timeline load as well as a good one, so this one test covers both
  // before CaptureScene is assigned.
  if (!self) co_return;
  CaptureScene = gameObject()->AddComponent<CaptureSceneManager>();
  try {
    auto scene = CaptureScene->Load();
    co_await scene;
  } catch (const std::exception& ex) {
    // The battle can go on without it: when there is no result scene, _OnCaptureResultPlayEnd goes
    // straight to the success window.
    Engine::Log::Error(std::string("battle: capture scene: ") + ex.what());
  }
}

// True when the stored search was left during its capture part, so the player returns to the cage
// choice instead of fighting again. With no mirror or no progress the battle opens normally.
bool BattleMode_MountCapture::IsIntroSkipMode() const {
  const auto* progress = PendingProgress();
  if (!progress || !*progress) return false;
  const SearchBattleState state = (*progress)->State;
  return state == SearchBattleState::StartCapture || state == SearchBattleState::RetryCapture ||
         state == SearchBattleState::TryCapture;
}

void BattleMode_MountCapture::ProcessIntroSkip() {
  // A resumed capture goes directly to _StartCaptureMode and does not send the start request that
  // EnemyDeath sends. Step is set first, which also makes _CanPause false.
  if (IsIntroSkipMode()) {
    Step = BattleStep::CapturePlay;
    _StartCaptureMode();
    return;
  }
  if (auto* battle = BattleManager::Instance()) battle->enemyTeam->PlayAttackStart();
}

void BattleMode_MountCapture::OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam) {
  BattleManager* battle = BattleManager::Instance();
  Engine::Ref<BattleMode_MountCapture> self(this);
  switch (battleEvent) {
    case BattleEventType::Start: {
      Step = BattleStep::Play;
      auto* mirror = Network::ServerDataContainer::TryInstance();
      if (mirror && mirror->SearchProgress) {
        // A search continued after a revive starts at the revival HP, not at full HP; a RetryCount
        // of 0 leaves the HP alone.
        if (mirror->SearchProgress->RetryCount != 0 && battle && battle->userTeam)
          battle->userTeam->SetHP(RevivalHP(battle->userTeam->MaxHP()));
        // The stored progress is used up here. IsIntroSkipMode answers false from now on until the
        // mirror gets new progress, so it has to be asked before the Start event.
        mirror->SearchProgress.reset();
      }
      break;
    }
    case BattleEventType::UserDeath:
      // A death reported while the battle is not in play opens no offer and leaves Step unchanged.
      if (!battle || battle->State != BattleState::Playing) break;
      // Counts of 0, 1 and 2 still get the revive offer; at 3 the battle ends without asking.
      if (BattleInfo::Instance().retryCount > 2) {
        Step = BattleStep::GameOver;
        _ProcessGiveUp();
        break;
      }
      Step = BattleStep::Retry;
      if (CaptureUI && CaptureUI->battleRetry) {
        CaptureUI->battleRetry->ShowRetry([self](bool retry) {
          if (self) self->_OnRetryCallback(retry);
        });
      } else {
        Engine::Log::Error("battle: the capture screen has no revive offer; the player gives up");
        _OnRetryCallback(false);
      }
      break;
    case BattleEventType::EnemyDeath:
      // Leaving Play makes _CanPause false, so StopGame opens no exit window while the capture
      // request is on its way.
      Step = BattleStep::CapturePlay;
      _SendStartCapture();
      break;
    case BattleEventType::BattleLoseCutsceneEnd:
      Step = BattleStep::Result;
      _OnBattleFailResult();
      break;
    case BattleEventType::StopGame: {
      if (!_CanPause() || !Drovane::UIManager::Instance()) break;
      Drovane::UIManager::Instance()->Show<UIBattleExit>([self](UIBattleExit* window) {
        if (auto* text = window->desc.Get())
          text->SetText(Localization::GetLocalString("Battle/GiveUpBattleDesc_MountCapture"));
        // The first callback ends the search on the server; the second just resumes the paused
        // game.
        window->SetCallback(
            [self] {
              if (self) self->_EndCaptureBattle();
            },
            [] {
              if (auto* manager = BattleManager::Instance()) manager->ResumeGame();
            });
      });
      break;
    }
    case BattleEventType::ExitBattleScene:
      // Skipped when Step is already Exit, so a repeated exit event does not disable the capture
      // scene again.
      if (Step != BattleStep::Exit)
        if (CaptureSceneManager* scene = CaptureScene.Get()) scene->CaptureSceneDisable();
      _ExitBattleScene(eventParam, &EnterOwnScene);
      break;
    case BattleEventType::PrepareIntro:
    case BattleEventType::BattleWinCutsceneEnd:
    case BattleEventType::TotalWarFullScreenEnd:
    case BattleEventType::SystemStopGame:
      break;
  }
}

// Replaces the shared end with a shorter one. After one frame, a give-up shows the rider again in
// the losing pose; a win or any other loss goes directly to ending the board.
Engine::Task<> BattleMode_MountCapture::PlayEndBattleAsync(bool userWin) {
  Engine::Ref<BattleMode_MountCapture> self(this);
  auto frame = Engine::Task<>::NextFrame();
  co_await frame;
  if (!self) co_return;
  BattleManager* battle = BattleManager::Instance();
  if (!userWin && _giveUp && battle) {
    if (GameItem::RiderBase* rider = battle->userTeam->Avatar.Get()) rider->gameObject()->SetActive(true);
    battle->PlayWinnerPose(false);
  }
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) puzzle->EndPuzzle();
}

void BattleMode_MountCapture::_OnRetryCallback(bool retry) {
  if (!retry) {
    _ProcessGiveUp();
    return;
  }
  if (BattleManager* battle = BattleManager::Instance()) {
    // The revive brings back a share of the maximum HP, and Step returns to Play so that the fight
    // and its pause rules carry on.
    battle->UserRevive(RevivalHP(battle->userTeam->MaxHP()));
    Step = BattleStep::Play;
  }
}

void BattleMode_MountCapture::_ProcessGiveUp() {
  // The offer may answer twice (a press, then its time-out): one end only.
  if (_giveUp) return;
  // Set before PlayBattleEnd, because PlayEndBattleAsync reads it to decide whether to show the
  // rider and the losing pose.
  _giveUp = true;
  if (BattleManager* battle = BattleManager::Instance()) battle->PlayBattleEnd(false);
  _EndCaptureBattle();
}

// Tells the server the search is over. `then` may be empty; if given, it runs whether there is no
// session, an answer or a refusal, so the caller can rely on it to move on.
void BattleMode_MountCapture::_EndCaptureBattle(std::function<void()> then) {
  Network::GameSession* session = Session();
  auto& info = BattleInfo::Instance();
  if (!session) {
    if (then) then();
    return;
  }
  auto request = std::make_unique<CG::CGEndSearchReqPacket>();
  request->SearchMapId = info.searchMapID;
  request->Index = info.selectedSeachIndex;
  // Both callbacks below need the function, so it is moved into shared storage that each of them
  // holds. `then` is empty afterwards and must not be used below this line.
  auto shared = std::make_shared<std::function<void()>>(std::move(then));
  session->SendPacketAutoLockT<CG::GCEndSearchAnsPacket>(
      std::move(request), CGPacketId::GC_EndSearchAnsPacketId,
      std::function<void(CG::GCEndSearchAnsPacket&)>([shared](CG::GCEndSearchAnsPacket& ans) {
        // The mirror is updated from the answer's own map and index, since BattleInfo may describe
        // another battle by the time it arrives. The mode is not captured, so this works after it
        // is gone.
        if (auto* mirror = Network::ServerDataContainer::TryInstance())
          mirror->UpdateSearchData(ans.SearchMapId, ans.Index, ans.Clear);
        if (*shared) (*shared)();
      }),
      [shared](ContentsErrorCode code) {
        // The common handling has shown the error; the battle still leaves.
        Engine::Log::Errorf("battle: the end of the search was refused ({})", PellowBase::ToString(code));
        if (*shared) (*shared)();
      });
}

void BattleMode_MountCapture::_OnBattleFailResult() {
  Engine::Ref<BattleMode_MountCapture> self(this);
  // Held as a lambda so that it can run at the end of the fade-out, or at once when there is no
  // fade screen. The result is processed before the window opens, and the window's callback fades
  // the picture back in.
  auto show = [self] {
    if (!self) return;
    if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
    auto* ui = Drovane::UIManager::Instance();
    if (!ui) return;
    ui->Show<CaptureFail>([](CaptureFail*) {
      if (auto* battle = BattleManager::Instance()) battle->SetBattleResultPose(false);
      if (auto* fade = Drovane::UIManager::Instance()->fadeOutUI.Get()) fade->StartFadeIn(0.3f);
      Dialogue("열림_탐색_결과_패배_팝업");
      Sound(601);
    });
  };
  auto* ui = Drovane::UIManager::Instance();
  if (auto* fade = ui ? ui->fadeOutUI.Get() : nullptr) {
    fade->StartFadeOut(0.5f, [show](Drovane::FadeOutUI*) { show(); });
  } else {
    show();
  }
}

void BattleMode_MountCapture::_SendStartCapture() {
  Network::GameSession* session = Session();
  if (!session) return;
  auto& info = BattleInfo::Instance();
  auto request = std::make_unique<CG::CGStartCaptureReqPacket>();
  request->SearchMapId = info.searchMapID;
  request->Index = info.selectedSeachIndex;
  Engine::Ref<BattleMode_MountCapture> self(this);
  session->SendPacketAutoLockT<CG::GCStartCaptureAnsPacket>(
      std::move(request), CGPacketId::GC_StartCaptureAnsPacketId,
      std::function<void(CG::GCStartCaptureAnsPacket&)>([self](CG::GCStartCaptureAnsPacket&) {
        if (self) self->_StartCaptureMode();
      }),
      [self](ContentsErrorCode code) {
        // Without a capture the mount gets away: the search still ends.
        Engine::Log::Errorf("battle: the capture could not start ({}); the mount escapes", PellowBase::ToString(code));
        if (!self) return;
        // Cleared before _OnMountRelease, because the result window reads it to tell an escape
        // from a release the player chose.
        self->_release = false;
        self->_OnMountRelease();
      });
}

// Opens the cage choice. It is entered after the start answer, on a resumed capture and again for
// each retry, so whatever it does has to bear repetition.
void BattleMode_MountCapture::_StartCaptureMode() {
  if (Puzzle::PuzzleBoard* board = MainBoard()) {
    // The mode's own lock comes off the board, but touch is locked right after: no blocks are to
    // be moved while a cage is chosen.
    board->UnsetLock(Puzzle::PuzzleBoardLockType::ModeLock);
    board->SetTouchLock(true);
  }
  Engine::Ref<BattleMode_MountCapture> self(this);
  // Without the screen no cage can be picked and the loop could not go on, so the attempt ends as
  // an escape.
  if (CaptureUI) {
    CaptureUI->StartCaptureMode([self](const InGameUI::CageInfo& cage) {
      if (self) self->_SelectCage(cage);
    });
  } else {
    Engine::Log::Error("battle: no capture screen; the mount escapes");
    _release = false;
    _OnMountRelease();
    return;
  }
  Sound(700);
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  if (Engine::GameObject* hud = battle->hudRoot.Get()) {
    if (auto* animator = hud->GetComponent<Engine::Animator>()) animator->Play("Character_Hud_Disappear");
    // The HUD gets its own Ref, as it may be destroyed during the second in which its disappearing
    // animation plays. Hiding it at once would cut the animation short.
    Engine::Ref<Engine::GameObject> hudRef(hud);
    After(self, 1.0f, [hudRef] {
      if (hudRef) hudRef->SetActive(false);
    }).Forget();
  }
  // The mount falls just once, before the first attempt. At a count of 1 or more, on a retry or a
  // resumed search, the animation is skipped.
  if (BattleInfo::Instance().captureRetryCount == 0) battle->enemyTeam->PlayCaptureDown();
  if (auto* camera = battle->battleCameraController.Get()) camera->gameObject()->SetActive(false);
  battle->SetCameraPositionDefault();
}

void BattleMode_MountCapture::_SelectCage(const InGameUI::CageInfo& cageInfo) {
  Engine::Ref<BattleMode_MountCapture> self(this);
  // Reopens the cage choice with this method as its callback. It serves the three ways an attempt
  // can fail to happen: no room for a mount, no session, or a refusal.
  auto restartChoice = [self] {
    if (self && self->CaptureUI)
      self->CaptureUI->StartCaptureMode([self](const InGameUI::CageInfo& cage) {
        if (self) self->_SelectCage(cage);
      });
  };
  // The release hands out no mount, so a full gym never locks the player in.
  if (!cageInfo.isRelease && GameItem::UIMaxStack::IsCharacterMaxStack(GameItem::MaxStackType::MountReady, 1)) {
    VantrelPuzzle::UIToastMessage::Show(Localization::GetLocalString("SystemInfo/MaxStack_MountReady"));
    restartChoice();
    return;
  }
  // The lock is held while an attempt awaits its answer, so a second press sends nothing.
  if (Drovane::UIInputLockManager::IsLock(TryCaptureLock)) return;
  Network::GameSession* session = Session();
  if (!session) {
    restartChoice();
    return;
  }
  // Kept for the answer, which does not say what was chosen: it decides between release and
  // capture and is handed to the timeline.
  _lastSelectedCageInfo = cageInfo;
  // Taken after the early returns above, so none of them leaves it held. It is cancelled on a
  // refusal, in _OnRecvCaptureResult and in _OnMountRelease; a new way out of the attempt must
  // cancel it too.
  Drovane::UIInputLockManager::StartLock(TryCaptureLock, -1.0f, true);
  auto& info = BattleInfo::Instance();
  auto request = std::make_unique<CG::CGTryCaptureReqPacket>();
  request->SearchMapId = info.searchMapID;
  request->Index = info.selectedSeachIndex;
  // Id 0 means no cage: it is sent for a release and when the chosen entry has no item data.
  request->CageItemTableId = cageInfo.isRelease || !cageInfo.ItemData ? 0 : cageInfo.ItemData->Id;
  session->SendPacketAutoLockT<CG::GCTryCaptureAnsPacket>(
      std::move(request), CGPacketId::GC_TryCaptureAnsPacketId,
      std::function<void(CG::GCTryCaptureAnsPacket&)>([self](CG::GCTryCaptureAnsPacket& ans) {
        if (self) self->_OnTryCaptureAnswer(ans);
      }),
      [self, restartChoice](ContentsErrorCode code) {
        // A refused attempt takes nothing: the choice opens again.
        Engine::Log::Errorf("battle: the capture attempt was refused ({})", PellowBase::ToString(code));
        // Cancelled before self is tested, so input is freed even when the mode has gone in the
        // meantime.
        Drovane::UIInputLockManager::CancelLock(TryCaptureLock);
        if (self) restartChoice();
      });
}

void BattleMode_MountCapture::_OnTryCaptureAnswer(const CG::GCTryCaptureAnsPacket& ans) {
  auto& info = BattleInfo::Instance();
  info.captureSuccess = ans.Success;
  info.captureRetryCount = ans.RetryCount;
  info.searchMountId = ans.RewardMountId;
  // Emptied for each answer; otherwise a retry would add its rewards to those of the attempt
  // before.
  info.battleRewards.clear();
  // Id 0 means that no mount was won, so it is passed over without the range error
  // MountRewardItemId would log.
  if (ans.RewardMountId != 0)
    if (auto id = MountRewardItemId(ans.RewardMountId)) {
      PellowBase::SimpleRewardItem mount;
      mount.ItemTableId = *id;
      mount.ItemAmount = 1;
      info.battleRewards.push_back(mount);
    }
  for (const auto& item : ans.RewardItemList) {
    PellowBase::SimpleRewardItem copy;
    copy.ItemTableId = item.ItemTableId;
    copy.ItemAmount = item.ItemAmount;
    info.battleRewards.push_back(copy);
  }
  // A release plays neither the success nor the failure timeline; the mount runs off at once.
  if (_lastSelectedCageInfo && _lastSelectedCageInfo->isRelease) {
    _release = true;
    _OnMountRelease();
    return;
  }
  _OnRecvCaptureResult();
}

void BattleMode_MountCapture::_OnRecvCaptureResult() {
  Drovane::UIInputLockManager::CancelLock(TryCaptureLock);
  auto& info = BattleInfo::Instance();
  // A success marks the search as cleared in the local mirror without waiting for another answer.
  // A test battle leaves the mirror alone.
  if (info.captureSuccess && !info.IsTestBattle)
    if (auto* mirror = Network::ServerDataContainer::TryInstance())
      mirror->UpdateSearchData(info.searchMapID, info.selectedSeachIndex, 1);
  MountCapturePlayerHolder* holder = PlayerHolder.Get();
  MountCaptureTimelinePlayer* player = nullptr;
  if (holder) player = info.captureSuccess ? holder->Success.Get() : holder->Failure.Get();
  // The timeline is optional. Without one, the method that would have been its end callback is
  // called directly, so the result is handled the same way.
  if (!player || !_lastSelectedCageInfo) {
    Engine::Log::Info(std::string("battle: no capture ") + (info.captureSuccess ? "success" : "failure") +
                      " timeline for this mount; the attempt goes to its result");
    _OnCaptureResultPlayEnd();
    return;
  }
  Engine::Ref<BattleMode_MountCapture> self(this);
  // The player object is switched on before Play, as DisableAllPlayer switches the players off
  // after an attempt.
  player->gameObject()->SetActive(true);
  player->Play(*_lastSelectedCageInfo, [self] {
    if (self) self->_OnCaptureResultPlayEnd();
  });
}

// Decides what follows an attempt: a success leads to the celebration or directly to its window, a
// failure to another try while retries remain, and otherwise to the escape.
void BattleMode_MountCapture::_OnCaptureResultPlayEnd() {
  if (MountCapturePlayerHolder* holder = PlayerHolder.Get()) holder->DisableAllPlayer();
  auto& info = BattleInfo::Instance();
  if (info.captureSuccess) {
    BattleManager* battle = BattleManager::Instance();
    GameItem::CharacterBase* mount = battle && battle->enemyTeam ? battle->enemyTeam->CharacterBase() : nullptr;
    CaptureSceneManager* scene = CaptureScene.Get();
    Battle::CaptureScene* result = scene ? scene->CaptureResultScene.Get() : nullptr;
    // The celebration needs the result scene, its staging and the mount's object; if one is
    // lacking, the player still gets the success window.
    if (!result || !result->HasCelebration() || !mount) {
      Engine::Log::Info("battle: no capture celebration for this mount; straight to the success window");
      _OnCaptureSuccessResult();
      return;
    }
    Engine::Ref<BattleMode_MountCapture> self(this);
    scene->PlayCaptureSuccess(mount->gameObject(), [self] {
      if (self) self->_OnCaptureSuccessResult();
    });
    return;
  }
  // With a configured count of 2, failures at counts 0 and 1 lead to another try and one at 2 lets
  // the mount escape.
  if (info.captureRetryCount < SearchConfig(Data::SearchConfigKey::RetryCaptureCount)) {
    _OnCaptureRetrySelect(true);
    return;
  }
  _release = false;
  _OnMountRelease();
}

void BattleMode_MountCapture::_OnCaptureRetrySelect(bool retry) {
  if (!retry) {
    _release = false;
    _OnMountRelease();
    return;
  }
  // A test battle reopens the choice locally, with no request and no change to the retry count.
  if (BattleInfo::Instance().IsTestBattle) {
    _StartCaptureMode();
    return;
  }
  Network::GameSession* session = Session();
  if (!session) {
    _release = false;
    _OnMountRelease();
    return;
  }
  auto& info = BattleInfo::Instance();
  auto request = std::make_unique<CG::CGRetryCaptureReqPacket>();
  request->SearchMapId = info.searchMapID;
  request->Index = info.selectedSeachIndex;
  Engine::Ref<BattleMode_MountCapture> self(this);
  session->SendPacketAutoLockT<CG::GCRetryCaptureAnsPacket>(
      std::move(request), CGPacketId::GC_RetryCaptureAnsPacketId,
      std::function<void(CG::GCRetryCaptureAnsPacket&)>([self](CG::GCRetryCaptureAnsPacket& ans) {
        // Stored before _StartCaptureMode, which reads the count to skip the mount's fall on a
        // retry.
        BattleInfo::Instance().captureRetryCount = ans.CurrentRetryCount;
        if (self) self->_StartCaptureMode();
      }),
      [self](ContentsErrorCode code) {
        // As with no retry left: the mount escapes.
        Engine::Log::Errorf("battle: the capture retry was refused ({}); the mount escapes",
                            PellowBase::ToString(code));
        if (!self) return;
        self->_release = false;
        self->_OnMountRelease();
      });
}

// The shared end for a release and an escape. _release must be set before the call, since
// _OnCaptureReleaseResult picks the window's text by it after the delay.
void BattleMode_MountCapture::_OnMountRelease() {
  Drovane::UIInputLockManager::CancelLock(TryCaptureLock);
  if (BattleManager* battle = BattleManager::Instance()) battle->enemyTeam->PlayCaptureRunaway();
  Engine::Ref<BattleMode_MountCapture> self(this);
  // The lambda uses self untested because After has just checked it before calling.
  After(self, RunawaySeconds, [self] { self->_OnCaptureReleaseResult(); }).Forget();
}

void BattleMode_MountCapture::_OnCaptureReleaseResult() {
  // Sent without a callback: the window below opens whether or not the server has answered.
  _EndCaptureBattle();
  // Copied so that the window's callback does not depend on the mode still being there. Just an
  // escape goes through ProcessResult; a chosen release skips it.
  const bool released = _release;
  if (!released)
    if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) return;
  ui->Show<CaptureRelease>([released](CaptureRelease* window) {
    Sound(601);
    if (released)
      window->SetRelease();
    else
      window->SetFail();
  });
}

// Sends no end-of-search request, unlike the release path; _OnRecvCaptureResult has already marked
// the search in the mirror. The result is processed first, even when no UI manager is there to
// show the window.
void BattleMode_MountCapture::_OnCaptureSuccessResult() {
  if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) return;
  ui->Show<CaptureSuccess>([](CaptureSuccess*) {
    Dialogue("열림_탐색_결과_승리_팝업");
    Sound(600);
  });
}

}  // namespace VantrelPuzzle::Battle
