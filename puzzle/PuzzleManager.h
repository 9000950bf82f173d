#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Curve.h"
#include "engine/core/TypeName.h"
#include "puzzle/PuzzleArtData.h"
#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;

// The scene-wide entry to the board: art data, the fall curve, the services
// the board reaches the rest of the game through, and the battle's calls.
class PuzzleManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleManager)
  static PuzzleManager* Instance() { return _instance.Get(); }

  bool GameStarted = false;
  PuzzleBlockDictionary blockDatas;
  SpecialBlockDictionary specialBlockDatas;
  EnhanceBlockDictionary enhanceBlockDatas;
  ObstacleBlockDictionary obstacleBlockDatas;
  StackBlockInfo stackBlockInfo;
  Engine::AnimationCurve blockFallingDistCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
  float blockFallingStartRatio = 0.6f;
  Engine::Ref<PuzzleBoard> mainPuzzleBoard;

  void InitPuzzle();
  void StartBattle();
  void EndPuzzle();
  void HidePuzzle();

  PuzzleServices& Services();
  void SetServices(const PuzzleServices& services) { _services = services.WithDefaults(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<PuzzleManager> _instance;
  PuzzleServices _services = PuzzleServices::Production();
};

}  // namespace VantrelPuzzle::Puzzle
