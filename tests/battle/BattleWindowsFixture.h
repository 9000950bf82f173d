#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"

// The battle's windows on their own: the window manager on its canvas, the
// battle's window templates from the catalog, and the battle's exit recorded
// in `exits` instead of leaving.
class BattleWindowsFixture : public ::testing::Test {
 protected:
  using BattleExitType = VantrelPuzzle::Battle::BattleExitType;
  using BattleWindows = VantrelPuzzle::Battle::BattleWindows;

  void SetUp() override {
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Screen::ResetForTests();
    VantrelPuzzle::Battle::BattleInfo::Instance().StageBattleData.reset();
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    BattleWindows::Register();
    Drovane::UICanvasTemplate::Build({});
    Hooks();
  }
  void TearDown() override {
    BattleWindows::exitGame = nullptr;
    BattleWindows::resumeGame = nullptr;
    BattleWindows::setBattleResultPose = nullptr;
    VantrelPuzzle::Battle::BattleInfo::Instance().StageBattleData.reset();
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Screen::ResetForTests();
  }
  // A battle's Awake takes the hooks; a test takes them back with this.
  void Hooks() {
    BattleWindows::exitGame = [this](BattleExitType type) { exits.push_back(type); };
    BattleWindows::resumeGame = nullptr;
    BattleWindows::setBattleResultPose = nullptr;
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, 1.0f / 64.0f); }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  template <typename T>
  static T* Open() {
    UI()->Show<T>();
    Frame(2);
    return UI()->GetUI<T>();
  }
  static void BackKey() {
    Engine::Input::InjectBackKey();
    Frame(2);
  }

  std::vector<BattleExitType> exits;
};
