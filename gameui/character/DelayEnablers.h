#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// Hides its own object a while after each showing.
class AutoDisable : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, AutoDisable)
  ENGINE_COMPONENT(AutoDisable)
  float delayInSeconds = 1.0f;
  void OnEnable() override;

 private:
  Engine::Routine _Hide();
};

// On showing: remembers the component's enabled flag and enables it after
// the delay; on hiding: puts the remembered flag back.
class DelayEnabler : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, DelayEnabler)
  ENGINE_COMPONENT(DelayEnabler)
  Engine::Ref<Engine::Component> componentToEnable;
  float delaySecond = 0.0f;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _Enable();
  bool _componentEnableOrigin = false;
  Engine::Coroutine _coroutine;
};

// As DelayEnabler, and the animation then starts its default clip.
class DelayAnimationEnabler : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, DelayAnimationEnabler)
  ENGINE_COMPONENT(DelayAnimationEnabler)
  Engine::Ref<Engine::Animation> componentToEnable;
  float delaySecond = 0.0f;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _Enable();
  bool _componentEnableOrigin = false;
  Engine::Coroutine _coroutine;
};

// On showing: remembers each child's own active flag and shows them all
// after the delay; on hiding: puts the remembered flags back.
class DelayChildObjectsEnabler : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, DelayChildObjectsEnabler)
  ENGINE_COMPONENT(DelayChildObjectsEnabler)
  float delaySecond = 0.0f;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OriginEnable {
    Engine::Ref<Engine::GameObject> childObj;
    bool enable = false;
  };
  Engine::Routine _Enable();
  std::vector<OriginEnable> _originData;
  Engine::Coroutine _coroutine;
};

}  // namespace VantrelPuzzle::GameItem
