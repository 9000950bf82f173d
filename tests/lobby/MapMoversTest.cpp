// Map zoom movers: the target lands on the end point in the screen modes,
// a world-space canvas moves nothing; curve movers follow game time.
#include <set>

#include "LobbyFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "gameui/presentation/MapMovers.h"
#include "gameui/presentation/N2TouchEffect.h"

using VantrelPuzzle::TargetMovePos;

namespace {

class MapMoversTest : public LobbyTest {
 protected:
  // Mode 0 serves as the overlay case and mode 2 as the world-space case below. Each call builds
  // its own set of transforms, so two movers in one test do not disturb each other.
  TargetMovePos* Mover(int mode) {
    auto* go = Engine::GameObject::Create("Mover");
    auto* mover = go->AddComponent<TargetMovePos>();
    mover->baseCavasMode = mode;
    auto make = [](const char* name, Engine::Vector3 at) {
      Engine::Transform* t = Engine::GameObject::Create(name)->transform();
      t->SetLocalPosition(at);
      return Engine::Ref<Engine::Transform>(t);
    };
    // Starts away from the origin, so a mover that leaves it alone can be told from one that
    // resets it to zero.
    mover->trMoveCenterTarget = make("Content", {5, 5, 0});
    mover->trContentTarger = make("Inner", {1, 0, 0});
    mover->trEndPointPos = make("End", {10, 0, 0});
    mover->trRootPos = make("Root", {0, 0, 0});
    // Replaced on every call: a test that builds a second mover finds that mover's target here,
    // not the first one's.
    target = make("Target", {2, 3, 0}).Get();
    return mover;
  }
  Engine::Transform* target = nullptr;
};

TEST_F(MapMoversTest, OverlayZoomLandsTheTargetAndWorldSpaceMovesNothing) {
  TargetMovePos* overlay = Mover(0);
  overlay->OnClickBtn(target);
  Seconds(1.5f);
  // end − target × 2 − inner × 2
  const Engine::Vector3 at = overlay->trMoveCenterTarget->localPosition();
  // With numbers, x is 10 − 2 × 2 − 1 × 2 = 4 and y is 0 − 3 × 2 − 0 = −6. The factor 2 is the
  // zoom scale checked below.
  EXPECT_NEAR(at.x, 10 - 4 - 2, 1e-3f);
  EXPECT_NEAR(at.y, -6, 1e-3f);
  EXPECT_NEAR(overlay->trMoveCenterTarget->localScale().x, 2.0f, 1e-3f);
  overlay->InitCentorPos();
  Seconds(0.5f);
  EXPECT_NEAR(overlay->trMoveCenterTarget->localScale().x, 1.0f, 1e-3f);

  TargetMovePos* world = Mover(2);
  world->MoveAnchor(target);
  Seconds(1.5f);
  // Compared exactly, without a tolerance, because in this mode the position must stay untouched
  // rather than come back to where it was.
  EXPECT_EQ(world->trMoveCenterTarget->localPosition(), (Engine::Vector3{5, 5, 0}));
  EXPECT_FLOAT_EQ(world->trMoveCenterTarget->localScale().x, 1.0f);
}

TEST_F(MapMoversTest, CurvesPlaceTheObjectAndEffectsPlayInTheWholeTree) {
  auto* go = Engine::GameObject::Create("Moving");
  auto* moving = go->AddComponent<VantrelPuzzle::MovingObject>();
  // The line runs from 0 at 0 s to 4 at 1 s, so half a second gives 2. One frame moves it by 4 /
  // 64 = 0.0625, which the tolerance of 0.1 covers.
  moving->moveX = Engine::AnimationCurve::Linear(0, 0, 1, 4);
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 2.0f, 0.1f);

  auto* root = Engine::GameObject::Create("Fx");
  auto* hidden = Engine::GameObject::Create("Hidden");
  hidden->transform()->SetParent(root->transform(), false);
  // Inactive before the particle system is added, so the effect can be reached only by a search
  // that includes inactive children.
  hidden->SetActive(false);
  auto* fx = hidden->AddComponent<Engine::ParticleSystem>();
  root->AddComponent<VantrelPuzzle::PlayFxEffect>()->FxPlay();
  EXPECT_EQ(fx->playCount(), 1) << "an inactive descendant plays too";
}

