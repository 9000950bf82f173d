// The capture's staging: the attempt's timeline picks the cage group of the
// cage's grade and the front camera, binds mount and cage; the cage models'
// animations; the capture scene's celebration and lighting; the skip window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleSkillGauge.h"
#include "battle/staging/CapturePlayerPrefab.h"
#include "battle/staging/CaptureScene.h"
#include "battle/staging/CaptureSceneManager.h"
#include "battle/staging/MountCaptureCage.h"
#include "battle/staging/MountCaptureTimelinePlayer.h"
#include "battle/ui/CageSelect.h"
#include "battle/ui/CaptureGrade.h"
#include "battle/ui/CaptureRateGauge.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/PuzzleUIManager.h"
#include "bench/BenchTables.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Light.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/core/TimerManager.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/character/MountBase.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/presentation/UICutsceneSkip.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Data::ItemGrade;
using VantrelPuzzle::Data::TotalCharacterType;
using VantrelPuzzle::GameItem::CharacterBase;

namespace {

// Drives the capture's timelines, cages, celebration scene, skip window, gauge and cage screen
// frame by frame and checks the state each step leaves behind. The fixture builds a fresh world
// per test, and the tests create the objects they need by hand or from the sample catalog. Time
// advances through Steps, so a delay is pinned by checking just before and just after it. End
// callbacks are counted or flagged, to tell an end inside the call from one that comes frames
// later. Tests that change the BattleInfo singleton save the old values and put them back.
constexpr float Frame = 1.0f / 64;

// Shared setup for the staging tests: a clean world with the cage and timeline template kinds
// registered, plus helpers to step time and to make a stand-alone mount.
class CaptureStagingTest : public ::testing::Test {
 protected:
  // The template kinds are registered before the catalog is read and before a test instantiates a
  // cage or a timeline, since those templates rely on the components registered here.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    MountCaptureCage::RegisterTemplateKind();
    MountCaptureTimelinePlayer::RegisterTemplateKind();
    Engine::AssetCatalog::Find("CaptureCage");  // reads the sample catalog
  }
  // RenderSettings is static state, and playing the celebration switches its ambient mode to Flat.
  // It is put back here by hand so that the next test doesn't start with the capture's lighting.
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::RenderSettings::ambientMode = Engine::RenderSettings::AmbientMode::Skybox;
    Engine::RenderSettings::fog = false;
    Engine::Log::SetQuiet(false);
  }
  // Sixty-four steps make one second. The step is a power of two, so summing it adds no rounding
  // error at these lengths and the frame counts below convert exactly: 8 frames are 0.125 s.
  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Engine::World::Step(Frame);
  }
  // The Animator sits on a child, not on the character's own object, so it has to be looked up
  // through the children, as AnimatorOf does. The lookup passes true so that an inactive model is
  // found too.
  static CharacterBase* Mount() {
    auto* root = Engine::GameObject::Create("Mount");
    auto* character = root->AddComponent<CharacterBase>();
    auto* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    model->AddComponent<Engine::Animator>();
    return character;
  }
  static Engine::Animator* AnimatorOf(CharacterBase* c) { return c->GetComponentInChildren<Engine::Animator>(true); }
};

