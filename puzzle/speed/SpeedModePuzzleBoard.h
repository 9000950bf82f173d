#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/core/BasePool.h"
#include "puzzle/BlockHandle.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/speed/SpeedModeTypes.h"

namespace Drovane {
class BaseTimer;
}

namespace VantrelPuzzle::Puzzle {

class SpeedModePuzzleMatch;

// The timed board: free swaps during a phase mark glowing chains, which all
// break, one record after the other, once the host ends the phase.
//
// Lock owners: the board's creation and the closed phase (from OnTimeEnd to
// the next StartSpeedMode) each hold Lock, and every swap holds its own, so
// a swap still moving at the end of a phase cannot unlock the board under
// the end-of-phase routine.
class SpeedModePuzzleBoard : public PuzzleBoard {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, SpeedModePuzzleBoard)

  BlockChainDictionary blockChainDatas;
  SpeedBlockDictionary speedBlockDatas;
  SpeedModeAudioClips AudioClips;
  Drovane::BaseTimer* SpeedModeTimer = nullptr;  // held for the host
  std::function<void()> OnEveryMatchEnd;
  std::function<void()> OnInputStart;
  std::function<void()> OnSwap;
  bool IsRider = false;

  void InitPuzzle();
  void StartSpeedMode(bool isUser);
  void OnTimeEnd();
  bool SwapBlock(PuzzleBlock* origin, PuzzleBlock* swapTarget, BlockSwapDirection swapDirection);
  virtual bool IsStableBoardWithoutMatching() const;
  PuzzleBlock* _CreateBlockInstance() override;

  // The swap animation of a speed block, run on the board.
  Engine::Coroutine StartSwapRoutine(PuzzleBlock* origin, PuzzleBlock* target, BlockSwapDirection direction);

  // Read access for hosts and checks.
  const std::vector<SpeedModePuzzleMatch*>& MatchedBlockChains() const { return _matchedBlockChains; }
  Drovane::BasePool* SpeedMatchPool() const { return _speedModeMatchDataPool.Get(); }
  bool IsWaitingForUserInput() const { return _waitForUserInput; }
  bool IsPhaseEnding() const { return _phaseRoutine.IsSet() && _phaseRoutine.IsRunning(); }
  const std::vector<std::string>& SpeedConfigProblems() const { return _speedProblems; }

 protected:
  // Sets the horizontal local scale of the renderer's object, keeping the
  // other two; for the host's use (the board itself never calls it).
  static void SetSpriteScaleX(PuzzleSpriteRenderer* r, float v);
  void Awake() override;
  Engine::Routine _ProcessBlockMatch(PuzzleMatch* matchData) override;

 private:
  Engine::Routine SequenceProcessBlockMatch();
  Engine::Routine _PlaySpeedSwap(BlockHandle origin, BlockHandle target, BlockSwapDirection direction);
  void ClearOverlapBlockChain(SpeedModePuzzleMatch* match);
  SpeedModePuzzleMatch* _SpawnSpeedMatch();
  void _ReturnSpeedMatch(SpeedModePuzzleMatch* match);
  void _ValidateSpeedConfig();

  Engine::Ref<Drovane::BasePool> _speedModeMatchDataPool;
  bool _waitForUserInput = false;
  std::vector<SpeedModePuzzleMatch*> _overlapBlockChains;
  std::vector<SpeedModePuzzleMatch*> _matchedBlockChains;
  std::vector<SpeedModePuzzleMatch*> _phaseChains;  // the end of a phase walks this copy
  int _speedSwapRuns = 0;
  Engine::Coroutine _phaseRoutine;
  bool _speedValidated = false;
  std::vector<std::string> _speedProblems;
};

}  // namespace VantrelPuzzle::Puzzle
