#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace VantrelPuzzle::GameItem {

// The model parts of a character object; the character subsystem shows them.
class CharacterPartsHolder : public Engine::Component {
 public:
  ENGINE_COMPONENT(CharacterPartsHolder)

  void ShowParts(const std::vector<std::string>& partsList) { shownParts = partsList; }

  std::vector<std::string> shownParts;
};

}  // namespace VantrelPuzzle::GameItem
