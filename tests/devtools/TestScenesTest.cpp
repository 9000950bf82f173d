// The test-scene components driven frame by frame with scripted input: the GUI
// recorder, the sprite animator, the input locks, the animator triggers and
// the wandering and spinning samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/dev/testscene/InputLockTestCode.h"
#include "devtools/dev/testscene/MouseSwipeEvent_Test.h"
#include "devtools/dev/testscene/Sample2dInputController.h"
#include "devtools/dev/testscene/TestCard.h"
#include "devtools/dev/testscene/TestCodeBtn.h"
#include "devtools/dev/testscene/TestMouseMoveDelta.h"
#include "devtools/dev/testscene/TestParticleEmit.h"
#include "devtools/dev/testscene/TestRandomMove.h"
#include "devtools/dev/testscene/TestSceneController.h"
#include "devtools/dev/testscene/TestSetTimeScale.h"
#include "devtools/dev/testscene/TestTextSlider.h"
#include "devtools/dev/testscene/Test_CharacterScene.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputText.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleAttractor.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "framework/core/MouseSwipeEvent.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/character/CharacterBase.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/SpriteAnimatorController.h"

namespace {

using namespace VantrelPuzzle::DevTools;
using Locks = Drovane::UIInputLockManager;
// 64 frames make exactly one second, with no rounding in the sum. The frame counts below rely on
// this.
constexpr float kFrame = 1.0f / 64;

// Collects every log message during a test, next to resetting the engine state the samples touch.
class TestScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::Screen::ResetForTests();
    Engine::GUI::ResetForTests();
    Engine::Random::InitState(5);
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { logs.emplace_back(msg); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must be gone before the fixture is.
    Engine::Log::RemoveListener(token);
    // The time scale is process-wide and one test leaves it at 0.5. Without this line, later tests
    // would run at half speed.
    Engine::Time::SetTimeScale(1.0f);
    Engine::GUI::ResetForTests();
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  std::vector<std::string> logs;
  int token = 0;
};

// The sample Knight: Idle, Move and Attack over its baked directions.
Quill::TwoD::SpriteAnimatorController* Knight() {
  const std::filesystem::path sets = std::filesystem::path(VANTREL_TEST_ASSETS) / "sprites" / "Knight";
  // Holds back Awake until the function returns, so the animators and the controller wake with
  // names, sprites and renderer in place.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::Create("Knight");
  // The three animators share this one renderer, so the animation that is playing decides what it
  // shows.
  auto* body = Engine::GameObject::Create("Body")->AddComponent<Engine::SpriteRenderer>();
  body->transform()->SetParent(go->transform(), false);
  for (const char* name : {"Idle", "Move", "Attack"}) {
    // All three sit on the same object and are told apart by m_AnimationName.
    auto* a = go->AddComponent<Quill::TwoD::SpriteAnimator>();
    a->m_AnimationName = name;
    a->m_AnimationDuration = 1.0f;
    a->directionSprites = Quill::TwoD::BakedSpriteSet::Load(sets / name).directions;
    a->SetBodyRenderer(body);
  }
  auto* controller = go->AddComponent<Quill::TwoD::SpriteAnimatorController>();
  go->AddComponent<Sample2dInputController>();
  return controller;
}

TEST_F(TestScenesTest, SpriteSampleIdlesAttacksWithoutCutsAndWalksLeft) {
  auto* knight = Knight();
  Frames(2);
  ASSERT_NE(knight->currentAnimation(), nullptr);
  EXPECT_EQ(*knight->currentAnimation(), "Idle");
  EXPECT_EQ(knight->direction(), 1);
  EXPECT_EQ(Engine::GUI::DrawnWithLabel("Attack").size(), 1u);
  // A repeat button reports true for as long as it is held, which is why the test scripts holds
  // and not clicks.
  EXPECT_EQ(Engine::GUI::DrawnWithLabel(">>")[0].kind, Engine::GUI::Kind::RepeatButton);

  Engine::GUI::ScriptHold("Attack", true);
  Frames(1);
  // The button was held for a single frame. Four frames after the start, the attack has run about
  // 0.06 s of its 1 s.
  Engine::GUI::ScriptHold("Attack", false);
  Frames(3);
  EXPECT_EQ(*knight->currentAnimation(), "Attack") << "idle waits for the running attack";

  // A fresh Knight, as the first one is still busy with its attack.
  auto* walker = Knight();
  Frames(1);
  const float x = walker->transform()->position().x;
  Engine::GUI::ScriptHold("<<", true);
  Frames(4);
  EXPECT_EQ(walker->direction(), 3);
  EXPECT_EQ(*walker->currentAnimation(), "Move");
  // Four frames at one unit a second are 4 / 64 = 0.0625 units to the left.
  EXPECT_NEAR(walker->transform()->position().x, x - 4 * kFrame, 1e-5f);
}

// Three ways to set and release locks are covered: buttons by number, the drawn button of a lock,
// and typed digits.
TEST_F(TestScenesTest, InputLockButtonsKeysAndTypedDigits) {
  Drovane::UICanvasTemplate::Build({});
  auto* test = Engine::GameObject::Create("InputLockTest")->AddComponent<InputLockTestCode>();
  const std::string source = "UIInputLockTest\\InputLockTestCode.";
  test->OnClickButton(7);
  std::vector<std::string> keys;
  ASSERT_TRUE(Locks::TryGetLockInfos(keys));
  EXPECT_EQ(keys, std::vector<std::string>{source + "OnClickButton.36"});
  // Button 5 meets the key that button 7 already locked and adds no second entry, while button 1
  // brings its own key.
  test->OnClickButton(5);
  test->OnClickButton(1);
  // The call replaces the contents of keys. The entry ending in .20 is listed first although it
  // was locked last.
  Locks::TryGetLockInfos(keys);
  EXPECT_EQ(keys, (std::vector<std::string>{source + "OnClickButton.20", source + "OnClickButton.36"}))
      << "buttons 5 to 9 share one key";
  Frames(1);
  ASSERT_EQ(Engine::GUI::DrawnWithLabel(source + "OnClickButton.36").size(), 1u);
  EXPECT_EQ(Engine::GUI::DrawnWithLabel(source + "OnClickButton.36")[0].rect.y, 150.0f) << "one row per lock";
  // The scripted click is taken up when the buttons are drawn in the next frame.
  Engine::GUI::ScriptClick(source + "OnClickButton.36");
  Frames(1);
  EXPECT_FALSE(Locks::IsLock(source + "OnClickButton.36")) << "the lock's button cancels it";
  // Button 0 releases what is left, here the lock of button 1. IsLock without a key asks whether
  // there is any lock at all.
  test->OnClickButton(0);
  EXPECT_FALSE(Locks::IsLock());

  // The key pressed is Alpha3 whatever the digit, so the choice depends on the injected text. The
  // release gets its own frame, which makes the next call a new key press.
  auto type = [](const char* digit) {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Alpha3);
    Engine::InputText::Inject(digit);
    Frames(1);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Alpha3);
    Frames(1);
  };
  type("3");
  // Typing the digit a second time while its lock is held leaves one entry in the list.
  type("3");
  Locks::TryGetLockInfos(keys);
  EXPECT_EQ(keys, std::vector<std::string>{source + "Update.62"}) << "a held key is not started again";
  type("1");
  EXPECT_TRUE(Locks::IsLock(source + "Update.52"));
  type("0");
  EXPECT_FALSE(Locks::IsLock(source + "Update.52"));
  // Cleared right before the wait, so the 3 found afterwards was written during these three
  // seconds.
  logs.clear();
  Frames(64 * 3);
  EXPECT_FALSE(Locks::IsLock());
  EXPECT_NE(std::find(logs.begin(), logs.end(), "3"), logs.end()) << "the lock's end writes its digit";
}

