#pragma once
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Curve.h"
#include "ranch/world/AgentBase.h"

namespace Quill::TwoD {
class SpriteAnimator;
}

namespace VantrelPuzzle::Ranch {

// A 2D walker drawn with direction-dependent sprites: idles, socialises and
// walks straight to points its ground chooses, mirroring the second half of
// its directions.
class WanderingAgent : public AgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, WanderingAgent)
  ENGINE_COMPONENT(WanderingAgent)
  struct AniData {
    float appearanceProbability = 0.25f;
    float aniTime = 1.0f;
  };
  static constexpr float kWalkLimitSeconds = 10.0f;

  bool playStart = true;
  float speed = 1.0f;
  Engine::Vector3 targetPosition = Engine::Vector3::zero();
  std::map<std::string, Engine::Ref<Quill::TwoD::SpriteAnimator>> spriteAnimators;
  AniData ani_idle1, ani_idle2, ani_move, ani_social;
  bool isMove = false;
  int _spriteDirection = 0;
  int _maxDir = 4;
  Engine::AnimationCurve speedCurve;
  Engine::Ref<Quill::TwoD::SpriteAnimator> nowSpriteAnimator;

  float forwardAngle() const { return _forwardAngle; }
  void SetForwardAngle(float angle) { _forwardAngle = angle; }
  // Its own walking target; the base's SetDestination stays a no-op here.
  void SetWalkDestination(Engine::Vector3 dest) { targetPosition = dest; }
  // The animation's duration, or 0 when the agent has none of that name.
  float PlayAnimation(const std::string& animationName, bool randomPosition);
  // The direction a horizontal heading falls in, and which turn leads there.
  int DirectionOf(Engine::Vector3 heading) const;
  static const char* TurnBetween(int from, int to);
  enum class Step { Idle1, Idle2, Social, Move, None };
  // The next step a draw r in [0, 1] chooses by the four chances.
  Step ChooseStep(float r) const;

  void Awake() override;
  void OnEnable() override { _InitGround(nullptr); }
  void OnDisable() override { StopAllCoroutines(); }

 private:
  void _InitGround(AgentGroundBase* given);
  void _Next();
  Engine::Routine InitIdle();
  // The standing steps: one animation from its start for its aniTime, then the next draw.
  Engine::Routine IdleNext();
  Engine::Routine Idle2Next();
  Engine::Routine SocialNext();
  Engine::Routine _Stand(std::string animation, float seconds);
  Engine::Routine _Walk();
  Engine::Vector3 _GroundPoint();

  float _forwardAngle = 0.0f;
  Engine::Coroutine _nextAction;
};

}  // namespace VantrelPuzzle::Ranch
