#pragma once
#include "engine/Ref.h"

namespace Engine {
class CloneMap;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Quest {

// The parts every quest list row (day and week, achievement, pass quest) has,
// built and remapped in one place; each row adds what is its own.
struct QuestRowParts {
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> dec;
  Engine::Ref<Drovane::DisableStateButton> gotoBtn;
  Engine::Ref<Drovane::DisableStateButton> getItemBtn;
  Engine::Ref<Engine::GameObject> completImg;
  Engine::Ref<GameItem::RewardViewer> itemViewer;

  // Makes the parts under the row's object: the buttons bound by handler
  // ("OnClickGoto", "OnClickGetItem") for scripts, both hidden, the done mark hidden.
  void BuildParts(Engine::GameObject* row);
  void RemapParts(const Engine::CloneMap& map);
};

}  // namespace VantrelPuzzle::Quest
