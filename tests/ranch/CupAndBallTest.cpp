/*
 * Runs a three-cup shuffle game frame by frame, from READY through SHUFFLE to SELECT, and checks
 * cup positions, animator triggers, sounds and dealt items on the way. Table builds the scene the
 * tests work on, and a frame is run on it before StartMove so that the game can set itself up.
 * Time passes only through Frame, at 64 frames to the second, so durations are checked as frame
 * counts. The random source is global: a test may replace it with scripted words, and the
 * fixture's teardown takes it out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "gameui/item/ComplexItemComponent.h"
#include "ranch/building/ui/CupAndBall.h"

using VantrelPuzzle::Data::RewardPackageInfoData;
using VantrelPuzzle::Ranch::Building::UI::CupAndBallGame;
using VantrelPuzzle::Ranch::Building::UI::CupAndBallGameCup;
using State = CupAndBallGame::GameState;
using VantrelPuzzle::Ranch::Building::UI::MiniGameSound;

namespace {

// Draws the scripted words first, then the seeded generator's.
class ScriptedSource : public Engine::IRandomSource {
 public:
  explicit ScriptedSource(std::deque<uint32_t> words) : _words(std::move(words)) {}
  // Once the script is used up, draws go on from a generator with a fixed seed, so a test that
  // needs more words than it scripted still repeats exactly.
  uint32_t NextUInt32() override {
    if (_words.empty()) return _fallback.NextUInt32();
    uint32_t w = _words.front();
    _words.pop_front();
    return w;
  }

 private:
  std::deque<uint32_t> _words;
  Engine::Xoshiro128 _fallback{3};
};

// The word that draws `value` out of [0, span).
uint32_t Draw(uint32_t value, uint32_t span) {
  // Rounds value * 2^32 / span up and adds one, so that word * span carries value in its upper 32
  // bits. Draw(2, 3) gives 2863311532, and three times that is 2 * 2^32 + 4. The added one keeps
  // the lower half at span or above, clear of the low range that a bias-rejecting draw may
  // discard. Needs value < span and a span above zero; the 64-bit cast keeps the shift from
  // overflowing.
  return static_cast<uint32_t>(((static_cast<uint64_t>(value) << 32) + span - 1) / span) + 1;
}

// Keeps call order and repeats, so comparing the whole list also shows that no trigger fired
// twice.
std::vector<std::string> Triggers(const Engine::Animator* a) {
  std::vector<std::string> names;
  for (const auto& c : a->calls())
    if (c.kind == Engine::Animator::Call::Kind::SetTrigger) names.push_back(c.name);
  return names;
}

// A game of three cups on anchors at x = -2, 0, 2 under one parent.
struct Table {
  CupAndBallGame* game = nullptr;
  std::vector<CupAndBallGameCup*> cups;
  std::vector<Engine::Animator*> animators;

  // Anchors and cups are added in the same order, so cup i belongs to anchor i at the start.
  Table() {
    Engine::GameObject* root = Engine::GameObject::Create("cupGame");
    game = root->AddComponent<CupAndBallGame>();
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* anchor = Engine::GameObject::Create("position");
      anchor->transform()->SetParent(root->transform(), false);
      anchor->transform()->SetLocalPosition({static_cast<float>(i - 1) * 2.0f, 0.0f, 5.0f});
      game->cupPositions.push_back(anchor->transform());
    }
    // The cups get a parent of their own, so their sibling indices run from 0 to 2 without the
    // anchors in between.
    Engine::GameObject* cupsRoot = Engine::GameObject::Create("cups");
    cupsRoot->transform()->SetParent(root->transform(), false);
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create("cup" + std::to_string(i));
      go->transform()->SetParent(cupsRoot->transform(), false);
      auto* cup = go->AddComponent<CupAndBallGameCup>();
      cup->cupAnimator = go->AddComponent<Engine::Animator>();
      cup->itemIcon = go->AddComponent<VantrelPuzzle::GameItem::ComplexItemComponent>();
      cups.push_back(cup);
      animators.push_back(cup->cupAnimator.Get());
      game->cups.push_back(cup);
    }
  }
  // World x in the order the cups were created, not from left to right. After a shuffle the result
  // must be sorted before it is compared with the anchors.
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (auto* c : cups) xs.push_back(c->transform()->position().x);
    return xs;
  }
};

}  // namespace

class CupAndBallTest : public MiniGameTest {
 protected:
  void TearDown() override {
    // The scripted source would otherwise go on feeding draws to later tests.
    Engine::Random::SetSource(nullptr);
    MiniGameTest::TearDown();
  }
  // Steps until the game offers the pick; returns the frames taken.
  int RunUntilSelect(CupAndBallGame* game, int limit = 64 * 60) {
    // The default limit is 60 seconds of frames. Reaching it does not fail by itself, so the
    // caller must still check the state.
    int frames = 0;
    while (game->state() != State::SELECT && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

// The spans shrink from 3 to 2 to 1, and each draw counts from the current index: the first picks
// 0 + 2, the later zeros pick the element itself.
TEST_F(CupAndBallTest, ShuffleDrawsFromTheShrinkingTail) {
  // Draws 2, 0, 0 over [a, b, c]: swap 0 and 2, then nothing moves.
  Engine::Random::SetSource(std::make_unique<ScriptedSource>(std::deque<uint32_t>{Draw(2, 3), Draw(0, 2), Draw(0, 1)}));
  std::vector<char> v{'a', 'b', 'c'};
  EXPECT_EQ(&CupAndBallGame::Shuffle(v), &v);
  EXPECT_EQ(v, (std::vector<char>{'c', 'b', 'a'}));
  std::vector<int> empty;
  EXPECT_TRUE(CupAndBallGame::Shuffle(empty).empty());
}

TEST_F(CupAndBallTest, DefaultShuffleTimelineSwapsThenRotatesGathersAndSpreads) {
  Table t;
  Frame();
  EXPECT_EQ(t.game->state(), State::READY);
  // The cups start on their anchors.
  EXPECT_EQ(t.Xs(), (std::vector<float>{-2.0f, 0.0f, 2.0f}));
  std::vector<std::pair<int, int>> heard;  // (sound, frame)
  int frame = 0;
  // Stamps each sound with the running frame count. Only differences between stamps are checked,
  // so it does not matter that the count rises after the frame.
  MiniGameSound::observer = [&](int id) { heard.push_back({id, frame}); };
  t.game->StartMove();
  EXPECT_EQ(t.game->state(), State::SHUFFLE);
  // Where the cups stand when the spread starts: all gathered on the middle anchor.
  std::vector<float> gathered;
  // Loops here instead of calling RunUntilSelect, because the cups must be sampled in the middle
  // of the run.
  while (t.game->state() != State::SELECT && frame < 64 * 60) {
    Frame();
    ++frame;
    // The seventh sound marks the start of the spread. The empty check keeps the first sample,
    // before the cups have moved far apart again.
    if (heard.size() == 7 && gathered.empty()) gathered = t.Xs();
  }
  ASSERT_EQ(t.game->state(), State::SELECT);
  EXPECT_FALSE(t.game->isMoving);
  // 28.0848 s from the first reset to the arrows, give or take a frame per wait.
  EXPECT_NEAR(frame, 28.0848 * 64, 16);
  ASSERT_EQ(heard.size(), 7u);
  // Each move takes 0.8 of the one before: 5, 4, 3.2 and so on down to 1.6384 seconds.
  const float moves[] = {5.0f, 4.0f, 3.2f, 2.56f, 2.048f, 1.6384f};
  for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].first, 4218);
  for (size_t i = 0; i + 1 < heard.size(); ++i) {
    // The first five gaps hold a one-second pause after the move, so the first is 6 seconds or 384
    // frames. The sixth runs straight into the spread, at about 105 frames.
    const float gap = i < 5 ? moves[i] + 1.0f : moves[i];
    EXPECT_NEAR(heard[i + 1].second - heard[i].second, gap * 64, 2) << "after move " << i;
  }
  ASSERT_EQ(gathered.size(), 3u);
  for (float x : gathered) EXPECT_NEAR(x, 0.0f, 0.01f);
  // Spread: the cups end on the three anchors, one each.
  auto xs = t.Xs();
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-2.0f, 0.0f, 2.0f}));
  for (auto* a : t.animators) EXPECT_EQ(Triggers(a), (std::vector<std::string>{"reset", "show", "select"}));
}

TEST_F(CupAndBallTest, ShortFirstMoveSpeedsUpToTheFloor) {
  Table t;
  // Set before the first frame and before StartMove, so the whole run starts from the short time.
  t.game->moveTimeSecond = 0.05f;
  Frame();
  t.game->StartMove();
  RunUntilSelect(t.game);
  ASSERT_EQ(t.game->state(), State::SELECT);
  // The first move has a sound id of its own and the six quicker ones share another. Comparing the
  // full list also fixes the number of sounds at seven.
  EXPECT_EQ(sounds, (std::vector<int>{4220, 4219, 4219, 4219, 4219, 4219, 4219}));
}

TEST_F(CupAndBallTest, CurvedMoveArcsByDirectionAndSetsDrawOrder) {
  struct Case {
    float from, to;
    bool above;
    int sibling;  // 0 first (behind), 2 last (in front)
  };
  // Moving left arcs above and goes behind the other cups; moving right arcs below and comes in
  // front.
  for (const Case& c : {Case{2.0f, -2.0f, true, 0}, Case{-2.0f, 2.0f, false, 2}}) {
    SCOPED_TRACE(c.from);
    Table t;
    Frame();
    // The middle cup starts at sibling index 1, so both expected indices, 0 and 2, are a real
    // change.
    CupAndBallGameCup* cup = t.cups[1];
    cup->transform()->SetPosition({c.from, 0.0f, 0.0f});
    cup->StartMove({c.to, 0.0f, 0.0f}, 1.0f, 1.0f);
    EXPECT_EQ(cup->transform()->GetSiblingIndex(), c.sibling);
    // Nearly half of the one-second move at 64 frames a second, where the arc is close to its full
    // height of 1.
    Frame(31);
    const Engine::Vector3 mid = cup->transform()->position();
    EXPECT_NEAR(std::abs(mid.y), 1.0f, 0.01f);
    EXPECT_EQ(mid.y > 0.0f, c.above);
    EXPECT_NEAR(mid.z, 0.0f, 1e-4f);
    // With these, 71 frames have passed, more than the move needs. The exact comparison shows that
    // the cup ends on its target and not just near it.
    Frame(40);
    EXPECT_EQ(cup->transform()->position(), Engine::Vector3(c.to, 0.0f, 0.0f));
  }
}

TEST_F(CupAndBallTest, DealingShowsTheWonPackageAndTwoOthersOfTheBox) {
  struct Case {
    int packages;
    size_t dealt;
  };
  for (const Case& c : {Case{4, 3}, Case{3, 3}, Case{2, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.packages);
    Table t;
    std::vector<RewardPackageInfoData> box;
    for (int i = 0; i < c.packages; ++i) {
      AddPlainItem(500 + i);
      // Package id, item id and amount all rise with i, so the amount can be worked out from the
      // item: item 502 must show 12.
      box.push_back({100 + i, 1, 500 + i, 10 + i, 1});
    }
    AddPlainItem(3001);
    // The won package leads the list.
    t.game->SetItems(box);
    Frame();
    // Before the deal every cup shows its placeholder.
    for (auto* cup : t.cups) EXPECT_EQ(cup->itemIcon->ItemData()->ItemID(), 3001);
    t.game->StartMove();
    Frame(64);
    std::vector<int> dealt;
    for (auto* cup : t.cups) {
      const int id = cup->itemIcon->ItemData()->ItemID();
      // With fewer than three packages some cups keep the placeholder: a box of one leaves two of
      // them.
      if (id == 3001) continue;
      dealt.push_back(id);
      EXPECT_EQ(cup->itemIcon->Amount(), 10 + (id - 500));
    }
    ASSERT_EQ(dealt.size(), c.dealt);
    // Which others are dealt is left to chance, so only the won item is checked by id.
    EXPECT_NE(std::find(dealt.begin(), dealt.end(), 500), dealt.end());
    EXPECT_EQ(t.game->selectedItem().Id, 100) << "the deal keeps the won package";
    std::sort(dealt.begin(), dealt.end());
    // Relies on the sort just above, which puts equal ids side by side.
    EXPECT_EQ(std::adjacent_find(dealt.begin(), dealt.end()), dealt.end());
  }
}

TEST_F(CupAndBallTest, APickOutsideTheSelectStateDoesNothing) {
  Table t;
  Frame();
  t.game->OpenCup(t.cups[0]);
  EXPECT_EQ(t.game->state(), State::READY);
  t.game->StartMove();
  // One second into a shuffle of about 28, so the game is still well short of SELECT.
  Frame(64);
  t.game->OpenCup(t.cups[0]);
  EXPECT_EQ(t.game->state(), State::SHUFFLE);
}