TEST_F(TestScenesTest, CardTriggersPopupThenFlyThenNothing) {
  Engine::GameObject* go = Engine::GameObject::Create("Card");
  auto* animator = go->AddComponent<Engine::Animator>();
  auto* card = go->AddComponent<TestCard>();
  // One frame lets the components start before the first touch.
  Frames(1);
  for (int i = 0; i < 3; ++i) card->OnTouch();
  std::vector<std::string> triggers;
  for (const auto& call : animator->calls())
    if (call.kind == Engine::Animator::Call::Kind::SetTrigger) triggers.push_back(call.name);
  // Three touches give two triggers in this order. The third sets none, yet the state still moves
  // on to 3.
  EXPECT_EQ(triggers, (std::vector<std::string>{"start_popup", "start_fly"}));
  EXPECT_EQ(card->_state, 3);
}

TEST_F(TestScenesTest, RandomMoveTargetsTheCircleWithZLocked) {
  Engine::GameObject* go = Engine::GameObject::Create("Wanderer");
  // Starting at z = 7 makes the lock visible, as the target's z is expected at 0 and not at the
  // start value.
  go->transform()->SetPosition({1, 2, 7});
  auto* move = go->AddComponent<TestRandomMove>();
  for (int i = 0; i < 5; ++i) {
    // Three seconds a round give the wanderer time to pick new targets between the samples.
    Frames(64 * 3);
    EXPECT_FLOAT_EQ(move->_targetPosition.z, 0.0f);
    EXPECT_FLOAT_EQ(move->_targetPosition.y, 2.0f);
    // The circle has a radius of 10 around the start at x = 1, so x may lie from -9 to 11. The
    // small addition absorbs rounding.
    EXPECT_LE(std::abs(move->_targetPosition.x - 1.0f), 10.0f + 1e-4f);
  }
  const Engine::Vector3 before = go->transform()->position();
  Frames(1);
  const Engine::Vector3 step = go->transform()->position() - before;
  // Over one frame the speed of 2 gives 2 / 64 = 0.03125 units.
  EXPECT_NEAR(step.magnitude(), 2.0f * kFrame, 1e-4f) << "moveSpeed units a second";
}

