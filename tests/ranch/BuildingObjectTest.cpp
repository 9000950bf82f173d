/*
 * Drives a ranch building together with its model loader and its residents while the test decides
 * when asset loads finish. The fixture's `loads` lists the requests in order, and Arrive(i,
 * object) answers request i, with null standing for a failure. Model and resident requests share
 * that one list, so an index must count both kinds. Residents hang under the shown model, which is
 * why replacing a model also concerns them.
 */
#include "PellowEnums.h"
#include "RanchFixture.h"
#include "framework/core/Waypoints.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/BuildingModel.h"
#include "ranch/world/RanchAgentBase.h"
#include "ranch/world/RanchBuildingBase.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class BuildingObjectTest : public RanchTest {
 protected:
  void SetUp() override {
    RanchTest::SetUp();
    GameObject::Create("Manager")->AddComponent<BuildingManager>();
  }

  // A level model with its states, a square mount ground and three spawn points.
  GameObject* Model(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Engine::Animator>();
    auto* model = go->AddComponent<BuildingModel>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetParent(go->transform(), false);
    auto* corners = ground->AddComponent<Drovane::Waypoints>();
    corners->points = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    ground->AddComponent<NavGround>()->wps = corners;
    for (int i = 0; i < 3; ++i) {
      GameObject* p = GameObject::Create("Spawn" + std::to_string(i));
      p->transform()->SetParent(go->transform(), false);
      model->spawnPoint.emplace_back(p->transform());
    }
    // Run by hand once the ground, its corners and the spawn points are in place, since the
    // component was added before they existed.
    model->OnEnable();
    return go;
  }

  // A test-mode building of the grassland with level rows 1 and 2.
  RanchBuildingBase* Building() {
    GameObject* go = GameObject::Create("Building");
    // The fields below have to be filled while the object is inactive: activating it starts the
    // set-up, which asks for the level's model straight away.
    go->SetActive(false);
    auto* building = go->AddComponent<RanchBuildingBase>();
    building->buildingType = PellowBase::BuildingType::Grassland;
    // In this mode the building works from the data set here. With it off, the building needs a
    // record in the player's state, and without one its level operations do nothing.
    building->testMode = true;
    building->data.nowLevel = 1;
    building->lvData = {{"1", "", 1, "Model/1"}, {"2", "", 2, "Model/2"}, {"3", "", 3, "Model/2"}};
    GameObject* holder = GameObject::Create("Models");
    holder->transform()->SetParent(go->transform(), false);
    building->modelController = holder->AddComponent<BuildingModelController>();
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetParent(go->transform(), false);
    auto* roadGround = road->AddComponent<AgentGround>();
    roadGround->userType = AgentBase::AGENT_TYPE::RIDER;
    building->modelController->roadAgentGround = roadGround;
    GameObject* residents = GameObject::Create("Residents");
    residents->transform()->SetParent(go->transform(), false);
    building->characterController = residents->AddComponent<BuildingCharacterController>();
    return building;
  }

  GameObject* Mount() {
    GameObject* go = GameObject::Create("Mount");
    go->AddComponent<RanchMountAgent>();
    return go;
  }
};

}  // namespace

TEST_F(BuildingObjectTest, OverlappingLoadsShowTheNewestAndDestroyTheOlderArrival) {
  RanchBuildingBase* building = Building();
  BuildingModelController* models = building->modelController.Get();
  Engine::Task<BuildingModel*> older = models->LoadModel("Model/1");
  Engine::Task<BuildingModel*> newer = models->LoadModel("Model/2");
  ASSERT_EQ(loads.size(), 2u);
  GameObject* two = Model("two");
  GameObject* one = Model("one");
  // A Ref notices that its object was destroyed, so the check below need not touch a dangling
  // pointer.
  Engine::Ref<GameObject> oneRef(one);
  // Request 1 is answered before request 0. By the time the older object arrives, a newer address
  // has been asked for and shown, so the late object is destroyed instead of replacing it.
  Arrive(1, two);
  Arrive(0, one);
  EXPECT_EQ(models->model.Get(), two->GetComponent<BuildingModel>());
  EXPECT_EQ(models->nowBuildingName(), "Model/2");
  EXPECT_FALSE(oneRef.IsAssigned());
  // The overtaken load still ends without a fault, so code awaiting it is not left hanging.
  EXPECT_TRUE(older.IsCompletedSuccessfully());
  // The shown address is free: no load.
  Engine::Task<BuildingModel*> again = models->LoadModel("Model/2");
  EXPECT_EQ(loads.size(), 2u);
  EXPECT_EQ(again.GetResult(), models->model.Get());
}

