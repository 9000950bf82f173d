#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Lobby {

// Least form: the lobby window of the ranch page.
class VantrelLobbyUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, VantrelLobbyUI)
  ENGINE_COMPONENT(VantrelLobbyUI)
  void OnOpen() override;
  void InitPopupStore();
};

}  // namespace VantrelPuzzle::Lobby
