#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Named object templates: a factory that builds the object fresh. The asset
// catalog registers one per address; Instantiate by name calls it inside a
// DeferAwake, so Awake sees the fields the factory set.
class TemplateRegistry {
 public:
  using Factory = std::function<GameObject*()>;

  // Replaces an earlier factory of the same name.
  static void Register(const std::string& name, Factory factory);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();
  // Null and a log line when no template has the name or the factory fails.
  static GameObject* Build(const std::string& name);
};

}  // namespace Engine