TEST_F(BuildingObjectTest, ARequestForTheAddressBeingLoadedWaitsForThatLoad) {
  BuildingModelController* models = Building()->modelController.Get();
  Engine::Task<BuildingModel*> first = models->LoadModel("Model/1");
  Engine::Task<BuildingModel*> second = models->LoadModel("Model/1");
  EXPECT_EQ(loads.size(), 1u);
  Arrive(0, Model("one"));
  // The second request made no load of its own. It gets a frame to notice that the first has
  // finished.
  Frame();
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(second.GetResult(), first.GetResult());
}

TEST_F(BuildingObjectTest, AFailedLoadKeepsTheShownModelAndMayBeAskedAgain) {
  BuildingModelController* models = Building()->modelController.Get();
  Engine::Task<BuildingModel*> failed = models->LoadModel("Model/1");
  Arrive(0, nullptr);
  EXPECT_TRUE(failed.IsFaulted());
  // A failure has to clear the loading state as well. Otherwise the retry for the same address
  // would wait for the dead load, and no second request would appear.
  EXPECT_EQ(models->nowBuildingName(), "");
  EXPECT_FALSE(models->IsLoading());
  Engine::Task<BuildingModel*> retry = models->LoadModel("Model/1");
  ASSERT_EQ(loads.size(), 2u);
  Arrive(1, Model("one"));
  EXPECT_EQ(models->nowBuildingName(), "Model/1");
  (void)failed.IsFaulted();
}

TEST_F(BuildingObjectTest, SetUpLoadsTheLevelModelInUpgradeAndSetLevelKeepsItWithResidentsPutBack) {
  RanchBuildingBase* building = Building();
  building->gameObject()->SetActive(true);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].address, "Model/1");
  Arrive(0, Model("one"));
  Frame(2);
  EXPECT_TRUE(building->IsSettled());
  BuildingModel* shown = building->modelController->model.Get();
  EXPECT_EQ(shown->lastTrigger, "upgrade");  // not created: the HUD never sets its level
  EXPECT_EQ(building->GetModelTransform(), shown->transform());

  Engine::Task<> show = building->ShowCharacter(5, "Mount", 1);
  // Request 0 was the model, so the resident's load is request 1.
  Arrive(1, Mount());
  AgentBase* resident = building->characterController->Residents().at(0);
  EXPECT_EQ(resident->id, 5);
  EXPECT_EQ(resident->transform()->parent(), shown->transform());
  EXPECT_EQ(resident->ground.Get(), shown->navGround.Get());

  int completed = 0;
  building->levelCompleteCallback.Add(VantrelPuzzle::Network::CallbackId::Make(), [&] { ++completed; });
  Engine::Task<> set = building->SetLevel(1);
  EXPECT_EQ(loads.size(), 2u);  // the shown level: no reload
  EXPECT_TRUE(set.IsCompletedSuccessfully());
  // The model object is kept, yet its state still moves from upgrade to idle, and the level
  // callback runs although nothing was loaded.
  EXPECT_EQ(shown->lastTrigger, "idle");
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(resident->gameObject()->activeSelf());
  EXPECT_EQ(resident->transform()->parent(), shown->transform());

  // Completing to a level with another model replaces it; the resident survives.
  Engine::Ref<AgentBase> kept(resident);
  // The resident is a child of the model about to be replaced. It must be moved out before that
  // model is destroyed, or it would go with its parent.
  Engine::Task<> complete = building->CompleteLevel(2);
  Arrive(2, Model("two"));
  EXPECT_TRUE(kept.IsAssigned());
  EXPECT_EQ(building->modelController->model->lastTrigger, "complete");
  EXPECT_EQ(resident->transform()->parent(), building->GetModelTransform());
  EXPECT_EQ(completed, 2);
}

