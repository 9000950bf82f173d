#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/DisableStateButton.h"

namespace VantrelPuzzle::Boot {

// The consent window. Kept: policyAll is on exactly when both single toggles
// are, and OK is disabled exactly when policyAll is off.
class UIPrivacyPolicy : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UIPrivacyPolicy)
  ENGINE_COMPONENT(UIPrivacyPolicy)

  Engine::Ref<Drovane::DisableStateButton> disableStateButton;
  Engine::Ref<Engine::Toggle> policyAll;
  Engine::Ref<Engine::Button> policyAllButton;
  Engine::Ref<Engine::Toggle> privacyPolicy;
  Engine::Ref<Engine::Toggle> purposeCollectionUse;

  void SetLoginCallback(std::function<void()> callback) { _OnLoginComplete = std::move(callback); }
  void OnClickPolicyAll();
  void OnClickPolicyToggle(bool value);
  void OnClickCollectionUseToggle(bool value);
  // Consent is stored only when both toggles are on (a refusal stores nothing).
  void OnClickOk();
  void OnClickPrivacy_Policy();
  void OnClickPurpose_of_Collection_and_Use();

  static Drovane::BaseUI* Make(Engine::GameObject* go);

 protected:
  void Start() override;

 private:
  void _Refresh();
  std::function<void()> _OnLoginComplete;
  bool _completed = false;
};

}  // namespace VantrelPuzzle::Boot
