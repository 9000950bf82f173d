#pragma once
#include <string>

namespace Quill::Tools {

// Scene operations of an editor, which does not exist here. A headless scene
// is no file: it is a builder function registered by name with the engine's
// SceneManager (the baking scene is built by SpriteBaker from a "*.bake.json"
// config, which only the baking tool reads). There is nothing to open, save
// or mark as changed, so, as in any game build, these do nothing.
class SceneTools {
 public:
  static void OpenScene(const std::string& fullScenePath) { (void)fullScenePath; }
  static void SaveScene() {}
  static void MarkCurrentSceneDirty() {}
};

}  // namespace Quill::Tools
