/*
 * Hands out the registered jumps as a borrowed pointer; callers must handle null, which is logged
 * with `what`.
 */
#include "gameui/common/ISceneJumps.h"

#include <string>

#include "engine/core/Log.h"

namespace VantrelPuzzle {

ISceneJumps* ISceneJumps::CurrentFor(const char* what) {
  if (!_current) Engine::Log::Warning(std::string("gameui: no scene jumps registered; ") + what + " not entered");
  return _current.get();
}

}  // namespace VantrelPuzzle
