#pragma once
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Value handle to a loaded (or once loaded) scene; questions go to SceneManager.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  // Position in the built-in scene list, -1 for scenes made at run time.
  int buildIndex() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene& o) const { return handle_ == o.handle_; }

 private:
  int handle_ = 0;
};

}  // namespace Engine