TEST_F(CaptureStagingTest, TheAttemptPlaysTheCageGroupOfItsGradeFromTheFrontCamera) {
  // The brain has to exist before the player is initialised and bound, because the player is
  // expected to pick up this one from the scene instead of making its own.
  auto* camera = Engine::GameObject::Create("MainCamera")->AddComponent<Engine::CameraBrain>();
  Engine::GameObject* go = Engine::GameObject::Instantiate("Capture_Horse_Success");
  ASSERT_NE(go, nullptr);
  auto* player = go->GetComponent<MountCaptureTimelinePlayer>();
  ASSERT_NE(player, nullptr);
  CharacterBase* mount = Mount();
  player->InitComponent();
  player->BindMount(mount);
  EXPECT_EQ(player->VirtualCameraBrain.Get(), camera) << "the scene's brain";
  EXPECT_EQ(player->VirtualCameraTrackCount(), 3u);
  // The flag beside each name says whether the group is muted, so false marks the one that plays:
  // the front camera here, and the cage group of the chosen grade further down.
  const std::vector<std::pair<std::string, bool>> cameras = {
      {"Front_Cam", false}, {"Right_Cam", true}, {"Left_Cam", true}};
  EXPECT_EQ(player->CameraGroups(), cameras);

  Engine::GameObject* cageObject = Engine::GameObject::Instantiate("CaptureCage");
  ASSERT_NE(cageObject, nullptr);
  VantrelPuzzle::InGameUI::CageInfo cage;
  cage.cageGrade = ItemGrade::Magic;
  cage.CageModel = cageObject->GetComponent<MountCaptureCage>();
  int ends = 0;
  player->Play(cage, [&] { ++ends; });
  const std::vector<std::pair<std::string, bool>> cages = {
      {"Lv1_Prison", true}, {"Lv2_Prison", false}, {"Lv3_Prison", true}};
  EXPECT_EQ(player->CageGroups(), cages) << "a Magic cage is the second group";
  Steps(2);
  EXPECT_EQ(AnimatorOf(mount)->calls().back().name, "down");
  ASSERT_NE(camera->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(camera->ActiveVirtualCamera()->name(), "FrontCam");
  // With the two frames above this makes 32, half a second into the timeline, by which time the
  // second cage is shown and its drop animation has been requested.
  Steps(30);
  Engine::Animator* cageAnimator = cage.CageModel->animator.Get();
  EXPECT_TRUE(cageAnimator->gameObject()->activeSelf()) << "the activation track shows the cage";
  ASSERT_FALSE(cageAnimator->calls().empty());
  EXPECT_EQ(cageAnimator->calls().back().name, "Cage_Lv2_Drop");
  // Four more seconds bring the total to 288 frames, or 4.5 s. The count must be exactly one, so
  // an end callback that repeated would fail here just like one that never ran.
  Steps(64 * 4);
  EXPECT_EQ(ends, 1);

  // A grade beyond the groups mutes them all.
  cage.cageGrade = ItemGrade::Legend;
  player->Play(cage, {});
  for (const auto& [name, muted] : player->CageGroups()) EXPECT_TRUE(muted) << name;
}

TEST_F(CaptureStagingTest, WithoutABrainTheTimelineMakesAHiddenCameraForOne) {
  auto* ui = Engine::GameObject::Create("UI");
  ui->SetTag("MainCamera");
  // The camera is added while its object is tagged MainCamera, and the tag changes before the
  // lookup. The brain must therefore come from another object, not from one that merely used to be
  // the main camera.
  ui->AddComponent<Engine::Camera>();
  ui->SetTag("UICamera");
  Engine::CameraBrain* brain = CharacterTimelinePlayer::FindCameraBrain();
  ASSERT_NE(brain, nullptr);
  EXPECT_NE(brain->gameObject(), ui);
  EXPECT_EQ(Engine::GetHideFlags(brain->gameObject()), Engine::HideFlags::HideAndDontSave);
  EXPECT_EQ(CharacterTimelinePlayer::FindCameraBrain(), brain) << "found again, not made twice";
}

// A cage's animator object starts inactive, so each play call has to wake it as well as set its
// trigger. The first call shows the waking; the second shows that an already active animator still
// takes a new trigger.
TEST_F(CaptureStagingTest, CagesActivateTheirAnimatorBeforeEachTrigger) {
  Engine::GameObject* go = Engine::GameObject::Instantiate("CaptureCage");
  auto* cage = go->GetComponent<MountCaptureCage>();
  Engine::Animator* animator = cage->animator.Get();
  EXPECT_FALSE(animator->gameObject()->activeSelf());
  cage->PlayLeftIn();
  EXPECT_TRUE(animator->gameObject()->activeSelf());
  EXPECT_TRUE(animator->IsTriggerSet("Left In"));
  cage->PlayRightOut();
  EXPECT_TRUE(animator->IsTriggerSet("Right Out"));
  ASSERT_NE(cage->cages.Get(), nullptr);
  EXPECT_EQ(cage->cages->selectObjects.size(), 3u);
}

TEST_F(CaptureStagingTest, TheCelebrationBindsOnlyBullsAndHorsesAndLightsTheSceneItself) {
  CaptureScene::BuildScene();
  // The search passes true to include inactive objects, so the scene component is found whether or
  // not its object is showing.
  auto* scene = Engine::FindObjectOfType<CaptureScene>(true);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->timelineHorse->gameObject()->activeSelf());
  CharacterBase* mount = Mount();

  scene->BindMount(TotalCharacterType::Sheep, AnimatorOf(mount));
  EXPECT_FALSE(scene->HasCelebration());
  EXPECT_EQ(scene->SelectedMountType(), TotalCharacterType::Sheep);
  bool ended = false;
  // No frame is stepped between this call and the check, so the callback has to run inside the
  // call itself. A caller must be ready for its continuation to run before PlayCaptureSuccess
  // returns.
  scene->PlayCaptureSuccess(mount->gameObject(), [&] { ended = true; });
  EXPECT_TRUE(ended) << "a species without a celebration ends at once";

  auto* arena = Engine::GameObject::Create("ArenaLight")->AddComponent<Engine::Light>();
  // Binding again replaces the Sheep choice on the same scene object. The light above exists
  // before the celebration starts, so it is among the lights to be switched off.
  scene->BindMount(TotalCharacterType::Horse, AnimatorOf(mount));
  ASSERT_TRUE(scene->HasCelebration());
  ended = false;
  scene->PlayCaptureSuccess(mount->gameObject(), [&] { ended = true; });
  EXPECT_EQ(mount->transform()->parent(), scene->mountPivot.Get());
  EXPECT_TRUE(scene->timelineHorse->gameObject()->activeSelf());
  EXPECT_FALSE(scene->timelineBull->gameObject()->activeSelf());
  EXPECT_FALSE(arena->gameObject()->activeSelf()) << "the arena's lights go off";
  EXPECT_TRUE(scene->lights[0]->gameObject()->activeSelf());
  EXPECT_EQ(Engine::RenderSettings::ambientMode, Engine::RenderSettings::AmbientMode::Flat);
  EXPECT_FALSE(Engine::RenderSettings::fog);
  Steps(2);
  EXPECT_EQ(AnimatorOf(mount)->calls().back().name, "victory");
  // Skipping moves the director to 0.1 s before its end instead of stopping it, so the normal stop
  // still runs the callback. Seven frames, about 0.109 s, already cover the rest; the eight
  // stepped here leave one spare.
  scene->Skip();
  EXPECT_FLOAT_EQ(scene->Director->time(), scene->Director->duration() - 0.1f);
  Steps(8);
  EXPECT_TRUE(ended) << "the end callback runs when the celebration stops";
}

