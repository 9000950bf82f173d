/*
 * Turns a JSON document into live elements in two stages. FromJson parses it into plain nodes; the
 * readers throw on a malformed part and FromJson catches, so one bad length rejects the whole
 * document. Instantiate then walks the nodes and makes each element through the shared factory
 * table, as often as it is called. An unknown type name therefore shows up only in the second
 * stage, where it costs its own subtree, not the document.
 */
#include "engine/ui/elements/VisualTreeAsset.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/elements/Controls.h"

namespace Engine::UIElements {

namespace {

using Json = nlohmann::json;

// A function-local static is filled on the first call, so Register can be called during static
// initialisation of another source file and still find the built-in types in place.
std::map<std::string, VisualElementFactories::Type>& Types() {
  static std::map<std::string, VisualElementFactories::Type> types = [] {
    std::map<std::string, VisualElementFactories::Type> t;
    t["VisualElement"] = {[] { return std::make_unique<VisualElement>(); }, nullptr};
    t["Label"] = {[] { return std::make_unique<Label>(); }, nullptr};
    t["Button"] = {[] { return std::make_unique<Button>(); }, nullptr};
    t["Toggle"] = {[] { return std::make_unique<Toggle>(); }, nullptr};
    t["TextField"] = {[] { return std::make_unique<TextField>(); }, nullptr};
    return t;
  }();
  return types;
}

// The casts decide who takes an attribute; one that does not suit the element's type is passed
// over silently.
void ApplyCommon(VisualElement& e, const AttributeBag& bag) {
  if (auto v = bag.Get("name")) e.name = *v;
  if (auto v = bag.Get("text")) {
    if (auto* label = dynamic_cast<Label*>(&e)) label->text = *v;
    if (auto* button = dynamic_cast<Button*>(&e)) button->text = *v;
  }
  if (auto v = bag.Get("label"))
    if (auto* toggle = dynamic_cast<Toggle*>(&e)) toggle->label = *v;
  if (auto v = bag.Get("value")) {
    // Only the exact text "true" checks the box. A JSON true also arrives as that text, because
    // ReadNode dumps values that are not strings.
    if (auto* toggle = dynamic_cast<Toggle*>(&e)) toggle->SetValueWithoutNotify(*v == "true");
    if (auto* field = dynamic_cast<TextField*>(&e)) field->SetValueWithoutNotify(*v);
  }
}

// "100%", "12px", "12", 12 or "auto".
Length ReadLength(const Json& j) {
  if (j.is_number()) return Length::Px(j.get<float>());
  if (!j.is_string()) throw std::runtime_error("a length is a number or a string");
  std::string s = j.get<std::string>();
  if (s == "auto") return Length::Auto();
  Length::Unit unit = Length::Unit::Pixel;
  if (s.ends_with("%")) {
    unit = Length::Unit::Percent;
    s.pop_back();
  } else if (s.ends_with("px")) {
    s.resize(s.size() - 2);
  }
  float v = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole remainder must be a number: "12px" is cut to "12" and passes, while "12 px" leaves a
  // trailing space and throws. The finite test is needed because from_chars accepts "inf" and
  // "nan".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    throw std::runtime_error("bad length '" + j.get<std::string>() + "'");
  return {v, unit};
}

// A single number sets all four sides; an object sets the sides it names and leaves the others 0.
Edges ReadEdges(const Json& j) {
  if (j.is_number()) return Edges::All(j.get<float>());
  Edges e;
  e.left = j.value("left", 0.0f);
  e.top = j.value("top", 0.0f);
  e.right = j.value("right", 0.0f);
  e.bottom = j.value("bottom", 0.0f);
  return e;
}

VisualTreeAsset::Node ReadNode(const Json& j, int depth) {
  // The root is depth 0, so 65 levels pass. The limit also bounds the recursion of Build and Walk
  // over the resulting tree.
  if (depth > 64) throw std::runtime_error("elements nested deeper than 64");
  if (!j.is_object()) throw std::runtime_error("an element is an object");
  VisualTreeAsset::Node node;
  node.type = j.value("type", std::string("VisualElement"));
  if (j.contains("name")) node.attributes["name"] = j.at("name").get<std::string>();
  if (j.contains("attributes")) {
    // Runs after the top-level name is stored, so a "name" in here replaces it. Values that are
    // not strings are kept as their JSON text, such as 3 as "3".
    for (const auto& [key, value] : j.at("attributes").items())
      node.attributes[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  if (j.contains("style")) {
    const Json& s = j.at("style");
    if (s.contains("width")) node.style.width = ReadLength(s.at("width"));
    if (s.contains("height")) node.style.height = ReadLength(s.at("height"));
    if (s.contains("margin")) node.style.margin = ReadEdges(s.at("margin"));
    if (s.contains("padding")) node.style.padding = ReadEdges(s.at("padding"));
    // Just the number is kept: 14 and "14px" both give 14.
    if (s.contains("font-size")) node.style.fontSize = ReadLength(s.at("font-size")).value;
    if (s.contains("display")) node.style.display = s.at("display").get<std::string>() != "none";
  }
  if (j.contains("children"))
    for (const Json& c : j.at("children")) node.children.push_back(ReadNode(c, depth + 1));
  return node;
}

std::unique_ptr<VisualElement> Build(const VisualTreeAsset::Node& node) {
  std::unique_ptr<VisualElement> e =
      VisualElementFactories::Create(node.type, AttributeBag(node.attributes), &node.style);
  if (!e) return nullptr;
  // Build returns null for an unknown type and Add ignores null, so the siblings are still added.
  for (const auto& child : node.children) e->Add(Build(child));
  return e;
}

}  // namespace

std::optional<std::string> AttributeBag::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string AttributeBag::String(const std::string& key, const std::string& fallback) const {
  return Get(key).value_or(fallback);
}

float AttributeBag::Float(const std::string& key, float fallback, float low, float highExclusive) const {
  auto text = Get(key);
  if (!text) return fallback;
  float v = 0.0f;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // Phrased as a negated range test so that NaN, which fails every comparison, is refused too.
  // With low 0 and highExclusive 1, "0" passes and "1" gives the fallback.
  if (ec != std::errc() || end != text->data() + text->size() || !(v >= low && v < highExclusive)) {
    Log::Warning("ui: attribute " + key + " '" + *text + "' is not a number in range; using the default");
    return fallback;
  }
  return v;
}

void VisualElementFactories::Register(const std::string& typeName, Type type) { Types()[typeName] = std::move(type); }

// The pointer survives later registrations, since map entries do not move; registering the same
// name again changes the Type it points to.
const VisualElementFactories::Type* VisualElementFactories::Find(const std::string& typeName) {
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<VisualElement> VisualElementFactories::Create(const std::string& typeName,
                                                              const AttributeBag& attributes, const Style* style) {
  const Type* type = Find(typeName);
  if (!type || !type->factory) {
    Log::Error("ui: unknown element type '" + typeName + "'");
    return nullptr;
  }
  std::unique_ptr<VisualElement> e = type->factory();
  if (!e) return nullptr;
  if (style) e->style = *style;
  ApplyCommon(*e, attributes);
  // Runs last, so it can read or override what the style and the common attributes have set.
  if (type->init) type->init(*e, attributes);
  return e;
}

VisualTreeAsset VisualTreeAsset::FromJson(const std::string& text) {
  // The JSON library's errors and the readers' own runtime_errors both derive from std::exception,
  // so one handler covers them.
  try {
    return VisualTreeAsset(ReadNode(Json::parse(text), 0));
  } catch (const std::exception& ex) {
    Log::Error(std::string("ui: unreadable element document: ") + ex.what());
    return {};
  }
}

std::unique_ptr<VisualElement> VisualTreeAsset::Instantiate() const {
  if (!valid_) return nullptr;
  return Build(root_);
}

}  // namespace Engine::UIElements
