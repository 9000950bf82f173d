#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/InputField.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Boot {

// Asks for the new name; the options window's action sends it.
class UINameChagePopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UINameChagePopup)
  ENGINE_COMPONENT(UINameChagePopup)

  static constexpr int MinNameLength = 2;
  static constexpr int MaxNameLength = 15;

  std::function<void(const std::string&)> _ClickAction;
  Engine::Ref<Engine::InputField> NameInputField;

  // Keeps the action, fills the input with the current name and focuses it.
  void SetInit(std::function<void(const std::string&)> action);
  void OnClickChage();

  // Counted in UTF-16 code units, as the server counts: a Hangul syllable
  // is one, an emoji two. Malformed UTF-8 counts one per byte.
  static int NameLength(std::string_view utf8);

  static Drovane::BaseUI* Make(Engine::GameObject* go);

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Boot