TEST_F(TestScenesTest, SpinnerTimeScaleAndSliderText) {
  Engine::GameObject* spun = Engine::GameObject::Create("Spun");
  auto* controller = Engine::GameObject::Create("Controller")->AddComponent<TestSceneController>();
  controller->rotObject = spun;
  Frames(64);
  // The 64 frames are one second, so the spinner turns 50 degrees a second.
  EXPECT_NEAR(spun->transform()->eulerAngles().y, 50.0f, 0.01f);
  TestSceneController::SetTimeScaleSlow();
  // Slow is close to zero but not zero, so time still advances.
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.001f);
  TestSceneController::SetTimeScaleOne();
  TestSetTimeScale::SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);

  Engine::GameObject* label = Engine::GameObject::CreateUI("Label");
  auto* text = label->AddComponent<Engine::Text>();
  auto* slider = label->AddComponent<TestTextSlider>();
  // The slider finds the text on its own object when it is added, so the text has to be there
  // first.
  EXPECT_EQ(slider->tt.Get(), text);
  slider->ChageText(0.5f);
  EXPECT_EQ(text->text(), "0.50");
  // As a float, 12.345 is stored slightly above that value, so two decimals round up to 12.35.
  slider->ChageText(12.345f);
  EXPECT_EQ(text->text(), "12.35");
}

