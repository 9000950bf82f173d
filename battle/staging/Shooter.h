/*
 * Holds the settings and counters of a missile launcher whose volleys run as a coroutine. The
 * public fields shape the flight and the rhythm, while the private ones belong to one running
 * instance. With the defaults, 12 shots leave two at a time, which makes six volleys with 0.15
 * seconds after each.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle {

namespace Battle {
class Shake;
}

class BezierMissile;

// Fires volleys of Bezier missiles at a target, on CreateMissile or the A key;
// each arrival shakes the target.
class Shooter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, Shooter)
  ENGINE_COMPONENT(Shooter)
  Shooter() = default;
  // The fired count and the found shake are left out on purpose: a copy starts from zero and looks
  // up the shake on its own target.
  Shooter(const Shooter& other)
      : Engine::Component(other),
        missile(other.missile),
        m_target(other.m_target),
        wayPoint(other.wayPoint),
        m_speed(other.m_speed),
        m_distanceFromStart(other.m_distanceFromStart),
        m_distanceFromEnd(other.m_distanceFromEnd),
        m_shotCount(other.m_shotCount),
        m_interval(other.m_interval),
        m_shotCountEveryInterval(other.m_shotCountEveryInterval),
        lockAxisZ(other.lockAxisZ) {}
  void RemapReferences(const Engine::CloneMap& map) override;

  // The template each shot instantiates.
  Engine::Ref<Engine::GameObject> missile;
  Engine::Ref<Engine::GameObject> m_target;
  Engine::Ref<Engine::Transform> wayPoint;
  float m_speed = 2.0f;
  float m_distanceFromStart = 6.0f;
  float m_distanceFromEnd = 3.0f;
  // The total for one CreateMissile call; a second call starts another routine with its own count.
  int m_shotCount = 12;
  float m_interval = 0.15f;
  int m_shotCountEveryInterval = 2;
  bool lockAxisZ = false;

  void CreateMissile();
  void ShakeTarget();
  // Counts over all calls and is not reset between volleys.
  int Fired() const { return _fired; }

 protected:
  void Update() override;

 private:
  Engine::Routine _CreateMissile();
  Engine::Ref<Battle::Shake> _targetShake;
  int _fired = 0;
};

}  // namespace VantrelPuzzle
