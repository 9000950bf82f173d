#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animation.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

// The characters a bake covers one after another with the same generators:
// each character is the object of its animation component; an output object
// per character names its folder.
class SpriteGeneratorCharacterManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteGeneratorCharacterManager)

  // Used only when output objects are made for the characters.
  std::string prefixName = "Char";
  int indexPadLeftZero = 4;
  bool includeAI = true;
  bool movable = true;
  std::string outputFolder;

  std::vector<Engine::Ref<Engine::Animation>> characters;
  std::vector<Engine::Ref<Engine::GameObject>> outputTemplates;
  std::vector<bool> willGenerate;

  void DeactivateAllCharacters();
  void ActivateCharacter(int index);
};

}  // namespace Quill::TwoD
