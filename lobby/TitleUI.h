#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Lobby {

// Least form: the title window the login scene shows; the lobby closes it on
// the first entry.
class TitleUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, TitleUI)
  ENGINE_COMPONENT(TitleUI)
  // Page changes close all windows; the title stays until the lobby's first start closes it.
  TitleUI() { alwaysIgnoreAllClose = true; }
  void OnOpen() override;
};

}  // namespace VantrelPuzzle::Lobby
