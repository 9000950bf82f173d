/*
 * Checks an agent that idles, turns and wanders inside the outline of its ground. Each test builds
 * its scene through one fixture helper, then either asks an inactive agent for single decisions
 * (direction, turn, step, animation) or activates it and advances frames. The inactive road gives
 * exact answers for given inputs. The active road depends on drawn steps, so those tests wait for
 * a walk or set the chances to force one.
 */
#include "RanchFixture.h"
#include "framework/core/Waypoints.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/WanderingAgent.h"
#include "sprite/SpriteAnimator.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;
using Engine::Vector3;
using Quill::TwoD::SpriteAnimator;

namespace {

class WanderingAgentTest : public RanchTest {
 protected:
  // Ground -> group -> agent, with the six animations and one drawn child.
  WanderingAgent* Agent(bool active = true) {
    GameObject* groundObject = GameObject::Create("Ground");
    auto* corners = groundObject->AddComponent<Drovane::Waypoints>();
    corners->points = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    groundObject->AddComponent<NavGround>()->wps = corners;
    GameObject* group = GameObject::Create("Group");
    group->transform()->SetParent(groundObject->transform(), false);
    GameObject* go = GameObject::Create("Wanderer");
    // Inactive while components are added and filled in, so the agent does not start on a
    // half-built scene, and a test can still change its curve or chances before activating it.
    go->SetActive(false);
    go->transform()->SetParent(group->transform(), false);
    for (const char* name : {"Idle1", "Idle2", "Social", "Move", "Turn_Right", "Turn_Left"}) {
      auto* a = go->AddComponent<SpriteAnimator>();
      a->m_AnimationName = name;
      a->m_AnimationDuration = 0.5f;
      a->directionSprites.resize(4);
    }
    sprite = GameObject::Create("Sprite");
    sprite->transform()->SetParent(go->transform(), false);
    auto* agent = go->AddComponent<WanderingAgent>();
    agent->speedCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    if (active) go->SetActive(true);
    return agent;
  }
  // Set by Agent(); null until a test has called it.
  GameObject* sprite = nullptr;
};

}  // namespace

TEST_F(WanderingAgentTest, TheSecondHalfOfTheDirectionsIsDrawnMirroredButTurnsNeverAre) {
  WanderingAgent* agent = Agent(false);
  agent->Awake();
  // Outside turns, directions 2 and 3 reuse the drawing of 3 - direction, flipped: 2 is drawn as
  // 1, 3 as 0. Turn_Right follows a mirrored case, so a flip left over from it would show.
  struct Case {
    int direction;
    const char* animation;
    int drawn;
    bool mirrored;
  } cases[] = {{0, "Idle1", 0, false}, {1, "Move", 1, false},       {2, "Social", 1, true},
               {3, "Idle2", 0, true},  {3, "Turn_Right", 3, false}, {2, "Turn_Left", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.direction));
    agent->_spriteDirection = c.direction;
    EXPECT_EQ(agent->PlayAnimation(c.animation, false), 0.5f);
    EXPECT_EQ(agent->nowSpriteAnimator->direction(), c.drawn);
    EXPECT_EQ(sprite->transform()->localScale().x < 0.0f, c.mirrored);
  }
  // An unknown name gives length 0 and leaves the previous animator, here the table's last one, in
  // place.
  EXPECT_EQ(agent->PlayAnimation("Dance", false), 0.0f);
  EXPECT_EQ(agent->nowSpriteAnimator->m_AnimationName, "Turn_Left");
}

