/*
 * Moves a ranch agent between standing actions and walks, and gives mounts and riders their own
 * way of moving, animating and dressing. InitGround starts the cycle: _NextAction draws a state,
 * _Action plays it and waits, then _MoveToRandomPosition asks the path seeker for a route. The
 * answer arrives in _ReSearchPath, which stores the corners and the index wp that Update follows
 * frame by frame. Update steers the controller and hands the resulting step to the virtual _Move,
 * and arriving draws the next state. The flag _moveStop decides whether Update walks or calls
 * _StopMove.
 */
#include "ranch/world/RanchAgentBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/DataTable.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/RandomPoint.h"
#include "engine/navigation/AgentController.h"
#include "engine/navigation/PathSeeker.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "ranch/world/AgentGroundBase.h"

namespace VantrelPuzzle::Ranch {

using Engine::Vector3;

namespace {

// Height is ignored, so a corner above or below the agent on a slope still counts as reached.
float PlaneDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Maps a yaw into the range from 0 up to 360, so -90 becomes 270 and two yaws can be subtracted on
// one scale.
float Yaw360(float yaw) { return Engine::Mathf::Repeat(yaw, 360.0f); }

// The cast to unsigned char matters: tolower is undefined for negative char values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Returns 0 when there is nothing to skip. Example with moveNextDist 1, corners at 0, 1, 2, 3 and
// 4 on a line, and an agent that went from 0 to 2: the samples 0, 0.6, 1.2 and 1.8 raise wp to 1,
// 2, 3 and 3, so it heads for the corner at 3.
int SkipPassedCorners(const Engine::Path& path, const std::vector<Vector3>& corners, Vector3 position,
                      float moveNextDist) {
  int wp = 0;
  if (moveNextDist <= 0.0f || corners.size() < 2) return wp;
  // Skip the corners passed while the search ran, sampling from the requested
  // start to where the agent is now.
  Vector3 s = path.startPoint;
  // Both ends get the same height, so d and the samples measure ground distance alone.
  s.y = position.y;
  const float d = Vector3::Distance(s, position);
  // Without this exit an agent that has not moved would divide by a zero d below.
  if (d <= 0.00001f) return wp;
  const int last = static_cast<int>(corners.size()) - 1;
  // The step is shorter than the reach of a sample, so neighbouring samples overlap and no stretch
  // of the line is left out. The check for a positive moveNextDist above also keeps this step
  // positive, without which the loop would not end.
  const float step = 0.6f * moveNextDist;
  for (float t = 0.0f; t <= d; t += step) {
    const Vector3 sample = s + (position - s) / d * t;
    // Goes back one corner before testing again, so a sample that has left the reach of the
    // previous corner can return to it.
    wp = std::max(wp - 1, 0);
    while (wp != last && PlaneDistance(sample, corners[static_cast<size_t>(wp)]) < moveNextDist) ++wp;
  }
  return wp;
}

// Needs at least two corners, which Update checks first. The index wp belongs to the caller and
// keeps its progress between frames. It is pushed to at least 1 because the segment walked runs
// from corner wp - 1 to corner wp, and it stops at the last corner.
PathLookAhead FollowPath(Vector3 position, const std::vector<Vector3>& corners, int& wp, float moveNextDist) {
  const int last = static_cast<int>(corners.size()) - 1;
  while ((wp != last && PlaneDistance(position, corners[static_cast<size_t>(wp)]) < moveNextDist) || wp == 0) ++wp;
  const Vector3 a = corners[static_cast<size_t>(wp - 1)], b = corners[static_cast<size_t>(wp)];
  // The clamp keeps w between the two corners even when the intersection lies beyond an end of the
  // segment.
  const float factor = Engine::Mathf::Clamp01(Engine::LineCircleIntersectionFactor(position, a, b, moveNextDist));
  PathLookAhead ahead;
  ahead.w = Vector3::LerpUnclamped(a, b, factor);
  // Adds up agent to w, w to the next corner, then the segments after it. With the agent at 0, w
  // at 1, the next corner at 4 and the end at 6, this gives 1 + 3 + 2 = 6.
  ahead.remaining = PlaneDistance(ahead.w, position) + PlaneDistance(ahead.w, b);
  for (int i = wp; i < last; ++i)
    ahead.remaining += PlaneDistance(corners[static_cast<size_t>(i)], corners[static_cast<size_t>(i + 1)]);
  return ahead;
}

// The chances lie end to end on the range of r. With 0.2 for each, r = 0.5 fails the first two
// tests, and 0.5 - 0.4 = 0.1 is below 0.2, which gives SOCIAL1. From about 0.8 upwards the result
// is NONE.
RanchAgentBase::AGENT_STATE RanchAgentBase::ChooseState(float r) const {
  if (r < idle1Freq) return AGENT_STATE::IDLE1;
  if (r - idle1Freq < idle2Freq) return AGENT_STATE::IDLE2;
  if (r - idle1Freq - idle2Freq < social1Freq) return AGENT_STATE::SOCIAL1;
  if (r - idle1Freq - idle2Freq - social1Freq < social2Freq) return AGENT_STATE::SOCIAL2;
  return AGENT_STATE::NONE;
}

const char* RanchAgentBase::TriggerOf(AGENT_STATE state) {
  switch (state) {
    case AGENT_STATE::IDLE2:
      return "idle2";
    case AGENT_STATE::SOCIAL1:
      return "social1";
    case AGENT_STATE::SOCIAL2:
      return "social2";
    case AGENT_STATE::EVENT1:
      return "event1";
    case AGENT_STATE::MOVE:
      return "move";
    // NONE lands here too, so a draw that chose nothing plays idle1.
    default:
      return "idle1";
  }
}

void RanchAgentBase::_SetTrigger(const char* trigger) {
  if (Engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void RanchAgentBase::Awake() {
  _seeker = GetComponent<Engine::PathSeeker>();
  controller = GetComponent<Engine::AgentController>();
  if (Engine::AgentController* c = controller.Get()) c->priority = Engine::Random::value();
  anim = GetComponentInChildren<Engine::Animator>(true);
  _partsSystem = GetComponentInChildren<GameItem::CharacterPartsHolder>(true);
  _InitState();
}

// Runs from Awake and again for a new ground, so the facing and the random speed are drawn afresh
// there.
void RanchAgentBase::_InitState() {
  _moveStop = true;
  Vector3 facing = Engine::RandomInsideUnitSphere();
  facing.y = 0.0f;
  // A nearly vertical draw leaves no usable ground direction, so the rotation then stays as it is.
  if (facing.magnitude() >= 0.00001f) transform()->SetRotation(Engine::Quaternion::LookRotation(facing.normalized()));
  if (randomSpeed) {
    // One draw sets both speeds, so a faster walker also turns faster. It overwrites the
    // configured values.
    const float v = Engine::Random::Range(randomSpeedMin, randomSpeedMax);
    maxSpeed = v;
    rotationSpeed = v;
  }
}

void RanchAgentBase::InitGround(AgentGroundBase* navGrounds) {
  // The old ground has to be read before the base call, so that setting the same ground again does
  // not restart the behaviour.
  AgentGroundBase* before = ground.Get();
  AgentBase::InitGround(navGrounds);
  if (navGrounds && navGrounds != before) {
    _InitState();
    _NextAction(AGENT_STATE::NONE);
  }
}

// Stops the previous action first, so its wait cannot send the agent off in the middle of the new
// one. NONE means draw a state. On an inactive object no action starts and the handle stays empty.
void RanchAgentBase::_NextAction(AGENT_STATE state) {
  StopCoroutine(_nextAction);
  _nextAction = {};
  if (state == AGENT_STATE::NONE) state = ChooseState(Engine::Random::value());
  if (gameObject()->activeInHierarchy()) _nextAction = StartCoroutine(_Action(state));
}

Engine::Routine RanchAgentBase::_Action(AGENT_STATE state) {
  if (state == AGENT_STATE::MOVE) {
    _MoveToRandomPosition();
    co_return;
  }
  _moveStop = true;
  _SetTrigger(TriggerOf(state));
  co_await Engine::WaitForSeconds(Engine::Random::Range(3.0f, 10.0f));
  _MoveToRandomPosition();
}

void RanchAgentBase::_MoveToRandomPosition() {
  _moveStop = false;
  _SetTrigger("move");
  if (AgentGroundBase* g = ground.Get()) SetDestination(g->GetRandomPosition(transform(), 0.0f));
}

// Searches at once, without looking at canSearchAgain or the repath time.
void RanchAgentBase::SetDestination(Vector3 dest) {
  _target = dest;
  RecalculatePath();
}

void RanchAgentBase::RecalculatePath() {
  // Cleared before the search starts and set again by the answer, so Update does not pile up
  // requests. Without a seeker it stays false and Update does not ask again.
  canSearchAgain = false;
  // With a rate of 1 the next repath falls due 2 to 3 seconds from now; the random part spreads
  // the searches of different agents over time.
  _nextRepath = Engine::Time::time() + _repathRate * (Engine::Random::value() + 2.0f);
  Engine::PathSeeker* seeker = _seeker.Get();
  if (!seeker) {
    Engine::Log::Warning("ranch: agent " + name() + " has no path seeker");
    return;
  }
  // The answer may come later, so the callback goes through a Ref and does nothing when that no
  // longer yields the agent.
  Engine::Ref<RanchAgentBase> self(this);
  seeker->StartPath(transform()->position(), _target, [self](std::shared_ptr<Engine::Path> p) {
    if (RanchAgentBase* me = self.Get()) me->OnPathComplete(std::move(p));
  });
}

void RanchAgentBase::OnPathComplete(std::shared_ptr<Engine::Path> path) { _ReSearchPath(std::move(path)); }

void RanchAgentBase::_ReSearchPath(std::shared_ptr<Engine::Path> p) {
  // Cleared even for a failed answer: Update then finds no path and draws a new action instead of
  // leaving the agent standing.
  _moveStop = false;
  canSearchAgain = true;
  // Release and Claim pair up with the agent as owner: the old path is given back before the
  // pointer to it is replaced.
  if (_path) _path->Release(this);
  _path = std::move(p);
  if (_path) _path->Claim(this);
  // The old index refers to the old corners and could lie outside the new ones.
  wp = 0;
  if (!_path || _path->error) {
    _hasVectorPath = false;
    _vectorPath.clear();
    return;
  }
  _vectorPath = _path->vectorPath;
  _hasVectorPath = true;
  wp = SkipPassedCorners(*_path, _vectorPath, transform()->position(), moveNextDist);
}

void RanchAgentBase::Update() {
  if (!ground.IsAssigned() || _moveStop) {
    _StopMove();
    return;
  }
  // A repath needs both the due time and an answered search. Until the new answer arrives the
  // agent goes on along the old corners.
  if (Engine::Time::time() >= _nextRepath && canSearchAgain) RecalculatePath();
  Engine::AgentController* c = controller.Get();
  const Vector3 position = transform()->position();
  // A path of fewer than two points is no path.
  if (!_hasVectorPath || _vectorPath.size() < 2) {
    if (c) c->SetTarget(position, maxSpeed, maxSpeed);
    _NextAction(AGENT_STATE::NONE);
    return;
  }
  const PathLookAhead ahead = FollowPath(position, _vectorPath, wp, moveNextDist);
  const Vector3 w = ahead.w;
  const float remaining = ahead.remaining;
  const Vector3 toW = w - position;
  // Normalizing a vector of almost no length gives no usable direction, so an agent standing on w
  // gets zero.
  const Vector3 dir = toW.magnitude() < 0.00001f ? Vector3::zero() : toW.normalized();
  // Slows down linearly near the end: with maxSpeed 10 and slowdownDistance 1, half a unit left
  // gives a speed of 5.
  _desiredSpeed = maxSpeed * Engine::Mathf::Clamp01(remaining / slowdownDistance);
  // The target lies towards w but as far away as the whole path left, so the controller is not
  // given a near bend as its end point.
  if (c) c->SetTarget(position + dir * remaining, _desiredSpeed, maxSpeed);
  if (remaining < arrivalDist) _NextAction(AGENT_STATE::NONE);
  const Vector3 delta = c ? c->CalculateMovementDelta(Engine::Time::deltaTime()) : Vector3::zero();
  _Move(delta, toW);
}

bool RanchAgentBase::SetParts(const std::vector<std::string>& partsNames) {
  return ShowParts(_partsSystem.Get(), partsNames, _materialAssetName, materialRef);
}

// Static because RanchAgent, which is not derived from this class, uses it too. A missing part is
// skipped and the others are still shown. A null holder fails for each name, and an empty list
// returns true.
bool RanchAgentBase::ShowParts(GameItem::CharacterPartsHolder* holder, const std::vector<std::string>& partsNames,
                               const std::string& materialAssetName,
                               const Battle::MaterialLoader::AssetReferenceMaterial& fallback) {
  bool result = true;
  for (const std::string& raw : partsNames) {
    const std::string partName = Lower(raw);
    Engine::GameObject* part = holder ? holder->GetPartsGO(partName) : nullptr;
    if (!part) {
      result = false;
      continue;
    }
    if (auto* loader = part->GetComponent<Battle::MaterialLoader>()) {
      // The loader loads when the part is enabled below.
      if (materialAssetName.empty()) {
        // With neither a material name nor a valid fallback, the loader keeps the reference it
        // already has.
        if (fallback.RuntimeKeyIsValid()) loader->materialRef = fallback;
      } else {
        loader->assetRefName = materialAssetName;
      }
    } else {
      result = false;
    }
    holder->Show(partName);
    part->SetActive(true);
  }
  return result;
}

// ---- mount ----

bool RanchMountAgent::InitParts(int tableId) { return _setTableParts(tableId); }

bool RanchMountAgent::_setTableParts(int tableId) {
  if (tableId < 0) return false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* row = tables && tables->mountTable ? tables->mountTable->FindMountData(tableId) : nullptr;
  if (!row) return false;
  // Must be set before SetParts, which passes it on to the loaders. The row is checked earlier
  // still, so an unknown id leaves the present look alone.
  _materialAssetName = row->RanchMaterial;
  if (GameItem::CharacterPartsHolder* parts = _partsSystem.Get()) parts->HideAll();
  return SetParts({row->Parts1, row->Parts2, row->Parts3, row->Parts4, row->Parts5, row->Parts6});
}

// Measures speed from the actual step and slows the mount while it faces away from its course. Up
// to 10 degrees it keeps full speed, at 25 degrees b is 1 - 15 / 30 = 0.5, and from 40 degrees it
// stands still until the animation has turned it.
void RanchMountAgent::_Move(Vector3 delta, Vector3 lookAt) {
  float b = 1.0f;
  const float dt = Engine::Time::deltaTime();
  const float speed = dt > 0.0f ? delta.magnitude() / dt : 0.0f;
  if (dt > 0.0f && speed > 0.01f && lookAt.magnitude() > 0.00001f) {
    Engine::Quaternion want = Engine::Quaternion::LookRotation(lookAt, Engine::Vector3::up());
    if (controller.IsAssigned() && controller->movementPlane == Engine::AgentController::Plane::XY)
      want = want * Engine::Quaternion::Euler(-90.0f, 180.0f, 0.0f);
    // Takes the short way round: from yaw 350 to 10 the difference is -340, which becomes 20
    // below.
    float g = Yaw360(want.eulerAngles().y) - Yaw360(transform()->eulerAngles().y);
    if (g > 180.0f)
      g -= 360.0f;
    else if (g < -180.0f)
      g += 360.0f;
    // Stored in degrees; LateUpdate scales it for the animator.
    toRotY = g;
    if (std::fabs(g) > 10.0f) b = 1.0f - std::min((std::fabs(g) - 10.0f) / 30.0f, 1.0f);
  }
  toSpeed = b * speed;
  // The mount never turns itself: its animation turns it, driven by "NormalizedRot".
  transform()->SetPosition(transform()->position() + delta * b);
}

// Smooths what _Move or _StopMove left in toRotY and toSpeed and passes it to the animator.
void RanchMountAgent::LateUpdate() {
  const float dt = Engine::Time::deltaTime();
  // Full turn strength is reached at 30 degrees, and 15 degrees give 0.5. The field itself is
  // divided, so it fades while _Move does not write it anew.
  toRotY = toRotY / 30.0f;
  toSpeed = Engine::Mathf::Clamp01(toSpeed);
  // Makes the smoothing independent of frame rate: with accSpeed 0.1 a frame at 60 per second
  // closes 0.1 of the gap, and one at 30 per second closes 1 - 0.9 * 0.9 = 0.19, the same as two
  // short frames.
  const float ks = Engine::Mathf::Clamp01(1.0f - std::pow(1.0f - accSpeed, dt * 60.0f));
  _nowSpeed += (toSpeed * _WalkWeight() - _nowSpeed) * ks;
  toRotY = Engine::Mathf::Clamp(toRotY, -1.0f, 1.0f);
  const float kr = Engine::Mathf::Clamp01(1.0f - std::pow(1.0f - accRot, dt * 60.0f));
  _nowRotateY = Engine::Mathf::LerpAngle(_nowRotateY, toRotY, kr);
  if (Engine::Animator* a = anim.Get()) {
    a->SetFloat("NormalizedSpeed", _nowSpeed);
    a->SetFloat("NormalizedRot", _nowRotateY);
  }
}

bool RanchMountAgent::IsJumping() const { return _sequence.IsActive(); }

// The first tap is just counted, with no time limit, and the second jumps and resets the count. A
// jump still running is killed first, so the new one starts from wherever the mount is.
void RanchMountAgent::TouchMount() {
  if (++_touchCount <= 1) return;
  _touchCount = 0;
  if (_sequence.IsActive()) _sequence.Kill();
  const Vector3 u = Engine::RandomInsideUnitSphere();
  _SetTrigger("event1");
  const Vector3 start = transform()->position();
  // Lands up to 3 units away on the ground plane, at height 0 whatever the starting height.
  const Vector3 end{start.x + 3.0f * u.x, 0.0f, start.z + 3.0f * u.z};
  constexpr float jumpHeight = 1.0f;
  Engine::Ref<RanchMountAgent> self(this);
  // One jump: across and down linearly, plus the arc 4h t (1 - t).
  Engine::Tween jump = Engine::Tweens::FromTo(
      [self, start, end](float t) {
        if (RanchMountAgent* me = self.Get()) {
          Vector3 p = Vector3::LerpUnclamped(start, end, t);
          // Adds nothing at both ends and the full jumpHeight at t = 0.5.
          p.y += 4.0f * jumpHeight * t * (1.0f - t);
          me->transform()->SetPosition(p);
        }
      },
      0.0f, 1.0f, 0.3f);
  jump.SetEase(Engine::Ease::Linear);
  _sequence = Engine::Tweens::NewSequence();
  // The wait lets the event1 animation begin before the body moves; the sequence takes 0.6 seconds
  // in all.
  _sequence.AppendInterval(0.3f).Append(jump);
  _sequence.SetTarget(this);
  if (_RestartAfterJump())
    _sequence.OnComplete([self] {
      if (RanchMountAgent* me = self.Get()) me->_NextAction(AGENT_STATE::NONE);
    });
}

// ---- rider ----

bool RanchRiderAgent::InitParts(int tableId) { return _setTableParts(tableId); }

bool RanchRiderAgent::_setTableParts(int tableId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The id is checked before the row is fetched, because the fetch yields a reference and has no
  // null to test.
  if (!tables || !tables->riderTable || !tables->riderTable->CheckRiderTableID(tableId)) return false;
  const auto& row = tables->riderTable->GetRiderData(tableId);
  _materialAssetName = row.RanchMaterial;
  if (GameItem::CharacterPartsHolder* parts = _partsSystem.Get()) parts->HideAll();
  return SetParts({row.Parts1, row.Parts2, row.Parts3, row.Parts4, row.Parts5, row.Parts6});
}

void RanchRiderAgent::_Move(Vector3 delta, Vector3 lookAt) {
  float a = 1.0f;
  const float dt = Engine::Time::deltaTime();
  if (dt > 0.0f && delta.magnitude() / dt > 0.01f) {
    const Vector3 position = transform()->position();
    const Vector3 look{lookAt.x, position.y, lookAt.z};
    if (look.magnitude() > 0.00001f) {
      const Engine::Quaternion want = Engine::Quaternion::LookRotation(look, Engine::Vector3::up());
      // Read before the rotation below, so the slowdown uses the turn as it stood at the start of
      // the frame.
      const float before = Yaw360(transform()->eulerAngles().y);
      transform()->SetRotation(Engine::Quaternion::Slerp(transform()->rotation(), want, dt * rotationSpeed));
      // Not wrapped, unlike the mount.
      const float c = std::fabs(Yaw360(want.eulerAngles().y) - before) - 10.0f;
      // Full bonus up to 10 degrees, none from 20; a turn of 15 gives 1 - 5 / 10 = 0.5.
      if (c > 0.0f) a = 1.0f - std::min(c / 10.0f, 1.0f);
    }
  }
  // The factor scales just the second delta, so a rider advances between one and two deltas a
  // frame and does not stop to turn as a mount does.
  transform()->SetPosition(transform()->position() + delta + delta * a);
  // Works as a walking switch: 1 here and 0 in _StopMove, whatever the real speed.
  if (Engine::Animator* an = anim.Get()) an->SetFloat("NormalizedSpeed", 1.0f);
}

void RanchRiderAgent::_StopMove() {
  if (Engine::Animator* an = anim.Get()) an->SetFloat("NormalizedSpeed", 0.0f);
}

}  // namespace VantrelPuzzle::Ranch
