#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/elements/VisualElement.h"

namespace Engine::UIElements {

// The attributes an element was declared with in a document.
class AttributeBag {
 public:
  AttributeBag() = default;
  explicit AttributeBag(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  std::optional<std::string> Get(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // A number in [low, highExclusive); anything else gives the fallback, logged
  // when present but unusable.
  float Float(const std::string& key, float fallback, float low, float highExclusive) const;
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// Element types a document may name: a factory and the traits' set-up,
// which reads the type's own attributes after the common ones ("name",
// "text", "label", "value") are applied.
class VisualElementFactories {
 public:
  struct Type {
    std::function<std::unique_ptr<VisualElement>()> factory;
    std::function<void(VisualElement&, const AttributeBag&)> init;
  };
  // The engine's own types ("VisualElement", "Label", "Button", "Toggle",
  // "TextField") are always known; registering a name again replaces it.
  static void Register(const std::string& typeName, Type type);
  static const Type* Find(const std::string& typeName);
  // Null for an unknown type, logged. The style is set before the traits run.
  static std::unique_ptr<VisualElement> Create(const std::string& typeName, const AttributeBag& attributes = {},
                                               const Style* style = nullptr);
};

// A document: a tree of typed, named elements with attributes and styles,
// read from JSON: {"type": "Label", "name": "TextTitle", "attributes":
// {"text": "..."}, "style": {"width": "100%", "height": "10%", "margin": 3,
// "padding": 3, "font-size": 14}, "children": [...]}. Each Instantiate makes
// a fresh tree.
class VisualTreeAsset {
 public:
  struct Node {
    std::string type = "VisualElement";
    std::map<std::string, std::string> attributes;
    Style style;
    std::vector<Node> children;
  };

  VisualTreeAsset() = default;
  explicit VisualTreeAsset(Node root) : root_(std::move(root)), valid_(true) {}
  // An unreadable document is logged and gives an empty asset.
  static VisualTreeAsset FromJson(const std::string& text);

  bool valid() const { return valid_; }
  const Node& root() const { return root_; }
  // Unknown types are logged and left out with their children; null when
  // the asset is empty or its root's type is unknown.
  std::unique_ptr<VisualElement> Instantiate() const;

 private:
  Node root_;
  bool valid_ = false;
};

}  // namespace Engine::UIElements
