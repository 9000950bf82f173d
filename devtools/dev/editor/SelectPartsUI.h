#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VantrelPuzzle::Editor {

// What a layout document may declare: element types by name, each with a
// factory and its string attributes and their defaults. No retained-mode
// toolkit draws them; the registry only keeps the declarations.
class VisualElement {
 public:
  virtual ~VisualElement() = default;
  std::map<std::string, std::string> attributes;
};

class VisualElementTypes {
 public:
  struct Type {
    std::function<std::unique_ptr<VisualElement>()> factory;
    std::map<std::string, std::string> attributeDefaults;
  };
  static void Register(const std::string& name, Type type);
  static const Type* Find(const std::string& name);
  // An element of the type with the defaults set, then the given attributes
  // the type declares (others are ignored); null for an unknown type.
  static std::unique_ptr<VisualElement> Create(const std::string& name,
                                               const std::map<std::string, std::string>& attributes = {});
};

// A parts chooser of the character tuning scenes: a title, a label and left
// and right buttons, declared with one attribute "asset-path" (default "").
class SelectPartsUI : public VisualElement {
 public:
  static constexpr const char* TypeName = "SelectPartsUI";
  std::string _title;
  std::string _textPart;
  bool _left = false;
  bool _right = false;

  void Init() {}
  // Registers the type once.
  static void Declare();
};

}  // namespace VantrelPuzzle::Editor
