/*
 * Runs a self-contained walker that picks its look from a random table row and then alternates
 * between standing actions and walks. It borrows path following, trigger names and part display
 * from RanchAgentBase but keeps its own state, since it does not derive from it. Awake finds the
 * components and dresses the agent, and InitGround starts the behaviour. From then on _NextAction
 * either waits through WaitThen or requests a path, OnPathComplete stores the answer, and Update
 * steers and calls _Move. Small turns are applied directly in _Move, while large ones run as a
 * tween.
 */
#include "ranch/world/RanchAgentVariants.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/DataTable.h"
#include "engine/GameObject.h"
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

// Brings both yaws in _Move into the range from 0 up to 360 before they are subtracted.
float Yaw360(float yaw) { return Engine::Mathf::Repeat(yaw, 360.0f); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle by the time the wait ends. The agent is looked up again afterwards and skipped if it is
// gone.
Engine::Routine WaitThen(Engine::Ref<RanchAgent> self, float seconds, std::function<void(RanchAgent*)> then) {
  co_await Engine::WaitForSeconds(seconds);
  if (RanchAgent* me = self.Get()) then(me);
}

}  // namespace

// With chances of 0.2, r = 0.7 leaves 0.7 - 0.6 = 0.1 for the last test and gives SOCIAL2. The
// rest, from about 0.8, is NONE, which _NextAction turns into a walk.
RanchAgent::AGENT_STATE RanchAgent::ChooseState(float r) const {
  if (r < idle1Freq) return AGENT_STATE::IDLE1;
  if (r - idle1Freq < idle2Freq) return AGENT_STATE::IDLE2;
  if (r - idle1Freq - idle2Freq < social1Freq) return AGENT_STATE::SOCIAL1;
  if (r - idle1Freq - idle2Freq - social1Freq < social2Freq) return AGENT_STATE::SOCIAL2;
  return AGENT_STATE::NONE;
}

void RanchAgent::_SetTrigger(const char* trigger) {
  if (Engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void RanchAgent::Awake() {
  _seeker = GetComponent<Engine::PathSeeker>();
  controller = GetComponent<Engine::AgentController>();
  if (Engine::AgentController* c = controller.Get()) c->priority = Engine::Random::value();
  anim = GetComponentInChildren<Engine::Animator>(true);
  _partsSystem = GetComponentInChildren<GameItem::CharacterPartsHolder>(true);
  _InitState();
  // Comes after the parts holder has been found, because dressing needs it.
  _SetRandomTableLook();
}

// Ends the turn tween along with the agent and gives back the claim that OnPathComplete took on
// the current path.
void RanchAgent::OnDestroy() {
  if (_rotation.IsActive()) _rotation.Kill();
  if (_path) _path->Release(this);
}

void RanchAgent::_InitState() {
  _moveStop = true;
  Vector3 facing = Engine::RandomInsideUnitSphere();
  facing.y = 0.0f;
  if (facing.magnitude() >= 0.00001f) transform()->SetRotation(Engine::Quaternion::LookRotation(facing));
}

// The test string is matched in any case and anywhere in the text: "muscleman" wins over "lady",
// and anything else makes a mount. When no row is found the parts stay as they are and _tableId is
// not changed, though agentType has already been set.
void RanchAgent::_SetRandomTableLook() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) return;
  const std::string test = Lower(forTestString);
  std::string material;
  std::vector<std::string> parts;
  const bool muscleman = test.find("muscleman") != std::string::npos;
  if (muscleman || test.find("lady") != std::string::npos) {
    agentType = AGENT_TYPE::RIDER;
    // The upper bound is excluded, so the ids run from 800001 to 800010 and from 800011 to 800020
    // without overlap.
    const int id = muscleman ? Engine::Random::Range(800001, 800011) : Engine::Random::Range(800011, 800021);
    if (!tables->riderTable || !tables->riderTable->CheckRiderTableID(id)) {
      Engine::Log::Warning("ranch: test agent " + name() + " finds no rider row " + std::to_string(id));
      return;
    }
    const auto& row = tables->riderTable->GetRiderData(id);
    _tableId = id;
    material = row.RanchMaterial;
    parts = {row.Parts1, row.Parts2, row.Parts3, row.Parts4, row.Parts5, row.Parts6};
  } else {
    agentType = AGENT_TYPE::MOUNT;
    if (!tables->mountTable || tables->mountTable->datas.empty()) {
      Engine::Log::Warning("ranch: test agent " + name() + " finds no mount rows");
      return;
    }
    const auto& rows = tables->mountTable->datas;
    // The check for an empty table above guarantees that there is a valid index to draw.
    const auto& row = rows[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(rows.size())))];
    _tableId = row.Id;
    material = row.RanchMaterial;
    parts = {row.Parts1, row.Parts2, row.Parts3, row.Parts4, row.Parts5, row.Parts6};
  }
  // Stored before SetParts, which hands this name to the material loaders. Old parts are hidden
  // first so that two looks do not mix.
  _materialAssetName = material;
  if (GameItem::CharacterPartsHolder* holder = _partsSystem.Get()) holder->HideAll();
  SetParts(parts);
}

