/*
 * Fills a condition row by hiding its kind panels and then showing those that fit the condition's
 * runtime type, with the element, grade or level written in. The dispatch row takes a single
 * condition and goes on to write its count and set the check mark. The merchant row takes a list
 * and adds up the panels of its entries, leaving count text and check mark as they were.
 */
#include "ranch/BuildingConditionItem.h"

#include <fmt/format.h>

#include "data/localization/Localization.h"
#include "engine/core/Error.h"
#include "gameui/presentation/GameColor.h"

namespace VantrelPuzzle::GameItem {

namespace {

// An empty reference is skipped, so a row without one of these parts still fills the rest.
void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
  if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

void BuildingConditionItem::SetActiveCheckMark(bool active) { Show(checkMark, active); }

// Has to run before _ShowCondition, which only switches panels on: a reused row would otherwise
// keep those of its previous condition.
void BuildingConditionItem::_HidePanels() {
  for (const auto* panel : {&typePanel, &riderAmountPanel, &mountAmountPanel, &elementPanel, &gradePanel, &levelPanel})
    Show(*panel, false);
}

void BuildingConditionItem::_ShowCondition(const RanchConditionAmount* condition, bool localizedLevel) {
  if (!condition) throw Engine::Error("conditionAmount");
  if (dynamic_cast<const RanchCharacterTypeAmount*>(condition)) {
    Show(typePanel, true);
    Show(mountAmountPanel, true);
  } else if (const auto* e = dynamic_cast<const RanchCharacterElementAmount*>(condition)) {
    Show(elementPanel, true);
    if (CharacterElement* widget = element.Get()) widget->SetElement(e->ConditionElementType, 0);
  } else if (const auto* g = dynamic_cast<const RanchCharacterGradeAmount*>(condition)) {
    Show(gradePanel, true);
    Write(gradeText, std::to_string(g->Grade));
  } else if (const auto* l = dynamic_cast<const RanchCharacterLevelAmount*>(condition)) {
    Show(levelPanel, true);
    // With a list, a second level condition overwrites the first one's text, as the row has a
    // single levelText.
    Write(levelText, localizedLevel ? Localization::GetLocalString("Common/UI_Level_Dot", l->ConditionLevel)
                                    : std::to_string(l->ConditionLevel));
  } else {
    throw Engine::Error("conditionAmount: not a ranch condition kind");
  }
}

void BuildingConditionItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(conditionAmountText);
  map.Remap(typePanel);
  map.Remap(riderAmountPanel);
  map.Remap(mountAmountPanel);
  map.Remap(elementPanel);
  map.Remap(element);
  map.Remap(gradePanel);
  map.Remap(gradeText);
  map.Remap(levelPanel);
  map.Remap(levelText);
  map.Remap(checkMark);
}

void BuildingDispatchConditionItem::SetCondition(const RanchConditionAmount* conditionAmount) {
  _HidePanels();
  // Throws on null, which is why the condition can be dereferenced below without a test of its
  // own.
  _ShowCondition(conditionAmount, true);
  const bool met = conditionAmount->IsComplete();
  const int32_t done = conditionAmount->CompleteAmount;
  const int32_t total = conditionAmount->TotalCompleteAmount;
  using C = GameColor::EColor;
  // A met type condition shows a fixed text in place of numbers. Otherwise, 1 of 3 gives "1/3"
  // with only the 1 in the NotEnoughAmount colour, while 4 of 3 gives "4/3" wholly in
  // EnoughAmount, since the count is not capped.
  if (met && dynamic_cast<const RanchCharacterTypeAmount*>(conditionAmount))
    Write(conditionAmountText, Localization::GetLocalString("Ranch/UI_Dispatch_ConditionAmountMax"));
  else if (done < total)
    Write(conditionAmountText,
          GameColor::ToColorString(std::to_string(done), C::NotEnoughAmount) + "/" + std::to_string(total));
  else
    Write(conditionAmountText, GameColor::ToColorString(fmt::format("{}/{}", done, total), C::EnoughAmount));
  SetActiveCheckMark(met);
}

void BuildingMerchantConditionItem::SetCondition(const std::vector<const RanchConditionAmount*>& conditionAmounts) {
  _HidePanels();
  for (const RanchConditionAmount* condition : conditionAmounts) _ShowCondition(condition, false);
}

}  // namespace VantrelPuzzle::GameItem