// Outside test mode a building the player's state lacks has no model: its
// level operations stop without touching the model, the residents or the callback.
TEST_F(BuildingObjectTest, LevelOperationsOfABuildingThePlayerLacksStopWithoutEffect) {
  RanchBuildingBase* building = Building();
  building->gameObject()->SetActive(true);
  Arrive(0, Model("one"));
  Frame(2);
  BuildingModel* shown = building->modelController->model.Get();
  ASSERT_NE(shown, nullptr);
  // Emptied so that a trigger set by one of the operations below would show, even if it were the
  // one that set-up had already used.
  shown->lastTrigger = "";
  int completed = 0;
  building->levelCompleteCallback.Add(VantrelPuzzle::Network::CallbackId::Make(), [&] { ++completed; });
  // Switched off after set-up, so that there is a shown model the operations could disturb.
  building->testMode = false;  // no record of building 17 in the player's state
  const size_t asked = loads.size();
  // The braced list starts all three operations before the loop checks the first. Each must be
  // complete by then, as no load arrives and no frame passes.
  for (Engine::Task<> op : {building->StartLevelUp(2), building->CompleteLevel(2), building->SetLevel(1)}) {
    EXPECT_TRUE(op.IsCompletedSuccessfully());
  }
  EXPECT_EQ(loads.size(), asked);
  EXPECT_EQ(shown->lastTrigger, "");
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(building->modelController->model.Get(), shown);
}

TEST_F(BuildingObjectTest, SpawnPointsAndGroundsByAgentKind) {
  RanchBuildingBase* building = Building();
  BuildingModelController* models = building->modelController.Get();
  EXPECT_TRUE(models->GetRandomSpawnPoint(5).empty());  // no model yet
  Engine::Task<BuildingModel*> load = models->LoadModel("Model/1");
  Arrive(0, Model("one"));
  const auto points = models->GetRandomSpawnPoint(5);
  // Five are asked for and the model has three. The first three results differ, so each point is
  // used once, and the two left over both fall back to spawnPoint[0].
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NE(points[0], points[1]);
  EXPECT_NE(points[1], points[2]);
  EXPECT_NE(points[0], points[2]);
  EXPECT_EQ(points[3], models->model->spawnPoint[0].Get());
  EXPECT_EQ(points[4], models->model->spawnPoint[0].Get());
  // Mounts get the ground of the shown model, so theirs changes when the model does. Riders get
  // the road ground, which belongs to the building and stays.
  EXPECT_EQ(models->GetGround(AgentBase::AGENT_TYPE::MOUNT), models->model->navGround.Get());
  EXPECT_EQ(models->GetGround(AgentBase::AGENT_TYPE::RIDER), models->roadAgentGround.Get());
}

TEST_F(BuildingObjectTest, HidingAResidentStillLoadingCancelsItsLoad) {
  RanchBuildingBase* building = Building();
  Engine::Task<BuildingModel*> load = building->modelController->LoadModel("Model/1");
  Arrive(0, Model("one"));
  Engine::Task<> show = building->ShowCharacter(9, "Mount", 1);
  // The load is still open here, so there is no resident to remove. The hide has to be remembered
  // against id 9, and the object is destroyed when it arrives.
  building->HideCharacter(9);
  GameObject* late = Mount();
  Engine::Ref<GameObject> lateRef(late);
  Arrive(1, late);
  EXPECT_FALSE(lateRef.IsAssigned());
  EXPECT_TRUE(building->characterController->Residents().empty());
  EXPECT_TRUE(building->IsSettled() || building->PendingReason() == "setting up");

  // Two loads of one id leave one resident; the except-list form hides the rest.
  Engine::Task<> a = building->ShowCharacter(1, "Mount", 1);
  Engine::Task<> b = building->ShowCharacter(2, "Mount", 2);
  Arrive(2, Mount());
  Arrive(3, Mount());
  // Id 1 is already present when this load starts, so its arrival as request 4 must not raise the
  // count from two to three.
  Engine::Task<> again = building->ShowCharacter(1, "Mount", 1);
  Arrive(4, Mount());
  EXPECT_EQ(building->characterController->Residents().size(), 2u);
  // The list names the residents to keep: {2} removes 1 and leaves 2. The single-id HideCharacter
  // works the other way round and removes the id it is given.
  building->characterController->HideCharacters(std::vector<int>{2});
  ASSERT_EQ(building->characterController->Residents().size(), 1u);
  EXPECT_EQ(building->characterController->Residents()[0]->id, 2);
  building->HideCharacter(77);  // not present: nothing
  EXPECT_EQ(building->characterController->Residents().size(), 1u);
}
