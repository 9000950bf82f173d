/*
 * Writes the countdown into one text and calls the end callback given to Init; the caller supplies
 * each remaining time.
 */
#include "battle/ui/TimeCounter.h"

#include "engine/CloneMap.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle::InGameUI {

namespace {

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
  if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

void TimeCounter::Init(float time, std::function<void()> onTimeEnd) {
  Write(timeText, Engine::Format::Number(time, "N0"));
  _onTimeEnd = std::move(onTimeEnd);
}

void TimeCounter::OnTimeUpdate(double remainTime) { Write(timeText, Engine::Format::Number(remainTime, "N1")); }

void TimeCounter::OnTimeEnd() {
  Write(timeText, "0");
  // Runs a local copy, so the callback may replace _onTimeEnd or destroy this component while it
  // executes.
  if (auto end = _onTimeEnd) end();
}

void TimeCounter::RemapReferences(const Engine::CloneMap& map) { map.Remap(timeText); }

}  // namespace VantrelPuzzle::InGameUI
