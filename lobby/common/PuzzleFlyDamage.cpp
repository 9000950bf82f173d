/*
 * Builds the flying number and starts its flight. Build makes a widget with one text per kind, and
 * RegisterTemplate offers it under TemplateKind. StartAni then picks and fills the text, sets the
 * pictures and hands delay, position and end callback to the base widget's _Begin, whose result it
 * returns.
 */
#include "lobby/common/PuzzleFlyDamage.h"

#include <fmt/format.h>

#include "PellowFwd.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

float PuzzleFlyDamage::StartAni(float delayTime, Engine::Vector2 startPos, int type, std::string_view damageStr,
                                Engine::SpritePtr icon, Engine::SpritePtr outline, std::function<void()> endCall) {
  if (type < 0 || type >= TypeCount) {
    Engine::Log::Warning(fmt::format("battle ui: damage number kind {} unknown; shown as a hit", type));
    type = 0;
  }
  _shownType = type;
  // The time bomb's number gets its minus sign here: "120" is shown as "-120", while the other
  // kinds show the text as given.
  _shownText = type == TimeBombType ? fmt::format("-{}", damageStr) : std::string(damageStr);
  // Every variant is visited, not just the wanted one, so a widget used again switches off the
  // text of its previous kind.
  for (size_t i = 0; i < damageTexts.size(); ++i) {
    Engine::Text* text = damageTexts[i].Get();
    if (!text) continue;
    const bool shown = static_cast<int>(i) == type;
    text->gameObject()->SetActive(shown);
    if (shown) text->SetText(_shownText);
  }
  if (Engine::Image* image = iconImage.Get()) {
    if (icon) image->sprite = icon;
    // Without an icon the whole object is switched off, which in Build's layout also hides the
    // outline parented under it.
    image->gameObject()->SetActive(icon != nullptr);
  }
  // A missing outline keeps the sprite from before.
  if (Engine::Image* image = outlineImage.Get(); image && outline) image->sprite = outline;
  return _Begin(delayTime, startPos, std::move(endCall));
}

void PuzzleFlyDamage::RemapReferences(const Engine::CloneMap& map) {
  PuzzleFlyWidget::RemapReferences(map);
  for (auto& text : damageTexts) map.Remap(text);
  map.Remap(iconImage);
  map.Remap(outlineImage);
}

Engine::GameObject* PuzzleFlyDamage::Build() {
  // Stays in scope until the return, so it spans all the AddComponent calls and the wiring of the
  // references.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI("PuzzleFlyDamage");
  auto* widget = root->AddComponent<PuzzleFlyDamage>();
  widget->canvasGroup = root->AddComponent<Engine::CanvasGroup>();
  // The order is the meaning: StartAni compares a text's index with the kind, so Text_TimeBomb has
  // to stay at index 3, the value of TimeBombType. A further kind also needs TypeCount raised, or
  // it is shown as a hit.
  for (const char* name : {"Text_Hit", "Text_Critical", "Text_Heal", "Text_TimeBomb"}) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(root->transform(), false);
    widget->damageTexts.emplace_back(go->AddComponent<Engine::Text>());
  }
  Engine::GameObject* icon = Engine::GameObject::CreateUI("Icon");
  icon->transform()->SetParent(root->transform(), false);
  widget->iconImage = icon->AddComponent<Engine::Image>();
  Engine::GameObject* outline = Engine::GameObject::CreateUI("Outline");
  outline->transform()->SetParent(icon->transform(), false);
  widget->outlineImage = outline->AddComponent<Engine::Image>();
  return root;
}

void PuzzleFlyDamage::RegisterTemplate() {
  // A builder already registered for the kind is kept, so calling this again changes nothing.
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec&) { return Build(); });
}

}  // namespace VantrelPuzzle
