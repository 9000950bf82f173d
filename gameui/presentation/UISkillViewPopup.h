#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Text;
}

namespace VantrelPuzzle {

// Shows or hides its own object; the labels are the layout's.
class UISkillViewPopup : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UISkillViewPopup)
  ENGINE_COMPONENT(UISkillViewPopup)
  std::vector<Engine::Ref<Engine::Text>> statLabels;
  // The arguments are not read.
  void OnInit(int32_t type, int32_t data);
  void PopupClose();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
