#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/ui/Signal.h"

namespace Engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // hash of "<layer>.<state>"
  float length = 0.0f;
  // Time over length; goes on past 1 (loops count in the whole part).
  float normalizedTime = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

// Components on the animator's object that implement this receive its events.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator;

// Components on the animator's object that implement this take over its root
// motion: each advance in which the base layer's state moves the root, they
// are handed the motion and the object itself is not moved. Without one the
// animator moves its own object.
class IAnimatorMoveReceiver {
 public:
  virtual ~IAnimatorMoveReceiver() = default;
  virtual void OnAnimatorMove(Animator& animator) = 0;
};

// An animation state machine as data. Each layer plays one state of the
// controller; time advances by scaled delta x speed x the state's speed in
// the update phase (or by Update(dt) by hand). Events fire in the frame their
// time passes, to the listeners and to IAnimationEventReceiver components of
// the object. Triggers move a layer along the controller's transitions at the
// next advance; every parameter request is recorded. Deactivating the object
// resets the layers to their default states unless keepAnimatorStateOnDisable.
class Animator;

// Code a state runs when it is entered, named by the controller's states.
// Each animator makes its own instance of a behaviour on first use.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  // A later registration of a name replaces it.
  static void Register(const std::string& name, Factory factory);
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

class Animator : public Component {
 public:
  struct Call {
    enum class Kind { Play, CrossFade, SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger, SetLayerWeight, StopPlayback };
    Kind kind;
    std::string name;  // state or parameter name ("#<hash>" when given by hash only)
    int hash;
    int layer;
    float value;
  };

  Animator() = default;
  Animator(const Animator& other);

  // CRC-32 (IEEE 802.3) of the UTF-8 bytes, as a signed 32-bit value.
  static int StringToHash(std::string_view name);

  // The animator's own copy of its controller: clip events may be rewritten
  // per animator without touching the shared asset.
  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  // Takes a copy of the controller and enters every layer's default state.
  void SetController(AnimatorControllerPtr controller);
  // Runs `edit` on the events of every state that plays `clipName` (its own
  // name when it names no clip); false when no state plays it.
  bool RewriteClipEvents(std::string_view clipName, const std::function<void(std::vector<AnimationEvent>&)>& edit);
  float speed = 1.0f;
  // Normal advances on scaled time; UnscaledTime on real time (the story's
  // portraits and panels keep moving while a battle is slowed down).
  enum class UpdateMode { Normal, UnscaledTime };
  UpdateMode updateMode = UpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  // normalizedTime 0 plays from the start. Layer -1: the first layer that has
  // the state. An unknown state is logged and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  // No blending here: the state plays from the start at once.
  void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1);
  // Advances by hand (seconds before speed).
  void Update(float deltaTime);
  // Holds every layer where it is (no time, events or transitions) until the
  // next Play or CrossFade.
  void StopPlayback();
  bool isPlaybackStopped() const { return stopped_; }
  void Update() override {}

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, int stateHash) const;
  // The current state's name, empty without a controller.
  std::string currentStateName(int layer = 0) const;

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const;

  // Humanoid avatar: a bone maps to a transform, or to the name of an object
  // below this one (found depth-first on first look-up).
  void SetHumanBone(HumanBodyBones bone, Transform* t);
  void SetHumanBone(HumanBodyBones bone, std::string objectName);
  bool isHuman() const { return human_; }
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // The root motion of the last advance (world space); rootRotation is the
  // object's rotation with deltaRotation applied.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Quaternion rootRotation() const { return rootRotation_; }

  Signal<const AnimationEvent&> onEvent;
  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void RemapReferences(const CloneMap& map) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_COMPONENT(Animator)

 private:
  struct LayerState {
    int state = -1;  // index in the controller layer's states
    float time = 0.0f;
    float prevTime = -1.0f;
    float weight = 0.0f;
    unsigned entries = 0;  // bumped on every state change
  };
  static void Tick(Component* c, float scaledDelta, float unscaledDelta);
  void Advance(float deltaTime);
  void AdvanceLayer(int layer, float deltaTime);
  void FireEvents(int layer, float from, float to);
  void Enter(int layer, int stateIndex, float normalizedTime);
  void ResetLayers();
  int FindState(int layer, int hash) const;
  void PlayHash(int hash, std::string name, int layer, float normalizedTime, Call::Kind kind);
  void Record(Call::Kind kind, std::string name, int hash, int layer, float value);
  std::string NameOf(int hash) const;
  void Deliver(const AnimationEvent& e);

  void EnterBehaviours(int layer, unsigned entry);
  void ApplyRootMotion(float deltaTime);

  Vector3 deltaPosition_ = Vector3::zero();
  Quaternion deltaRotation_ = Quaternion::identity();
  Quaternion rootRotation_ = Quaternion::identity();

  AnimatorControllerPtr controller_;
  AnimatorController* ownController_ = nullptr;  // the same object as controller_
  std::map<std::string, std::unique_ptr<StateMachineBehaviour>, std::less<>> behaviours_;
  std::vector<LayerState> layers_;
  std::map<int, bool> triggers_;
  std::map<int, bool> bools_;
  std::map<int, float> floats_;
  std::map<int, int> ints_;
  std::map<int, std::string> names_;
  std::vector<Call> calls_;
  bool human_ = false;
  std::array<std::string, HumanBoneCount> boneNames_{};
  mutable std::array<Ref<Transform>, HumanBoneCount> bones_{};
  bool resetOnEnable_ = false;
  bool registered_ = false;
  bool stopped_ = false;
};

}  // namespace Engine