bool RanchAgent::SetParts(const std::vector<std::string>& partsNames) {
  return RanchAgentBase::ShowParts(_partsSystem.Get(), partsNames, _materialAssetName, materialRef);
}

// Shows one random entry from each preset that has entries and leaves materials alone.
void RanchAgent::Test_SetRandomParts() {
  GameItem::CharacterPartsHolder* holder = _partsSystem.Get();
  if (!holder) return;
  holder->HideAll();
  for (const auto& preset : holder->partsPreset) {
    // An empty preset has no valid index to draw from.
    if (preset.partsData.empty()) continue;
    const auto& pick =
        preset.partsData[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(preset.partsData.size())))];
    holder->Show(pick.name);
  }
}

void RanchAgent::InitGround(AgentGroundBase* navGrounds) {
  // Read before the base call, so that giving the agent the same ground again does not restart its
  // behaviour.
  AgentGroundBase* before = ground.Get();
  AgentBase::InitGround(navGrounds);
  if (navGrounds && navGrounds != before) {
    _InitState();
    _NextAction(AGENT_STATE::NONE);
  }
}

// A NONE passed in asks for a draw, and a NONE drawn means walk at once. That walk comes before
// the active check, so just the standing actions need an active object.
void RanchAgent::_NextAction(AGENT_STATE state) {
  if (state == AGENT_STATE::NONE) state = ChooseState(Engine::Random::value());
  if (state == AGENT_STATE::NONE || state == AGENT_STATE::MOVE) {
    _MoveToRandomPosition();
    return;
  }
  if (!gameObject()->activeInHierarchy()) return;
  _moveStop = true;
  _SetTrigger(RanchAgentBase::TriggerOf(state));
  // No handle: a later action does not stop this wait.
  const float seconds = static_cast<float>(Engine::Random::Range(3000, 10000)) / 1000.0f;
  // If another action has begun meanwhile, the end of this wait still picks a new destination.
  StartCoroutine(WaitThen(Engine::Ref<RanchAgent>(this), seconds, [](RanchAgent* me) { me->_MoveToRandomPosition(); }));
}

void RanchAgent::_MoveToRandomPosition() {
  _moveStop = false;
  _SetTrigger("move");
  if (AgentGroundBase* g = ground.Get()) SetDestination(g->GetRandomPosition(transform(), 0.0f));
}

void RanchAgent::SetDestination(Vector3 dest) {
  _target = dest;
  _RecalculatePath();
}

void RanchAgent::_RecalculatePath() {
  // The sole brake on searching here, as there is no repath time. Without a seeker it stays false,
  // so Update does not repeat the request.
  canSearchAgain = false;
  Engine::PathSeeker* seeker = _seeker.Get();
  if (!seeker) {
    Engine::Log::Warning("ranch: agent " + name() + " has no path seeker");
    return;
  }
  Engine::Ref<RanchAgent> self(this);
  seeker->StartPath(transform()->position(), _target, [self](std::shared_ptr<Engine::Path> p) {
    if (RanchAgent* me = self.Get()) me->OnPathComplete(std::move(p));
  });
}

