#pragma once
#include "engine/GameObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// The object that holds the long-lived managers as children; it is kept
// across single-mode loads (DontDestroyOnLoad on its object) and only a
// restart destroys it. Applies the stored graphics setting when created.
class MainRoot : public Singleton<MainRoot> {
 public:
  ENGINE_TYPE_NAME_GLOBAL(MainRoot)
  ENGINE_COMPONENT(MainRoot)

  static constexpr const char* Address = "MainRoot";

  void RestartGame();

  // The template kind "MainRoot": the root with every manager under it. It
  // and InstantiateNow are built into the root library
  // (root/MainRootTemplate.cpp), which links the start-up and the tests.
  static void RegisterKind();
  // Builds the catalog's "MainRoot" template at once (the "Bootstrap" scene's root).
  static Engine::GameObject* InstantiateNow();

 protected:
  void Awake() override;
};

}  // namespace Drovane