TEST_F(TestScenesTest, CodeButtonPathsAndSwipeListeners) {
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  auto* camera = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  camera->transform()->SetParent(root->transform(), false);
  // The path runs from the root down and starts with a slash, and an object without a parent gets
  // just its own name.
  EXPECT_EQ(TestCodeBtn::GetFullPath(camera->transform()), "/Root/Cam");
  EXPECT_EQ(TestCodeBtn::GetFullPath(root->transform()), "/Root");
  Engine::GameObject::Create("Buttons")->AddComponent<TestCodeBtn>();
  // Buttons are recorded as they are drawn, so a frame has to pass before the recorder can be
  // asked.
  Frames(1);
  auto drawn = Engine::GUI::DrawnWithLabel("인벤토리 체크");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rect.x, 100.0f);
  EXPECT_EQ(drawn[0].rect.y, 210.0f);
  EXPECT_EQ(drawn[0].rect.width, 300.0f);
  EXPECT_EQ(drawn[0].rect.height, 100.0f);

  Engine::GameObject* swiper = Engine::GameObject::Create("Swiper");
  swiper->AddComponent<MouseSwipeEvent_Test>();
  Frames(1);
  auto* swipes = Drovane::MouseSwipeEvent::Instance();
  ASSERT_NE(swipes, nullptr);
  EXPECT_EQ(swipes->OnSwipeLeft.ListenerCount(), 1);
  EXPECT_EQ(swipes->OnSwipeDown.ListenerCount(), 1);
  swipes->OnSwipeLeft.Invoke();  // the on-screen log shows nothing; it must not throw
  // Destroyed at once and not at the end of a frame, so the listener count can be read on the next
  // line.
  Engine::Object::DestroyImmediate(swiper);
  EXPECT_EQ(swipes->OnSwipeLeft.ListenerCount(), 0) << "the listeners go with the sample";
}

// The object moves against the mouse, at a rate set by the distance from the press point, until a
// border stops it.
TEST_F(TestScenesTest, MouseDragMovesAwayFromTheMouseUntilTheBorder) {
  auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
  Engine::GameObject* moved = Engine::GameObject::Create("Moved");
  auto* drag = Engine::GameObject::Create("Drag")->AddComponent<TestMouseMoveDelta>();
  drag->zoomCamera = camera;
  drag->moveTransform = moved->transform();
  drag->borderLeft = {-5, 0, 0};
  drag->borderRight = {5, 0, 0};
  drag->borderUp = {0, 5, 0};
  drag->borderDown = {0, -5, 0};
  // Placed under the pointer, so x and y have no reason to jump in the first frame. The extra 3 in
  // z shows that the drag resets z.
  moved->transform()->SetLocalPosition(camera->ScreenToWorldPoint({300, 200, 0}) + Engine::Vector3{0, 0, 3});
  const Engine::Vector3 start = moved->transform()->localPosition();
  // Pointer -1 is the mouse, while the pinch test uses 0 and 1 for fingers.
  Engine::Input::InjectPointerDown(Engine::Vector2{300, 200}, -1);
  Frames(1);
  EXPECT_FLOAT_EQ(moved->transform()->localPosition().x, start.x) << "the first frame keeps x and y";
  EXPECT_FLOAT_EQ(moved->transform()->localPosition().z, 0.0f) << "and puts z at 0";
  // The world width of one pixel, taken from the camera so that the expectation holds for whatever
  // view it has.
  const float step = camera->ScreenToWorldPoint({300, 200, 0}).x - camera->ScreenToWorldPoint({299, 200, 0}).x;
  Engine::Input::InjectPointerMove(Engine::Vector2{299, 200}, -1);
  Frames(1);
  EXPECT_NEAR(moved->transform()->localPosition().x, start.x + step, 1e-4f) << "left of the start moves it right";
  // The mouse stays one pixel from the press point and the object keeps moving frame after frame.
  // In 40 seconds it reaches x = 5, the right border, and stops there.
  Frames(64 * 40);
  EXPECT_FLOAT_EQ(moved->transform()->localPosition().x, 5.0f);
  // Being stopped by the border does not end the drag, which lasts until the pointer goes up.
  EXPECT_TRUE(drag->Drag);
  Engine::Input::InjectPointerUp(Engine::Vector2{299, 200}, -1);
  Frames(1);
  EXPECT_FALSE(drag->Drag);
}