TEST_F(WanderingAgentTest, HeadingsGiveDirectionsAndTurns) {
  WanderingAgent* agent = Agent(false);
  // Angles start at +z and grow towards +x, in steps of 90 degrees per direction.
  EXPECT_EQ(agent->DirectionOf({1, 0, 0}), 1);  // a = 90
  EXPECT_STREQ(WanderingAgent::TurnBetween(0, 1), "Turn_Right");
  const float a200 = 200.0f * 3.14159265f / 180.0f;
  EXPECT_EQ(agent->DirectionOf({std::sin(a200), 0, std::cos(a200)}), 2);
  EXPECT_EQ(WanderingAgent::TurnBetween(0, 2), nullptr);  // the facing jumps
  EXPECT_STREQ(WanderingAgent::TurnBetween(0, 3), "Turn_Left");
  // Directions wrap: 3 to 0 is one step right, just as 0 to 3 is one step left.
  EXPECT_STREQ(WanderingAgent::TurnBetween(3, 0), "Turn_Right");
  EXPECT_EQ(agent->DirectionOf({-1e-7f, 0, 1}), 0);  // rounds to 360: direction 0
}

TEST_F(WanderingAgentTest, StepsByTheirChances) {
  WanderingAgent* agent = Agent(false);
  using S = WanderingAgent::Step;
  // The draw is held against the chances added up in the order Idle1, Idle2, Social, Move. With
  // Move cut to 0.1 the sum no longer reaches 0.95, so nothing is chosen.
  EXPECT_EQ(agent->ChooseStep(0.2f), S::Idle1);
  EXPECT_EQ(agent->ChooseStep(0.3f), S::Idle2);
  EXPECT_EQ(agent->ChooseStep(0.7f), S::Social);
  EXPECT_EQ(agent->ChooseStep(1.0f), S::Move);
  agent->ani_move.appearanceProbability = 0.1f;
  EXPECT_EQ(agent->ChooseStep(0.95f), S::None);
}

TEST_F(WanderingAgentTest, StartsOnceWalksOnItsGroundAndStandsForGoodAfterADisable) {
  WanderingAgent* agent = Agent();
  EXPECT_FALSE(agent->playStart);
  EXPECT_EQ(agent->nowSpriteAnimator->m_AnimationName, "Idle1");
  EXPECT_LT(agent->_spriteDirection, 3);  // the last direction is never drawn at the start
  bool walked = false;
  // The frame limit makes an agent that never walks fail at the ASSERT instead of hanging the
  // test.
  for (int i = 0; i < 64 * 20 && !walked; ++i) {
    Frame();
    walked = agent->isMove;
  }
  ASSERT_TRUE(walked);
  for (int i = 0; i < 64 * 12 && agent->isMove; ++i) Frame();
  EXPECT_FALSE(agent->isMove);
  const Vector3 p = agent->transform()->position();
  EXPECT_LE(std::fabs(p.x), 5.0f + 1e-3f);
  EXPECT_LE(std::fabs(p.z), 5.0f + 1e-3f);
  agent->gameObject()->SetActive(false);
  agent->gameObject()->SetActive(true);
  const Vector3 before = agent->transform()->position();
  Frame(64 * 5);
  EXPECT_EQ(agent->transform()->position(), before);
}

TEST_F(WanderingAgentTest, AWalkWithAZeroSpeedCurveStopsAfterTenSeconds) {
  WanderingAgent* agent = Agent(false);
  agent->speedCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.0f}});
  // With all the weight on Move, the draw after the start idle has to begin a walk.
  agent->ani_idle1.appearanceProbability = 0.0f;
  agent->ani_idle2.appearanceProbability = 0.0f;
  agent->ani_social.appearanceProbability = 0.0f;
  agent->ani_move.appearanceProbability = 1.0f;
  agent->gameObject()->SetActive(true);
  Frame(64 + 2);  // the start idle ends; the walk begins
  ASSERT_TRUE(agent->isMove);
  const Vector3 start = agent->transform()->position();
  Frame(64 * 9);
  EXPECT_TRUE(agent->isMove);
  // Exact comparison works because a speed of zero adds nothing to the position, while isMove
  // shows that the walk is still running.
  EXPECT_EQ(agent->transform()->position().x, start.x);
  Frame(64 * 2);
  EXPECT_EQ(agent->transform()->position().x, start.x);
}
