/*
 * Declares a language window driven by a list of code and name pairs, and the button component
 * that carries one pair. The window copies a template for each pair, and the copy keeps its pair
 * for the click.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/TabButton.h"

namespace VantrelPuzzle::Boot {

struct LanguageChangeData {
  std::string code;  // the localisation language code
  std::string languageName;
};

// One language of the language window; choosing it restarts the game.
class LanguageButton : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, LanguageButton)
  ENGINE_COMPONENT(LanguageButton)

  Engine::Ref<Engine::Text> languageName;
  LanguageChangeData _languageData;
  // May be left unset; SetLanguageData then looks for the component on the same object.
  Engine::Ref<Drovane::DisableStateButton> Button;

  void SetLanguageData(const LanguageChangeData& languageData);
  void Click();
  // The language already chosen.
  void ClickDisable();

  void RemapReferences(const Engine::CloneMap& map) override;
};

class UIChangeLanguage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UIChangeLanguage)
  ENGINE_COMPONENT(UIChangeLanguage)

  std::vector<LanguageChangeData> languageData;
  // Also the parent of the copied buttons. Start does nothing without it or without the template.
  Engine::Ref<Drovane::TabButton> languageTab;
  Engine::Ref<Engine::GameObject> buttonTemplate;

  // The buttons made from the template, in languageData order.
  const std::vector<Engine::Ref<LanguageButton>>& Buttons() const { return _buttons; }

  static Drovane::BaseUI* Make(Engine::GameObject* go);

 protected:
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Holds the copies that have a LanguageButton, so it can be shorter than languageData, while the
  // tab list keeps an empty slot for a skipped one.
  std::vector<Engine::Ref<LanguageButton>> _buttons;
};

}  // namespace VantrelPuzzle::Boot
