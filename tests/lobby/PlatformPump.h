#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/StandInServices.h"

// Answers the platform stand-ins once a frame, as the platform manager does.
class PlatformPump : public Engine::Component {
 public:
  ENGINE_COMPONENT(PlatformPump)
  void Update() override {
    if (auto* set = VantrelPuzzle::Platform::PlatformStandIns::Current()) set->Pump();
  }
  static void Install() { Engine::GameObject::Create("PlatformPump")->AddComponent<PlatformPump>(); }
};
