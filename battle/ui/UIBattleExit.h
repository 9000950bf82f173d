#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Battle {

// The confirmation that asks whether to give up the battle. Closing by its
// exit button runs _onExit and then leaves the battle; closing any other way
// (resume, the back key) runs _onCancel.
class UIBattleExit : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, UIBattleExit)
  ENGINE_COMPONENT(UIBattleExit)

  Engine::Ref<Engine::Text> desc;
  std::function<void()> _onExit;
  std::function<void()> _onCancel;
  bool _isExiting = false;

  void SetCallback(std::function<void()> onExit, std::function<void()> onCancel);
  void ClickResumeGame();
  void ClickExitGame();
  void OnClose() override;

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Battle
