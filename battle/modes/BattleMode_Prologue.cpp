/*
 * Runs the scripted battle between the two steps of an animation. InitPrologueData lays the
 * animation over the battle and plays its first step; the pause callback then uncovers the fight,
 * and the enemy's death opens the capture choice. The first pick made with the animation hidden
 * brings it back for its second step. Two flags, _prologueShown and _step2Started, decide what a
 * pick does. Work that resumes after a wait holds the mode through a Ref and tests it first,
 * because the mode can be gone by then.
 */
#include "battle/modes/BattleMode_Prologue.h"

#include <utility>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/ProloguePlayer.h"
#include "battle/ui/PuzzleUIManager.h"
#include "data/DataTable.h"
#include "data/OtherTables.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/TitleUI.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle {

namespace {

void StopEffectSounds() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->StopEffectSounds(true);
}

void HideTitle(bool hide) {
  auto* ui = Drovane::UIManager::Instance();
  if (Lobby::TitleUI* title = ui ? ui->GetUI<Lobby::TitleUI>() : nullptr) title->Hide(hide);
}

// Retypes the blocks already on the board instead of creating any, so it has to run once they are
// dealt; an empty square stays empty.
void LayOutBoard() {
  auto* puzzle = Puzzle::PuzzleManager::Instance();
  Puzzle::PuzzleBoard* board = puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!board || !tables || !tables->prologuePuzzleTable) {
    Engine::Log::Error("battle: no board or prologue table; the prologue board keeps its blocks");
    return;
  }
  // Columns are the outer loop, so a throw at x = 2, y = 3 leaves columns 0 and 1 and the first
  // three squares of column 2 laid out.
  for (int x = 0; x < board->horizonCount; ++x)
    for (int y = 0; y < board->verticalCount; ++y) {
      Puzzle::PuzzleBlock* block = (*board)(x, y);
      if (!block) continue;
      try {
        block->SetBlockType(tables->prologuePuzzleTable->GetPuzzleBlockType(x, y));
      } catch (const std::exception& ex) {
        // A short table leaves the rest of the board as dealt.
        Engine::Log::Error(std::string("battle: prologue board: ") + ex.what());
        return;
      }
    }
}

}  // namespace

std::weak_ptr<IPrologueStep> BattleMode_Prologue::prologueState;

void BattleMode_Prologue::EndPrologueStep() {
  // The static is emptied before EndPrologue runs, so a nested or later call locks nothing and
  // does nothing. The local shared_ptr keeps the step alive during the call.
  if (std::shared_ptr<IPrologueStep> step = std::exchange(prologueState, {}).lock()) step->EndPrologue();
}

Engine::Task<> BattleMode_Prologue::InitPrologueData() {
  Engine::Ref<BattleMode_Prologue> self(this);
  HideTitle(true);
  if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->LoadPrologueBattleDialogue();
  auto handle = Engine::Assets::InstantiateAsync(PrologueAddress);
  Engine::GameObject* go = co_await handle;
  if (!self) co_return;
  ProloguePlayer* player = go ? go->GetComponent<ProloguePlayer>() : nullptr;
  if (!player) {
    // Without its animation the prologue cannot go on: the boot does.
    Engine::Log::Error(std::string("battle: the prologue ") + PrologueAddress + " did not load; it is skipped");
    if (go) Engine::Object::Destroy(go);
    HideTitle(false);
    EndPrologueStep();
    co_return;
  }
  auto* ui = Drovane::UIManager::Instance();
  Engine::RectTransform* upper = ui ? ui->uiUpperRoot.Get() : nullptr;
  if (upper) go->transform()->SetParent(upper, false);
  _prologueInstance = player;
  // Set before PlayStep1, so the first step cannot reach its pause without a handler to uncover
  // the fight.
  player->SetPauseCallback([self] {
    if (self) self->_OnProloguePause();
  });
  _prologueCanvas = upper ? upper->GetComponentInParent<Engine::Canvas>(true) : nullptr;
  _SetPrologueShown(true);
  BattleInfo::Instance().monsterId = monsterId;
  if (PuzzleUIManager* puzzleUI = PuzzleUIManager::Instance())
    if (Engine::GameObject* pause = puzzleUI->buttonPause.Get()) pause->SetActive(false);
  player->PlayStep1();
}