// Finger distances far beyond a real screen push the zoom past its limits. Spreading from 100 to
// 19900 pixels ends at 0.1, and closing from 19900 to 1 ends at 179.9.
TEST_F(TestScenesTest, PinchZoomStaysInsideTheCameraLimits) {
  struct Case {
    const char* name;
    bool orthographic;
    Engine::Vector2 from, to;  // finger 1 moves from to to; finger 0 rests at (100, 100)
    float expected;
  };
  const Case cases[] = {
      {"perspective pinched far open", false, {200, 100}, {20000, 100}, 0.1f},
      {"perspective pinched far closed", false, {20000, 100}, {101, 100}, 179.9f},
      {"orthographic pinched far open", true, {200, 100}, {20000, 100}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the camera and zoom of the previous case, which would otherwise react to the same
    // fingers.
    Engine::World::Reset();
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->orthographic = c.orthographic;
    auto* zoom = Engine::GameObject::Create("Zoom")->AddComponent<TestMouseMoveDelta>();
    zoom->zoomCamera = camera;
    zoom->zoomable = true;
    Engine::Input::InjectPointerDown(Engine::Vector2{100, 100}, 0);
    Engine::Input::InjectPointerDown(c.from, 1);
    // Both fingers rest for one frame, so the whole change of distance falls into the next one.
    Frames(1);
    Engine::Input::InjectPointerMove(c.to, 1);
    Frames(1);
    // An orthographic camera zooms by its size and a perspective one by its field of view, so the
    // case decides which is read.
    EXPECT_FLOAT_EQ(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected);
    // Lifting both fingers lets the next case begin with new presses.
    Engine::Input::InjectPointerUp(Engine::Vector2{100, 100}, 0);
    Engine::Input::InjectPointerUp(c.to, 1);
    Frames(1);
  }
}

}  // namespace

namespace {

// A model made at once for any request, named by the view when it arrives.
Engine::Task<VantrelPuzzle::GameItem::CharacterBase*> BareModel() {
  // There is no co_await in the body, so once started the task runs straight to its result.
  Engine::DeferAwake defer;
  co_return Engine::GameObject::Create("model")->AddComponent<VantrelPuzzle::GameItem::CharacterBase>();
}

}  // namespace

// Walks a list of three entries both ways around its ends and follows which models the view keeps
// in its cache.
TEST_F(TestScenesTest, CharacterSceneStepsThroughItsListAndPreloadsTheNext) {
  using VantrelPuzzle::GameItem::C_CharacterType;
  using View = VantrelPuzzle::Hero::CharacterRenderWindowContoller;
  // A static hook that replaces real loading and ignores what is asked for. The name given by the
  // view is therefore what tells the models apart.
  View::modelLoader = [](VantrelPuzzle::Hero::CHARACTER_SCENE_TYPE, int32_t, std::vector<std::string>) {
    return BareModel();
  };
  Engine::GameObject* go = Engine::GameObject::Create("CharacterScene");
  auto* view = go->AddComponent<View>();
  for (const char* name : {"Rider", "Mount"}) {
    Engine::GameObject* world = Engine::GameObject::Create(name);
    world->transform()->SetParent(go->transform(), false);
    (name[0] == 'R' ? view->riderScene : view->mountScene) =
        world->AddComponent<VantrelPuzzle::Hero::CharacterRenderWorld>();
  }
  auto* scene = go->AddComponent<Test_CharacterScene>();
  // The instance is available as soon as the component is added, before any frame has run.
  EXPECT_EQ(Test_CharacterScene::Instance(), scene);
  scene->controller = view;
  // Indexes 0, 1 and 2 hold ids 1, 5 and 6. The checks below name the models by type and id.
  scene->testData = {{1, C_CharacterType::Rider}, {5, C_CharacterType::Mount}, {6, C_CharacterType::Mount}};
  // Steps two frames before looking, so a model requested just before has time to arrive.
  auto shown = [&] {
    Frames(2);
    return view->ShownCharacter() ? view->ShownCharacter()->gameObject()->name() : std::string("none");
  };
  // The id of the entry cached last, or -1 when nothing is cached. It shows what a step has
  // pre-loaded.
  auto last = [&] {
    const auto& cache = view->LoadedCharacters();
    return cache.empty() ? -1 : cache.back().tableId;
  };

  // The first previous step wraps to the last entry and pre-loads nothing.
  scene->LoadPrev();
  EXPECT_EQ(shown(), "MOUNT_SCENE_6");
  EXPECT_EQ(view->LoadedCharacters().size(), 1u);
  // Wraps from index 2 to 0, loads id 1 and then pre-loads id 5, so the cache holds 6, 1 and 5.
  scene->LoadNext();
  EXPECT_EQ(shown(), "RIDER_SCENE_1");
  EXPECT_EQ(last(), 5) << "the entry after is pre-loaded";
  // Id 5 is shown from the cache. The entry after it, id 6, was cached by the first step, so 5
  // remains the last one added.
  scene->LoadNext();
  EXPECT_EQ(shown(), "MOUNT_SCENE_5");
  EXPECT_EQ(last(), 5) << "pre-loading a cached entry adds nothing";
  scene->LoadNext();
  EXPECT_EQ(shown(), "MOUNT_SCENE_6");
  EXPECT_EQ(scene->LoadIndex(), 2);
  // One cached model per list entry: going round the list loads nothing twice.
  EXPECT_EQ(view->LoadedCharacters().size(), 3u);

  scene->RotateCharacter(90.0f, 0.25f);
  // The turn takes 0.25 s, or 16 frames. Running 32 also shows that it stops at 90 degrees.
  Frames(32);
  EXPECT_NEAR(view->ShownCharacter()->transform()->localEulerAngles().y, 90.0f, 0.1f);
  // The hook is static and would otherwise stay in place for later tests.
  View::modelLoader = nullptr;
}

