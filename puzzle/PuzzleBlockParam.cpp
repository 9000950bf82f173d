/*
 * Maps a stack record's type and grade to an effect and asks the record's effect service to spawn
 * it, leaving placement to the caller.
 */
#include "puzzle/PuzzleBlockParam.h"

#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Puzzle {

Drovane::MonoBehaviourPoolObject* StackBlockParam::SpawnFx() const {
  return fxService ? fxService->Spawn(FxType()) : nullptr;
}

Drovane::MonoBehaviourPoolObject* StackBlockParam::SpawnLevelUpFx() const {
  return fxService ? fxService->Spawn(LevelUpFxType()) : nullptr;
}

Drovane::MonoBehaviourPoolObject* StackBlockParam::SpawnGradeUpFx() const {
  // The sound does not depend on the effect service; grade 3 gives step 2 and plays 6153.
  if (soundService) soundService->PlaySound(GradeUpSound(), Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
  return fxService ? fxService->Spawn(GradeUpFxType()) : nullptr;
}

Drovane::MonoBehaviourPoolObject* StackBlockParam::SpawnUseFx() const {
  return fxService ? fxService->Spawn(UseFxType()) : nullptr;
}

}  // namespace VantrelPuzzle::Puzzle
