/*
 * Drives the ranch's developer hooks, the looks of mounts and agents, and the material lookup. In
 * the hook tests a call on the building puts addresses into loads, Arrive hands over a model or
 * agent built here, and the test reads what the building did with it. The order of arrivals
 * matters, since one load can lead to the next request. Mount and rider rows come from small
 * tables made in the set-up. The last test works on the process-wide asset catalog and has to
 * clear up after itself.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "RanchFixture.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetReferenceName.h"
#include "engine/assets/Assets.h"
#include "engine/navigation/AgentController.h"
#include "framework/core/Waypoints.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/BuildingModel.h"
#include "ranch/world/RanchAgentVariants.h"
#include "ranch/world/RanchBuildingBase.h"
#include "ranch/world/RanchCharacterAssetRefs.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Remembers the table id its look was asked from.
class LookAgent : public AgentBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, LookAgent)
  ENGINE_COMPONENT(LookAgent)
  bool InitParts(int tableId) override {
    lookId = tableId;
    return true;
  }
  // Starts at 0, a value no test expects, so a -1 or a table id here shows that InitParts ran.
  int lookId = 0;
};

class RanchHooksTest : public RanchTest {
 protected:
  // The base set-up resets the world and installs the loader, so it runs before the manager and
  // the tables are created.
  void SetUp() override {
    RanchTest::SetUp();
    GameObject::Create("Manager")->AddComponent<BuildingManager>();
    tables = GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    tables->mountTable = std::make_shared<VantrelPuzzle::Data::MountTable>();
    nlohmann::json mounts = nlohmann::json::array();
    // Gives 24 mounts, ids 1000 to 1023; the random picks below must land on one of them.
    for (int id = 1000; id < 1024; ++id)
      mounts.push_back({{"Id", id}, {"RanchPrefab", "ranch_bull"}, {"RanchMaterial", "mat_fire"}, {"Parts1", "Body"}});
    tables->mountTable->Load({{"datas", mounts}}, "MountTable");
    tables->riderTable = std::make_shared<VantrelPuzzle::Data::RiderTable>();
    nlohmann::json riders = nlohmann::json::array();
    // Here the end is included: 20 riders, 800001 to 800020.
    for (int id = 800001; id <= 800020; ++id)
      riders.push_back({{"Id", id}, {"RanchMaterial", "rider_mat"}, {"Parts1", "Body"}});
    tables->riderTable->Load({{"datas", riders}}, "RiderTable");
  }

  // Builds a level model as a load would deliver it, with an animator for the triggers and a 10 by
  // 10 square of ground around its origin.
  GameObject* Model(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Engine::Animator>();
    auto* model = go->AddComponent<BuildingModel>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetParent(go->transform(), false);
    auto* corners = ground->AddComponent<Drovane::Waypoints>();
    corners->points = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    ground->AddComponent<NavGround>()->wps = corners;
    // Called by hand once the ground child is in place, so the model is enabled with its ground
    // already there.
    model->OnEnable();
    return go;
  }

  // A test-mode building (not enabled, so no set-up runs) with levels 1 and 2.
  RanchBuildingBase* Building() {
    GameObject* go = GameObject::Create("Building");
    // Switched off before the component is added, so the fields below can be filled without the
    // building starting up.
    go->SetActive(false);
    auto* building = go->AddComponent<RanchBuildingBase>();
    building->buildingType = PellowBase::BuildingType::Grassland;
    building->testMode = true;
    building->data.nowLevel = 1;
    // With two rows, level 1 is the lowest and 2 the highest; the stepping test depends on both
    // ends.
    building->lvData = {{"1", "", 1, "Model/1"}, {"2", "", 2, "Model/2"}};
    GameObject* holder = GameObject::Create("Models");
    holder->transform()->SetParent(go->transform(), false);
    holder->transform()->SetLocalPosition({4, 0, 0});
    building->modelController = holder->AddComponent<BuildingModelController>();
    GameObject* residents = GameObject::Create("Residents");
    residents->transform()->SetParent(go->transform(), false);
    building->characterController = residents->AddComponent<BuildingCharacterController>();
    return building;
  }

  GameObject* Agent() {
    GameObject* go = GameObject::Create("Agent");
    go->AddComponent<LookAgent>();
    return go;
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
};

}  // namespace

// The developer hooks exist only in builds with the developer tools.
#ifdef VANTREL_DEVELOPER_BUILD
TEST_F(RanchHooksTest, TestLoadShowsTheLevelModelWithItsCharactersAndLevelHooksStepThroughTheRows) {
  RanchBuildingBase* building = Building();
  building->data.characterAddressableNames = {"ranch_bull", "rider_lady_ranch"};
  Engine::Task<> load = building->_TestLoad();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].address, "Model/1");
  Arrive(0, Model("one"));
  // One character after the other, never two at once.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].address, "ranch_bull");
  Arrive(1, Agent());
  ASSERT_EQ(loads.size(), 3u);
  Arrive(2, Agent());
  Frame(2);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  BuildingModel* shown = building->modelController->model.Get();
  EXPECT_EQ(shown->lastTrigger, "upgrade");
  const std::vector<AgentBase*> residents = building->characterController->Residents();
  ASSERT_EQ(residents.size(), 2u);
  for (size_t i = 0; i < residents.size(); ++i) {
    EXPECT_EQ(residents[i]->id, static_cast<int64_t>(i));
    // -1 differs from the starting 0, so InitParts was called, but without a table id.
    EXPECT_EQ(static_cast<LookAgent*>(residents[i])->lookId, -1);
    EXPECT_EQ(residents[i]->ground.Get(), shown->navGround.Get());
  }

  // Starts at level 1 with three loads made. Next goes to 2 and asks for a fourth; next again
  // finds no higher row, so level and loads stay. Before goes back to 1 with a fifth load, and
  // before again changes nothing.
  struct Step {
    bool next;
    int level;
    size_t loads;
    bool loadsModel;
  } steps[] = {{true, 2, 4, true}, {true, 2, 4, false}, {false, 1, 5, true}, {false, 1, 5, false}};
  for (const Step& s : steps) {
    s.next ? building->_TestNextLevel() : building->_TestBeforeLevel();
    EXPECT_EQ(building->data.nowLevel, s.level);
    ASSERT_EQ(loads.size(), s.loads);
    if (!s.loadsModel) continue;
    // Requests are appended, so the newest is the last: index 3 for level 2, then 4 for level 1.
    Arrive(loads.size() - 1, Model("level" + std::to_string(s.level)));
    Frame();
    EXPECT_EQ(building->modelController->model->lastTrigger, "complete");
  }
}

TEST_F(RanchHooksTest, TestShowCharacterAndCollectedMountsAskForTheirLooks) {
  RanchBuildingBase* building = Building();
  building->data.characterAddressableNames = {"ranch_Bull", "ranch_Horse", "rider_lady_ranch"};
  building->TestShowCharacter();
  // All three requests are out before any has arrived, unlike _TestLoad, which waits for each
  // character.
  ASSERT_EQ(loads.size(), 3u);
  const int expected[] = {900001, 900001, 800001};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loads[i].address, building->data.characterAddressableNames[i]);
    GameObject* agent = Agent();
    Arrive(i, agent);
    EXPECT_EQ(agent->GetComponent<LookAgent>()->lookId, expected[i]) << i;
  }

  building->TestRenderCollectedMounts(5, false);
  ASSERT_EQ(loads.size(), 8u);
  for (size_t i = 3; i < 8; ++i) {
    EXPECT_EQ(loads[i].address, "ranch_bull");
    GameObject* agent = Agent();
    Arrive(i, agent);
    const int look = agent->GetComponent<LookAgent>()->lookId;
    // The id is picked at random, so the check is on the range of mount rows and not on one value.
    EXPECT_GE(look, 1000);
    EXPECT_LT(look, 1024);
  }
}

#endif  // VANTREL_DEVELOPER_BUILD

TEST_F(RanchHooksTest, TestMountKeepsNoTableLookAndItsJumpDoesNotRestartIt) {
  // The plain mount takes its row's material and sets a trigger again after the jump; the variant
  // does neither.
  struct Case {
    bool variant;
    bool looks;
    bool restarts;
  } cases[] = {{false, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    GameObject* go = GameObject::Create("Mount");
    auto* model = GameObject::Create("Model")->AddComponent<Engine::Animator>();
    model->transform()->SetParent(go->transform(), false);
    auto* parts = go->AddComponent<VantrelPuzzle::GameItem::CharacterPartsHolder>();
    parts->partsPreset.push_back({{}, {{"body", {Engine::Ref<GameObject>(GameObject::Create("body"))}}}});
    RanchMountAgent* mount = c.variant ? go->AddComponent<RanchMountAgent_Test>() : go->AddComponent<RanchMountAgent>();
    EXPECT_EQ(mount->InitParts(1000), false);  // the body has no material loader either way
    EXPECT_EQ(mount->materialAssetName() == "mat_fire", c.looks);

    mount->walkAniWeight = 0.5f;
    Frame();  // a frame duration for the smoothing
    for (int i = 0; i < 200; ++i) {
      // The speed asked for, 5, is above both results. 200 updates let the smoothing settle, at
      // walkAniWeight (0.5) for the plain mount and at 1 for the variant.
      mount->toSpeed = 5.0f;
      mount->LateUpdate();
    }
    EXPECT_NEAR(mount->nowSpeed(), c.variant ? 1.0f : 0.5f, 0.02f);

    mount->TouchMount();
    // The second touch follows with no frame between. 60 frames, just under a second, must then be
    // enough for the jump to end.
    mount->TouchMount();
    Frame(60);
    ASSERT_FALSE(mount->IsJumping());
    const auto& calls = model->calls();
    auto jump = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.name == "event1"; });
    ASSERT_NE(jump, calls.end());
    // Searches behind the first event1, so triggers set before it do not count.
    const bool triggeredAfter = std::any_of(
        jump + 1, calls.end(), [](const auto& call) { return call.kind == Engine::Animator::Call::Kind::SetTrigger; });
    EXPECT_EQ(triggeredAfter, c.restarts);
  }
}

TEST_F(RanchHooksTest, SingleClassAgentDressesFromItsTestStringAndTurnsLargeTurnsSlowly) {
  // The string decides both the kind and the id range: Rider_MuscleMan gives the lower ten riders,
  // lady the upper ten, bull one of the 24 mounts. The material must then match the picked table.
  struct Case {
    const char* test;
    AgentBase::AGENT_TYPE type;
    int low, high;
    const char* material;
  } cases[] = {{"Rider_MuscleMan", AgentBase::AGENT_TYPE::RIDER, 800001, 800010, "rider_mat"},
               {"lady", AgentBase::AGENT_TYPE::RIDER, 800011, 800020, "rider_mat"},
               {"bull", AgentBase::AGENT_TYPE::MOUNT, 1000, 1023, "mat_fire"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    GameObject* go = GameObject::Create("Agent");
    go->SetActive(false);
    auto* agent = go->AddComponent<RanchAgent>();
    // Set while the object is inactive, because the agent reads it on activation: the checks
    // follow with no frame between.
    agent->forTestString = c.test;
    go->SetActive(true);
    EXPECT_EQ(agent->agentType, c.type);
    EXPECT_GE(agent->tableId(), c.low);
    EXPECT_LE(agent->tableId(), c.high);
    EXPECT_EQ(agent->materialAssetName(), c.material);
  }

  GameObject* go = GameObject::Create("Walker");
  go->AddComponent<Engine::AgentController>();
  auto* agent = go->AddComponent<RanchAgent>();
  agent->transform()->SetRotation(Engine::Quaternion::identity());
  agent->maxSpeed = 1.0f;
  GameObject* groundObject = GameObject::Create("Ground");
  agent->InitGround(groundObject->AddComponent<AgentGroundBase>());
  auto path = std::make_shared<Engine::Path>();
  path->vectorPath = {{0, 0, 0}, {10, 0, 0}};  // 90 degrees off its facing
  agent->OnPathComplete(path);
  // Turned back after the path is taken, so the first frame starts from the full 90 degrees
  // whatever OnPathComplete did to the rotation.
  agent->transform()->SetRotation(Engine::Quaternion::identity());
  Frame();
  EXPECT_TRUE(agent->largeRot());
  // Turning by 90: the speed factor is 0, so it moves by the delta alone.
  const float moved = agent->transform()->position().magnitude();
  EXPECT_NEAR(moved, 1.0f / 64.0f, 2e-3f);
  // 80 degrees at 30 a second take about 2.67 s, or 171 frames; 192 are run.
  Frame(64 * 3);  // (90 - 10) / 30 s of turning, with a margin
  EXPECT_FALSE(agent->largeRot());
}

TEST_F(RanchHooksTest, AssetRefsFindTheFirstLoadedMaterialByName) {
  Engine::Assets::ResetForTests();
  const char* guids[] = {"0123456789abcdef0123456789abcde0", "0123456789abcdef0123456789abcde1",
                         "0123456789abcdef0123456789abcde2"};
  const char* names[] = {"ranch_bull_red", "ranch_bull_blue", "ranch_bull_red_dark"};
  auto* refs = GameObject::Create("Refs")->AddComponent<RanchCharacterAssetRefs>();
  for (int i = 0; i < 3; ++i) {
    Engine::CatalogEntry entry;
    entry.address = std::string("test_") + names[i];
    entry.type = Engine::AssetType::Material;
    entry.guid = guids[i];
    entry.name = names[i];
    entry.shader = "Ranch/Character";
    Engine::AssetCatalog::Register(entry);
    refs->assetRefs.emplace_back(guids[i]);
  }
  EXPECT_EQ(refs->AssetReferenceMaterialGetRef("red"), nullptr);  // nothing loaded yet
  // Only the second and third are loaded: the first is passed over.
  refs->assetRefs[1].LoadAssetAsync<Engine::Material>();
  refs->assetRefs[2].LoadAssetAsync<Engine::Material>();
  // The limit of 600 frames turns a load that never ends into a failed check instead of a hang.
  for (int i = 0; i < 600 && !refs->assetRefs[2].IsDone(); ++i) Frame();
  ASSERT_TRUE(refs->assetRefs[2].IsDone());
  EXPECT_EQ(Engine::AssetNameOf(refs->assetRefs[2]), "ranch_bull_red_dark");
  // "red" is in the first and third names, but the first is not loaded, so the third is found.
  // "bull" is in all three and gives the second, the first loaded one in list order.
  EXPECT_EQ(refs->AssetReferenceMaterialGetRef("red"), &refs->assetRefs[2]);
  EXPECT_EQ(refs->AssetReferenceMaterialGetRef("bull"), &refs->assetRefs[1]);
  EXPECT_EQ(refs->AssetReferenceMaterialGetRef("green"), nullptr);
  // The references are released while their catalog entries still exist; the entries go
  // afterwards.
  for (auto& ref : refs->assetRefs) ref.ReleaseAsset();
  for (const char* name : names) Engine::AssetCatalog::Unregister(std::string("test_") + name);
  Engine::Assets::ResetForTests();
}
