#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::GameItem {

// Grade stars: the first `currentGrade` objects of the row are shown.
class CharacterGrade : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterGrade)
  ENGINE_COMPONENT(CharacterGrade)

  std::vector<Engine::Ref<Engine::GameObject>> gradeObjects;

  void SetGrade(int32_t currentGrade);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The grade as the text "x{grade}".
class CharacterGradeSimple : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterGradeSimple)
  ENGINE_COMPONENT(CharacterGradeSimple)

  Engine::Ref<Engine::Text> textGrade;

  void SetGrade(int32_t grade);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
