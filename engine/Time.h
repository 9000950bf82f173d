#pragma once
#include <cstdint>

namespace Engine {

// Frame clocks. World sets them at the start of each frame; see World.h for
// when each advances. Scaled time stops at time scale 0; unscaled and real
// time go on. Calendar clocks live in engine/core/DateTime.h.
class Time {
 public:
  static float deltaTime();         // scaled; fixedDeltaTime inside fixed steps
  static float time();              // scaled seconds since the start
  static float timeScale();
  // Negative or non-finite scales are refused with a log line.
  static void SetTimeScale(float scale);
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static int frameCount();
  static float fixedDeltaTime();
  // Non-positive intervals are refused with a log line.
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  // Upper bound on one frame's scaled step in the real-time loop.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Audio clock for scheduled plays; follows real time, not the time scale.
  static double dspTime();

  // Precise values the scheduler compares against.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static double realtimeAsDouble();

 private:
  friend class World;
  static void Reset();
  static void BeginFrame(double realDelta, double unscaledDelta);
  static void EnterFixedStep();
  static void LeaveFixedStep();
};

}  // namespace Engine
