#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "ranch/world/AgentBase.h"

namespace Drovane {
class Waypoints;
}
namespace Engine {
class Transform;
}

namespace VantrelPuzzle::Ranch {

// Where one kind of agent (mounts or riders) may stand and walk.
class AgentGroundBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, AgentGroundBase)
  ENGINE_COMPONENT(AgentGroundBase)
  AgentBase::AGENT_TYPE userType = AgentBase::AGENT_TYPE::MOUNT;

  // World space; the plain ground answers the origin.
  virtual Engine::Vector3 GetRandomPosition(Engine::Transform* agentTransform, float nowAngle);
  bool IsValid(AgentBase::AGENT_TYPE type) const { return type == userType; }
};

// A shape a spawn point is drawn from.
class IMesh {
 public:
  virtual ~IMesh() = default;
  virtual Engine::Vector3 GetRandomPosition() = 0;
};

// A horizontal disc of spawn points (denser towards the centre).
class SpawnSphere : public Engine::Component, public IMesh {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, SpawnSphere)
  ENGINE_COMPONENT(SpawnSphere)
  float radius = 1.0f;
  Engine::Vector3 GetRandomPosition() override;
};

// A ground of spawn shapes: one drawn at random, then a point of it.
class AgentGround : public AgentGroundBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, AgentGround)
  ENGINE_COMPONENT(AgentGround)
  Engine::Vector3 GetRandomPosition(Engine::Transform* agentTransform, float nowAngle) override;
  void OnEnable() override;

 private:
  std::vector<Engine::Ref<SpawnSphere>> _SpawnMeshs;
};

// A ground bounded by a polygon of waypoints: the next point lies along a
// straight horizontal or vertical line, never back the way the agent faces.
class NavGround : public AgentGroundBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, NavGround)
  ENGINE_COMPONENT(NavGround)
  enum class NAVI_DIR : int { TOP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

  Engine::Ref<Drovane::Waypoints> wps;
  std::vector<Engine::Ref<AgentBase>> agents;

  static NAVI_DIR ExcludedDirection(float nowAngle);
  // In the ground's local space; false when p is not inside on all four sides.
  static bool _GetRandomPositon(const std::vector<Engine::Vector3>& corners, Engine::Vector3 p, NAVI_DIR d,
                                Engine::Vector3& result);
  Engine::Vector3 GetRandomPosition(Engine::Transform* agentTransform, float nowAngle) override;
  void AddAgent(AgentBase* agent);
  void RemoveAgent(AgentBase* agent);
  // Pushes overlapping agents apart by a fifth of their overlap.
  void SeparateAgents();

  void OnEnable() override;
  void LateUpdate() override { SeparateAgents(); }

 private:
  std::vector<Engine::Vector3> _cachedWP;
  bool _cached = false;
};

}  // namespace VantrelPuzzle::Ranch
