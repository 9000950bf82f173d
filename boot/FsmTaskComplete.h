#pragma once

namespace VantrelPuzzle::Boot {

// The pending result of an asynchronous connection step: callbacks only set
// it; the step turns it into an event on its next frame.
enum class FsmTaskComplete : int { None = 0, Fail = 1, Success = 2 };

}  // namespace VantrelPuzzle::Boot
