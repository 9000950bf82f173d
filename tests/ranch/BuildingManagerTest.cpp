/*
 * Drives the building manager's registry, its list of open screens, its HUD refresh and its camera
 * focus. Each test registers inactive buildings or counting screens with the manager that SetUp
 * makes, then reads the effect from counters, recorded refresh lines or the rig's position. Time
 * moves through Frame, which lets the focus test look at the rig midway.
 */
#include <functional>

#include "PellowEnums.h"
#include "RanchFixture.h"
#include "ranch/building/ui/IRanchUI.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/testing/RanchRefreshRecorder.h"
#include "ranch/world/BuildingFocus.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchBuildingBase.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Can run a callback inside its own refresh, so a test can change the manager's list while the
// manager walks it.
class CountingUI : public Engine::Component, public Building::UI::IRanchUI {
 public:
  int updates = 0;
  std::function<void()> onUpdate;
  void OnUpdateUI() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnChangedDay() override {}
  Engine::Component* RanchUIOwner() override { return this; }
};

class BuildingManagerTest : public RanchTest {
 protected:
  void SetUp() override {
    RanchTest::SetUp();
    manager = GameObject::Create("Manager")->AddComponent<BuildingManager>();
  }
  // A registered building whose object is inactive, so it sets nothing up.
  RanchBuildingBase* Building(int id, Vector3 at = Vector3::zero()) {
    GameObject* go = GameObject::Create("Building");
    // Must come before AddComponent: on an active object the building could begin its set-up at
    // once.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* building = go->AddComponent<RanchBuildingBase>();
    building->buildingType = static_cast<PellowBase::BuildingType>(id);
    manager->AddBuildingBase(id, building);
    return building;
  }
  CountingUI* Screen() { return GameObject::Create("Screen")->AddComponent<CountingUI>(); }
  BuildingManager* manager = nullptr;
};

}  // namespace

TEST_F(BuildingManagerTest, RegistryKeepsKeysInFirstOrderAndEmptiesValuesOnRemove) {
  RanchBuildingBase* three = Building(3);
  Building(5);
  EXPECT_EQ(manager->GetBuildingBase(3), three);
  // The key stays with an empty value, so 3 looks like the never-added 4. Adding 3 again reuses
  // its place, giving 3, 5 and not 5, 3.
  manager->RemoveBuildingBase(3);
  EXPECT_EQ(manager->GetBuildingBase(3), nullptr);
  EXPECT_EQ(manager->GetBuildingBase(4), nullptr);
  RanchBuildingBase* again = Building(3);
  EXPECT_EQ(manager->GetBuildingBase(3), again);
  EXPECT_EQ(manager->BuildingIds(), (std::vector<int>{3, 5}));
}

TEST_F(BuildingManagerTest, ScreensRegisterOnceAndRefreshSkipsTheGoneOnesAndThoseClosedMeanwhile) {
  CountingUI* a = Screen();
  CountingUI* b = Screen();
  CountingUI* gone = Screen();
  CountingUI* c = Screen();
  manager->AddUI(a);
  manager->AddUI(a);
  manager->AddUI(gone);
  manager->AddUI(b);
  manager->AddUI(c);
  manager->RemoveUI(Screen());  // not registered: nothing
  EXPECT_TRUE(manager->IsRegisted(a));
  // Destroyed while still registered, between a and b, so the refresh must pass over a dead entry
  // and go on to the last one.
  Engine::Object::DestroyImmediate(gone->gameObject());
  // The first screen closes the second from its refresh.
  a->onUpdate = [&] { manager->RemoveUI(b); };
  manager->RefreshOpenUIs();
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 0);
  EXPECT_EQ(c->updates, 1);
}

TEST_F(BuildingManagerTest, HudRefreshReachesOnlyPreparedHudsOfRegisteredBuildings) {
  manager->RefreshBuidingHud(0);  // empty registry: nothing
  auto hudOf = [&](int id) {
    RanchBuildingBase* building = Building(id);
    auto* ui = building->gameObject()->AddComponent<Building::UI::RanchBuildingUIController>();
    auto* hud = building->gameObject()->AddComponent<Testing::RecordingHud>();
    hud->buildingId = id;
    ui->SetBuildingHud(hud);
    building->uiController = ui;
    return hud;
  };
  hudOf(3);
  Building(4);  // no UI controller yet: passed by
  hudOf(6);
  VantrelPuzzle::Ranch::Testing::RecordedRefreshes().clear();
  manager->RefreshBuidingHud(5);
  EXPECT_TRUE(VantrelPuzzle::Ranch::Testing::RecordedRefreshes().empty());
  // The 0 below addresses the whole registry: 3 records a line, 4 has no controller and 6 has an
  // emptied value.
  manager->RemoveBuildingBase(6);
  manager->RefreshBuidingHud(0);
  EXPECT_EQ(VantrelPuzzle::Ranch::Testing::RecordedRefreshes(), std::vector<std::string>{"BuildingHud.UpdateHudUI 3"});
}

TEST_F(BuildingManagerTest, FocusMovesTheRigInXAndZOverHalfASecondAndDisablingClearsIt) {
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->SetPosition({0, 47, 0});
  GameObject* focusObject = GameObject::Create("Focus");
  auto* focus = focusObject->AddComponent<BuildingFocus>();
  focus->CamRoot = rig;
  // The rig ends 20 beyond the building in x and 83.5 less in z, at 120 and -33.5, and keeps its
  // own height of 47.
  Building(2, {100, 3, 50});
  manager->FocusToBuilding(PellowBase::BuildingType::Gym);
  Frame(16);  // a quarter second: on the way
  const Vector3 mid = rig->transform()->position();
  EXPECT_GT(mid.x, 0.0f);
  EXPECT_LT(mid.x, 120.0f);
  // A second focus starts from where the rig is and again lasts 0.5 s.
  manager->FocusToBuilding(2);
  // With 16 frames to a quarter second, the first move would be over after 16 + 20 frames. An x
  // still below 120 shows the restart, whose own half second ends within 20 + 14 frames.
  Frame(20);
  EXPECT_LT(rig->transform()->position().x, 120.0f);
  Frame(14);
  EXPECT_NEAR(rig->transform()->position().x, 120.0f, 1e-3f);
  EXPECT_NEAR(rig->transform()->position().y, 47.0f, 1e-5f);
  EXPECT_NEAR(rig->transform()->position().z, 50.0f - 83.5f, 1e-3f);
  // Another focus registers; disabling the first still clears the manager's.
  auto* other = GameObject::Create("Other")->AddComponent<BuildingFocus>();
  other->CamRoot = rig;
  focusObject->SetActive(false);
  rig->transform()->SetPosition({0, 47, 0});
  manager->FocusToBuilding(2);
  // Forty frames outlast a whole move, so an x of 0 means that no focus was left to run one.
  Frame(40);
  EXPECT_EQ(rig->transform()->position().x, 0.0f);
}
