#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/staging/MaterialLoader.h"
#include "engine/Ref.h"
#include "engine/anim/Tween.h"
#include "ranch/world/RanchAgentBase.h"

namespace VantrelPuzzle::Ranch {

// A mount kept for trying out templates: no table look, the walk weight fixed
// at 1, and a jump that does not restart the behaviour.
class RanchMountAgent_Test : public RanchMountAgent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchMountAgent_Test)
  ENGINE_COMPONENT(RanchMountAgent_Test)

  bool InitParts(int tableId) override { return AgentBase::InitParts(tableId); }

 protected:
  float _WalkWeight() const override { return 1.0f; }
  bool _RestartAfterJump() const override { return false; }
};

// A single-class walker that dresses itself from a random table row named by
// its test string. It keeps its own walking state: no repath timer, no
// random speed, and a slow turn tween for large turns.
class RanchAgent : public AgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchAgent)
  ENGINE_COMPONENT(RanchAgent)
  using AGENT_STATE = RanchAgentBase::AGENT_STATE;

  Engine::Ref<Engine::Animator> anim;
  Battle::MaterialLoader::AssetReferenceMaterial materialRef;
  float idle1Freq = 0.2f, idle2Freq = 0.2f, social1Freq = 0.2f, social2Freq = 0.2f;
  float maxSpeed = 10.0f;
  float rotationSpeed = 1.0f;
  float moveNextDist = 1.0f;
  float arrivalDist = 0.3f;
  float slowdownDistance = 1.0f;
  bool canSearchAgain = true;
  Engine::Ref<Engine::AgentController> controller;
  int wp = 0;
  std::string forTestString;

  AGENT_STATE ChooseState(float r) const;
  void InitGround(AgentGroundBase* navGrounds) override;
  void SetDestination(Engine::Vector3 dest) override;
  void OnPathComplete(std::shared_ptr<Engine::Path> path);
  bool SetParts(const std::vector<std::string>& partsNames);
  void Test_SetRandomParts();

  bool largeRot() const { return _LargeRot; }
  bool moveStop() const { return _moveStop; }
  int tableId() const { return _tableId; }
  const std::string& materialAssetName() const { return _materialAssetName; }
  const std::vector<Engine::Vector3>* vectorPath() const { return _hasVectorPath ? &_vectorPath : nullptr; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void _InitState();
  void _SetRandomTableLook();
  void _NextAction(AGENT_STATE state);
  void _MoveToRandomPosition();
  void _RecalculatePath();
  void _Move(Engine::Vector3 delta, Engine::Vector3 lookAt);
  void _SetTrigger(const char* trigger);

  Engine::Ref<Engine::PathSeeker> _seeker;
  Engine::Ref<GameItem::CharacterPartsHolder> _partsSystem;
  std::string _materialAssetName;
  int _tableId = -1;
  bool _moveStop = true;
  bool _LargeRot = false;
  Engine::Tween _rotation;
  Engine::Vector3 _target = Engine::Vector3::zero();
  std::shared_ptr<Engine::Path> _path;
  std::vector<Engine::Vector3> _vectorPath;
  bool _hasVectorPath = false;
};

}  // namespace VantrelPuzzle::Ranch