TEST_F(MapMoversTest, ZoomingTwiceKeepsThePositionsFromBeforeTheFirstZoom) {
  auto* go = Engine::GameObject::Create("View");
  // Kept inactive until the transforms and icons are assigned, since the pan to icon 0 happens by
  // itself once the object starts.
  go->SetActive(false);
  auto* view = go->AddComponent<VantrelPuzzle::ViewMovePos>();
  auto make = [](const char* name, Engine::Vector3 at) {
    Engine::Transform* t = Engine::GameObject::Create(name)->transform();
    t->SetLocalPosition(at);
    return Engine::Ref<Engine::Transform>(t);
  };
  view->trMoveCenterTarger = make("Zoomed", {0, 0, 0});
  view->trViewCenterTarger = make("Panned", {0, 0, 0});
  view->trEndPointPos = make("End", {0, 0, 0});
  view->trIconPos = {make("Icon0", {3, 0, 0}), make("Icon1", {0, 4, 0})};
  go->SetActive(true);
  Seconds(0.5f);
  // Taken after the start pan has settled: icon 0 sits at x = 3, so the view moves to −3 to bring
  // it to the centre. This is the position the later zooms must return to.
  const Engine::Vector3 panned = view->trViewCenterTarger->localPosition();
  EXPECT_NEAR(panned.x, -3.0f, 1e-3f) << "panned to icon 0 at start";

  view->ClickMoveAction(0);
  // Short enough that the first zoom is still under way when the second click comes. Saving the
  // positions again at that moment would store a half-moved view, and BeforeMovePos would then go
  // back to the wrong place.
  Seconds(0.05f);
  view->ClickMoveAction(1);
  Seconds(1.0f);
  EXPECT_TRUE(view->isScaleMode);
  EXPECT_NEAR(view->trMoveCenterTarger->localScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(view->v3BeforeViewCenter.x, panned.x, 1e-3f) << "the first zoom's positions";
  view->BeforeMovePos();
  Seconds(0.5f);
  EXPECT_FALSE(view->isScaleMode);
  EXPECT_NEAR(view->trViewCenterTarger->localPosition().x, panned.x, 1e-3f);
  EXPECT_NEAR(view->trMoveCenterTarger->localScale().x, 1.0f, 1e-3f);

  // The random pan and zoom draw every icon, and do nothing without icons.
  view->MoveCenter();
  Seconds(1.0f);
  EXPECT_TRUE(view->isScaleMode);
  EXPECT_NEAR(view->trMoveCenterTarger->localScale().x, 2.0f, 1e-3f);
  view->BeforeMovePos();
  std::set<int> drawn;
  // With two icons drawn evenly, the chance that 64 draws miss one of them is about 1 in 2^63, so
  // the test does not fail by luck.
  for (int i = 0; i < 64; ++i) {
    view->TargetMapMovePos();
    drawn.insert(view->nTarget);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1}));
  view->trIconPos.clear();
  // No draw from the two icons could give 7, so finding it unchanged shows that neither call
  // picked a target from the empty list.
  view->nTarget = 7;
  view->MoveCenter();
  view->TargetMapMovePos();
  EXPECT_EQ(view->nTarget, 7);
}

TEST_F(MapMoversTest, ATapPlaysTheTouchEffectAndOnlyAMovedPressShowsTheTrail) {
  auto* canvasObject = Engine::GameObject::CreateUI("Canvas");
  canvasObject->AddComponent<Engine::Canvas>();
  auto* dragTemplate = Engine::GameObject::Create("Trail");
  auto* touchTemplate = Engine::GameObject::Create("Touch");
  // The particle system sits on a child of the template, not on its root, and touchEffect() must
  // still find it.
  Engine::GameObject::Create("Sparks")->transform()->SetParent(touchTemplate->transform(), false);
  touchTemplate->transform()->GetChild(0)->gameObject()->AddComponent<Engine::ParticleSystem>();
  auto* go = Engine::GameObject::CreateUI("TouchFx");
  go->SetActive(false);
  go->transform()->SetParent(canvasObject->transform(), false);
  auto* fx = go->AddComponent<VantrelPuzzle::N2TouchEffect>();
  fx->m_goFxDragObj = dragTemplate;
  fx->m_goFxTouchObj = touchTemplate;
  go->SetActive(true);
  Frame();
  ASSERT_TRUE(fx->dragTrail() && fx->touchEffect());
  EXPECT_FALSE(fx->dragTrail()->activeSelf());
  // A squared length above 1e8 means more than 10,000 units from the origin; the check after the
  // tap allows less than 1,000.
  EXPECT_GT(fx->touchEffect()->transform()->position().sqrMagnitude(), 1e8f) << "parked far away";
  // Stopped by hand so that isPlaying() after the tap can only come from the tap.
  fx->touchEffect()->Stop();

  // A tap without movement: the effect plays where it was released.
  Engine::Input::InjectPointerDown(Engine::Vector2{100, 80});
  Frame(3);
  Engine::Input::InjectPointerUp(Engine::Vector2{100, 80});
  Frame();
  EXPECT_TRUE(fx->touchEffect()->isPlaying());
  const Engine::Vector3 at = fx->touchEffect()->transform()->position();
  EXPECT_LT(at.sqrMagnitude(), 1e6f) << "brought in from far away";
  EXPECT_FALSE(fx->dragTrail()->activeSelf());
  EXPECT_FALSE(fx->m_bDrag);

  // A press that moves: the trail shows from the frame after the move and
  // stays for its time after the release.
  Engine::Input::InjectPointerDown(Engine::Vector2{100, 80});
  Frame(2);
  // Moves 60 units along x while pressed. The next frame sets m_bDrag, and the trail object
  // follows one frame later, so the two checks need a frame between them.
  Engine::Input::InjectPointerMove(Engine::Vector2{160, 80});
  Frame();
  EXPECT_TRUE(fx->m_bDrag);
  EXPECT_FALSE(fx->dragTrail()->activeSelf());
  Frame();
  EXPECT_TRUE(fx->dragTrail()->activeSelf());
  Engine::Input::InjectPointerUp(Engine::Vector2{160, 80});
  Frame();
  EXPECT_FALSE(fx->m_bDrag);
  // The trail is still there half a second after the release and gone by 0.9 s, so its stay must
  // end between those two times.
  Seconds(0.5f);
  EXPECT_TRUE(fx->dragTrail()->activeSelf());
  Seconds(0.4f);
  EXPECT_FALSE(fx->dragTrail()->activeSelf());
}

}  // namespace
