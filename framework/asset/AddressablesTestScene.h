#pragma once
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Loads the sample characters one after the other through the asset manager.
class AddressablesTestScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, AddressablesTestScene)
  AddressablesTestScene() = default;
  AddressablesTestScene(const AddressablesTestScene& other) : Component(other) {}
  ENGINE_COMPONENT(AddressablesTestScene)

  static constexpr const char* TestAddresses[] = {"rider_muscleman", "mount_horse", "mount_bull"};

  // Not waited for; an error ends the run (and is logged).
  void TestLoad();

 private:
  static Engine::Task<> _TestLoad();
};

}  // namespace Drovane
