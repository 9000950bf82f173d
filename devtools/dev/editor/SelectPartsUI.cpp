#include "devtools/dev/editor/SelectPartsUI.h"

namespace VantrelPuzzle::Editor {

namespace {

std::map<std::string, VisualElementTypes::Type>& Types() {
  static std::map<std::string, VisualElementTypes::Type> types;
  return types;
}

}  // namespace

void VisualElementTypes::Register(const std::string& name, Type type) { Types()[name] = std::move(type); }

const VisualElementTypes::Type* VisualElementTypes::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<VisualElement> VisualElementTypes::Create(const std::string& name,
                                                          const std::map<std::string, std::string>& attributes) {
  const Type* type = Find(name);
  if (!type || !type->factory) return nullptr;
  std::unique_ptr<VisualElement> element = type->factory();
  element->attributes = type->attributeDefaults;
  for (const auto& [key, value] : attributes)
    if (type->attributeDefaults.count(key)) element->attributes[key] = value;
  return element;
}

void SelectPartsUI::Declare() {
  if (VisualElementTypes::Find(TypeName)) return;
  VisualElementTypes::Register(TypeName, {[] { return std::make_unique<SelectPartsUI>(); }, {{"asset-path", ""}}});
}

}  // namespace VantrelPuzzle::Editor
