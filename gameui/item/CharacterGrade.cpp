/*
 * Shows a grade either as a row of star objects or as one short text.
 */
#include "gameui/item/CharacterGrade.h"

#include <string>

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void CharacterGrade::SetGrade(int32_t currentGrade) {
  for (size_t i = 0; i < gradeObjects.size(); ++i) {
    // The signed cast makes a negative grade hide every star instead of turning into a huge
    // unsigned limit. With five stars, grade 3 shows indexes 0 to 2.
    if (Engine::GameObject* star = gradeObjects[i].Get()) star->SetActive(static_cast<int64_t>(i) < currentGrade);
  }
}

void CharacterGrade::RemapReferences(const Engine::CloneMap& map) {
  for (auto& star : gradeObjects) map.Remap(star);
}

void CharacterGradeSimple::SetGrade(int32_t grade) {
  if (Engine::Text* text = textGrade.Get()) text->SetText("x" + std::to_string(grade));
}

void CharacterGradeSimple::RemapReferences(const Engine::CloneMap& map) { map.Remap(textGrade); }

}  // namespace VantrelPuzzle::GameItem
