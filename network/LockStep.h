#pragma once
#include <initializer_list>

namespace VantrelPuzzle::Network {

class BaseSession;

// Frames of a fixed step in step with the servers. After a frame that leaves
// an answer awaited (a written request of either session, or the version
// check), the loop waits for it on the wall clock before the next frame. A
// request sent in the background is waited for only briefly in lock-step and
// not at all otherwise: a silent server would else hold every frame, a
// stage's too, until that request's deadline.
//
// - While a LockStep lives (a goal or script run, the replay tools), the wait
//   lasts until the answer is in, a connection event comes or the request's
//   deadline passes, and deadlines count on the wall clock. Game time stands
//   still meanwhile, so a run's frames are the same from one run to the next
//   however fast the server answers.
// - Otherwise (frames stepped by hand) the wait lasts until the answer is in
//   or the wall clock has caught up with the game time the request has
//   waited: frames may run ahead of the wall clock, but never past a deadline
//   while a real server is still answering (a background request's excepted).
class LockStep {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  LockStep();
  ~LockStep();
  LockStep(const LockStep&) = delete;
  LockStep& operator=(const LockStep&) = delete;
  static bool Active();

  // One engine frame of `seconds`, then the wait for the controller's answers.
  static void Step(float seconds = kFrame);
  // The wait alone: the controller's sessions and version check, then these
  // sessions (null ones are skipped).
  static void WaitForAnswers(std::initializer_list<BaseSession*> sessions = {});
};

}  // namespace VantrelPuzzle::Network
