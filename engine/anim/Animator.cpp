/*
 * Plays state machines held as data: it moves each layer's clock, fires timed events, follows
 * transitions and moves the object by root motion. Tick or Update leads to Advance, which runs
 * AdvanceLayer per layer and then ApplyRootMotion for the first. States, triggers and parameters
 * are found by the hash of their names, and play, trigger and parameter calls are also recorded.
 * Behaviours, event handlers and motion receivers may swap the controller or change the state, so
 * the code holds the controller alive and compares entry counts after such calls.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <exception>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/PlaybackDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Engine {

namespace {
constexpr int MaxCyclesPerStep = 64;  // a huge step on a tiny loop fires at most this many rounds

uint32_t Crc32(std::string_view s) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFU;
  for (unsigned char ch : s) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}
}  // namespace

// The hash is the common CRC-32, and the cast can make it negative: "123456789" gives 0xCBF43926,
// which becomes -873187034. A value below zero is therefore a valid hash.
int Animator::StringToHash(std::string_view name) { return static_cast<int>(Crc32(name)); }

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& BehaviourFactories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void StateMachineBehaviour::Register(const std::string& name, Factory factory) {
  BehaviourFactories()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
  auto& factories = BehaviourFactories();
  auto it = factories.find(name);
  return it == factories.end() || !it->second ? nullptr : it->second();
}

// Layers, triggers and parameter values are not carried over, so the copy starts without layers
// and Awake builds them. The bone handles still point at the source's transforms until
// RemapReferences runs.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      onEvent(other.onEvent),
      human_(other.human_),
      boneNames_(other.boneNames_),
      bones_(other.bones_) {
  if (other.controller_) {
    // A controller of its own, so RewriteClipEvents on one animator cannot change the states of
    // the other.
    auto own = std::make_shared<AnimatorController>(*other.controller_);
    ownController_ = own.get();
    controller_ = std::move(own);
  }
}

void Animator::SetController(AnimatorControllerPtr controller) {
  if (controller) {
    // The copy has a new address even when the same controller is set again, which is how the
    // pointer comparisons after callbacks notice the swap.
    auto own = std::make_shared<AnimatorController>(*controller);
    ownController_ = own.get();
    controller_ = std::move(own);
  } else {
    controller_.reset();
    ownController_ = nullptr;
  }
  ResetLayers();
}

// A state without clipName stands for a clip of its own name. Several states may share a clip, so
// the search goes on after a match; false means no controller or no match.
bool Animator::RewriteClipEvents(std::string_view clipName,
                                 const std::function<void(std::vector<AnimationEvent>&)>& edit) {
  if (!ownController_) return false;
  bool found = false;
  for (AnimatorLayer& layer : ownController_->layers) {
    for (AnimatorState& state : layer.states) {
      const std::string& clip = state.clipName.empty() ? state.name : state.clipName;
      if (clip != clipName) continue;
      edit(state.events);
      found = true;
    }
  }
  return found;
}

void Animator::EnterBehaviours(int layer, unsigned entry) {
  // Keeps the old controller alive through the calls, so a new one cannot get its address and make
  // the comparison below miss a swap.
  const AnimatorControllerPtr keep = controller_;
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  if (ls.state < 0) return;
  const std::vector<std::string> names =
      controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].behaviours;
  const Ref<Animator> self(this);
  for (const std::string& name : names) {
    auto it = behaviours_.find(name);
    if (it == behaviours_.end()) {
      auto made = StateMachineBehaviour::Create(name);
      if (!made) {
        Log::Warning("animator: no behaviour named " + name, gameObject() ? gameObject()->name() : "");
        continue;
      }
      it = behaviours_.emplace(name, std::move(made)).first;
    }
    try {
      it->second->OnStateEnter(*this, GetCurrentAnimatorStateInfo(layer), layer);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("animator: behaviour ") + name + " threw: " + ex.what(),
                     gameObject() ? gameObject()->name() : "");
    }
    // The behaviour moved the layer on or swapped the controller: the rest is stale.
    if (!self || controller_ != keep || layers_[static_cast<size_t>(layer)].entries != entry) return;
  }
}

// Drops the triggers but keeps bools, floats and ints. The first layer gets weight 1 and the
// others 0.
void Animator::ResetLayers() {
  layers_.clear();
  triggers_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& l = controller_->layers[i];
    layers_[i].weight = i == 0 ? 1.0f : 0.0f;
    // The first state is the fallback when the layer names no default or one it does not have. An
    // empty layer gets -1, which means no state.
    int index = l.states.empty() ? -1 : 0;
    for (size_t s = 0; s < l.states.size(); ++s) {
      if (!l.defaultState.empty() && l.states[s].name == l.defaultState) index = static_cast<int>(s);
    }
    Enter(static_cast<int>(i), index, 0.0f);
  }
}

void Animator::Enter(int layer, int stateIndex, float normalizedTime) {
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  ls.state = stateIndex;
  // Goes up on each entry, even into the same state, so code holding an older count can tell that
  // the layer was entered again.
  ls.entries++;
  float length = 0.0f;
  if (stateIndex >= 0) length = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(stateIndex)].length;
  // With a length of 2, a normalizedTime of 0.25 starts at 0.5 seconds. prevTime is then 0.5 as
  // well, so earlier events are passed over; a start at 0 sets it to -1, so an event at time 0
  // still lies ahead.
  ls.time = normalizedTime * length;
  // Events at the very start fire on the first advance.
  ls.prevTime = normalizedTime > 0.0f ? ls.time : -1.0f;
  if (stateIndex >= 0) EnterBehaviours(layer, ls.entries);
}

int Animator::FindState(int layer, int hash) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
  const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
  const std::string& lname = controller_->layers[static_cast<size_t>(layer)].name;
  for (size_t i = 0; i < states.size(); ++i) {
    if (StringToHash(states[i].name) == hash || StringToHash(lname + "." + states[i].name) == hash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return FindState(layer, stateHash) >= 0; }

void Animator::Record(Call::Kind kind, std::string name, int hash, int layer, float value) {
  calls_.push_back(Call{kind, std::move(name), hash, layer, value});
}

std::string Animator::NameOf(int hash) const {
  auto it = names_.find(hash);
  if (it != names_.end()) return it->second;
  if (controller_) {
    for (const auto& l : controller_->layers) {
      for (const auto& s : l.states) {
        if (StringToHash(s.name) == hash) return s.name;
      }
    }
  }
  return "#" + std::to_string(hash);
}

// The call is recorded first, so a failed play is on record too. A negative layer means the first
// layer that has the state; otherwise only the given layer is searched. Playing ends an earlier
// StopPlayback, even when the state is not found.
void Animator::PlayHash(int hash, std::string name, int layer, float normalizedTime, Call::Kind kind) {
  Record(kind, name, hash, layer, normalizedTime);
  stopped_ = false;
  if (!controller_) {
    Log::Warning("animator: no controller; cannot play " + name, gameObject() ? gameObject()->name() : "");
    return;
  }
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last; ++l) {
    int s = FindState(l, hash);
    if (s >= 0) {
      Enter(l, s, Mathf::Max(0.0f, normalizedTime));
      return;
    }
  }
  Log::Warning("animator: state " + name + " not found", gameObject() ? gameObject()->name() : "");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  PlayHash(StringToHash(stateName), std::string(stateName), layer, normalizedTime, Call::Kind::Play);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  PlayHash(stateHash, NameOf(stateHash), layer, normalizedTime, Call::Kind::Play);
}

void Animator::CrossFade(std::string_view stateName, float transitionDuration, int layer) {
  (void)transitionDuration;
  PlayHash(StringToHash(stateName), std::string(stateName), layer, 0.0f, Call::Kind::CrossFade);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  if (ls.state < 0) return info;
  const AnimatorLayer& l = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorState& s = l.states[static_cast<size_t>(ls.state)];
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = StringToHash(l.name + "." + s.name);
  info.length = s.length;
  // Not wrapped for loops: 3 seconds into a state of length 2 gives 1.5. A state of length 0 reads
  // as 1, finished.
  info.normalizedTime = s.length > 0.0f ? ls.time / s.length : 1.0f;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

std::string Animator::currentStateName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return {};
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].name;
}

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i) {
    if (controller_->layers[static_cast<size_t>(i)].name == name) return i;
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  Record(Call::Kind::SetLayerWeight, GetLayerName(layer), 0, layer, weight);
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = weight;
}

void Animator::SetTrigger(std::string_view name) {
  int h = StringToHash(name);
  names_.emplace(h, std::string(name));
  SetTrigger(h);
}
void Animator::SetTrigger(int hash) {
  Record(Call::Kind::SetTrigger, NameOf(hash), hash, -1, 1.0f);
  // Stays set until a transition uses it up, ResetTrigger removes it or ResetLayers clears them
  // all.
  triggers_[hash] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int h = StringToHash(name);
  names_.emplace(h, std::string(name));
  ResetTrigger(h);
}
void Animator::ResetTrigger(int hash) {
  Record(Call::Kind::ResetTrigger, NameOf(hash), hash, -1, 0.0f);
  triggers_.erase(hash);
}
bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.count(StringToHash(name)) > 0; }

void Animator::SetBool(std::string_view name, bool value) {
  int h = StringToHash(name);
  names_.emplace(h, std::string(name));
  SetBool(h, value);
}
void Animator::SetBool(int hash, bool value) {
  Record(Call::Kind::SetBool, NameOf(hash), hash, -1, value ? 1.0f : 0.0f);
  bools_[hash] = value;
}
bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(StringToHash(name));
  return it != bools_.end() && it->second;
}
void Animator::SetFloat(std::string_view name, float value) {
  int h = StringToHash(name);
  names_.emplace(h, std::string(name));
  SetFloat(h, value);
}
void Animator::SetFloat(int hash, float value) {
  Record(Call::Kind::SetFloat, NameOf(hash), hash, -1, value);
  floats_[hash] = value;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(StringToHash(name));
  return it == floats_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(std::string_view name, int value) {
  int h = StringToHash(name);
  names_.emplace(h, std::string(name));
  SetInteger(h, value);
}
void Animator::SetInteger(int hash, int value) {
  Record(Call::Kind::SetInteger, NameOf(hash), hash, -1, static_cast<float>(value));
  ints_[hash] = value;
}
int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(StringToHash(name));
  return it == ints_.end() ? 0 : it->second;
}

// A call with a valid bone marks the animator as human, even for a null transform, and
// GetBoneTransform needs that mark. The name is kept beside the handle so the bone can be searched
// for again if the transform goes away.
void Animator::SetHumanBone(HumanBodyBones bone, Transform* t) {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= HumanBoneCount) return;
  human_ = true;
  bones_[static_cast<size_t>(i)] = t;
  boneNames_[static_cast<size_t>(i)] = t ? t->name() : std::string();
}

void Animator::SetHumanBone(HumanBodyBones bone, std::string objectName) {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= HumanBoneCount) return;
  human_ = true;
  bones_[static_cast<size_t>(i)].Reset();
  boneNames_[static_cast<size_t>(i)] = std::move(objectName);
}

// Uses the stored transform while it exists; otherwise it searches this object and its descendants
// by name and stores what it finds.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= HumanBoneCount || !human_ || !gameObject()) return nullptr;
  auto idx = static_cast<size_t>(i);
  if (Transform* t = bones_[idx].Get()) return t;
  const std::string& want = boneNames_[idx];
  if (want.empty()) return nullptr;
  std::vector<GameObject*> stack{gameObject()};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (go->name() == want) {
      bones_[idx] = go->transform();
      return go->transform();
    }
    // Pushed in reverse so the first child is popped first. The search goes parent before child
    // and in sibling order, and the first object with the name wins.
    for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Animator::Tick(Component* c, float scaledDelta, float unscaledDelta) {
  auto* animator = static_cast<Animator*>(c);
  animator->Advance(animator->updateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

void Animator::Update(float deltaTime) { Advance(deltaTime); }

void Animator::StopPlayback() {
  Record(Call::Kind::StopPlayback, {}, 0, -1, 0.0f);
  stopped_ = true;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || stopped_) return;
  const AnimatorControllerPtr keep = controller_;  // event handlers may swap the controller
  const Ref<Animator> self(this);
  for (int l = 0; l < layerCount() && self; ++l) AdvanceLayer(l, deltaTime * speed);
  // Runs after the layers have moved, so the motion comes from the state in which the first layer
  // ended the step.
  if (self && controller_ && !layers_.empty()) ApplyRootMotion(deltaTime * speed);
}

void Animator::ApplyRootMotion(float deltaTime) {
  const LayerState& ls = layers_.front();
  if (ls.state < 0) return;
  const AnimatorState& s = controller_->layers.front().states[static_cast<size_t>(ls.state)];
  if (!s.HasRootMotion()) return;
  const float dt = deltaTime * s.speed;
  Transform* t = transform();
  // The velocity is in the object's own axes: 2 along z with a dt of 0.5 moves it 1 unit along its
  // own z axis.
  deltaPosition_ = t->rotation() * (s.rootVelocity * dt);
  deltaRotation_ = Quaternion::Euler(s.rootAngularVelocity * dt);
  rootRotation_ = t->rotation() * deltaRotation_;
  bool taken = false;
  // By index: a receiver may add components.
  const auto& comps = gameObject()->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroyRequested() || !c->enabled()) continue;
    if (auto* receiver = dynamic_cast<IAnimatorMoveReceiver*>(c)) {
      // Set before the call, so a receiver that throws still counts as having taken the motion,
      // and the default move below is left out.
      taken = true;
      try {
        receiver->OnAnimatorMove(*this);
      } catch (const std::exception& ex) {
        Log::Exception(std::string("animator: root motion receiver threw: ") + ex.what(), gameObject()->name());
      }
    }
  }
  if (!taken) t->SetPositionAndRotation(t->position() + deltaPosition_, rootRotation_);
}

// Takes trigger transitions, then the clock, events, exit-time transitions and last the next
// state. A state entered by a trigger is advanced in this same step; one entered at the end begins
// at 0 and waits for the next step.
void Animator::AdvanceLayer(int layer, float deltaTime) {
  const AnimatorControllerPtr keepAlive = controller_;
  const AnimatorLayer& l = controller_->layers[static_cast<size_t>(layer)];
  // Triggers: the first transition that matches takes the layer and uses the trigger up.
  for (const AnimatorTransition& t : l.transitions) {
    if (t.exitTime >= 0.0f) continue;  // waits for its exit time below
    int h = StringToHash(t.trigger);
    // A trigger that no transition can use yet stays set and is tried again on later steps.
    if (!triggers_.count(h)) continue;
    if (!t.from.empty() && currentStateName(layer) != t.from) continue;
    int to = FindState(layer, StringToHash(t.to));
    if (to < 0) continue;
    // Removed before Enter, so a behaviour that sets the same trigger again is not undone. Layers
    // share the triggers, so one used up here is gone for the layers after this one.
    triggers_.erase(h);
    Enter(layer, to, 0.0f);
    break;
  }
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  if (ls.state < 0) return;
  const AnimatorState& s = l.states[static_cast<size_t>(ls.state)];
  const float from = ls.prevTime;
  const float to = ls.time + deltaTime * s.speed;
  ls.time = to;
  ls.prevTime = to;
  const unsigned entered = ls.entries;
  FireEvents(layer, from, to);
  LayerState& after = layers_[static_cast<size_t>(layer)];
  if (after.entries != entered || controller_ != keepAlive) return;  // an event handler changed the state
  // With a length of 2 and an exitTime of 0.75, a step ending at 1.6 gives 0.8 and the transition
  // is due. A looping state's clock is not wrapped, so an exit time above 1 is reached in a later
  // round.
  const float normalized = s.length > 0.0f ? to / s.length : 1.0f;
  for (const AnimatorTransition& t : l.transitions) {
    if (t.exitTime < 0.0f || normalized < t.exitTime) continue;
    if (!t.from.empty() && s.name != t.from) continue;
    const int target = FindState(layer, StringToHash(t.to));
    // A transition from any state into the current one is skipped; its exit time would be met
    // again and again and restart the state.
    if (target < 0 || (t.from.empty() && target == after.state)) continue;
    const int h = StringToHash(t.trigger);
    if (!t.trigger.empty()) {
      if (!triggers_.count(h)) continue;
      triggers_.erase(h);
    }
    Enter(layer, target, 0.0f);
    return;
  }
  // Reached only when no transition above was taken. Time past the end is not carried into the
  // next state.
  if (!s.loop && !s.next.empty() && to >= s.length) {
    int next = FindState(layer, StringToHash(s.next));
    if (next >= 0) Enter(layer, next, 0.0f);
  }
}

// Covers times after from, up to and including to, so an event on a step boundary fires once. In a
// loop of length 2, a step from 1.9 to 2.3 checks cycles 0 and 1; an event at 0.1 lies at 2.1 in
// cycle 1 and fires.
void Animator::FireEvents(int layer, float from, float to) {
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  // A step of zero or backwards in time fires nothing.
  if (s.events.empty() || !(to > from)) return;
  const unsigned entered = ls.entries;
  const float len = s.length;
  int firstCycle = 0;
  int lastCycle = 0;
  if (s.loop && len > 0.0f) {
    // from is -1 after a start at 0, so it is raised to 0 before the division to begin with cycle
    // 0.
    firstCycle = Mathf::Max(0, static_cast<int>(std::floor(Mathf::Max(from, 0.0f) / len)));
    lastCycle = static_cast<int>(std::floor(to / len));
    lastCycle = Mathf::Min(lastCycle, firstCycle + MaxCyclesPerStep);
  }
  const Ref<Animator> self(this);
  // An address is enough here: AdvanceLayer keeps this controller alive, so a new one cannot take
  // its place in memory.
  const AnimatorController* playing = controller_.get();
  for (int c = firstCycle; c <= lastCycle; ++c) {
    for (const AnimationEvent& e : s.events) {
      float at = static_cast<float>(c) * len + e.time;
      if (at > from && at <= to) {
        Deliver(e);
        if (!self || controller_.get() != playing || layers_[static_cast<size_t>(layer)].entries != entered) return;
      }
    }
  }
}

void Animator::Deliver(const AnimationEvent& e) {
  const AnimationEvent& copy = e;
  onEvent.Invoke(copy);
  if (!gameObject()) return;
  for (auto& comp : gameObject()->components()) {
    if (comp->IsDestroyRequested()) continue;
    auto* r = dynamic_cast<IAnimationEventReceiver*>(comp.get());
    if (!r || !comp->enabled()) continue;
    // Caught per receiver, so one that throws does not keep the event from the next.
    try {
      r->OnAnimationEvent(copy);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("animator: event handler threw: ") + ex.what(), gameObject()->name());
    }
  }
}

void Animator::RemapReferences(const CloneMap& map) {
  for (auto& b : bones_) map.Remap(b);
}

void Animator::Awake() {
  // Covers a copied animator, which arrives with a controller but no layers; layers already set up
  // by SetController are left as they are.
  if (layers_.empty() && controller_) ResetLayers();
}

void Animator::OnEnable() {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    ResetLayers();
  }
  PlaybackDriver::Register(this, &Animator::Tick, &registered_);
}

void Animator::OnDisable() {
  // Switching off only the component leaves the object active and keeps the state. When the object
  // itself is inactive, the next OnEnable goes back to the default states, unless
  // keepAnimatorStateOnDisable is set.
  if (!keepAnimatorStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) resetOnEnable_ = true;
}

}  // namespace Engine
