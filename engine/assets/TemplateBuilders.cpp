/*
 * Turns catalog template entries into game objects through a table of builder functions keyed by
 * kind. Build looks the kind up, runs its builder and turns failures into a log line and null. The
 * "object" kind works in two passes: ReadNode checks the whole params tree, then MakeNode creates
 * the objects.
 */
#include "engine/assets/TemplateBuilders.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Catalog files are untrusted; a child list this deep is not a template we wrote.
constexpr int MaxDepth = 16;

struct Node {
  std::string name;
  bool ui = false;
  bool active = true;
  std::vector<Node> children;
};

// Reads the whole tree before building anything, so a bad entry leaves no
// half-built objects behind.
Node ReadNode(const nlohmann::json& node, const std::string& fallbackName, int depth) {
  // The root has depth 0, so sixteen levels of children below it are accepted and the seventeenth
  // throws before recursion can exhaust the stack.
  if (depth > MaxDepth) throw std::runtime_error("children nested deeper than 16");
  Node out;
  out.name = fallbackName;
  // A plain string is shorthand for an object with just that name; null keeps the defaults, so a
  // template with null params is named after its address.
  if (node.is_string()) {
    out.name = node.get<std::string>();
  } else if (node.is_object()) {
    if (auto it = node.find("name"); it != node.end()) {
      if (!it->is_string()) throw std::runtime_error("\"name\" is not text");
      out.name = it->get<std::string>();
    }
    if (auto it = node.find("ui"); it != node.end()) {
      if (!it->is_boolean()) throw std::runtime_error("\"ui\" is not true or false");
      out.ui = it->get<bool>();
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) throw std::runtime_error("\"active\" is not true or false");
      out.active = it->get<bool>();
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) throw std::runtime_error("\"children\" is not a list");
      for (const auto& child : *it) out.children.push_back(ReadNode(child, "New Game Object", depth + 1));
    }
  } else if (!node.is_null()) {
    throw std::runtime_error("a child is neither a name nor an object");
  }
  return out;
}

GameObject* MakeNode(const Node& node) {
  GameObject* go = node.ui ? GameObject::CreateUI(node.name) : GameObject::Create(node.name);
  // Children are built depth first and attached before the parent is switched off.
  for (const Node& child : node.children) MakeNode(child)->transform()->SetParent(go->transform(), false);
  if (!node.active) go->SetActive(false);
  return go;
}

std::map<std::string, TemplateBuilders::Builder>& Map() {
  // A function-local static is built on first use, so a Register call from another file's static
  // initialiser finds the table ready.
  static std::map<std::string, TemplateBuilders::Builder> m{
      {"object", [](const TemplateSpec& spec) { return MakeNode(ReadNode(spec.params, spec.address, 0)); }},
  };
  return m;
}

}  // namespace

void TemplateBuilders::Register(const std::string& kind, Builder builder) { Map()[kind] = std::move(builder); }
void TemplateBuilders::Unregister(const std::string& kind) { Map().erase(kind); }
bool TemplateBuilders::Has(const std::string& kind) { return Map().count(kind) > 0; }

GameObject* TemplateBuilders::Build(const std::string& kind, const TemplateSpec& spec) {
  auto it = Map().find(kind);
  // An entry holding an empty std::function is treated like an unknown kind, since calling it
  // would throw.
  if (it == Map().end() || !it->second) {
    Log::Error("assets: template '" + spec.address + "' names builder kind '" + kind + "', which is not registered");
    return nullptr;
  }
  Builder builder = it->second;  // a builder may register others
  try {
    GameObject* go = builder(spec);
    if (!go) Log::Error("assets: builder '" + kind + "' built nothing for '" + spec.address + "'");
    return go;
  } catch (const std::exception& ex) {
    Log::Error("assets: builder '" + kind + "' failed for '" + spec.address + "': " + ex.what());
    return nullptr;
  }
}

}  // namespace Engine
