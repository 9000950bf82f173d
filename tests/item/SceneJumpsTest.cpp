// Where the shared windows send the player: each go-to button asks the scene
// navigator for its own place, once, and without a navigator a tap is a log line.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "gameui/item/ItemCount.h"
#include "gameui/item/UIMaxStack.h"
#include "scenenav/ISceneNavigator.h"

using namespace VantrelPuzzle::GameItem;
using Drovane::LobbyPage;
using Drovane::SceneLoadingUIType;
using PellowBase::BuildingType;
using PellowBase::ItemType;

namespace {

// Records each jump asked for.
class RecordingNavigator final : public Drovane::ISceneNavigator {
 public:
  // Holds one text per jump, in the order asked. Tests compare the whole list, so a second jump
  // fails as surely as a wrong one.
  std::vector<std::string> calls;
  void EnterVantrelLobbyScene(const Drovane::LobbySceneParam& p, SceneLoadingUIType loadingType) override {
    calls.push_back("page " + std::to_string(static_cast<int>(p.page)) + " building " +
                    std::to_string(static_cast<int>(p.ranchBuildingType)) + " loading " +
                    std::to_string(static_cast<int>(loadingType)));
  }
  void EnterUIVantrelDexEquipItem() override { calls.push_back("dex equipment"); }
  void EnterUIVantrelDexMount() override { calls.push_back("dex mounts"); }
  void EnterMainShop(ItemType shopShotCut) override {
    calls.push_back("shop " + std::to_string(static_cast<int>(shopShotCut)));
  }
  void EnterTotalWarScene() override { calls.push_back("total war"); }
  void EnterCharacterGachaScene() override { calls.push_back("gacha"); }
  void EnterMapSelectWindow() override { calls.push_back("map select"); }
  Engine::Transform* MainRootTransform() const override { return nullptr; }
  std::optional<LobbyPage> StartedLobbyPage() const override { return std::nullopt; }
  bool InLobbyScene() const override { return false; }
  bool TotalWarSceneStarted() const override { return false; }
  void SetLobbySceneViewType(Drovane::LobbySceneViewType) override {}
  Engine::Camera* RanchBuildingHudUICamera() const override { return nullptr; }
};

// Builds the expected text in the same format that EnterVantrelLobbyScene records, so the two must
// change together. The loading part is fixed to SceneLoadingUIType::Loading: a jump that asks for
// another loading screen fails the comparison even when page and building match.
std::string Page(LobbyPage page, BuildingType building = BuildingType::None) {
  return "page " + std::to_string(static_cast<int>(page)) + " building " +
         std::to_string(static_cast<int>(building)) + " loading " +
         std::to_string(static_cast<int>(SceneLoadingUIType::Loading));
}

// Sets up the two sources of jumps, a full-storage window and an item count, with the recorder
// installed as the scene navigator. The window is built directly on a bare UI object, so its
// handlers can be called without opening it through the UI manager.
class SceneJumpsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    MakeRoot({});
    Drovane::SceneNavigation::Install(&navigator);
    window = static_cast<UIMaxStack*>(UIMaxStack::Build(Engine::GameObject::CreateUI("UIMaxStack"), {}));
    count = Engine::GameObject::CreateUI("Count")->AddComponent<ItemCount>();
    // The shop jump carries this kind, so the first case below expects the number of Gold in its
    // text.
    count->itemType = ItemType::Gold;
  }
  // The navigator is a member of the fixture and is installed by address. It is uninstalled here,
  // while it still exists, so that nothing keeps a pointer to it once the fixture is destroyed.
  void TearDown() override {
    Drovane::SceneNavigation::Install(nullptr);
    DataTest::TearDown();
  }
  RecordingNavigator navigator;
  UIMaxStack* window = nullptr;
  ItemCount* count = nullptr;
};

TEST_F(SceneJumpsTest, EachGoToButtonJumpsToItsOwnPlaceOnce) {
  struct Case {
    const char* button;
    std::function<void()> tap;
    std::string jump;
  };
  // Assets and inventory share one page, and so do riders and mounts. Only the taming slots and
  // the warehouse name a building, both on the ranch page, so there the building is what tells the
  // two jumps apart.
  const Case cases[] = {
      {"count's shop", [this] { count->ClickGoToShop(); }, "shop " + std::to_string(static_cast<int>(ItemType::Gold))},
      {"full assets", [this] { window->ClickAsset(); }, Page(LobbyPage::Inventory)},
      {"full inventory", [this] { window->ClickInventory(); }, Page(LobbyPage::Inventory)},
      {"full riders", [this] { window->ClickRider(); }, Page(LobbyPage::Character)},
      {"full mounts", [this] { window->ClickMount(); }, Page(LobbyPage::Character)},
      {"full taming slots", [this] { window->ClickMountReady(); }, Page(LobbyPage::Ranch, BuildingType::Gym)},
      {"full warehouse", [this] { window->ClickWarehouse(); }, Page(LobbyPage::Ranch, BuildingType::Warehouse)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Without this the second case would compare its one expected jump with a list that still
    // holds the first.
    navigator.calls.clear();
    c.tap();
    EXPECT_EQ(navigator.calls, std::vector<std::string>{c.jump});
  }
}

TEST_F(SceneJumpsTest, WithoutANavigatorATapIsALogLine) {
  // Takes away the recorder that SetUp installed. The window and the count were built while it was
  // there, so the taps also show that neither goes on using the earlier navigator.
  Drovane::SceneNavigation::Install(nullptr);
  std::vector<std::string> errors;
  // The message is copied into a string, since the view need not outlive the call. The listener
  // refers to a local list, so it is removed before that list goes out of scope.
  auto token = Engine::Log::AddListener([&](Engine::LogType type, std::string_view msg, std::string_view) {
    if (type == Engine::LogType::Error) errors.emplace_back(msg);
  });
  count->ClickGoToShop();
  window->ClickWarehouse();
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(errors, (std::vector<std::string>{"scene: no scene navigator is installed; EnterMainShop goes nowhere",
                                              "scene: no scene navigator is installed; the lobby page goes nowhere"}));
  // The recorder still exists, only uninstalled, so an empty list here means that the taps did not
  // reach it.
  EXPECT_TRUE(navigator.calls.empty());
}

}  // namespace
