/*
 * Offers the languages as a tab group made by copying a template button, and restarts the game
 * when a new one is accepted. Start fills the tab list, initialises the group and then selects the
 * current language. Each button's two click events lead to Click and ClickDisable.
 */
#include "boot/UIChangeLanguage.h"

#include "data/localization/Localization.h"
#include "data/localization/LocalizationManager.h"
#include "engine/CloneMap.h"
#include "engine/Object.h"
#include "engine/core/Log.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/UIToastMessage.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Boot {

void LanguageButton::SetLanguageData(const LanguageChangeData& data) {
  _languageData = data;
  if (Engine::Text* text = languageName.Get()) text->SetText(data.languageName);
  // Start reads Button right after this call, so a button without a preset reference is looked up
  // on its own object here.
  if (!Button.Get()) Button = gameObject()->GetComponent<Drovane::DisableStateButton>();
}

void LanguageButton::Click() {
  // The restart depends on the code being accepted. A refused code is logged and the game goes on.
  if (!LocalizationManager::SetCurrentLanguageCode(_languageData.code)) {
    Engine::Log::Warning("options: language \"" + _languageData.code + "\" is not in the localisation; no restart");
    return;
  }
  Drovane::GameSceneShotCut::RestartGame();
}

void LanguageButton::ClickDisable() { UIToastMessage::Show(Localization::GetLocalString("Menu/Same_Language")); }

void LanguageButton::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(languageName);
  map.Remap(Button);
}

void UIChangeLanguage::Start() {
  Drovane::TabButton* tabs = languageTab.Get();
  Engine::GameObject* model = buttonTemplate.Get();
  if (!tabs || !model) return;
  // Sized up front so that tab i stays language i. A copy without a LanguageButton leaves its slot
  // empty instead of shifting the later ones, and the index given to SelectTab stays right.
  tabs->buttons.assign(languageData.size(), Engine::Ref<Drovane::DisableStateButton>());
  _buttons.clear();
  int selected = -1;
  const std::string& current = LocalizationManager::CurrentLanguageCode();
  for (size_t i = 0; i < languageData.size(); ++i) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(model, tabs->transform());
    // The template may itself be inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    auto* button = copy->GetComponent<LanguageButton>();
    if (!button) continue;
    button->SetLanguageData(languageData[i]);
    tabs->buttons[i] = button->Button;
    _buttons.emplace_back(button);
    Engine::Ref<LanguageButton> self(button);
    if (Drovane::DisableStateButton* b = button->Button.Get()) {
      b->OnClickNoraml().AddListener([self] {
        if (LanguageButton* l = self.Get()) l->Click();
      });
      b->OnClickDisable().AddListener([self] {
        if (LanguageButton* l = self.Get()) l->ClickDisable();
      });
      Drovane::ButtonBinding::Bind(b, "Language_" + languageData[i].code, [] {});
    }
    if (languageData[i].code == current) selected = static_cast<int>(i);
  }
  // Hidden after the copying, so the template does not appear as an extra language.
  model->SetActive(false);
  tabs->useCustomInit = true;
  // Runs once the list is full and before SelectTab, which needs the tabs in place.
  tabs->InitTab();
  if (selected >= 0)
    tabs->SelectTab(selected);
  else
    Engine::Log::Warning("options: no language entry for the current code \"" + current + "\"; no tab selected");
}

void UIChangeLanguage::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(languageTab);
  map.Remap(buttonTemplate);
  for (auto& b : _buttons) map.Remap(b);
}

Drovane::BaseUI* UIChangeLanguage::Make(Engine::GameObject* go) {
  auto* ui = go->AddComponent<UIChangeLanguage>();
  // The codes are compared with the current code and passed to SetCurrentLanguageCode, so they
  // must be spelled as the localisation spells them. With "en" current, Start selects tab 1.
  ui->languageData = {{"ko", "한국어"}, {"en", "English"}};
  Engine::GameObject* tabs = Engine::GameObject::CreateUI("languageTab");
  tabs->transform()->SetParent(go->transform(), false);
  auto* group = tabs->AddComponent<Drovane::TabButton>();
  group->useCustomInit = true;
  ui->languageTab = group;
  Engine::GameObject* model = Engine::GameObject::CreateUI("buttonTemplate");
  model->transform()->SetParent(go->transform(), false);
  auto* language = model->AddComponent<LanguageButton>();
  language->Button = model->AddComponent<Drovane::DisableStateButton>();
  Engine::GameObject* label = Engine::GameObject::CreateUI("languageName");
  label->transform()->SetParent(model->transform(), false);
  language->languageName = label->AddComponent<Engine::Text>();
  ui->buttonTemplate = model;
  return ui;
}

}  // namespace VantrelPuzzle::Boot