// The manager around the celebration: loaded beside the battle and hidden,
// bound to the enemy's species; shown for a capture with the arena's camera,
// spawn points and board picture off; hidden again without leaving it active.
TEST_F(CaptureStagingTest, TheCaptureSceneLoadsHiddenAndTakesOverTheScreenOnlyForACapture) {
  // The builder is registered under the scene's name, so the manager's load by name ends up in
  // BuildScene without a scene asset.
  Engine::SceneManager::RegisterScene(CaptureScene::SceneName, [](Engine::Scene) { CaptureScene::BuildScene(); });
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  auto* camera = Engine::GameObject::Create("WorldCamera")->AddComponent<Engine::Camera>();
  battle->worldCamera = camera;
  battle->riderSpawnPoint = Engine::GameObject::Create("RiderSpawn")->transform();
  battle->mountSpawnPoint = Engine::GameObject::Create("MountSpawn")->transform();
  auto* ui = Engine::GameObject::CreateUI("PuzzleUI")->AddComponent<PuzzleUIManager>();
  ui->renderTarget = Engine::GameObject::CreateUI("RenderTarget")->AddComponent<Engine::Image>();
  auto& info = BattleInfo::Instance();
  // BattleInfo is a singleton that outlives the test, so the whole object is copied here and
  // written back at the end.
  const BattleInfo saved = info;
  info.battleMode = VantrelPuzzle::Puzzle::BattleModeType::Stage;
  info.monsterId = 11;
  // The enemy's species comes from this table row: monsterId 11 selects it, and its CharacterType
  // 2 reads back as Horse. Both the id and the table must be in place before the enemy team's
  // Init.
  bench::InstallTableRoot({{"MonsterTable", nlohmann::json::array({{{"Id", 11}, {"CharacterType", 2}}})}});
  auto* hud = Engine::GameObject::CreateUI("EnemyHud")->AddComponent<EnemyHud>();
  battle->enemyTeam = std::make_unique<EnemyTeam>(hud);
  battle->enemyTeam->Init();
  ASSERT_EQ(battle->enemyTeam->CharacterType(), TotalCharacterType::Horse);
  CharacterBase* mount = Mount();
  battle->enemyTeam->Avatar = mount->gameObject()->AddComponent<VantrelPuzzle::GameItem::MountBase>();
  // Taken before the load, this handle is what shows that loading leaves the arena active and that
  // the later revert returns to it.
  const Engine::Scene arena = Engine::SceneManager::GetActiveScene();

  auto* manager = Engine::GameObject::Create("Mode")->AddComponent<CaptureSceneManager>();
  auto load = manager->Load();
  Steps(2);
  EXPECT_FALSE(load.IsCompleted()) << "it settles for 0.1 s of game time";
  // Two frames are 0.03125 s, short of the settling time. These eight bring the total to 0.15625
  // s, past it.
  Steps(8);
  ASSERT_TRUE(load.IsCompleted());
  CaptureScene* scene = manager->CaptureResultScene.Get();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->SelectedMountType(), TotalCharacterType::Horse);
  EXPECT_EQ(scene->Director.Get(), scene->timelineHorse.Get()) << "bound to the enemy's species";
  EXPECT_FALSE(scene->gameObject()->activeSelf()) << "hidden while the battle runs";
  EXPECT_EQ(Engine::SceneManager::GetActiveScene(), arena);

  // Nothing is stepped after the call, so the checks below see what the call does at once: the
  // screen is handed over immediately, while the end callback waits for the celebration.
  bool ended = false;
  manager->PlayCaptureSuccess(mount->gameObject(), [&] { ended = true; });
  EXPECT_TRUE(scene->gameObject()->activeSelf());
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), CaptureScene::SceneName);
  EXPECT_FALSE(camera->gameObject()->activeSelf());
  EXPECT_FALSE(battle->riderSpawnPoint->gameObject()->activeSelf());
  EXPECT_FALSE(battle->mountSpawnPoint->gameObject()->activeSelf());
  EXPECT_FALSE(ui->renderTarget->gameObject()->activeSelf()) << "the board's picture is off";
  EXPECT_EQ(mount->transform()->parent(), scene->mountPivot.Get());
  EXPECT_TRUE(scene->Director->state() == Engine::PlayableDirector::PlayState::Playing);
  EXPECT_FALSE(ended);

  // Returning to the arena takes two calls: the first only hides the capture scene, and the second
  // makes the arena active again. Dropping the second would leave the hidden scene as the active
  // one.
  manager->CaptureSceneDisable();
  EXPECT_FALSE(scene->gameObject()->activeSelf());
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), CaptureScene::SceneName) << "disabling keeps it active";
  manager->RevertActiveScene();
  EXPECT_EQ(Engine::SceneManager::GetActiveScene(), arena);
  battle->enemyTeam.reset();
  info = saved;
}

