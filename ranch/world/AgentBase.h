/*
 * Declares the state that mounts and riders share, with overridable steps whose defaults do almost
 * nothing: SetDestination ignores its target and InitParts returns false.
 */
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace VantrelPuzzle::Ranch {

class AgentGroundBase;

// The root of every ranch walker: its resident id, size and ground.
class AgentBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, AgentBase)
  enum class AGENT_TYPE : int { MOUNT = 0, RIDER = 1 };

  int64_t id = 0;
  Engine::Ref<AgentGroundBase> ground;
  AGENT_TYPE agentType = AGENT_TYPE::MOUNT;

  virtual float radius() const { return _radius; }
  void SetRadius(float r) { _radius = r; }

  virtual void SetDestination(Engine::Vector3 dest) { (void)dest; }
  virtual void InitGround(AgentGroundBase* navGroundBase);
  virtual bool InitParts(int tableId) {
    (void)tableId;
    return false;
  }

 private:
  // NavGround::SeparateAgents adds two radii, so a pair at this default overlaps once closer than
  // 1.0.
  float _radius = 0.5f;
};

}  // namespace VantrelPuzzle::Ranch
