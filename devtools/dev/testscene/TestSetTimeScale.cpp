/*
 * Passes the given value to the engine's time scale without limiting it.
 */
#include "devtools/dev/testscene/TestSetTimeScale.h"

#include "engine/Time.h"

namespace VantrelPuzzle::DevTools {

void TestSetTimeScale::SetTimeScale(float timescale) { Engine::Time::SetTimeScale(timescale); }

}  // namespace VantrelPuzzle::DevTools
