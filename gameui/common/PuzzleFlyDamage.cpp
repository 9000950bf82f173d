/*
 * Dresses one flying number for its kind and leaves the flight to PuzzleFlyWidget. StartAni sets
 * text, icon and outline with the layout group off, then calls _Begin; once the delay has passed,
 * the base calls _OnMotionStarted, which turns the group on. txtTypeObjs and damageTxt are read
 * with the same index, the kind, so both must keep the same order.
 */
#include "gameui/common/PuzzleFlyDamage.h"

#include <fmt/format.h>

#include "PellowFwd.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

float PuzzleFlyDamage::StartAni(float delayTime, Engine::Vector2 startPos, int type, std::string_view damageStr,
                                Engine::SpritePtr icon, Engine::SpritePtr outline, std::function<void()> endCall) {
  // Must come before the cast to size_t below, where -1 would turn into a huge index.
  if (type < 0 || type >= TypeCount) {
    Engine::Log::Warning(fmt::format("battle ui: damage number kind {} unknown; shown as a hit", type));
    type = 0;
  }
  _shownType = type;
  // The time bomb's minus sign is added here, so callers pass "12" to show "-12". Other kinds show
  // their text as given.
  _shownText = type == TimeBombType ? fmt::format("-{}", damageStr) : std::string(damageStr);
  // Placed by hand first; the group lines icon and text up once it moves.
  if (Engine::HorizontalLayoutGroup* group = horizontalLayoutGroup.Get()) group->SetEnabled(false);
  const auto index = static_cast<size_t>(type);
  // Either list being too short counts. With three entries in txtTypeObjs, kind 3 matches none and
  // the loop below turns all of them off. The flag keeps later calls on this object from logging
  // again.
  if ((index >= txtTypeObjs.size() || index >= damageTxt.size()) && !_loggedShortList) {
    _loggedShortList = true;
    Engine::Log::Warning(fmt::format("battle ui: damage number '{}' has no text for kind {}; none is shown",
                                     gameObject()->name(), type));
  }
  for (size_t i = 0; i < txtTypeObjs.size(); ++i)
    if (Engine::GameObject* go = txtTypeObjs[i].Get()) go->SetActive(i == index);
  if (index < damageTxt.size())
    if (Engine::Text* text = damageTxt[index].Get()) text->SetText(_shownText);
  if (icon)
    if (Engine::Image* image = iconImg.Get()) image->sprite = icon;
  // Without an icon the image keeps its former sprite, so hiding the object is what keeps that
  // from showing.
  if (Engine::GameObject* go = iconObj.Get()) go->SetActive(icon != nullptr);
  if (outline)
    if (Engine::Image* image = outLineImg.Get()) image->sprite = outline;
  // Comes last because it activates the object, which by then carries its new content.
  return _Begin(delayTime, startPos, std::move(endCall));
}

// Called from Update, so even with no delay the group stays off until the first Update after
// StartAni.
void PuzzleFlyDamage::_OnMotionStarted() {
  if (Engine::HorizontalLayoutGroup* group = horizontalLayoutGroup.Get()) group->SetEnabled(true);
}

void PuzzleFlyDamage::RemapReferences(const Engine::CloneMap& map) {
  PuzzleFlyWidget::RemapReferences(map);
  for (auto& go : txtTypeObjs) map.Remap(go);
  for (auto& text : damageTxt) map.Remap(text);
  map.Remap(iconObj);
  map.Remap(iconImg);
  map.Remap(outLineImg);
  map.Remap(horizontalLayoutGroup);
}

Engine::GameObject* PuzzleFlyDamage::Build() {
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI("PuzzleFlyDamage");
  auto* widget = root->AddComponent<PuzzleFlyDamage>();
  widget->canvasGroup = root->AddComponent<Engine::CanvasGroup>();
  widget->horizontalLayoutGroup = root->AddComponent<Engine::HorizontalLayoutGroup>();
  // The order is the kind number: Text_TimeBomb comes fourth, at index 3, to match TimeBombType.
  for (const char* name : {"Text_Hit", "Text_Critical", "Text_Heal", "Text_TimeBomb"}) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(root->transform(), false);
    widget->txtTypeObjs.emplace_back(go);
    widget->damageTxt.emplace_back(go->AddComponent<Engine::Text>());
  }
  Engine::GameObject* icon = Engine::GameObject::CreateUI("Icon");
  icon->transform()->SetParent(root->transform(), false);
  widget->iconObj = icon;
  widget->iconImg = icon->AddComponent<Engine::Image>();
  Engine::GameObject* outline = Engine::GameObject::CreateUI("Outline");
  // The outline is a child of the icon, so hiding the icon object hides it too.
  outline->transform()->SetParent(icon->transform(), false);
  widget->outLineImg = outline->AddComponent<Engine::Image>();
  return root;
}

void PuzzleFlyDamage::RegisterTemplate() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec&) { return Build(); });
}

}  // namespace VantrelPuzzle