Engine::Routine BattleMode_Prologue::StartBattle(IPuzzleBattleScene*) {
  Engine::Ref<BattleMode_Prologue> self(this);
  // The mode may be destroyed during this wait, hence the test right after it. The block types
  // must then be in place before the puzzle and battle managers start.
  co_yield nullptr;
  if (!self) co_return;
  if (ProloguePlayer* player = _prologueInstance.Get()) player->EnableSkipButton();
  LayOutBoard();
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) puzzle->StartBattle();
  if (auto* battle = BattleManager::Instance()) battle->StartBattle();
}

// Start, UserDeath and EnemyDeath are handled here without calling the base, so the capture mode's
// own handling of them does not run; other events go through to it.
void BattleMode_Prologue::OnBattleEvent(BattleEventType battleEvent, const std::any&) {
  BattleManager* battle = BattleManager::Instance();
  switch (battleEvent) {
    case BattleEventType::Start:
      // No search progress belongs to the prologue.
      Step = BattleStep::Play;
      break;
    case BattleEventType::UserDeath: {
      StopEffectSounds();
      if (battle && battle->userTeam) battle->userTeam->SetHP(battle->userTeam->MaxHP());
      // The manager marks the death after this event; revived the next frame,
      // or the fight stays in Death, the mount never falls and the boot never ends.
      Engine::Ref<BattleMode_Prologue> self(this);
      // The mode is a parameter and not a capture: a coroutine copies its parameters into its
      // frame, while captures would die with this temporary lambda before the next frame.
      [](Engine::Ref<BattleMode_Prologue> mode) -> Engine::Task<> {
        auto frame = Engine::Task<>::NextFrame();
        co_await frame;
        // Looked up again, since the manager found before the wait may no longer exist.
        BattleManager* manager = BattleManager::Instance();
        if (!mode || !manager || !manager->userTeam) co_return;
        manager->UserRevive(manager->userTeam->MaxHP());
        manager->Pause(false);
      }(self)
                                                       .Forget();
      break;
    }
    case BattleEventType::EnemyDeath:
      Engine::Log::Info("battle: the prologue's mount is down; the capture opens");
      StopEffectSounds();
      if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->UnLoad();
      Step = BattleStep::CapturePlay;
      _StartCaptureMode();
      break;
    default:
      BattleMode_MountCapture::OnBattleEvent(battleEvent);
      break;
  }
}

void BattleMode_Prologue::_SelectCage(const InGameUI::CageInfo&) {
  // Only the first pick counts: it brings the prologue back for its end.
  if (_step2Started) return;
  if (_prologueShown) {
    // Picked while the first step still covers the battle: the pick closed
    // the choice; offered again, or no cage is left and the boot never ends.
    _StartCaptureMode();
    return;
  }
  _step2Started = true;
  Engine::Log::Info("battle: the prologue's capture pick; its second step plays");
  _SetPrologueShown(true);
  if (ProloguePlayer* player = _prologueInstance.Get()) player->PlayStep2();
  HideTitle(false);
}

void BattleMode_Prologue::_OnProloguePause() {
  Engine::Log::Info("battle: the prologue's first step is over; the fight shows");
  // From here on a cage pick counts; until now it only reopened the choice.
  _SetPrologueShown(false);
  if (BattleManager* battle = BattleManager::Instance())
    if (battle->enemyTeam) battle->enemyTeam->PlayAttackStart();
  if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->Trigger("시작_프롤로그전투");
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(6, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, true);
}

void BattleMode_Prologue::_SetPrologueShown(bool shown) {
  _prologueShown = shown;
  if (Engine::Canvas* canvas = _prologueCanvas.Get()) canvas->SetEnabled(shown);
}

}  // namespace VantrelPuzzle::Battle
