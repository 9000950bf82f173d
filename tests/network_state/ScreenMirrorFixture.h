#pragma once
// The fixture of screen tests whose windows send requests: the mirror over a
// connected stand-in, with the game's window templates registered.
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network_state/MirrorFixture.h"
#include "root/GameSceneSetup.h"

class ScreenMirrorTest : public MirrorTest {
 protected:
  // After MakeRoot: the windows, the mirror (made now, it binds the answers'
  // common handling), then the stand-in and the game connection.
  void ConnectScreens() {
    Drovane::GameSceneSetup::RegisterAll();
    ASSERT_NE(M(), nullptr);
    StartServer();
    ConnectGame();
  }
  void TearDown() override {
    Drovane::UIInputLockManager::CancelLockAll();
    MirrorTest::TearDown();
  }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
};
