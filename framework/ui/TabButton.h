#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/ui/DisableStateButton.h"

namespace Drovane {

// A tab group: the selected tab shows its disabled look, so clicking it again
// raises OnClickDisable and the window's tab handler does not run twice.
class TabButton : public Engine::Component {
 public:
  ENGINE_COMPONENT(TabButton)

  std::vector<Engine::Ref<DisableStateButton>> buttons;
  Engine::Ref<DisableStateButton> defaultSelectButton;
  bool useCustomInit = false;

  void InitTab();
  void SelectTab(DisableStateButton* selectedButton);
  // Indexes outside the tabs are ignored; changes the look only.
  void SelectTab(int index);

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _isInitialized = false;
};

}  // namespace Drovane
