#pragma once
#include <functional>

#include "devtools/dev/CheatCommandData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::DevTools {

// One row of the console's list (template "CheatItem").
class CheatItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, CheatItem)
  ENGINE_COMPONENT(CheatItem)
  static constexpr const char* TemplateName = "CheatItem";

  Engine::Ref<Engine::Text> textTitle;
  Engine::Ref<Engine::Text> textDec;
  CheatCommandData myComand;
  int myIndex = -1;
  std::function<void(const CheatCommandData&)> OnCheatCommand;

  // "{Id}. {Command}" and the description.
  void SetItem(const CheatCommandData& data, int index);
  // The row's button.
  void ClickItem();

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  // The row: a button with the two texts, inactive (a template).
  static Engine::GameObject* Build();
};

}  // namespace VantrelPuzzle::DevTools
