#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/NumberCounter.h"
#include "framework/ui/SliderLerp.h"
#include "framework/ui/TabButton.h"

namespace Drovane {

// The sample window of the framework widgets: a ButtonEx that adds `step` to
// a counted number and to a two-layer gauge, and two tabs that switch pages.
// Its template is the catalog address "UISampleWidgets" (kind of the same name),
// so the window manager opens it by class name.
class UISampleWidgets : public BaseUI {
 public:
  ENGINE_TYPE_NAME(Drovane, UISampleWidgets)
  ENGINE_COMPONENT(UISampleWidgets)

  static constexpr const char* TemplateKind = "UISampleWidgets";

  Engine::Ref<ButtonEx> addButton;
  Engine::Ref<TabButton> tabs;
  Engine::Ref<GameObjectSelector> pages;
  Engine::Ref<SliderLerp> gauge;
  Engine::Ref<NumberCounter> counter;
  int step = 10;
  int maxValue = 100;

  int value() const { return _value; }

  // Registers the template builder (once); the catalog entry names its kind.
  static void RegisterTemplate();
  // Builds the window as its template does; the params are "step" and "maxValue".
  static Engine::GameObject* Build(int step, int maxValue);

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Add();
  int _value = 0;
};

}  // namespace Drovane
