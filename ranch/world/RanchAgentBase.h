#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/staging/MaterialLoader.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Sequence.h"
#include "engine/assets/AssetReference.h"
#include "engine/navigation/Path.h"
#include "ranch/world/AgentBase.h"

namespace Engine {
class Animator;
class AgentController;
class PathSeeker;
}  // namespace Engine
namespace VantrelPuzzle::GameItem {
class CharacterPartsHolder;
}

namespace VantrelPuzzle::Ranch {

// A 3D walker: stands through idle and social actions of random length, then
// walks a found path to a random point of its ground.
// Where a walker on a path of at least two corners heads this frame: the
// look-ahead point w and the path length left from the agent.
struct PathLookAhead {
  Engine::Vector3 w;
  float remaining = 0.0f;
};
PathLookAhead FollowPath(Engine::Vector3 position, const std::vector<Engine::Vector3>& corners, int& wp,
                         float moveNextDist);
// The corner index to walk to after an answer: the corners passed while the
// search ran are skipped.
int SkipPassedCorners(const Engine::Path& path, const std::vector<Engine::Vector3>& corners, Engine::Vector3 position,
                      float moveNextDist);

class RanchAgentBase : public AgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchAgentBase)
  enum class AGENT_STATE : int { NONE = 0, IDLE1 = 1, IDLE2 = 2, SOCIAL1 = 3, SOCIAL2 = 4, EVENT1 = 5, MOVE = 6 };

  Engine::Ref<Engine::Animator> anim;
  Battle::MaterialLoader::AssetReferenceMaterial materialRef;  // the parts' fallback material
  float idle1Freq = 0.2f, idle2Freq = 0.2f, social1Freq = 0.2f, social2Freq = 0.2f;
  float moveFreq = 0.2f;
  float maxSpeed = 10.0f;
  float rotationSpeed = 1.0f;
  float moveNextDist = 1.0f;
  float arrivalDist = 0.3f;
  float slowdownDistance = 1.0f;
  bool randomSpeed = true;
  float randomSpeedMin = 0.5f, randomSpeedMax = 1.3f;
  bool canSearchAgain = true;
  Engine::Ref<Engine::AgentController> controller;
  int wp = 0;

  // The state a draw r in [0, 1] chooses (NONE when no chance holds).
  AGENT_STATE ChooseState(float r) const;
  static const char* TriggerOf(AGENT_STATE state);

  void InitGround(AgentGroundBase* navGrounds) override;
  void SetDestination(Engine::Vector3 dest) override;
  void RecalculatePath();
  void OnPathComplete(std::shared_ptr<Engine::Path> path);
  bool SetParts(const std::vector<std::string>& partsNames);
  // Shows the named parts (any case) of `holder`, each loading `materialAssetName`,
  // or `fallback` when that is empty; false when a part or its loader is missing.
  static bool ShowParts(GameItem::CharacterPartsHolder* holder, const std::vector<std::string>& partsNames,
                        const std::string& materialAssetName,
                        const Battle::MaterialLoader::AssetReferenceMaterial& fallback);
  virtual void Test_SetRandomTableParts() {}

  const std::shared_ptr<Engine::Path>& path() const { return _path; }
  const std::vector<Engine::Vector3>* vectorPath() const { return _hasVectorPath ? &_vectorPath : nullptr; }
  Engine::Vector3 target() const { return _target; }
  bool moveStop() const { return _moveStop; }
  float desiredSpeed() const { return _desiredSpeed; }
  const std::string& materialAssetName() const { return _materialAssetName; }

  void Awake() override;
  void Update() override;

 protected:
  virtual void _Move(Engine::Vector3 movementDelta, Engine::Vector3 lookAt) {
    (void)movementDelta;
    (void)lookAt;
  }
  virtual void _StopMove() {}
  void _NextAction(AGENT_STATE state);
  void _MoveToRandomPosition();
  void _InitState();
  void _ReSearchPath(std::shared_ptr<Engine::Path> p);
  Engine::Routine _Action(AGENT_STATE state);
  void _SetTrigger(const char* trigger);

  Engine::Ref<Engine::PathSeeker> _seeker;
  Engine::Ref<GameItem::CharacterPartsHolder> _partsSystem;
  std::string _materialAssetName;
  bool _moveStop = true;
  float _repathRate = 1.0f;
  float _nextRepath = 0.0f;
  float _desiredSpeed = 0.0f;
  Engine::Vector3 _target = Engine::Vector3::zero();
  std::shared_ptr<Engine::Path> _path;
  std::vector<Engine::Vector3> _vectorPath;
  bool _hasVectorPath = false;
  Engine::Coroutine _nextAction;
};

// A mount: its walk and turn animations follow the movement; a second tap jumps.
class RanchMountAgent : public RanchAgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchMountAgent)
  ENGINE_COMPONENT(RanchMountAgent)
  float toRotY = 0.0f;
  float toSpeed = 0.0f;
  float accRot = 0.005f;
  float accSpeed = 0.1f;
  float walkAniWeight = 1.0f;

  bool InitParts(int tableId) override;
  void TouchMount();
  float nowRotateY() const { return _nowRotateY; }
  float nowSpeed() const { return _nowSpeed; }
  bool IsJumping() const;
  void LateUpdate() override;

 protected:
  void _Move(Engine::Vector3 delta, Engine::Vector3 lookAt) override;
  void _StopMove() override {
    toRotY = 0.0f;
    toSpeed = 0.0f;
  }
  virtual float _WalkWeight() const { return walkAniWeight; }
  virtual bool _RestartAfterJump() const { return true; }
  // The mount row's material and six parts; false for a negative id or no row.
  bool _setTableParts(int tableId);

 private:
  float _nowRotateY = 0.0f;
  float _nowSpeed = 0.0f;
  int _touchCount = 0;
  Engine::Sequence _sequence;
};

// A rider: turns its body towards the way it walks.
class RanchRiderAgent : public RanchAgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchRiderAgent)
  ENGINE_COMPONENT(RanchRiderAgent)
  enum class C_RiderType : int { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };
  C_RiderType riderType = C_RiderType::MuscleMan;

  bool InitParts(int tableId) override;

 protected:
  void _Move(Engine::Vector3 delta, Engine::Vector3 lookAt) override;
  void _StopMove() override;
  // The rider row's material and six parts; false without a row.
  bool _setTableParts(int tableId);
};

}  // namespace VantrelPuzzle::Ranch
