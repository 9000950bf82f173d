/*
 * Keeps every clock in one static struct. BeginFrame advances the frame count and the real,
 * unscaled and scaled clocks; EnterFixedStep advances the fixed clock and makes deltaTime and time
 * answer with fixed values until LeaveFixedStep.
 */
#include "engine/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Totals are summed in double so that small steps still count after a long run; the float getters
// narrow only the result.
struct Clocks {
  double delta = 0.0;
  double time = 0.0;
  float scale = 1.0f;
  double unscaledDelta = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  int frame = 0;
  float fixedDelta = 0.02f;
  double fixedTime = 0.0;
  float maxDelta = 1.0f / 3.0f;
  bool inFixed = false;
};

Clocks& C() {
  static Clocks c;
  return c;
}

}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : static_cast<float>(C().delta); }
float Time::time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) {
  // Written as a negation so that NaN, for which every comparison is false, is refused too.
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    Log::Error("time: time scale must be finite and at least 0; keeping " + std::to_string(C().scale));
    return;
  }
  C().scale = scale;
}
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDelta); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
int Time::frameCount() { return C().frame; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Error("time: fixed interval must be above 0; keeping " + std::to_string(C().fixedDelta));
    return;
  }
  C().fixedDelta = seconds;
}
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::maximumDeltaTime() { return C().maxDelta; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Log::Error("time: maximum frame step must be above 0");
    return;
  }
  C().maxDelta = seconds;
}
double Time::dspTime() { return C().realtime; }
// Unlike time(), this stays on the frame's scaled clock even inside a fixed step.
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
double Time::realtimeAsDouble() { return C().realtime; }

// Settings go back to their defaults along with the totals: scale 1, fixed interval 0.02, maximum
// step 1/3.
void Time::Reset() { C() = Clocks{}; }

void Time::BeginFrame(double realDelta, double unscaledDelta) {
  auto& c = C();
  ++c.frame;
  c.realtime += realDelta;
  c.unscaledDelta = unscaledDelta;
  c.unscaledTime += unscaledDelta;
  // The scale is read once per frame, so a change made later in the frame shows in delta from the
  // next one. An unscaled step of 0.02 at scale 0.5 gives 0.01.
  c.delta = unscaledDelta * static_cast<double>(c.scale);
  c.time += c.delta;
}

void Time::EnterFixedStep() {
  C().fixedTime += C().fixedDelta;
  C().inFixed = true;
}
void Time::LeaveFixedStep() { C().inFixed = false; }

}  // namespace Engine