// With no scene registered the load can't succeed, yet its task completes without a fault. The
// failure is told through the message box and an unassigned CaptureResultScene, so a caller that
// waits on the task isn't left hanging.
TEST_F(CaptureStagingTest, ACaptureSceneThatDoesNotLoadIsReportedByABoxAndTheCaptureStillEnds) {
  Engine::SceneManager::ClearRegisteredScenes();
  std::string title, text;
  VantrelPuzzle::UIMessageBox::OnShowRequested() = [&](const std::string& t, const std::string& d) {
    title = t;
    text = d;
  };
  auto* manager = Engine::GameObject::Create("Mode")->AddComponent<CaptureSceneManager>();
  auto load = manager->Load();
  Steps(1);
  // The handler is shared and captures title and text by reference. It is removed before the first
  // ASSERT, which can return early, so it can't outlive those locals.
  VantrelPuzzle::UIMessageBox::OnShowRequested() = {};
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(load.IsFaulted());
  EXPECT_EQ(text, "Can't load Capture Scene");
  EXPECT_FALSE(title.empty()) << "the error title";
  EXPECT_FALSE(manager->CaptureResultScene.IsAssigned());
  bool ended = false;
  manager->PlayCaptureSuccess(nullptr, [&] { ended = true; });
  EXPECT_TRUE(ended) << "without a scene the capture goes straight on";
}

