/*
 * Runs a number on screen from an old value to a new one in a coroutine. SetValue stops a running
 * count before it starts the next, and on an inactive object it shows the result at once.
 */
#include "framework/ui/NumberCounter.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Wait.h"
#include "engine/core/Format.h"

namespace Drovane {

void NumberCounter::Start() { *_countRoutine = StartCoroutine(_CountText(_value, StartCountTarget)); }

void NumberCounter::SetValue(int value) {
  if (_countRoutine->IsRunning()) StopCoroutine(*_countRoutine);
  if (gameObject()->activeInHierarchy()) {
    *_countRoutine = StartCoroutine(_CountText(_value, value));
  } else {
    Show(value);
  }
  // Set after the count has been given the old value as its start; from here Value() returns the
  // goal while the screen still catches up.
  _value = value;
}

void NumberCounter::Show(int number) {
  if (Engine::Text* text = CountDownText.Get()) text->SetText(Engine::Format::Number(number, NumberFormat));
}

Engine::Routine NumberCounter::_CountText(int from, int to) {
  if (from == to) co_return;
  const int fps = CountFPS > 0 ? CountFPS : 1;
  const double frames = static_cast<double>(Duration) * fps;
  const double raw = frames > 0.0 ? static_cast<double>(to - from) / frames : static_cast<double>(to - from);
  // Rounded away from zero so the step is never 0. From 0 to 100 in 1 s at 30 a second, 3.33
  // becomes 4, which takes 25 steps.
  const int step = static_cast<int>(raw > 0 ? std::ceil(raw) : std::floor(raw));
  int shown = from;
  while (shown != to) {
    shown += step;
    if ((step > 0 && shown > to) || (step < 0 && shown < to)) shown = to;
    Show(shown);
    co_await Engine::WaitForSeconds(1.0f / static_cast<float>(fps));
  }
}

void NumberCounter::RemapReferences(const Engine::CloneMap& map) { map.Remap(CountDownText); }

}  // namespace Drovane
