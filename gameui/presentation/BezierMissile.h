#pragma once
#include <array>
#include <functional>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Curve.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}

namespace VantrelPuzzle {

// A missile on a cubic Bezier curve with randomised middle points whose end
// follows a moving target; it destroys itself on arrival, 5 s after it was
// enabled, or 0.35 s after touching a trigger.
class BezierMissile : public Engine::Component, public Engine::ITriggerEnterReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, BezierMissile)
  ENGINE_COMPONENT(BezierMissile)
  BezierMissile() = default;
  BezierMissile(const BezierMissile& other)
      : Engine::Component(other), timeCurve(other.timeCurve), lockAxisZ(other.lockAxisZ), rotAhead(other.rotAhead) {}

  static constexpr float LifeTime = 5.0f;
  static constexpr float TriggerDelay = 0.35f;

  Engine::AnimationCurve timeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool lockAxisZ = false;
  float rotAhead = 0.2f;
  std::array<Engine::Vector3, 4> m_points{};
  float m_timerMax = 0.0f;
  float m_timerCurrent = 0.0f;
  float m_speed = 1.0f;

  void Init(Engine::Transform* startTr, Engine::Transform* nextTr, Engine::Transform* endTr, float speed,
            float newPointDistanceFromStartTr, float newPointDistanceFromEndTr, bool lockZ,
            std::function<void()> arrivedFn);
  bool IsFlying() const { return _init; }
  // The curve's point at s (0..1) through the time curve.
  Engine::Vector3 Evaluate(float s) const;
  void OnTriggerEnter();
  // A contact with any trigger (or, as a trigger, with any collider).
  void OnTriggerEnter(Engine::Collider*) override { OnTriggerEnter(); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Engine::Routine _DestroyAfter(float seconds);
  bool _init = false;
  bool _dying = false;
  std::function<void()> arrivedCallback;
  Engine::Ref<Engine::Transform> targetPosition;
};

}  // namespace VantrelPuzzle
