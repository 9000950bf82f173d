#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "puzzle/BlockHandle.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBlockChain.h"

namespace VantrelPuzzle::Puzzle {

class SpeedModePuzzleBoard;

// A block of the speed board: speed art, chain links, four-way drags and a
// swap that is never undone.
class SpeedModePuzzleBlock : public PuzzleBlock {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, SpeedModePuzzleBlock)
  ENGINE_COMPONENT(SpeedModePuzzleBlock)
  SpeedModePuzzleBlock() = default;
  SpeedModePuzzleBlock(const SpeedModePuzzleBlock& other)
      : PuzzleBlock(other),
        DiagonalDragMinValue(other.DiagonalDragMinValue),
        UseDebugLog_Drag(other.UseDebugLog_Drag),
        UseDebugLog_Direction(other.UseDebugLog_Direction) {}

  Engine::Ref<SpeedModePuzzleBlockChain> speedModePuzzleBlockChain;
  int DiagonalDragMinValue = 0;
  bool UseDebugLog_Drag = false;
  bool UseDebugLog_Direction = false;

  SpeedModePuzzleBoard* SpeedBoard() const;

  // The speed colour test: colour `blockType`, spawned, and neither moving,
  // swapping nor breaking. Matching, glowing and special blocks pass.
  static bool CheckBlockMatch(const PuzzleBlock* targetBlock, PuzzleBlockType blockType);
  // Runs on the board, so the swap's lock is released even when a block
  // goes away during it.
  Engine::Coroutine PlaySwap(BlockSwapDirection swapDirection, PuzzleBlock* swapTarget, bool isControl);

  void OnSpawn(Drovane::BasePool* pool) override;
  void Despawn() override;
  void BlockBreak(PuzzleBlockBreakType breakType) override;
  void ResetBlock() override;
  void PlayBreakSound() override {}
  void _UpdateBlockImage() override;
  void StartGlow() override;
  void OnDrag(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  void _ClearChain();
};

}  // namespace VantrelPuzzle::Puzzle
