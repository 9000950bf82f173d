#pragma once
#include <map>
#include <string>

#include "engine/ui/elements/Controls.h"
#include "gameui/presentation/LabelAutoFit.h"

namespace VantrelPuzzle::Editor {

// A parts chooser of the character tuning scenes, an element type that
// documents declare as "SelectPartsUI" with one attribute "asset-path"
// (default ""): a title, a label and left and right buttons, left unset.
class SelectPartsUI : public Engine::UIElements::VisualElement {
 public:
  static constexpr const char* TypeName = "SelectPartsUI";
  LabelAutoFit* _title = nullptr;
  LabelAutoFit* _textPart = nullptr;
  Engine::UIElements::Button* _left = nullptr;
  Engine::UIElements::Button* _right = nullptr;
  // The declared attributes as the document gave them (others are dropped);
  // the element itself reads none.
  std::map<std::string, std::string> attributes;

  void Init() {}
  // Registers the type once.
  static void Declare();
};

}  // namespace VantrelPuzzle::Editor
