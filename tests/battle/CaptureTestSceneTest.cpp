// The developer switch for trying the capture result timelines.
#ifdef VANTREL_DEV_TOOLS
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/devtools/CaptureTestScene.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"

using VantrelPuzzle::Battle::CaptureTestScene;

// Plays the success and then the fail result of one capture scene, and checks that each run hides
// the other's object and that muting touches a copy of the timeline. Both directors share one
// asset with a group and a loose signal, so the success run should have a single track in its
// graph while the shared group stays unmuted. The fail run comes second on the same scene because
// it must also switch its own object back on.
TEST(CaptureTestScene, SuccessMutesItsSuccessGroupsOnACopyAndFailHidesTheOther) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  auto shared = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 1, "tracks": [
    {"type": "group", "name": "Track Group Success", "children": [{"type": "signal", "name": "A"}]},
    {"type": "signal", "name": "B"}]})"),
                                                "Capture_Bull_Success");
  Engine::GameObject* scene = nullptr;
  CaptureTestScene* test = nullptr;
  Engine::PlayableDirector *success = nullptr, *fail = nullptr;
  {
    // Awake is held back until this block closes, so the component wakes with its animator and
    // both directors assigned; the trigger is expected straight after.
    Engine::DeferAwake defer;
    scene = Engine::GameObject::Create("Test");
    success = Engine::GameObject::Create("Success")->AddComponent<Engine::PlayableDirector>();
    success->playableAsset = shared;
    fail = Engine::GameObject::Create("Fail")->AddComponent<Engine::PlayableDirector>();
    fail->playableAsset = shared;
    test = scene->AddComponent<CaptureTestScene>();
    test->animator = scene->AddComponent<Engine::Animator>();
    test->mountSuccess = success;
    test->mountFail = fail;
  }
  EXPECT_TRUE(test->animator->IsTriggerSet("hp0_down"));
  test->_TestMountSuccess();
  EXPECT_FALSE(fail->gameObject()->activeSelf());
  EXPECT_EQ(success->state(), Engine::PlayableDirector::PlayState::Playing);
  ASSERT_EQ(success->GraphTracks().size(), 1u) << "the success group is muted";
  EXPECT_FALSE(shared->tracks[0].muted) << "the shared asset is left alone";
  test->_TestMountFail();
  EXPECT_FALSE(success->gameObject()->activeSelf());
  EXPECT_TRUE(fail->gameObject()->activeSelf());
  EXPECT_EQ(fail->state(), Engine::PlayableDirector::PlayState::Playing);
  Engine::World::Reset();
  Engine::Log::SetQuiet(false);
}
#endif
