#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "framework/core/UtilsScreen.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/DScreenLog.h"

// Each test starts with an empty world on the reference screen, a seeded
// generator and a sound manager that records requests.
// Frames are 1/64 s so time thresholds land on known frames.
class WidgetTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 1.0f / 64.0f;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
    Engine::SystemInfo::ResetForTests();
    Engine::QualitySettings::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::Random::InitState(7);
    Drovane::UtilsScreen::ResetForTests();
    Drovane::DScreenLog::ResetForTests();
    sound = Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
    Engine::SystemInfo::ResetForTests();
  }

  static void Frames(int n) { Engine::World::StepFrames(n, Frame); }
  static void Seconds(float s) { Frames(static_cast<int>(s * 64.0f + 0.5f)); }

  std::vector<int> SoundIds() const {
    std::vector<int> ids;
    for (auto& r : sound->requests) ids.push_back(r.audioEventNum);
    return ids;
  }

  Drovane::SoundManager* sound = nullptr;
};

// A UI child of `parent` (or a root when none).
inline Engine::GameObject* UIChild(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}
