#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
}

namespace VantrelPuzzle::Dialogue::Facility {

// Waits, a frame at a time, until the state a trigger moved the animator to
// has played once (normalised time 1). Ends at once when there is nothing to
// wait for: no animator, an inactive one, or one without a controller. A
// trigger the current state has no way out for is given up after a few
// frames, and any wait after `limitSeconds` of real time, so a broken
// controller never holds a hide for good.
Engine::Routine WaitForTriggeredAnimation(Engine::Ref<Engine::Animator> animator, std::string trigger,
                                          float limitSeconds = 10.0f);

}  // namespace VantrelPuzzle::Dialogue::Facility
