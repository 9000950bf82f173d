/*
 * Builds the sample window's object tree in code and connects its widgets. Build fills in the
 * references while waking is deferred, then Awake uses them to attach the click listeners. From
 * there the add button drives the counter and the gauge through Add, and each tab selects the page
 * with its own index.
 */
#include "framework/ui/UISampleWidgets.h"

#include "engine/CloneMap.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"

namespace Drovane {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

DisableStateButton* Tab(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Child(parent, name);
  go->AddComponent<Engine::Image>();
  return go->AddComponent<DisableStateButton>();
}

}  // namespace

Engine::GameObject* UISampleWidgets::Build(int step, int maxValue) {
  Engine::DeferAwake defer;  // fields first, then the widgets wake, as a copied window would
  Engine::GameObject* root = Engine::GameObject::CreateUI("UISampleWidgets");
  auto* window = root->AddComponent<UISampleWidgets>();
  window->step = step;
  // Add divides by maxValue, so zero and negative values become 1.
  window->maxValue = maxValue > 0 ? maxValue : 1;

  Engine::GameObject* add = Child(root, "AddButton");
  add->AddComponent<Engine::Image>();
  window->addButton = add->AddComponent<ButtonEx>();

  Engine::GameObject* pageRoot = Child(root, "Pages");
  auto* pages = pageRoot->AddComponent<GameObjectSelector>();
  // The order matters: Awake links tab i to page i, so pages and tabs must be listed in the same
  // sequence.
  pages->selectObjects = {Child(pageRoot, "Page0"), Child(pageRoot, "Page1")};
  window->pages = pages;

  Engine::GameObject* tabRoot = Child(root, "Tabs");
  auto* tabs = tabRoot->AddComponent<TabButton>();
  tabs->buttons = {Tab(tabRoot, "Tab0"), Tab(tabRoot, "Tab1")};
  tabs->defaultSelectButton = tabs->buttons[0];
  window->tabs = tabs;

  Engine::GameObject* gaugeRoot = Child(root, "Gauge");
  auto* gauge = gaugeRoot->AddComponent<SliderLerp>();
  gauge->sliderBack = Child(gaugeRoot, "Back")->AddComponent<Engine::Slider>();
  gauge->sliderFront = Child(gaugeRoot, "Front")->AddComponent<Engine::Slider>();
  window->gauge = gauge;

  Engine::GameObject* counterObj = Child(root, "Counter");
  auto* counter = counterObj->AddComponent<NumberCounter>();
  counter->CountDownText = counterObj->AddComponent<Engine::Text>();
  window->counter = counter;
  return root;
}

void UISampleWidgets::RegisterTemplate() {
  // Makes repeated calls harmless; the first registration stays.
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
    // Each parameter falls back on its own: a spec with only "step" set to 5 gives step 5 and
    // maxValue 100.
    const int step = spec.params.is_object() ? spec.params.value("step", 10) : 10;
    const int maxValue = spec.params.is_object() ? spec.params.value("maxValue", 100) : 100;
    return Build(step, maxValue);
  });
}

void UISampleWidgets::Awake() {
  // The listeners hold a Ref and not `this`, so a click that comes after the window is destroyed
  // does nothing.
  Engine::Ref<UISampleWidgets> self(this);
  if (ButtonEx* button = addButton.Get()) {
    button->onClick.AddListener([self] {
      if (UISampleWidgets* w = self.Get()) w->Add();
    });
  }
  if (TabButton* group = tabs.Get()) {
    for (size_t i = 0; i < group->buttons.size(); ++i) {
      if (DisableStateButton* tab = group->buttons[i].Get()) {
        // The index is captured by value, because the loop variable no longer exists when the
        // click arrives.
        tab->OnClickNoraml().AddListener([self, i] {
          if (UISampleWidgets* w = self.Get()) {
            if (GameObjectSelector* p = w->pages.Get()) p->Select(static_cast<int>(i));
          }
        });
      }
    }
  }
}

void UISampleWidgets::Add() {
  _value += step;
  if (NumberCounter* c = counter.Get()) c->SetValue(_value);
  // The casts avoid integer division, where 10 / 100 would be 0 instead of 0.1. The value is not
  // capped: with those defaults the eleventh click passes 1.1 to the gauge.
  if (SliderLerp* g = gauge.Get()) g->SetValue(static_cast<float>(_value) / static_cast<float>(maxValue));
}

void UISampleWidgets::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(addButton);
  map.Remap(tabs);
  map.Remap(pages);
  map.Remap(gauge);
  map.Remap(counter);
}

}  // namespace Drovane
