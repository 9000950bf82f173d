#pragma once
#include <array>
#include <vector>

#include "data/SimpleRewardItem.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::DevTools {

class CheatUI;

// The developer panel: opens the cheat console, switches the ranch weather,
// shows a reward window of random rewards (nothing is granted) and restarts
// the game. It destroys its own object as soon as it is created, so it never
// stays in a scene (its start still runs before the destroy is due).
class TestSettingUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestSettingUI)
  ENGINE_COMPONENT(TestSettingUI)
  static constexpr int RewardCount = 200;

  Engine::Ref<Engine::GameObject> goView;
  Engine::Ref<Engine::GameObject> goView2;
  Engine::Ref<VantrelPuzzle::DevTools::CheatUI> CheatUI;
  bool isOn = false;
  std::vector<Network::SimpleRewardItem> rewards;
  // The item ids the random rewards draw from (2 stands twice).
  std::array<int32_t, 87> ids;

  TestSettingUI();
  TestSettingUI(const TestSettingUI&) = default;

  void Awake() override;
  void Start() override;

  void OnOpen();
  void OnClose();
  void OnCheat();
  void CloseCheat();
  void OnRestartGame(bool newUser);
  void 날씨효과_눈();
  void 날씨효과_맑음();
  void 보상창띄우기();

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::DevTools
