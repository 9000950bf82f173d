#pragma once
#include <string>
#include <vector>

#include "engine/NavMeshAgent.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "sprite/Character.h"

namespace Quill::TwoD {

// A skirmish character that walks to its target with a path-finding agent,
// plays "Move" while walking and notices when it is stuck in a crowd.
class MovingCharacter : public Character {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, MovingCharacter)
  ENGINE_COMPONENT(MovingCharacter)

  enum class TrafficJamState { GOOD = 0, TRAFFIC_JAM = 1, TRAFFIC_JAM_RESOLVED = 2 };

  std::string m_MoveAnimation = "Move";
  int m_Weight = 5;

  TrafficJamState trafficJamState() const { return trafficJamState_; }
  void SetTrafficJamState(TrafficJamState s) { trafficJamState_ = s; }
  int offsetPriority() const { return offsetPriority_; }
  void SetOffsetPriority(int p) { offsetPriority_ = p; }
  float trafficJamTime() const { return m_TrafficJamTime; }
  Engine::NavMeshAgent* navAgent() const { return m_NavAgent.Get(); }

  float GetRadius() const override;
  void StopNavAgent(bool isStopped);
  void LookByVelocity();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdateMe() override;
  void FixedUpdateIdle() override;
  void FixedUpdateAttack() override;
  void UpdateTargetInfo() override;
  virtual void FixedUpdateMove();

 private:
  float m_TrafficJamTime = 0.0f;
  Engine::Ref<Engine::NavMeshAgent> m_NavAgent;
  TrafficJamState trafficJamState_ = TrafficJamState::GOOD;
  int offsetPriority_ = 0;
};

// Ranks the jammed walkers of each team by their distance to their targets
// and staggers their avoidance priorities, nearest first. Created on demand,
// on an object named "TrafficJam Resolver".
class TrafficJamResolver : public BaseManager<MovingCharacter> {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, TrafficJamResolver)

  static constexpr int MAX_TRAFFIC_JAM = 100;

  static TrafficJamResolver* instance() { return instance_.Get(); }
  static TrafficJamResolver* GetOrCreate();

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdateMe() override { DetectTrafficJam(); }
  void DetectTrafficJam();

 private:
  static Engine::Ref<TrafficJamResolver> instance_;
  std::vector<MovingCharacter*> trafficJamList;
};

}  // namespace Quill::TwoD
