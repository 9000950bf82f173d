/*
 * Passes the component's GameObject, if it has one, to Assets::ReleaseInstance when the component
 * is destroyed.
 */
#include "framework/asset/AddressableReleaseOnDestroy.h"

#include "engine/GameObject.h"
#include "engine/assets/Assets.h"

namespace Drovane {

void AddressableReleaseOnDestroy::OnDestroy() {
  if (Engine::GameObject* go = gameObject()) Engine::Assets::ReleaseInstance(go);
}

}  // namespace Drovane