// Clears _moveStop on failure too, so that Update sees the missing path and chooses again. The
// claim moves from the old path to the new one, and wp starts over because it indexed the old
// corners.
void RanchAgent::OnPathComplete(std::shared_ptr<Engine::Path> p) {
  _moveStop = false;
  canSearchAgain = true;
  if (_path) _path->Release(this);
  _path = std::move(p);
  if (_path) _path->Claim(this);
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

void RanchAgent::Update() {
  // Leaves at once when standing, so the animator keeps its last speed value.
  if (!ground.IsAssigned() || _moveStop) return;
  // Asks for a new path as soon as the last answer is in, with one search open at a time, while
  // walking on along the corners it has.
  if (canSearchAgain) _RecalculatePath();
  Engine::AgentController* c = controller.Get();
  const Vector3 position = transform()->position();
  Vector3 lookAt = Vector3::zero();
  if (!_hasVectorPath || _vectorPath.size() < 2) {
    if (c) c->SetTarget(position, maxSpeed, maxSpeed);
    _NextAction(AGENT_STATE::NONE);
  } else {
    const PathLookAhead ahead = FollowPath(position, _vectorPath, wp, moveNextDist);
    lookAt = ahead.w - position;
    const Vector3 dir = lookAt.magnitude() < 0.00001f ? Vector3::zero() : lookAt.normalized();
    // With maxSpeed 10 and slowdownDistance 1, a remaining length of 0.4 gives a speed of 4.
    const float speed = maxSpeed * Engine::Mathf::Clamp01(ahead.remaining / slowdownDistance);
    if (c) c->SetTarget(position + dir * ahead.remaining, speed, maxSpeed);
    if (ahead.remaining < arrivalDist) _NextAction(AGENT_STATE::NONE);
  }
  // Also reached without a path; lookAt is then zero. Without a controller the step is zero and
  // the agent stays in place.
  _Move(c ? c->CalculateMovementDelta(Engine::Time::deltaTime()) : Vector3::zero(), lookAt);
}

void RanchAgent::_Move(Vector3 delta, Vector3 lookAt) {
  float factor = 1.0f;
  const float dt = Engine::Time::deltaTime();
  const Vector3 position = transform()->position();
  const Vector3 look{lookAt.x, position.y, lookAt.z};
  if (dt > 0.0f && delta.magnitude() / dt > 0.01f && look.magnitude() > 0.00001f) {
    const Engine::Quaternion want = Engine::Quaternion::LookRotation(look, Vector3::up());
    // Not wrapped, as for riders.
    const float turn = std::fabs(Yaw360(want.eulerAngles().y) - Yaw360(transform()->eulerAngles().y));
    if (turn > 10.0f) {
      // A turn of 15 degrees gives 1 - 5 / 10 = 0.5, and from 20 degrees the factor is 0.
      factor = 1.0f - std::min((turn - 10.0f) / 10.0f, 1.0f);
      // A running turn is left to finish towards the direction it began with; restarting it in
      // each frame would keep it at the slow beginning of its easing.
      if (!_rotation.IsActive()) {
        // The start is fixed here because t covers the whole turn; blending from the current
        // rotation would compound from frame to frame.
        const Engine::Quaternion from = transform()->rotation();
        Engine::Ref<RanchAgent> self(this);
        _LargeRot = true;
        _rotation = Engine::Tweens::FromTo(
            [self, from, want](float t) {
              if (RanchAgent* me = self.Get()) me->transform()->SetRotation(Engine::Quaternion::Slerp(from, want, t));
            },
            0.0f, 1.0f, (turn - 10.0f) / 30.0f);
        _rotation.SetEase(Engine::Ease::InOutCubic).SetTarget(this).OnComplete([self] {
          if (RanchAgent* me = self.Get()) me->_LargeRot = false;
        });
      }
    } else {
      if (_rotation.IsActive()) {
        // Two writers would fight over the rotation, so the tween ends before the direct turn
        // below. The flag is cleared by hand because it is otherwise cleared when the tween
        // completes.
        _rotation.Kill();
        _LargeRot = false;
      }
      transform()->SetRotation(Engine::Quaternion::Slerp(transform()->rotation(), want, dt * rotationSpeed));
    }
  }
  // Moves by one delta during a large turn and by up to two when facing the course, since the
  // factor scales just the second one.
  transform()->SetPosition(position + delta + delta * factor);
  if (Engine::Animator* a = anim.Get()) a->SetFloat("NormalizedSpeed", 1.0f);
}

}  // namespace VantrelPuzzle::Ranch
