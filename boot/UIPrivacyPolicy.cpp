/*
 * Builds the consent window and keeps its toggles, its "all" toggle and its OK button in step.
 * Make creates the widgets and wires their events to the handlers. A change to either single
 * toggle, or a click on the "all" button, ends in _Refresh, which derives the other state from the
 * two single toggles. OnClickOk checks those toggles again, then stores the consent, runs the
 * login callback and closes the window.
 */
#include "boot/UIPrivacyPolicy.h"

#include "boot/CheckPrivacyPolicyState.h"
#include "boot/PlatformManager.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle::Boot {

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
Engine::Toggle* MakeToggle(Engine::GameObject* parent, const char* name) {
  auto* t = Child(parent, name)->AddComponent<Engine::Toggle>();
  // The initial off state is set silently; the window's listeners are added later, in Make.
  t->SetIsOnWithoutNotify(false);
  return t;
}
}  // namespace

Drovane::BaseUI* UIPrivacyPolicy::Make(Engine::GameObject* go) {
  auto* window = go->AddComponent<UIPrivacyPolicy>();
  window->policyAll = MakeToggle(go, "PolicyAll");
  window->policyAllButton = Child(go, "PolicyAllButton")->AddComponent<Engine::Button>();
  window->privacyPolicy = MakeToggle(go, "PrivacyPolicy");
  window->purposeCollectionUse = MakeToggle(go, "PurposeCollectionUse");
  Engine::GameObject* ok = Child(go, "OkButton");
  ok->AddComponent<Engine::Image>();
  window->disableStateButton = ok->AddComponent<Drovane::DisableStateButton>();
  // Each listener holds a Ref and tests it before calling, so an event that finds the window gone
  // does nothing.
  Engine::Ref<UIPrivacyPolicy> self(window);
  window->policyAllButton->onClick.AddListener([self] {
    if (self) self->OnClickPolicyAll();
  });
  window->privacyPolicy->onValueChanged.AddListener([self](bool v) {
    if (self) self->OnClickPolicyToggle(v);
  });
  window->purposeCollectionUse->onValueChanged.AddListener([self](bool v) {
    if (self) self->OnClickCollectionUseToggle(v);
  });
  window->disableStateButton->OnClickNoraml().AddListener([self] {
    if (self) self->OnClickOk();
  });
  // The layout binds the disabled click to the same handler: it explains why.
  window->disableStateButton->OnClickDisable().AddListener([self] {
    if (self) self->OnClickOk();
  });
  return window;
}

void UIPrivacyPolicy::Start() {
  BaseUI::Start();
  // Both toggles start off, so OK starts disabled to match, without waiting for a first _Refresh.
  if (disableStateButton) disableStateButton->SetDisableState(true);
}

void UIPrivacyPolicy::_Refresh() {
  // A missing toggle counts as off, so OK can't become enabled without both.
  const bool both = privacyPolicy && purposeCollectionUse && privacyPolicy->isOn() && purposeCollectionUse->isOn();
  if (policyAll) policyAll->SetIsOnWithoutNotify(both);
  if (disableStateButton) disableStateButton->SetDisableState(!both);
}

void UIPrivacyPolicy::OnClickPolicyAll() {
  // With one single toggle on and the other off, policyAll is off, so a click turns both on; the
  // next click turns both off. The silent setters keep the toggle listeners from running _Refresh
  // while only one of the two has changed.
  const bool value = !(policyAll && policyAll->isOn());
  if (policyAll) policyAll->SetIsOnWithoutNotify(value);
  if (privacyPolicy) privacyPolicy->SetIsOnWithoutNotify(value);
  if (purposeCollectionUse) purposeCollectionUse->SetIsOnWithoutNotify(value);
  _Refresh();
}

void UIPrivacyPolicy::OnClickPolicyToggle(bool) { _Refresh(); }
void UIPrivacyPolicy::OnClickCollectionUseToggle(bool) { _Refresh(); }

void UIPrivacyPolicy::OnClickOk() {
  const bool both = privacyPolicy && purposeCollectionUse && privacyPolicy->isOn() && purposeCollectionUse->isOn();
  // The disabled click also lands here, so this test, not the button's look, is what guards the
  // consent.
  if (!both) {
    const std::string title = Localization::GetLocalString("SystemInfo/Policy_MessageBox_Title");
    UIMessageBox::ShowOK(Localization::GetLocalString("SystemInfo/Policy_MessageBox_Dec"), &title);
    return;
  }
  // A second OK, or one raised from inside the callback, stops here, so the login callback runs at
  // most once per window. The consent is stored before the callback, which can therefore rely on
  // it.
  if (_completed) return;
  _completed = true;
  CheckPrivacyPolicyState::SetPrivacyPolicyState(true);
  if (_OnLoginComplete) _OnLoginComplete();
  if (Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseUI(this);
}

void UIPrivacyPolicy::OnClickPrivacy_Policy() { PlatformManager::OpenLocalizedUrl("SystemInfo/Privacy_Policy_URL"); }

void UIPrivacyPolicy::OnClickPurpose_of_Collection_and_Use() {
  PlatformManager::OpenLocalizedUrl("SystemInfo/Purpose_of_Collection_and_Use_URL");
}

}  // namespace VantrelPuzzle::Boot
