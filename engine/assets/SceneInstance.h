#pragma once
#include "engine/Scene.h"

namespace Engine {

// What a scene load by address gives: the scene it loaded.
struct SceneInstance {
  Scene scene;
  bool IsValid() const { return scene.IsValid(); }
};

}  // namespace Engine
