/*
 * Smooths the unscaled frame time in Update and, through a draw hook held while the component is
 * enabled, turns it into a label on each draw pass.
 */
#include "framework/ui/FPSDisplay.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Format.h"
#include "engine/device/Screen.h"

namespace Drovane {

void FPSDisplay::Start() {
  if (isLive && !gameObject()->parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

// Each frame closes a tenth of the gap: from 0.020, a frame of 0.030 gives 0.021.
void FPSDisplay::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void FPSDisplay::OnEnable() {
  // Zero means no hook is held, so enabling twice does not register a second one.
  if (_drawHook != 0) return;
  Engine::Ref<FPSDisplay> self(this);
  _drawHook = Engine::World::AddDrawHook([self] {
    if (FPSDisplay* d = self.Get()) d->Draw();
  });
}

void FPSDisplay::OnDisable() {
  if (_drawHook != 0) Engine::World::RemoveDrawHook(_drawHook);
  _drawHook = 0;
}

void FPSDisplay::Draw() {
  const int w = Engine::Screen::Width();
  const int h = Engine::Screen::Height() * 2 / 100;
  _label.rect = Engine::Rect(0.0f, static_cast<float>(h), static_cast<float>(w), static_cast<float>(h));
  _label.fontSize = Engine::Screen::Height() * 3 / 50;
  _label.color = Engine::Color::red();
  const double ms = static_cast<double>(deltaTime) * 1000.0;
  // deltaTime starts at 0, hence the guard against dividing by it; 0.02 gives 50 fps.
  const double fps = deltaTime > 0.0f ? 1.0 / static_cast<double>(deltaTime) : 0.0;
  _label.text = Engine::Format::Composite("{0:0.0} ms ({1:0.} fps)", ms, fps);
  ++_drawCount;
}

}  // namespace Drovane
