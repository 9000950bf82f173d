/*
 * Drives a sprite character from on-screen buttons held down. OnGUI, run by a draw hook while
 * enabled, plays the attack or moves the object and records in pressButton whether a button was
 * held; Update plays the idle animation when none was.
 */
#include "devtools/dev/testscene/Sample2dInputController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/GUI.h"
#include "sprite/SpriteAnimatorController.h"

namespace VantrelPuzzle::DevTools {

void Sample2dInputController::Start() {
  anim = gameObject()->GetComponent<Quill::TwoD::SpriteAnimatorController>();
  if (auto* a = anim.Get()) a->SetDirection(1);
}

void Sample2dInputController::Update() {
  if (pressButton) return;
  if (auto* a = anim.Get()) a->Play("Idle", {"Attack"});
}

void Sample2dInputController::OnEnable() {
  // Zero means no hook, so enabling twice registers only one.
  if (_drawHook == 0) _drawHook = Engine::World::AddDrawHook([this] { OnGUI(); });
}

void Sample2dInputController::OnDisable() {
  if (_drawHook != 0) Engine::World::RemoveDrawHook(_drawHook);
  _drawHook = 0;
}

void Sample2dInputController::OnGUI() {
  // Cleared on each pass, so releasing the buttons lets Update return to idle.
  pressButton = false;
  auto* a = anim.Get();
  Engine::GUI::BeginHorizontal();
  if (Engine::GUI::RepeatButton({0, 0, 100, 60}, "Attack")) {
    pressButton = true;
    if (a) a->Play("Attack", {});
  }
  auto move = [&](int direction, float sign) {
    pressButton = true;
    if (!a) return;
    a->SetDirection(direction);
    a->Play("Move", {"Attack"});
    // Scaling by deltaTime gives one unit per second: 0.02 s moves 0.02.
    transform()->Translate({sign * Engine::Time::deltaTime(), 0.0f, 0.0f});
  };
  if (Engine::GUI::RepeatButton({100, 0, 100, 60}, "<<")) move(3, -1.0f);
  if (Engine::GUI::RepeatButton({200, 0, 100, 60}, ">>")) move(1, 1.0f);
  Engine::GUI::EndHorizontal();
}

}  // namespace VantrelPuzzle::DevTools
