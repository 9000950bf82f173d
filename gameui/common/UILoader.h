#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle {

// The coming-soon windows: plain windows of their layouts.
class UIComingSoonRanch : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIComingSoonRanch)
  ENGINE_COMPONENT(UIComingSoonRanch)
};

class UIComingSoonWorldMap : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIComingSoonWorldMap)
  ENGINE_COMPONENT(UIComingSoonWorldMap)
};

// Opens the coming-soon windows from buttons.
class UILoader : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UILoader)
  ENGINE_COMPONENT(UILoader)
  enum class UI_TYPE : int32_t { ComingSoon_Ranch = 0, ComingSoon_Worldmap = 1 };
  // Any other value opens nothing.
  void LoadUI(int32_t type);
  void LoadUI_ComingSoon_Ranch() { LoadUI(static_cast<int32_t>(UI_TYPE::ComingSoon_Ranch)); }
  void LoadUI_ComingSoon_Worldmap() { LoadUI(static_cast<int32_t>(UI_TYPE::ComingSoon_Worldmap)); }
};

}  // namespace VantrelPuzzle
