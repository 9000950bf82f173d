/*
 * Drives a developer panel made of two views and a cheat console. isOn records whether the panel
 * is open and moves both views together, while opening the console hides just the second view and
 * leaves isOn alone. The weather, restart and reward actions go straight to the game's own
 * classes. The random rewards stay in the component until the reward window's callback clears
 * them.
 */
#include "devtools/dev/TestSettingUI.h"

#include "devtools/dev/CheatUI.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/GlobalVariables.h"
#include "gameui/item/RewardUI.h"
#include "ranch/world/RanchWeatherManager.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::DevTools {

// The list must fill the array's 87 places: with fewer ids the rest would be 0, and the random
// draw could pick them.
TestSettingUI::TestSettingUI()
    : ids{1,      2,      3,      10,     100,    201,    2,      2001,   3001,   4001,   4002,   4003,   4004,
          5001,   5002,   5003,   6001,   6002,   6003,   6004,   6005,   7001,   7002,   7003,   7501,   7502,
          7503,   8001,   8002,   8003,   8101,   8102,   8103,   8201,   8202,   8203,   9001,   9002,   10001,
          10002,  11001,  12001,  12002,  12003,  12004,  12005,  100001, 100002, 100011, 100012, 100013, 100014,
          100015, 100021, 100022, 100023, 100024, 100025, 100031, 100032, 100033, 100034, 100035, 100041, 100042,
          100043, 100044, 100045, 100101, 100102, 100103, 100104, 100105, 110001, 110002, 110003, 110004, 110005,
          110006, 110007, 110008, 110009, 110010, 110101, 110102, 110103, 110104} {}

void TestSettingUI::Awake() { Engine::Object::Destroy(gameObject()); }

// Hides everything, which matches isOn's initial false.
void TestSettingUI::Start() {
  if (Engine::GameObject* go = goView.Get()) go->SetActive(false);
  if (Engine::GameObject* go = goView2.Get()) go->SetActive(false);
  if (auto* console = CheatUI.Get()) console->OnClose();
}

// A toggle: calling it while the panel is open hides both views again. The console is left as it
// is.
void TestSettingUI::OnOpen() {
  isOn = !isOn;
  if (Engine::GameObject* go = goView.Get()) go->SetActive(isOn);
  if (Engine::GameObject* go = goView2.Get()) go->SetActive(isOn);
}

void TestSettingUI::OnClose() {
  isOn = false;
  if (Engine::GameObject* go = goView.Get()) go->SetActive(false);
  if (Engine::GameObject* go = goView2.Get()) go->SetActive(false);
  if (auto* console = CheatUI.Get()) console->OnClose();
}

void TestSettingUI::OnCheat() {
  if (Engine::GameObject* go = goView2.Get()) go->SetActive(false);
  if (auto* console = CheatUI.Get()) {
    // The console is initialised before its object is made active.
    console->InitCheat();
    console->gameObject()->SetActive(true);
  }
}

// Undoes OnCheat by bringing the second view back. isOn needs no change, since OnCheat did not
// touch it.
void TestSettingUI::CloseCheat() {
  if (Engine::GameObject* go = goView2.Get()) go->SetActive(true);
  if (auto* console = CheatUI.Get()) console->OnClose();
}

void TestSettingUI::OnRestartGame(bool newUser) {
  // The flag is static and is set before the restart, so that the restarted game can find it.
  Drovane::GlobalVariables::start_random_user_on = newUser;
  Drovane::GameSceneShotCut::RestartGame();
}

// Without a weather manager this does nothing, and the same holds for the next method.
void TestSettingUI::날씨효과_눈() {
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToSnow();
}

void TestSettingUI::날씨효과_맑음() {
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToSunny();
}

void TestSettingUI::보상창띄우기() {
  for (int i = 0; i < RewardCount; ++i) {
    Network::SimpleRewardItem reward;
    // The index relies on Range leaving out its upper bound, since ids[87] would lie past the end.
    reward.ItemTableId = ids[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(ids.size())))];
    reward.ItemAmount = Engine::Random::Range(0, 99999);
    // Rewards are appended, so a second call before the callback has run shows 400 entries instead
    // of 200.
    rewards.push_back(reward);
  }
  // Shown only: the window grants nothing.
  GameItem::RewardUI::ShowReward(rewards, nullptr, [self = Engine::Ref<TestSettingUI>(this)](Drovane::BaseUI*) {
    // The panel may be gone when the window calls back, so it is held through a Ref and checked.
    if (TestSettingUI* panel = self.Get()) panel->rewards.clear();
  });
}

// Points a cloned panel at the clone's own objects. A new Ref field needs a line here too.
void TestSettingUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(goView);
  map.Remap(goView2);
  map.Remap(CheatUI);
}

}  // namespace VantrelPuzzle::DevTools
