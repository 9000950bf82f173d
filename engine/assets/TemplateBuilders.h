#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;

// What a builder gets: the address it builds for and the entry's "params".
struct TemplateSpec {
  std::string address;
  nlohmann::json params;
};

// Builders of object templates by "kind". A template entry of the catalog
// names a kind; the game registers one builder per kind it ships (windows,
// characters, ...). Kinds are looked up when a template is built, so they may
// be registered after the catalog is read.
//
// Built-in kind "object": an object named params.name (else the address), a
// UI object when params.ui is true, inactive when params.active is false, with
// params.children: names or {"name", "children", "ui", "active"} objects.
class TemplateBuilders {
 public:
  using Builder = std::function<GameObject*(const TemplateSpec&)>;

  // Replaces an earlier builder of the same kind.
  static void Register(const std::string& kind, Builder builder);
  static void Unregister(const std::string& kind);
  static bool Has(const std::string& kind);
  // Null and a log line for an unknown kind, a builder that throws or builds nothing.
  static GameObject* Build(const std::string& kind, const TemplateSpec& spec);
};

}  // namespace Engine
