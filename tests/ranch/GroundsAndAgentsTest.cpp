/*
 * Checks how ranch agents pick a place to walk to, keep apart, turn, jump and follow a path.
 * Grounds hand out the points and push agents away from each other; agents choose an action, ask
 * for a path and move along it. Geometry is tested with fixed numbers that can be worked out by
 * hand, and where a random draw is involved the tests loop and check bounds instead of exact
 * values.
 */
#include <cmath>

#include "RanchFixture.h"
#include "engine/Time.h"
#include "engine/navigation/AgentController.h"
#include "framework/core/Waypoints.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/RanchAgentBase.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Corners in order around a square 10 wide, centred on the origin in the x-z plane; the bounds in
// the tests below follow from these numbers.
const std::vector<Vector3> kSquare{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};

class TestMount : public RanchMountAgent {
 public:
  using RanchMountAgent::_Move;
};
class TestRider : public RanchRiderAgent {
 public:
  using RanchRiderAgent::_Move;
};

// Unit vector for a heading in degrees, with 0 along +z and 90 along +x, so against an identity
// rotation the argument is the size of the turn itself.
Vector3 Facing(float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {std::sin(r), 0.0f, std::cos(r)};
}

using GroundsTest = RanchTest;
using AgentsTest = RanchTest;

}  // namespace

TEST_F(GroundsTest, ExcludedDirectionIsOppositeTheFacedQuarter) {
  struct Case {
    float angle;
    NavGround::NAVI_DIR excluded;
  } cases[] = {{0, NavGround::NAVI_DIR::DOWN},  {89.9f, NavGround::NAVI_DIR::DOWN}, {90, NavGround::NAVI_DIR::LEFT},
               {180, NavGround::NAVI_DIR::TOP}, {270, NavGround::NAVI_DIR::RIGHT},  {360, NavGround::NAVI_DIR::DOWN},
               {-30, NavGround::NAVI_DIR::DOWN}};
  // A quarter includes its lower bound: 89.9 still gives DOWN and 90 gives LEFT. 360 counts as the
  // first quarter again, and so does -30.
  for (const Case& c : cases) EXPECT_EQ(NavGround::ExcludedDirection(c.angle), c.excluded) << c.angle;
}

TEST_F(GroundsTest, InsideTheSquareTheNextPointNeverLiesTheExcludedWay) {
  // From the centre with DOWN excluded, z must never be negative. One draw r0 settles both axis
  // and distance: up to 2/3 it runs along x, above that along +z, so r0 = 0.5 gives x = 0 and r0 =
  // 0.8 gives z = 4.
  for (int i = 0; i < 200; ++i) {
    Vector3 r;
    ASSERT_TRUE(NavGround::_GetRandomPositon(kSquare, {0, 0, 0}, NavGround::NAVI_DIR::DOWN, r));
    if (r.z == 0.0f) {
      EXPECT_GE(r.x, -4.9f - 1e-4f);  // horizontal: x = -5 + 10 r0, r0 <= 2/3
      EXPECT_LE(r.x, 5.0f / 3.0f + 1e-4f);
    } else {
      EXPECT_EQ(r.x, 0.0f);  // vertical: z = 5 r0, r0 > 2/3
      EXPECT_GT(r.z, 10.0f / 3.0f - 1e-4f);
      EXPECT_LE(r.z, 4.95f + 1e-4f);
    }
  }
}

TEST_F(GroundsTest, OutsideLeadsBackJustPastTheNearestEdgeAndNoCornersKeepsThePlace) {
  Vector3 r;
  // The result is false but r is still filled in: from x = 7 the nearest edge is x = 5, and the
  // point lies 0.0001 inside it.
  EXPECT_FALSE(NavGround::_GetRandomPositon(kSquare, {7, 0, 0}, NavGround::NAVI_DIR::DOWN, r));
  EXPECT_NEAR(r.x, 4.9999f, 1e-5f);
  EXPECT_EQ(r.z, 0.0f);
  EXPECT_FALSE(NavGround::_GetRandomPositon({}, {7, 0, 1}, NavGround::NAVI_DIR::DOWN, r));
  EXPECT_EQ(r, (Vector3{7, 0, 1}));
}

