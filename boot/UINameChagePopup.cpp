/*
 * Lets the player edit the current name and hands an accepted one to the action given in SetInit.
 * OnClickChage checks the length, then that the name differs, and a refusal shows a toast and
 * leaves the popup open.
 */
#include "boot/UINameChagePopup.h"

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/UIToastMessage.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

namespace {
std::string CurrentName() {
  return Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance()->Name : std::string();
}
}  // namespace

int UINameChagePopup::NameLength(std::string_view s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xC3 shifted by 5 is 0x6, so two bytes; 0xEA
    // shifted by 4 is 0xE, so three. A continuation byte in lead position matches no case and
    // gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool good = len != 0 && i + len <= s.size();
    for (size_t k = 1; good && k < len; ++k) good = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!good) {
      // Moves on by one byte, so a cut sequence is counted byte by byte: EA B0 at the end of the
      // text gives 2.
      ++units;
      ++i;
      continue;
    }
    // Four-byte sequences need a surrogate pair in UTF-16. The text "ab" with one emoji counts 2 +
    // 2 = 4.
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

void UINameChagePopup::SetInit(std::function<void(const std::string&)> action) {
  _ClickAction = std::move(action);
  if (Engine::InputField* input = NameInputField.Get()) {
    // Filled without raising the change event, as this is not the player's typing.
    input->SetTextWithoutNotify(CurrentName());
    input->ActivateInputField();
  }
}

void UINameChagePopup::OnClickChage() {
  if (!_ClickAction) return;
  Engine::InputField* input = NameInputField.Get();
  const std::string name = input ? input->text() : std::string();
  const int length = NameLength(name);
  // Both limits are allowed: 2 and 15 units pass, 1 and 16 do not. A missing input field counts 0
  // and is refused here.
  if (length < MinNameLength || length > MaxNameLength) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Name_Chage_Length_Warring"));
    return;
  }
  if (name == CurrentName()) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Name_Change_Same"));
    return;
  }
  // The copy keeps the running function alive even if the call replaces _ClickAction.
  std::function<void(const std::string&)> action = _ClickAction;
  action(name);
  Close();
}

void UINameChagePopup::RemapReferences(const Engine::CloneMap& map) { map.Remap(NameInputField); }

Drovane::BaseUI* UINameChagePopup::Make(Engine::GameObject* go) {
  auto* ui = go->AddComponent<UINameChagePopup>();
  Engine::GameObject* input = Engine::GameObject::CreateUI("NameInputField");
  input->transform()->SetParent(go->transform(), false);
  ui->NameInputField = input->AddComponent<Engine::InputField>();
  Engine::Ref<UINameChagePopup> self(ui);
  Engine::GameObject* change = Engine::GameObject::CreateUI("ChangeButton");
  change->transform()->SetParent(go->transform(), false);
  Drovane::ButtonBinding::Bind(change->AddComponent<Engine::Button>(), "OnClickChage", [self] {
    if (UINameChagePopup* w = self.Get()) w->OnClickChage();
  });
  Engine::GameObject* close = Engine::GameObject::CreateUI("CloseButton");
  close->transform()->SetParent(go->transform(), false);
  Drovane::ButtonBinding::Bind(close->AddComponent<Engine::Button>(), "Close", [self] {
    if (UINameChagePopup* w = self.Get()) w->Close();
  });
  return ui;
}

}  // namespace VantrelPuzzle::Boot