// The skip callback and the director's stopped event are counted apart. At 3 s the back key
// returns true but skips nothing; ClickSkip then moves the time to 12.0 - 0.1 = 11.9 s, and ten
// frames, 0.15625 s, run it past the end.
TEST_F(CaptureStagingTest, TheSkipWindowJumpsToJustBeforeTheEndAndClosesOnStop) {
  auto* director = Engine::GameObject::Create("Cutscene")->AddComponent<Engine::PlayableDirector>();
  director->playableAsset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 12.0})"), "cut");
  auto* go = Engine::GameObject::Create("UICutsceneSkip");
  auto* skip = go->AddComponent<VantrelPuzzle::UICutsceneSkip>();
  int skips = 0;
  int stops = 0;
  director->stopped.AddListener([&](Engine::PlayableDirector*) { ++stops; });
  skip->SetDirector(director, [&] { ++skips; });
  director->Play();
  Steps(64 * 3);
  EXPECT_TRUE(skip->OnBackButton()) << "the back key is swallowed";
  EXPECT_EQ(skips, 0);
  skip->ClickSkip();
  EXPECT_FLOAT_EQ(director->time(), 11.9f);
  EXPECT_EQ(skips, 1);
  Steps(10);
  EXPECT_EQ(stops, 1) << "the owner's end still runs once";
}

TEST_F(CaptureStagingTest, TheCaptureGaugeTakesOnlyManualValuesWhileUp) {
  auto* go = Engine::GameObject::Create("Gauge");
  auto* sprite = Engine::GameObject::Create("Fill");
  sprite->transform()->SetParent(go->transform(), false);
  auto* thing = Engine::GameObject::Create("Frame");
  BattleSkillGaugeView* view = nullptr;
  {
    // Awake is held back until this scope closes, so the view wakes with its sprite, things and
    // factor already set. Without the scope it would wake on empty fields.
    Engine::DeferAwake defer;
    view = go->AddComponent<BattleSkillGaugeView>();
    view->gaugeSprite = sprite->transform();
    view->gaugeThings.emplace_back(thing);
    view->gaugeFactor = 0.5f;
  }
  EXPECT_FLOAT_EQ(view->Fill(), 0.0f);
  EXPECT_FALSE(thing->activeSelf());
  auto* controller = go->AddComponent<BattleSkillGaugeController>();
  controller->rider = view;
  controller->OnStartCapture();
  EXPECT_TRUE(thing->activeSelf());
  controller->SetGauge(5, 10, false);
  EXPECT_FLOAT_EQ(view->Fill(), 0.0f) << "locked";
  struct Case {
    float value, max, fill;
  };
  // The fill is the value's share of max, held between 0 and 1, times gaugeFactor 0.5. So 5/10
  // gives 0.25, -1 gives 0, and 12/10 stops at 0.5. A max of zero counts as full, not as a
  // division by zero.
  for (const Case& c : {Case{5, 10, 0.25f}, Case{-1, 10, 0.0f}, Case{12, 10, 0.5f}, Case{3, 0, 0.5f}}) {
    controller->SetGauge(c.value, c.max, true);
    EXPECT_FLOAT_EQ(view->Fill(), c.fill) << c.value << "/" << c.max;
  }
  controller->OnEndCapture();
  // Twenty frames are 0.3125 s, when the gauge is still up; four more make 0.375 s, when it is
  // gone. Together the two checks fix the hiding delay between those times.
  Steps(20);
  EXPECT_TRUE(thing->activeSelf());
  Steps(4);
  EXPECT_FALSE(thing->activeSelf()) << "0.34 s after the end, the intro's fill still running";
}

