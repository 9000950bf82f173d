#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Put on every object the asset manager instantiates: destroying the object
// gives its load back to the asset system (once; the engine ignores objects
// it did not make).
class AddressableReleaseOnDestroy : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, AddressableReleaseOnDestroy)
  AddressableReleaseOnDestroy() = default;
  AddressableReleaseOnDestroy(const AddressableReleaseOnDestroy& other) : Component(other) {}
  ENGINE_COMPONENT(AddressableReleaseOnDestroy)

  void OnDestroy() override;
};

}  // namespace Drovane
