/*
 * Adapts the ordinary block to the speed board. A drag becomes a direction in OnDrag, and PlaySwap
 * hands both blocks to a coroutine on the board. Chain links are cleared when the block spawns,
 * despawns or breaks, so a pooled block does not bring old links back. SpeedBoard gives null on
 * another kind of board, and its callers here then do nothing.
 */
#include "puzzle/speed/SpeedModePuzzleBlock.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBoard.h"

namespace VantrelPuzzle::Puzzle {

namespace {
const int kGlow = Engine::Animator::StringToHash("glow");
}

void SpeedModePuzzleBlock::Awake() {
  PuzzleBlock::Awake();
  // The copy constructor leaves this reference empty, so a copied block finds the chain among its
  // own children instead of sharing the source's.
  if (!speedModePuzzleBlockChain) speedModePuzzleBlockChain = GetComponentInChildren<SpeedModePuzzleBlockChain>(true);
}

SpeedModePuzzleBoard* SpeedModePuzzleBlock::SpeedBoard() const { return dynamic_cast<SpeedModePuzzleBoard*>(Board); }

bool SpeedModePuzzleBlock::CheckBlockMatch(const PuzzleBlock* t, PuzzleBlockType blockType) {
  return t && t->BlockType == blockType &&
         t->IsUnsettedState(BlockState::Moving | BlockState::Swapping | BlockState::Breaking) && t->IsSpawned;
}

void SpeedModePuzzleBlock::_ClearChain() {
  if (SpeedModePuzzleBlockChain* c = speedModePuzzleBlockChain.Get()) c->Deactive();
}

void SpeedModePuzzleBlock::OnSpawn(Drovane::BasePool* pool) {
  PuzzleBlock::OnSpawn(pool);
  _ClearChain();
}

void SpeedModePuzzleBlock::Despawn() {
  PuzzleBlock::Despawn();
  _ClearChain();
}

void SpeedModePuzzleBlock::BlockBreak(PuzzleBlockBreakType breakType) {
  _ClearChain();
  PuzzleBlock::BlockBreak(breakType);
}

// StartSpeedMode calls this on each block of the board, so one that was special before the phase
// enters it as a plain block.
void SpeedModePuzzleBlock::ResetBlock() {
  _ResetBlockStatus();
  _specialBlockType = PuzzleSpecialBlockType::None;
  if (IsGlowing()) StopGlow();
}

void SpeedModePuzzleBlock::_UpdateBlockImage() {
  SpeedModePuzzleBoard* board = SpeedBoard();
  if (!board) return;
  // A colour without art keeps the image it has (the board logged it at start).
  if (auto it = board->speedBlockDatas.find(BlockType); it != board->speedBlockDatas.end()) _SetSprite(it->second.image);
  if (auto it = board->blockChainDatas.find(BlockType); it != board->blockChainDatas.end())
    if (SpeedModePuzzleBlockChain* c = speedModePuzzleBlockChain.Get())
      c->SetSprite(it->second.horizonChain, it->second.verticalChain);
}

void SpeedModePuzzleBlock::StartGlow() {
  _FireTrigger("glow", kGlow);
  // The trigger fires on every call, but an effect is spawned only when none is glowing, so a
  // repeated call cannot overwrite the handle of the first.
  if (!IsGlowing())
    if (auto* fx = _PlaceFxOnImage(_SpawnGlowEffect())) _glowObject = FxHandle(fx);
}

void SpeedModePuzzleBlock::OnDrag(Engine::PointerEventData& eventData) {
  if (!_dragStart || !Board || Board->IsLock() || State() != BlockState::None) return;
  const BlockSwapDirection dir = _DragDirection(eventData);
  if (dir == BlockSwapDirection::None) return;
  // Clearing the flag first gives one attempt per drag, even a blocked one. While the direction is
  // None the flag stays set and the next drag event is measured again.
  _dragStart = false;
  PuzzleBlock* target = GetSwapTargetBlock(dir);
  if (IsSwapable(target)) PlaySwap(dir, target, false);
  else PlaySwapBlocked(dir);
}

Engine::Coroutine SpeedModePuzzleBlock::PlaySwap(BlockSwapDirection dir, PuzzleBlock* target, bool) {
  SpeedModePuzzleBoard* board = SpeedBoard();
  if (!board) return {};
  return board->StartSwapRoutine(this, target, dir);
}

}  // namespace VantrelPuzzle::Puzzle
