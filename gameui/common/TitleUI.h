#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/GameObjectSelector.h"

namespace VantrelPuzzle::Lobby {

enum class TitleState : int { None = 0, LoginSelect = 1, Login = 2 };

// The title window of the boot: a one-line status under the title that the
// boot steps set. The lobby closes it on the first entry.
class TitleUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, TitleUI)
  ENGINE_COMPONENT(TitleUI)
  // Page changes close all windows; the title stays until the lobby's first start closes it.
  TitleUI() { alwaysIgnoreAllClose = true; }

  Engine::Ref<Drovane::GameObjectSelector> titleState;
  Engine::Ref<Engine::Text> stateDesc;
  // Every status line, for the console and tests.
  static inline std::function<void(const std::string&)> OnDescChanged;

  void OnOpen() override;
  void SetDesc(const std::string& desc);
  const std::string& Desc() const { return _desc; }
  void SetState(TitleState) {}
  // Developer buttons.
  void TEST_프롤로그재생();
  void TEST_프롤로그끄기();

  // Layout: the status text.
  static Drovane::BaseUI* Make(Engine::GameObject* go);

 private:
  std::string _desc;
};

}  // namespace VantrelPuzzle::Lobby