TEST_F(TestScenesTest, ParticlesEmittedInFivesScoreWhenTheAttractorCatchesThem) {
  Engine::GameObject* go = Engine::GameObject::Create("Emitter");
  auto* particles = go->AddComponent<Engine::ParticleSystem>();
  // Without automatic playing, the particles counted below come from EmitParticles alone.
  particles->main.playOnAwake = false;
  particles->main.startLifetime = 2.0f;
  // Less than two bursts of five, so the second part of the test reaches the limit.
  particles->main.maxParticles = 8;
  auto* attractor = Engine::GameObject::Create("Goal")->AddComponent<Engine::ParticleAttractor>();
  attractor->particleSystem = particles;
  attractor->duration = 0.5f;
  Engine::GameObject* label = Engine::GameObject::CreateUI("Score");
  auto* text = label->AddComponent<Engine::Text>();
  auto* animator = label->AddComponent<Engine::Animator>();
  auto* test = go->AddComponent<TestParticleEmit>();
  // Called for each particle that arrives. It raises the score by one, writes it to the label and
  // replays the label's animation.
  attractor->onAttracted.AddListener([test, text] { test->OnParticleAttracted(text); });

  auto alive = [&] { return static_cast<int>(particles->particles.size()); };
  TestParticleEmit::EmitParticles(particles);
  EXPECT_EQ(alive(), 5) << "emitted without playing";
  Frames(16);
  EXPECT_EQ(test->score, 0) << "nothing arrives before the travel time";
  // Together 48 frames, or 0.75 s: past the travel time of 0.5 s but well within the lifetime of 2
  // s. The particles are gone because they were caught, not because they aged.
  Frames(32);
  EXPECT_EQ(test->score, 5);
  EXPECT_EQ(text->text(), "5");
  EXPECT_EQ(alive(), 0);
  // Counts Play calls with hash 0, of which there must be one per caught particle.
  int replays = 0;
  for (const auto& call : animator->calls())
    if (call.kind == Engine::Animator::Call::Kind::Play && call.hash == 0) ++replays;
  EXPECT_EQ(replays, 5);

  // The emitter holds at most maxParticles; a particle dying first never arrives.
  attractor->duration = 3.0f;
  // The first burst adds 5 and the second fits only 3 more. The emitted total counts particles
  // really made: 5 + 5 + 3 = 13.
  TestParticleEmit::EmitParticles(particles);
  TestParticleEmit::EmitParticles(particles);
  EXPECT_EQ(alive(), 8);
  EXPECT_EQ(particles->emittedCount, 13);
  // 160 frames are 2.5 s, longer than the lifetime of 2 s and shorter than the travel time of 3 s,
  // so all of them die on the way.
  Frames(160);
  EXPECT_EQ(alive(), 0);
  EXPECT_EQ(test->score, 5);
  // Calling it without a particle system has to pass without a crash.
  TestParticleEmit::EmitParticles(nullptr);
}
