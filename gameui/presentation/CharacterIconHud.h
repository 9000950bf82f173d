#pragma once
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// A rider icon's parts; the grade widget is held by object.
struct CharacterIconHud {
  Engine::Ref<Engine::Image> riderIcon;
  Engine::Ref<Engine::Text> level;
  Engine::Ref<Engine::Image> elementIcon;
  Engine::Ref<Engine::GameObject> grade;
  Engine::Ref<Engine::Image> outLineIcon;
  void SetData() {}
};

}  // namespace VantrelPuzzle
