/*
 * Registers the component's game object with the engine on Awake.
 */
#include "framework/core/DontDestroyOnLoad.h"

#include "engine/GameObject.h"

namespace Drovane {

void DontDestroyOnLoad::Awake() { Engine::DontDestroyOnLoad(gameObject()); }

}  // namespace Drovane