// Lower indexes stand for better chances, and a limit belongs to the better grade: 0.3 gives 2
// while 0.29 gives 3. Hundredths are cut, not rounded, so 0.2512 shows .11 because its binary
// value lands just under 25.12. The whole part is padded to two digits, hence 00 for zero.
TEST(CaptureViews, BadgesAndPercentagesOfACaptureChance) {
  using VantrelPuzzle::InGameUI::CaptureGrade;
  using VantrelPuzzle::InGameUI::CaptureRateGauge;
  EXPECT_EQ(CaptureGrade::GradeIndex(1.0f), 0);
  EXPECT_EQ(CaptureGrade::GradeIndex(0.8f), 1);
  EXPECT_EQ(CaptureGrade::GradeIndex(0.29f), 3);
  EXPECT_EQ(CaptureGrade::GradeIndex(0.3f), 2);
  struct Case {
    float value;
    const char* integer;
    const char* decimal;
  };
  for (const Case& c : {Case{0.532f, "53", ".20%"}, Case{0.2512f, "25", ".11%"}, Case{0.0f, "00", ".00%"}}) {
    EXPECT_EQ(CaptureRateGauge::IntegerText(c.value), c.integer) << c.value;
    EXPECT_EQ(CaptureRateGauge::DecimalText(c.value), c.decimal) << c.value;
  }
}

}  // namespace

TEST(CapturePlayerPrefab, LooksUpTheTemplateByRiderElementAndSpecies) {
  using E = PellowBase::CharacterElementType;
  CapturePlayerPrefab table;
  // This array and names run in parallel, so their order must match. Each slot gets its own text,
  // so a lookup that picks the wrong rider, element or species returns a visibly different string.
  CaptureTargetPrefab* sets[] = {&table.muscleFire, &table.muscleIce, &table.muscleWind, &table.muscleLight,
                                 &table.muscleDark, &table.ladyFire,  &table.ladyIce,    &table.ladyWind,
                                 &table.ladyLight,  &table.ladyDark};
  const char* names[] = {"mFire", "mIce", "mWind", "mLight", "mDark", "lFire", "lIce", "lWind", "lLight", "lDark"};
  for (int i = 0; i < 10; ++i) {
    sets[i]->bull = std::string(names[i]) + " bull";
    sets[i]->horse = std::string(names[i]) + " horse";
  }
  // The last three cases each break one part of the key: a mount with no template, a rider with no
  // sets, and an element that isn't a single one. Each must give a null pointer, not a
  // neighbouring entry.
  struct Case {
    TotalCharacterType rider;
    E element;
    TotalCharacterType mount;
    const char* expected;  // nullptr: none
  } cases[] = {
      {TotalCharacterType::Lady, E::Wind, TotalCharacterType::Bull, "lWind bull"},
      {TotalCharacterType::Lady, E::Dark, TotalCharacterType::Horse, "lDark horse"},
      {TotalCharacterType::MuscleMan, E::Fire, TotalCharacterType::Horse, "mFire horse"},
      {TotalCharacterType::MuscleMan, E::Light, TotalCharacterType::Bull, "mLight bull"},
      {TotalCharacterType::MuscleMan, E::Ice, TotalCharacterType::Sheep, nullptr},
      {TotalCharacterType::DandyMan, E::Wind, TotalCharacterType::Bull, nullptr},
      {TotalCharacterType::Lady, E::ALL, TotalCharacterType::Bull, nullptr},
  };
  for (const Case& c : cases) {
    const std::string* found = table.GetCapturePlayerPrefabReference(c.rider, c.element, c.mount);
    if (!c.expected) {
      EXPECT_EQ(found, nullptr) << static_cast<int>(c.rider) << " " << static_cast<int>(c.element);
    } else {
      ASSERT_NE(found, nullptr) << c.expected;
      EXPECT_EQ(*found, c.expected);
    }
  }
  EXPECT_EQ(table.ladyIce.GetPrefabReference(TotalCharacterType::Boar), nullptr);
}