TEST_F(GroundsTest, NavGroundPushesOverlappingAgentsAFifthOfTheOverlapApart) {
  GameObject* go = GameObject::Create("Ground");
  auto* ground = go->AddComponent<NavGround>();
  auto* a = GameObject::Create("A")->AddComponent<AgentBase>();
  auto* b = GameObject::Create("B")->AddComponent<AgentBase>();
  b->transform()->SetPosition({0.6f, 0, 0});
  ground->AddAgent(a);
  ground->AddAgent(b);
  ground->AddAgent(a);
  EXPECT_EQ(ground->agents.size(), 2u);
  ground->SeparateAgents();
  // At 0.6 apart the overlap is 1 - 0.6 = 0.4, and a fifth of that moves A by 0.08.
  EXPECT_NEAR(a->transform()->position().x, -0.08f, 1e-5f);
  // B sees A already moved: overlap 1 - 0.68.
  EXPECT_NEAR(b->transform()->position().x, 0.6f + 0.064f, 1e-5f);
}

TEST_F(GroundsTest, SpawnDiscsStayWithinTheirRadiusAtTheirHeight) {
  GameObject* go = GameObject::Create("Ground");
  go->transform()->SetPosition({10, 2, 0});
  auto* ground = go->AddComponent<AgentGround>();
  auto* agent = GameObject::Create("Agent")->AddComponent<AgentBase>();
  agent->transform()->SetPosition({1, 1, 1});
  EXPECT_EQ(ground->GetRandomPosition(agent->transform(), 0), (Vector3{1, 1, 1}));  // no shapes: where it is
  GameObject* disc = GameObject::Create("Disc");
  // Passing false keeps the local position, so the disc's zero offset puts it at the ground's own
  // place, (10, 2, 0), from which the distances below are measured.
  disc->transform()->SetParent(go->transform(), false);
  disc->AddComponent<SpawnSphere>()->radius = 2.0f;
  ground->OnEnable();
  for (int i = 0; i < 100; ++i) {
    const Vector3 p = ground->GetRandomPosition(agent->transform(), 0);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_LE(Vector3::Distance(p, {10, 2, 0}), 2.0f + 1e-5f);
  }
}

TEST_F(AgentsTest, StandingActionsByTheFirstChanceThatHolds) {
  auto* agent = GameObject::Create("Agent")->AddComponent<RanchMountAgent>();
  using S = RanchAgentBase::AGENT_STATE;
  struct Case {
    float r;
    S state;
  } cases[] = {{0.1f, S::IDLE1}, {0.3f, S::IDLE2}, {0.5f, S::SOCIAL1}, {0.7f, S::SOCIAL2}, {0.9f, S::NONE}};
  for (const Case& c : cases) EXPECT_EQ(agent->ChooseState(c.r), c.state) << c.r;
  EXPECT_STREQ(RanchAgentBase::TriggerOf(S::NONE), "idle1");
}

