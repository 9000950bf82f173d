#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Stage {

// The battle mode choice: story stages, exploration or total war.
class UIWorldMapSelect : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIWorldMapSelect)
  ENGINE_COMPONENT(UIWorldMapSelect)

  static constexpr int EnableSound = 3;

  // The layout: buttons bound "ClickStage", "ClickSearch", "ClickTotalWar", "ExitMapSelect".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  void ClickStage();
  void ClickSearch();
  void ClickTotalWar();
  void ExitMapSelect();
  void Close() override;

  void OnEnable() override;
  void Start() override;
};

}  // namespace VantrelPuzzle::Stage