TEST_F(CaptureStagingTest, TheCageScreenShowsEachChoicesPictureAndHidesItsPrologueParts) {
  using VantrelPuzzle::InGameUI::CageInfo;
  using VantrelPuzzle::InGameUI::CageSelect;
  auto& info = BattleInfo::Instance();
  const auto modeBefore = info.battleMode;
  auto* screen = Engine::GameObject::Create("Cages");
  auto* animator = screen->AddComponent<Engine::Animator>();
  auto* cages = screen->AddComponent<CageSelect>();
  cages->cageImage = Engine::GameObject::Create("Picture")->AddComponent<Engine::Image>();
  Engine::GameObject* prologueOnly = Engine::GameObject::Create("Counts");
  cages->hideInPrologue.push_back(prologueOnly);
  const auto releasePicture = Engine::Sprite::Create("release", {0, 0, 4, 4});
  const auto cagePicture = Engine::Sprite::Create("cage", {0, 0, 4, 4});
  CageInfo release;
  release.isRelease = true;
  release.sprite = releasePicture;
  CageInfo common;
  common.sprite = cagePicture;
  // Position matters: the release choice is index 0 and the cage is index 1, which the index
  // checks after ClickNext and ClickPrev rely on.
  cages->cageInfos = {release, common};

  // The Prologue pass comes first, so the second Load has to show the object again. A Load that
  // only ever hid it would fail on MountCapture.
  for (auto mode :
       {VantrelPuzzle::Puzzle::BattleModeType::Prologue, VantrelPuzzle::Puzzle::BattleModeType::MountCapture}) {
    info.battleMode = mode;
    cages->Load();
    EXPECT_EQ(prologueOnly->activeSelf(), mode != VantrelPuzzle::Puzzle::BattleModeType::Prologue);
  }
  info.battleMode = modeBefore;
  EXPECT_EQ(cages->cageImage->overrideSprite, releasePicture);
  // Next goes from index 0 to 1 and Prev goes back to 0. PrevIndex holds the choice just left, so
  // it reads 0 after the first click and 1 after the second.
  cages->ClickNext();
  EXPECT_EQ(cages->PrevIndex(), 0);
  EXPECT_EQ(cages->cageImage->overrideSprite, cagePicture);
  cages->ClickPrev();
  EXPECT_EQ(cages->PrevIndex(), 1);
  EXPECT_EQ(cages->CageIndex(), 0);

  // The pick sets the screen's "Select" trigger by its hash.
  int picked = 0;
  cages->StartCageSelect([&](const CageInfo&) { ++picked; });
  // Earlier calls are cleared so that the last recorded one can only come from the pick. The
  // trigger is recorded by hash, so the check compares hashes, not names.
  animator->ClearCalls();
  cages->ClickSelect();
  EXPECT_EQ(picked, 1);
  ASSERT_FALSE(animator->calls().empty());
  EXPECT_EQ(animator->calls().back().kind, Engine::Animator::Call::Kind::SetTrigger);
  EXPECT_EQ(animator->calls().back().hash, Engine::Animator::StringToHash("Select"));
}

TEST_F(CaptureStagingTest, TheFirstAttemptShowsTheCagesAfterTheOpeningALaterOneAtOnce) {
  using VantrelPuzzle::InGameUI::CageInfo;
  using VantrelPuzzle::InGameUI::CageSelect;
  Drovane::TimerManager::Instance();
  auto& info = BattleInfo::Instance();
  const int usedBefore = info.captureRetryCount;
  // The same screen is built afresh for both counts: with 0 used attempts the cage waits for the
  // opening, with 1 it shows and SelectStart fires as soon as selection starts.
  for (int used : {0, 1}) {
    SCOPED_TRACE(used);
    info.captureRetryCount = used;
    auto* cages = Engine::GameObject::Create("Cages")->AddComponent<CageSelect>();
    cages->cageModelPrefab = "CaptureCage";
    cages->cageInfos = {CageInfo{}};
    cages->Load();
    ASSERT_NE(cages->cageInfos[0].CageModel.Get(), nullptr);
    Engine::Animator* animator = cages->cageInfos[0].CageModel->animator.Get();
    cages->StartCageSelect([](const CageInfo&) {});
    EXPECT_EQ(animator->gameObject()->activeSelf(), used >= 1);
    EXPECT_EQ(!cages->Triggers().empty() && cages->Triggers().back() == "SelectStart", used >= 1);
    Steps(176);  // 2.75 s
    EXPECT_EQ(animator->gameObject()->activeSelf(), used >= 1);
    // These bring the total to 184 frames, or 2.875 s. On the first attempt the cage was still
    // hidden at 2.75 s, so its appearance falls between those two times.
    Steps(8);
    EXPECT_TRUE(animator->gameObject()->activeSelf());  // the left-in play woke it
  }
  info.captureRetryCount = usedBefore;
}