TEST_F(AgentsTest, MountSlowsDownByItsTurnAndRiderSpeedsUpWhenStraight) {
  Frame();  // a frame duration to move by
  const float dt = Engine::Time::deltaTime();
  ASSERT_GT(dt, 0.0f);
  struct Case {
    float turn, mountFactor, riderFactor;
  } cases[] = {{40, 0.0f, 1.0f}, {25, 0.5f, 1.0f}, {20, 2.0f / 3.0f, 1.0f}, {10, 1.0f, 2.0f}, {5, 1.0f, 2.0f}};
  // A mount keeps (40 - turn) / 30 of its step, capped at 1: a turn of 25 gives 15 / 30 = 0.5, 20
  // gives 2/3 and 40 gives no movement at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    const Vector3 delta{0, 0, 0.05f};
    auto* mount = GameObject::Create("Mount")->AddComponent<TestMount>();
    mount->transform()->SetRotation(Engine::Quaternion::identity());
    mount->_Move(delta, Facing(c.turn));
    EXPECT_NEAR(mount->transform()->position().z, 0.05f * c.mountFactor, 1e-4f);
    EXPECT_NEAR(mount->toRotY, c.turn, 1e-2f);
    // Riders are off by 20 degrees at most for a full step; 10 or less gives two.
    if (c.turn > 20) continue;
    auto* rider = GameObject::Create("Rider")->AddComponent<TestRider>();
    rider->transform()->SetRotation(Engine::Quaternion::identity());
    rider->_Move(delta, Facing(c.turn));
    const float expected = c.turn >= 20 ? 1.0f : c.turn <= 10 ? 2.0f : 1.0f;
    EXPECT_NEAR(rider->transform()->position().z, 0.05f * expected, 1e-4f);
  }
}

TEST_F(AgentsTest, EverySecondTapJumpsAndLandsOnTheGround) {
  auto* mount = GameObject::Create("Mount")->AddComponent<RanchMountAgent>();
  mount->transform()->SetPosition({0, 2, 0});
  mount->TouchMount();
  EXPECT_FALSE(mount->IsJumping());
  mount->TouchMount();
  EXPECT_TRUE(mount->IsJumping());
  Frame(20);  // 0.3 s wait, then into the 0.3 s jump
  EXPECT_TRUE(mount->IsJumping());
  Frame(30);
  EXPECT_FALSE(mount->IsJumping());
  // The jump starts at height 2 and ends at 0, within 3 of the origin. The tap count is cleared as
  // well, so the next tap is a first one again.
  EXPECT_NEAR(mount->transform()->position().y, 0.0f, 1e-5f);
  EXPECT_LE(Vector3::Distance({0, 0, 0}, mount->transform()->position()), 3.0f + 1e-4f);
  mount->TouchMount();
  EXPECT_FALSE(mount->IsJumping());  // the count started again
}

TEST_F(AgentsTest, AnErrorOrOnePointPathLeavesTheAgentWithoutAPathAndItChoosesAgain) {
  GameObject* groundObject = GameObject::Create("Ground");
  auto* ground = groundObject->AddComponent<AgentGroundBase>();
  // Both bad answers are handled alike: the path is still claimed by the agent, the agent is not
  // stopped, and one frame later it has picked something new.
  for (bool error : {true, false}) {
    auto* agent = GameObject::Create("Mount")->AddComponent<RanchMountAgent>();
    agent->gameObject()->AddComponent<Engine::AgentController>();
    agent->InitGround(ground);
    auto path = std::make_shared<Engine::Path>();
    path->error = error;
    if (!error) path->vectorPath = {{1, 0, 1}};
    agent->OnPathComplete(path);
    EXPECT_FALSE(agent->moveStop());
    EXPECT_TRUE(path->IsClaimedBy(agent));
    if (error) {
      EXPECT_EQ(agent->vectorPath(), nullptr);
    }
    Frame();
    // The next action was chosen: standing (the seeded draw) or a new search.
    EXPECT_TRUE(agent->moveStop() || !agent->canSearchAgain);
  }
}

TEST_F(AgentsTest, APathAnswerSkipsTheCornersPassedWhileItWasSought) {
  auto* agent = GameObject::Create("Mount")->AddComponent<RanchMountAgent>();
  agent->moveNextDist = 1.0f;
  // The agent walked from the requested start to (3, 0, 0) meanwhile.
  agent->transform()->SetPosition({3, 0, 0});
  auto path = std::make_shared<Engine::Path>();
  // With the start at the origin and the agent at x = 3, corners 0 to 3 are behind or under it, so
  // wp becomes 4, the corner at x = 6.
  path->startPoint = {0, 0, 0};
  path->vectorPath = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}};
  agent->OnPathComplete(path);
  // Sampled up to the agent, never past it: the corner beyond it stays next.
  EXPECT_EQ(agent->wp, 4);
}
