#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// The gateway to the engine's asset system. For now only the instantiation of
// a template by address; the cache types, loads and content updates come with
// the asset manager proper.
class AddressablesManager : public Singleton<AddressablesManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, AddressablesManager)

  // The instance arrives on a later frame, never inside the call, as a real
  // load does; a failed instantiation calls nothing.
  void LoadInstanceAsync(const std::string& addressName, std::function<void(Engine::GameObject*)> callback);
};

}  // namespace Drovane
