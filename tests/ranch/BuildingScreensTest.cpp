/*
 * Checks what the ranch building screens show and charge, from table rows and server records
 * through to HUD buttons, popup rows, toasts and costs. The fixture writes small tables, stops the
 * clock at noon UTC and fills the mirror of the server's state. A test then adjusts a building's
 * record with Built, gets a HUD from Prepared and calls UpdateHudUI before reading it. HUD loads
 * finish a frame after they are asked for, so frames must pass before a HUD exists. The clocks,
 * the HUD loader and the toast hook are static, which is why TearDown resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/BuildingTables.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "data/TableErrors.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/DateTime.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/ConditionViewer.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "gameui/presentation/WrappedClickEventListener.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingHudWidgets.h"
#include "ranch/building/BuildingUI.h"
#include "ranch/building/BuildingUIDefine.h"
#include "ranch/building/RanchBuildingTemplates.h"
#include "ranch/building/ui/BuildingCreateConditionPopup.h"
#include "ranch/building/ui/BuildingInfoUI.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/building/ui/UIAdProduce.h"
#include "ranch/world/BuildingFocus.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchBuildingBase.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using VantrelPuzzle::Network::ServerDataContainer;
using Btn = BuildingUIDefine::EBuildingHudButton;
using Func = BuildingUIDefine::EBuildingFunc;
using nlohmann::json;

namespace {

// A building without a model loader: the HUD only needs its transform.
class FakeBuilding : public VantrelPuzzle::Ranch::IRanchBuilding {
 public:
  explicit FakeBuilding(int id) : _id(id), _model(Engine::GameObject::Create("Model")) {}
  Engine::Transform* GetModelTransform() override { return _model->transform(); }
  Engine::Task<> StartLevelUp(int) override { co_return; }
  Engine::Task<> CompleteLevel(int) override { co_return; }
  // Keeps the levels it is given, so a test can check that the HUD also set the model's level.
  Engine::Task<> SetLevel(int level) override {
    levels.push_back(level);
    co_return;
  }
  int BuildingTableId() const override { return _id; }
  std::vector<int> levels;

 private:
  int _id;
  Engine::GameObject* _model;
};

// The times in these tests share one day, so against the noon clock Utc(11) is an hour ago and
// Utc(13) an hour ahead.
Engine::DateTime Utc(int h, int mi = 0, int s = 0) {
  return Engine::DateTime(2026, 5, 1, h, mi, s, 0, Engine::DateTimeKind::Utc);
}

}  // namespace

class BuildingScreensTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    now = Utc(12);
    // Both clocks read `now` at each call. The local one reuses the UTC ticks, so local time
    // equals UTC and no result depends on the time zone of the machine.
    Engine::DateTime::SetClocks([this] { return now; },
                                [this] { return Engine::DateTime(now.Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
    json ranch = json::array();
    // Row id, building id and type are the same number, so a test can use one value, such as 9,
    // for all three.
    for (int id = 1; id <= 17; ++id)
      ranch.push_back({{"Id", id}, {"BuildingId", id}, {"Type", id}, {"Name", "Building/Name_" + std::to_string(id)}});
    json levels = json::array();
    // Runs on across buildings to keep row ids unique: building 9 at level 1 gets 8 * 3 + 2 = 26.
    int rowId = 1;
    // Every building has levels 0 to 2; the windmill's level 1 needs the town
    // hall at 3, a missing type and quest 0 and 77.
    for (int id = 1; id <= 17; ++id)
      for (int level = 0; level <= 2; ++level) {
        json row = {{"Id", rowId++}, {"BuildingID", id}, {"Level", level}, {"RequireTime", 60}};
        if (id == 9 && level == 1) {
          // Types pair with levels by index: type 1 needs level 3, while type 0 is an empty entry
          // whose 5 is ignored. Quest 0 is empty too, so two conditions remain, the building and
          // quest 77.
          row["RequireBuildingType_array"] = {1, 0};
          row["RequireBuildingLevel_array"] = {3, 5};
          row["RequireQuest_array"] = {0, 77};
          row["RequireCostItemId_array"] = {0, 1001, 4001};
          row["RequireCostItemCount_array"] = {5, 0, 10};
        }
        // The farm's arrays are shorter than those they pair with: past the
        // end, a None type and a 0 id are skipped, anything else fails.
        if (id == 12 && level == 0) {
          row["RequireBuildingType_array"] = {1, 0};
          row["RequireBuildingLevel_array"] = {1};
          row["RequireCostItemId_array"] = {4001, 0};
          row["RequireCostItemCount_array"] = {10};
        }
        if (id == 12 && level == 1) {
          row["RequireBuildingType_array"] = {1, 2};
          row["RequireBuildingLevel_array"] = {1};
          row["RequireCostItemId_array"] = {4001, 1001};
          row["RequireCostItemCount_array"] = {10};
        }
        levels.push_back(row);
      }
    // The digit in an AssignEffectValue name is the slot. Row 1 fills slots 1 to 3 and row 2 fills
    // slot 2, while row 2's array for slot 4 is one value short and does not count.
    json effects = json::array({
        {{"Id", 1},
         {"BuildingId", 3},
         {"BuildingEffectType", 9},
         {"AssignEffectValue1_array", {1, 2, 3, 4, 5}},
         {"AssignEffectValue2_array", {1, 2, 3, 4, 5}},
         {"AssignEffectValue3_array", {1, 2, 3, 4, 5}}},
        {{"Id", 2},
         {"BuildingId", 3},
         {"BuildingEffectType", 4},
         {"AssignEffectValue2_array", {1, 2, 3, 4, 5}},
         {"AssignEffectValue4_array", {1, 2, 3, 4}}},
    });
    json produce = json::array({{{"Id", 1},
                                 {"BuildingID", 1},
                                 {"ProduceItemID", 1001},
                                 {"BaseProduceUnitTime", 60},
                                 {"BaseProduceAmount", 5},
                                 {"BaseProduceStorage", 100}},
                                {{"Id", 2},
                                 {"BuildingID", 11},
                                 {"ProduceItemID", 4001},
                                 {"BaseProduceUnitTime", 60},
                                 {"BaseProduceAmount", 5},
                                 {"BaseProduceStorage", 100}}});
    json items = json::array({{{"Id", 1001}, {"Type", 1}, {"StackLimit", 999}}, {{"Id", 4001}, {"Type", 4}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingLevelTable", Rows("datas", levels)},
              {"BuildingAssignEffectTable", Rows("datas", effects)},
              {"BuildingProduceTable", Rows("datas", produce)},
              {"ItemTable", Rows("datas", items)}});
    mirror = ServerDataContainer::Instance();
    mirror->InitBuildingDataContainer();
    Engine::GameObject::Create("Ranch")->AddComponent<VantrelPuzzle::Ranch::BuildingManager>();
    RanchBuildingTemplates::RegisterKinds();
    // Sends HUD loads to the fixture's Load, where they are counted, so a test can tell a reused
    // HUD from one loaded again.
    RanchBuildingUIController::SetHudLoader([this](const std::string& address) { return Load(address); });
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    // The loader, the toast hook and the clocks hold lambdas that capture this fixture. Left in
    // place, they would let a later test call into a destroyed object.
    RanchBuildingUIController::SetHudLoader(nullptr);
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }

  // HUD loads arrive on the next frame unless held.
  Engine::Task<Engine::GameObject*> Load(std::string address) {
    ++loadCount;
    // The address is a by-value parameter because the coroutine resumes a frame later, when a
    // string the caller passed by reference might be gone.
    co_await Engine::NextFrame{};
    const std::string kind = address;
    // The address doubles as the template kind, so HUDs need no catalog entry, unlike the windows
    // that RegisterWindow adds.
    co_return Engine::TemplateBuilders::Build(kind, {address, json::object()});
  }

  // The times give the state at noon: an end still ahead means levelling, an end that is past but
  // later than `last` means finished, and an end equal to `last` means at rest. The id must be one
  // the mirror knows, since the result of FindBuilding is used without a check.
  void Built(int id, int16_t level, Engine::DateTime last, Engine::DateTime end, Engine::DateTime originEnd) {
    PellowBase::BuildingData d;
    d.TableId = id;
    d.Level = level;
    d.LastUpdatedTime = last;
    d.EndTime = end;
    d.OriginEndTime = originEnd;
    mirror->FindBuilding(id)->OverwriteServerData(d);
  }

  // A prepared controller with its HUD, over a fake building.
  // A window template at `address` that makes a window of class `windowClass`.
  static void RegisterWindow(const std::string& address, const std::string& windowClass) {
    Engine::CatalogEntry e;
    e.address = address;
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    // The class named here decides which window is made, not the address. One test registers a
    // mismatched pair to make a window fail.
    e.params = json{{"class", windowClass}};
    Engine::AssetCatalog::Register(e);
  }

  RanchBuildingUIController* Prepared(int id) {
    // The controller keeps a raw pointer, so the fixture owns the building. Through unique_ptr the
    // vector can grow and move its elements while the buildings stay at their addresses.
    buildings.push_back(std::make_unique<FakeBuilding>(id));
    auto* controller =
        Engine::GameObject::Create("UIController" + std::to_string(id))->AddComponent<RanchBuildingUIController>();
    controller->SetBaseHandler(buildings.back().get());
    Engine::Task<> prepare = controller->Prepare();
    // Leaves room for the HUD's loads, which each take a frame. If they ever need more, the check
    // below fails before a half-prepared controller is used.
    Frame(4);
    EXPECT_TRUE(prepare.IsCompleted());
    return controller;
  }

  // Lists the names in enum order, so expected lists must follow the order of EBuildingHudButton
  // and not the order on screen.
  static std::vector<std::string> Shown(BuildingHud* hud) {
    std::vector<std::string> out;
    for (int i = 0; i < BuildingUIDefine::HudButtonCount; ++i)
      if (hud->IsButtonShown(static_cast<Btn>(i)))
        out.emplace_back(BuildingUIDefine::HudButtonName(static_cast<Btn>(i)));
    return out;
  }

  Engine::DateTime now;
  ServerDataContainer* mirror = nullptr;
  std::vector<std::unique_ptr<FakeBuilding>> buildings;
  std::vector<std::string> toasts;
  int loadCount = 0;
};

TEST_F(BuildingScreensTest, EachBuildingTypeGetsItsDescriptorFlagsAndHudOffset) {
  // The rows share the bits 0x202 and some types add their own: 0x212 is 0x202 | 0x10, and 0x382
  // is 0x202 | 0x180.
  struct Case {
    int id;
    uint32_t flags;
    Engine::Vector3 offset;
  } cases[] = {
      {1, 0x202, {27.5f, 40, -54.6f}},   {2, 0x212, {28.7f, 40, -55.7f}},
      {3, 0x262, {21.7f, 40, -48.7f}},   {9, 0x202, {0, 0, 0}},
      {10, 0x202, {28.8f, 40, -55.1f}},  {11, 0x202, {28, 40, -52}},
      {12, 0x202, {28.9f, 40, -48.1f}},  {13, 0x382, {25.8f, 40, -54.2f}},
      {14, 0x1202, {28.1f, 40, -56.3f}}, {15, 0x602, {30, 42.3f, -60}},
      {16, 0xA02, {27.1f, 40, -54.3f}},  {17, 0x202, {27.1f, 40, -54.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto ui = BuildingUI::CreateFromBuildingId(c.id);
    EXPECT_EQ(ui->EnableFuncs, 0u);
    ui->Prepare(nullptr);
    ui->Prepare(nullptr);  // ORed: a second prepare changes nothing
    EXPECT_EQ(ui->EnableFuncs, c.flags);
    EXPECT_TRUE(ui->HudRootWorldPositionAdditive() == c.offset);
  }
  // 0 and 18 lie outside the table's ids, but 4 and 8 have rows and still throw: a building row
  // alone does not give a type a descriptor.
  for (int id : {0, 4, 8, 18}) EXPECT_THROW(BuildingUI::CreateFromBuildingId(id), std::out_of_range) << id;
}

TEST_F(BuildingScreensTest, LevelRowsBecomeConditionsAndCostsSkippingEmptyEntries) {
  auto conditions = BuildingUIDefine::GetBuildingLevelUpConditions(9, 1);
  ASSERT_TRUE(conditions);
  ASSERT_EQ(conditions->size(), 2u);
  // Building conditions come before quest conditions, so the index tells which class to expect.
  auto* building = dynamic_cast<VantrelPuzzle::Lobby::BuildingLevelCondition*>((*conditions)[0].get());
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->GetCompareBuildingType(), PellowBase::BuildingType::TownHall);
  EXPECT_NE(dynamic_cast<VantrelPuzzle::Lobby::QuestCompleteCondition*>((*conditions)[1].get()), nullptr);
  // Ids of 0 and counts of 0 are skipped: only 4001 x 10 is left.
  auto costs = BuildingUIDefine::GetBuildingLevelUpRequireCosts(9, 1);
  ASSERT_TRUE(costs);
  EXPECT_EQ(costs->size(), 1u);
  // Nothing to meet reads as null, which counts as met.
  EXPECT_FALSE(BuildingUIDefine::GetBuildingLevelUpConditions(9, 0));
  EXPECT_FALSE(BuildingUIDefine::GetBuildingLevelUpRequireCosts(9, 0));
  EXPECT_TRUE(VantrelPuzzle::Lobby::VantrelUIConditionUtil::IsCompleteAll(nullptr));
  // A None type or a 0 id past the end of the array it pairs with is skipped.
  auto farm = BuildingUIDefine::GetBuildingLevelUpConditions(12, 0);
  ASSERT_TRUE(farm);
  EXPECT_EQ(farm->size(), 1u);
  auto farmCosts = BuildingUIDefine::GetBuildingLevelUpRequireCosts(12, 0);
  ASSERT_TRUE(farmCosts);
  EXPECT_EQ(farmCosts->size(), 1u);
}

TEST_F(BuildingScreensTest, ALevelLookUpOutsideTheMirrorsBuildingsOrTheirRowsRaises) {
  using VantrelPuzzle::Data::KeyNotFoundError;
  using VantrelPuzzle::Data::OutOfRangeError;
  // Every building has level rows 0 to 2; 99 is not a building of the mirror.
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpConditions(99, level), KeyNotFoundError);
    EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpRequireCosts(99, level), KeyNotFoundError);
  }
  // The values just outside rows 0 to 2 on either side. A negative level must raise as well, not
  // wrap round or read as level 0.
  for (int level : {-1, 3}) {
    SCOPED_TRACE(level);
    EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpConditions(9, level), OutOfRangeError);
    EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpRequireCosts(9, level), OutOfRangeError);
  }
  // The farm's level 1 has a second type and a second cost id with nothing to pair with.
  EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpConditions(12, 1), OutOfRangeError);
  EXPECT_THROW(BuildingUIDefine::GetBuildingLevelUpRequireCosts(12, 1), OutOfRangeError);
}

// The farm (12) needs the town hall at level 1 to be built: the popup lists
// that row in the shared condition list, and a tap on it closes the popup and
// moves the ranch camera to the town hall.
TEST_F(BuildingScreensTest, TheCreationConditionPopupListsItsRowsAndABuildingRowFocusesThatBuilding) {
  using VantrelPuzzle::Ranch::Building::UI::BuildingCreateConditionPopup;
  RegisterWindow("BuildingCreateConditionPopup", "BuildingCreateConditionPopup");
  Drovane::UICanvasTemplate::Build({});
  VantrelPuzzle::Localization::ImportSheet("Key,ko\nRanch/BuildingNameUnlockConditionTitle_Name,{0} 건설 조건\n",
                                           "localization/Localization.csv");
  auto* manager = Drovane::UIManager::Instance();
  auto* ranch = VantrelPuzzle::Ranch::BuildingManager::Instance();
  auto* hallGo = Engine::GameObject::Create("TownHall");
  hallGo->transform()->SetPosition({100, 3, 50});
  auto* hall = hallGo->AddComponent<VantrelPuzzle::Ranch::RanchBuildingBase>();
  hall->buildingType = PellowBase::BuildingType::TownHall;
  ranch->AddBuildingBase(1, hall);
  auto* rig = Engine::GameObject::Create("Rig");
  Engine::GameObject::Create("Focus")->AddComponent<VantrelPuzzle::Ranch::BuildingFocus>()->CamRoot = rig;

  // SetData runs in the callback handed to Show, so the popup knows its building without a second
  // call once it is open.
  manager->Show<BuildingCreateConditionPopup>([](BuildingCreateConditionPopup* popup) { popup->SetData(12); });
  Frame(4);
  auto* popup = manager->GetUI<BuildingCreateConditionPopup>();
  ASSERT_NE(popup, nullptr);
  VantrelPuzzle::Condition::ConditionViewer* viewer = popup->conditionViewer.Get();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->RowCount(), 1);
  ASSERT_EQ(popup->Conditions().size(), 1u);
  // The imported sheet has the title's key but not the building's name. The name therefore appears
  // as its key, Building/Name_12, in the place of {0}.
  EXPECT_EQ(viewer->titleText->text(), "Building/Name_12 건설 조건");
  auto rows = viewer->listView->ShownItems();
  ASSERT_EQ(rows.size(), 1u);
  auto* click = rows[0]->gameObject()->GetComponent<VantrelPuzzle::WrappedClickEventListener>();
  ASSERT_NE(click, nullptr) << "each row given out gets a click listener";
  // An index past the single row must leave the popup open and start no focus.
  popup->OnClickCondition(3);  // no such row: nothing
  EXPECT_EQ(manager->GetUI<BuildingCreateConditionPopup>(), popup);
  click->ClickEventListener()->onClick.Invoke();
  // Forty frames give both the closing of the popup and the camera move time to finish.
  Frame(40);
  EXPECT_EQ(manager->GetUI<BuildingCreateConditionPopup>(), nullptr);
  // The focus stands the rig off the building as it always does (20 to the side).
  EXPECT_NEAR(rig->transform()->position().x, 120.0f, 1e-3f);
}

TEST_F(BuildingScreensTest, AssignEffectsFillEverySlotByTypeWithinASlot) {
  std::vector<BuildingAssignEffectDataBySlot> slots;
  ASSERT_TRUE(BuildingUIDefine::TryGetAssignEffectData(3, slots));
  std::vector<std::pair<int, int>> got;  // slot, effect type (0: empty)
  for (auto& s : slots)
    got.emplace_back(s.slotIndex1to5,
                     s.assignEffectData ? static_cast<int>(s.assignEffectData->BuildingEffectType) : 0);
  // Slot 2 holds both rows, type 4 first; four values do not fill slot 4.
  const std::vector<std::pair<int, int>> expected = {{1, 9}, {2, 4}, {2, 9}, {3, 9}, {4, 0}, {5, 0}};
  // Slots 4 and 5 are listed with empty data instead of being left out, so a reader finds at least
  // one entry for each of the five slots. Slot 2 has two, which makes six in all.
  EXPECT_EQ(got, expected);
  // Building 1 has no effect rows. The vector still holds the six entries from before, so the
  // false result must also clear it.
  EXPECT_FALSE(BuildingUIDefine::TryGetAssignEffectData(1, slots));
  EXPECT_TRUE(slots.empty());
}

TEST_F(BuildingScreensTest, PrepareLoadsTheHudOnceAndReappliesItsPlacementAndBindings) {
  FakeBuilding none(0);
  auto* broken = Engine::GameObject::Create("Broken")->AddComponent<RanchBuildingUIController>();
  broken->SetBaseHandler(&none);
  try {
    // An id of 0 fails before a load is asked for. The error comes out of this statement with no
    // frame in between, so the try block can catch it.
    broken->Prepare().Forget();
    FAIL() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "_buildingId:0");
  }
  EXPECT_EQ(loadCount, 0);

  buildings.push_back(std::make_unique<FakeBuilding>(13));
  auto* controller = Engine::GameObject::Create("UIController")->AddComponent<RanchBuildingUIController>();
  controller->SetBaseHandler(buildings.back().get());
  // A second prepare while the first awaits its loads makes no second HUD.
  Engine::Task<> first = controller->Prepare();
  Engine::Task<> second = controller->Prepare();
  Frame(6);
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_TRUE(second.IsCompleted());
  // One HUD takes two loads, so prepares that did not know of each other would have made four.
  EXPECT_EQ(loadCount, 2);
  BuildingHud* hud = controller->GetBuildingHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->UIHandler(), controller);
  EXPECT_EQ(hud->BuildingFunc(), 0x382u);
  Engine::Transform* anchor = controller->buildingHudRoot()->transform()->GetChild(0);
  EXPECT_TRUE(anchor->localPosition() == Engine::Vector3(25.8f, 40, -54.2f));
  // Moves the anchor off its place, so the next prepare has to put it back. It must do that
  // without loading anything again.
  anchor->SetLocalPosition({1, 2, 3});
  Engine::Task<> again = controller->Prepare();
  Frame(2);
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(loadCount, 2);
  EXPECT_TRUE(anchor->localPosition() == Engine::Vector3(25.8f, 40, -54.2f));
}

TEST_F(BuildingScreensTest, HudLayoutsFollowTheRecordAndTheDescriptor) {
  // Level 2 is the last of rows 0 to 2, so the text reads Max and no level-up button is offered.
  Built(1, 2, Utc(11), Utc(11), Utc(11));           // at the maximum
  Built(2, 1, Utc(11), Utc(11), Utc(11));           // at rest
  Built(3, 1, Utc(11), Utc(13), Utc(14));           // levelling, reduced by an hour
  Built(10, 1, Utc(11), Utc(11, 30), Utc(11, 30));  // finished
  Built(13, 1, Utc(11), Utc(11), Utc(11));

  BuildingHud* max = Prepared(1)->GetBuildingHud();
  max->UpdateHudUI();
  EXPECT_EQ(max->buildingHudLevelText->text(), "Max\n2");
  EXPECT_EQ(max->buildingHudLevelPanelBG->sizeDelta().x, 150.0f);
  EXPECT_EQ(Shown(max), (std::vector<std::string>{"Btn_Information"}));
  // back() is the fake building that the latest Prepared call made, so this check has to stand
  // before the next call.
  EXPECT_EQ(buildings.back()->levels, std::vector<int>{2});  // the model was set to its level

  BuildingHud* gym = Prepared(2)->GetBuildingHud();
  gym->UpdateHudUI();
  EXPECT_EQ(gym->buildingHudLevelText->text(), "1");
  EXPECT_EQ(Shown(gym), (std::vector<std::string>{"Btn_Tame", "Btn_LevelUp", "Btn_Information"}));

  BuildingHud* station = Prepared(3)->GetBuildingHud();
  station->UpdateHudUI();
  // While a level-up runs, the time-reduce button takes the place of the level-up button that the
  // gym shows at rest.
  EXPECT_EQ(Shown(station), (std::vector<std::string>{"Btn_Dispatch", "Btn_TimeReduce", "Btn_Information"}));
  // The bar keeps the first planned three hours: it began an hour earlier.
  auto* counter = station->buildingHudLevelUp->timeCounter.Get();
  // The start is the current end less the first planned span: 13:00 - (14:00 - 11:00) = 10:00. At
  // noon the bar stands at two thirds. Counted from 11:00 it would show a half.
  EXPECT_TRUE(counter->UtcStartTime == Utc(10));
  EXPECT_TRUE(counter->UtcEndTime == Utc(13));

  BuildingHud* warehouse = Prepared(10)->GetBuildingHud();
  warehouse->UpdateHudUI();
  // The end at 11:30 has passed but the record still says level 1, so the HUD shows the finished
  // icon and not a running bar.
  EXPECT_TRUE(warehouse->buildingHudLevelUp->levelupFinishIcon->activeSelf());

  BuildingHud* bank = Prepared(13)->GetBuildingHud();
  bank->UpdateHudUI();
  EXPECT_TRUE(bank->IsButtonShown(Btn::Btn_Deposit));
  EXPECT_FALSE(bank->IsButtonShown(Btn::Btn_Withdraw));
  // One deposit record, even with default values, is enough to swap the deposit button for the
  // withdraw button. The HUD follows on its next UpdateHudUI.
  mirror->BankDepositDatas.emplace_back();
  bank->UpdateHudUI();
  EXPECT_FALSE(bank->IsButtonShown(Btn::Btn_Deposit));
  EXPECT_TRUE(bank->IsButtonShown(Btn::Btn_Withdraw));

  // Not built: the lock badge, no name, no buttons.
  BuildingHud* pub = Prepared(14)->GetBuildingHud();
  // Building 14 got no Built call, so its record in the mirror is the one from set-up, which
  // counts as not built.
  pub->UpdateHudUI();
  EXPECT_TRUE(Shown(pub).empty());
  EXPECT_TRUE(pub->buildingHudLocked->AnimActive());
  EXPECT_EQ(pub->buildingHudLocked->PlayingLockState(), BuildingHudLocked::LockAnimState::Ready);
  EXPECT_EQ(pub->DescribeForConsole(), "hud: 14 level - state Locked produce None buttons - indicator -");
}

TEST_F(BuildingScreensTest, ShowingOneHudHidesTheOtherAndADestroyedOneIsForgotten) {
  Built(1, 1, Utc(11), Utc(11), Utc(11));
  Built(2, 1, Utc(11), Utc(11), Utc(11));
  BuildingHud* a = Prepared(1)->GetBuildingHud();
  BuildingHud* b = Prepared(2)->GetBuildingHud();
  a->OnClickButtonShowHud();
  EXPECT_EQ(BuildingHud::ShowingHud(), a);
  // Two taps within 0.1 s act once: the second is ignored while the first's lock holds.
  b->OnClickButtonShowHud();
  b->OnClickButtonShowHud();
  EXPECT_EQ(BuildingHud::ShowingHud(), b);
  EXPECT_FALSE(a->buildingHudAni->IsHudVisible());
  Engine::Object::Destroy(b->gameObject());
  // Destroy takes effect as frames pass, unlike DestroyImmediate. The frames also let the input
  // lock of b's tap run out, or the tap on a below would be ignored.
  Frame(10);
  EXPECT_EQ(BuildingHud::ShowingHud(), nullptr);
  a->OnClickButtonShowHud();  // would have sent Btn_HideHud to the destroyed HUD
  EXPECT_EQ(BuildingHud::ShowingHud(), a);
}

// A HUD window that cannot be made (here: its asset holds another window)
// releases the lock its button took, so input does not stay locked.
TEST_F(BuildingScreensTest, AWindowThatCannotBeMadeLeavesNoLockBehind) {
  RegisterWindow("BuildingInfoUI", "BuildingCreateConditionPopup");
  Drovane::UICanvasTemplate::Build({});
  Built(2, 1, Utc(11), Utc(11), Utc(11));
  BuildingHud* gym = Prepared(2)->GetBuildingHud();
  gym->UpdateHudUI();
  ASSERT_NE(Drovane::UIManager::Instance(), nullptr);
  gym->OnClickButtonWithType(Btn::Btn_Information);
  // Gives the window's load time to arrive and fail, so the checks below see the state after the
  // failure and not one still waiting.
  Frame(40);
  EXPECT_EQ(Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Ranch::Building::UI::BuildingInfoUI>(), nullptr);
  std::vector<std::string> locks;
  // False means that no lock is held. If one is, the first entry is printed to show which button
  // left it.
  EXPECT_FALSE(Drovane::UIInputLockManager::TryGetLockInfos(locks)) << (locks.empty() ? "" : locks.front());
}

TEST_F(BuildingScreensTest, MineHarvestWithoutAWarehouseOnlyWarns) {
  // Only the mine is built. The warehouse, building 10, keeps its set-up record and so counts as
  // missing.
  Built(11, 1, Utc(11), Utc(11), Utc(11));
  PellowBase::BuildingProduceData produce;
  produce.TableId = 11;
  produce.ItemType = PellowBase::ItemType::Iron;
  produce.LastUpdatedTime = Utc(11);
  // Production ended at 11:01, well before noon, and 50 of 100 is stored, so there is something to
  // gain. The tap is thus stopped by the warehouse and not by an empty mine.
  produce.EndTime = Utc(11, 1);
  produce.ProduceStorage = 50;
  produce.MaxProduceStorage = 100;
  std::vector<PellowBase::BuildingProduceData> list{produce};
  mirror->OverwriteBuildingProduceDatas(&list);
  BuildingHud* mine = Prepared(11)->GetBuildingHud();
  mine->UpdateHudUI();
  ASSERT_TRUE(mine->IsButtonShown(Btn::Btn_Produce));
  EXPECT_EQ(mine->buildingHudProduce->GetProduceState(), BuildingHudProduce::EProduceState::CanGain);
  mine->OnClickButtonProduce();
  // The toast is the bare key because this test imports no localization sheet.
  EXPECT_EQ(toasts, std::vector<std::string>{"SystemInfo/Not_BuildingWarehous"});
}

// ReadyAmount is given the time as an argument and DiamondCost the seconds left, so this test
// needs neither the fixture nor a replaced clock.
TEST(BuildingScreenNumbers, ReadyAmountAndDiamondCostFollowTheirRounding) {
  PellowBase::BuildingProduceData produce;
  PellowBase::BuildingProduceUnitData unit;
  const Engine::DateTime t0(2026, 5, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
  produce.EndTime = t0.AddSeconds(60);
  produce.ProduceStorage = 0;
  produce.MaxProduceStorage = 100;
  unit.ProduceUnitTimeSec = 60;
  unit.ProduceUnitAmount = 10;
  // The storage is empty and EndTime is still 60 s away, so no batch is due. The first falls due
  // at 60 s and the tenth at 600 s, where 10 * 10 reaches the maximum of 100.
  EXPECT_EQ(UIAdProduce::ReadyAmount(produce, unit, t0), 0);
  // The end is nine batches after EndTime; there the storage is full.
  EXPECT_EQ(UIAdProduce::ReadyAmount(produce, unit, t0.AddSeconds(600)), 100);
  // Far past the end the amount stays at the maximum, although a hundred batches of 10 would come
  // to 1000.
  EXPECT_EQ(UIAdProduce::ReadyAmount(produce, unit, t0.AddSeconds(6000)), 100);
  // A rate that is not positive reports the storage, clamped, instead of dividing by it.
  produce.ProduceStorage = 250;
  // With no amount per batch the result is the storage itself, cut from 250 to the maximum of 100.
  unit.ProduceUnitAmount = 0;
  EXPECT_EQ(UIAdProduce::ReadyAmount(produce, unit, t0), 100);
  unit.ProduceUnitAmount = 10;
  unit.ProduceUnitTimeSec = 0;
  // The lower bound holds too: with a unit time of 0, a storage of -5 is reported as 0.
  produce.ProduceStorage = -5;
  EXPECT_EQ(UIAdProduce::ReadyAmount(produce, unit, t0), 0);

  // The costs fit ten diamonds for each ten minutes begun: 25 minutes count as three blocks and
  // cost 30, while exactly 20 cost 20. Half a second still costs a whole block, and no time left
  // costs nothing.
  struct Case {
    double remain;
    int64_t cost;
  } costs[] = {{25 * 60, 30}, {20 * 60, 20}, {0.5, 10}, {0, 0}};
  for (const Case& c : costs) EXPECT_EQ(TimeReduceListItem::DiamondCost(c.remain, 10), c.cost) << c.remain;
}
