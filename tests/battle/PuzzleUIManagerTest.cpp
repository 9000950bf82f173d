// The battle's puzzle screen: one frame's damage numbers fly staggered by a
// fifth of each one's total time, each kind shows its own text variant, the
// board camera fits the screen, and combo counts fly under the combo anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "battle/ui/PuzzleUIManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolManager.h"
#include "framework/core/Utils.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "skill/ComboManager.h"

using Element = PellowBase::CharacterElementType;
using VantrelPuzzle::ComboManager;
using VantrelPuzzle::PuzzleFlyCombo;
using VantrelPuzzle::PuzzleFlyDamage;
using VantrelPuzzle::Puzzle::PuzzleUIManager;
using Kind = PuzzleUIManager::DamageType;

namespace {

// Drives the puzzle screen through its public calls and looks at the widgets that result.
// ShowDamage only queues a number; the next update releases the queue, giving each number a place,
// a start delay and a copy from the pool, and the copy returns to the pool when its time is up.
// Combo counts arrive from ComboManager, which reaches the screen through a static display that
// the screen registers itself as. SetUp builds the canvas, the two templates and the manager by
// hand, with the manager waking after its references are set.
constexpr float kFrame = 1.0f / 64.0f;

Engine::RectTransform* UIChild(Engine::Transform* parent, const char* name, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent, false);
  // The cast holds because CreateUI gives the object a RectTransform; an object made with plain
  // Create could not be used here.
  auto* rect = static_cast<Engine::RectTransform*>(go->transform());
  rect->SetSizeDelta(size);
  return rect;
}

class PuzzleUIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
    token_ = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { lines.emplace_back(msg); });
    Engine::DeferAwake defer;
    Engine::GameObject* canvas = Engine::GameObject::CreateUI("Canvas");
    scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    upper = UIChild(canvas->transform(), "Upper", {1080, 1920});
    // The offset makes the conversion into this canvas visible: a point at x = 6 has to come out
    // as 1.
    upper->SetLocalPosition({5, 7, 0});
    Engine::GameObject* damage = PuzzleFlyDamage::Build();
    damage->transform()->SetParent(upper, false);
    comboAttach = UIChild(canvas->transform(), "ComboAttach", {1000, 1000});
    // Three pictures, so the highest index a combo count can show is 2.
    Engine::GameObject* combo = PuzzleFlyCombo::Build(3);
    static_cast<Engine::RectTransform*>(combo->transform())->SetSizeDelta({100, 100});
    combo->transform()->SetParent(comboAttach, false);

    manager = Engine::GameObject::Create("PuzzleUI")->AddComponent<PuzzleUIManager>();
    manager->uiCanvasScalers = {scaler};
    manager->upperCanvasRoot = upper;
    manager->comboAttach = comboAttach;
    manager->puzzleFlyDamage = damage->GetComponent<PuzzleFlyDamage>();
    manager->puzzleFlyCombo = combo->GetComponent<PuzzleFlyCombo>();
    // Fire and ALL have icons, and Fire alone has an outline. Dark has no entry, which the missing
    // icon test depends on.
    manager->elementIconDic[Element::Fire] = fire;
    manager->elementIconDic[Element::ALL] = all;
    manager->elementOutLineDic[Element::Fire] = fireOutline;
    manager->puzzleCamera = Engine::GameObject::Create("PuzzleCamera")->AddComponent<Engine::Camera>();
  }
  void TearDown() override {
    // Removed first, because the listener writes into this fixture's own vector.
    Engine::Log::RemoveListener(token_);
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  // Numbers in flight, first started first.
  static std::vector<PuzzleFlyDamage*> Flying() {
    // The search also finds the template and the copies resting in the pool, so those not playing
    // are dropped. Sorting by start delay then gives the release order, because the delays of one
    // frame's numbers increase.
    auto all = Engine::FindObjectsOfType<PuzzleFlyDamage>();
    std::erase_if(all, [](const PuzzleFlyDamage* d) { return !d->IsPlaying(); });
    std::stable_sort(all.begin(), all.end(), [](const PuzzleFlyDamage* a, const PuzzleFlyDamage* b) {
      return a->StartDelay() < b->StartDelay();
    });
    return all;
  }
  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  int Logged(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  // These initializers run when the fixture object is built, before SetUp puts the sprites into
  // the manager's dictionaries.
  Engine::SpritePtr fire = Engine::Sprite::Create("fire", {0, 0, 10, 10});
  Engine::SpritePtr fireOutline = Engine::Sprite::Create("fire_outline", {0, 0, 10, 10});
  Engine::SpritePtr all = Engine::Sprite::Create("all", {0, 0, 10, 10});
  Engine::CanvasScaler* scaler = nullptr;
  Engine::RectTransform* upper = nullptr;
  Engine::RectTransform* comboAttach = nullptr;
  PuzzleUIManager* manager = nullptr;
  std::vector<std::string> lines;

 private:
  int token_ = 0;
};

TEST_F(PuzzleUIManagerTest, OneFramesNumbersAreStaggeredAcrossPositionsInFirstUseOrder) {
  struct Case {
    const char* name;
    std::vector<Engine::Vector2> queued;
    std::vector<Engine::Vector2> releaseOrder;
    std::vector<float> delays;
  };
  const Engine::Vector2 a{10, 20}, b{-30, 40};
  // A number's total is 1 s plus its delay, and the next delay adds a fifth of that total. The
  // second starts at 1 / 5 = 0.2 with a total of 1.2, and the third at 0.2 + 1.2 / 5 = 0.44. In
  // the last case the second number at a moves ahead of b, and the delay runs on from one place to
  // the next.
  const Case cases[] = {
      {"three at one place", {a, a, a}, {a, a, a}, {0.0f, 0.2f, 0.44f}},
      {"two places", {a, b}, {a, b}, {0.0f, 0.2f}},
      {"grouped by place", {a, b, a}, {a, a, b}, {0.0f, 0.2f, 0.44f}},
  };
  for (const Case& c : cases) {
    for (Engine::Vector2 p : c.queued) manager->ShowDamage(p, Kind::Hit, "1", Element::Fire);
    EXPECT_EQ(manager->QueuedCount(), c.queued.size()) << c.name;
    EXPECT_TRUE(Flying().empty()) << c.name << ": nothing flies before the update";
    Frame();
    EXPECT_EQ(manager->QueuedCount(), 0u);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), c.delays.size()) << c.name;
    for (size_t i = 0; i < flying.size(); ++i) {
      EXPECT_NEAR(flying[i]->StartDelay(), c.delays[i], 1e-5f) << c.name << " #" << i;
      // Comparing x is enough to tell the places apart: 10 for a, -30 for b.
      EXPECT_EQ(flying[i]->StartPos().x, c.releaseOrder[i].x) << c.name << " #" << i;
      EXPECT_EQ(flying[i]->transform()->parent(), upper) << "under the template's own parent";
    }
    // 120 frames are 1.875 s, longer than the largest total of 1.44 s, so the next case starts
    // with nothing in flight.
    Frame(120);
    EXPECT_TRUE(Flying().empty());
  }
}

TEST_F(PuzzleUIManagerTest, NumbersEndAfterTheirTotalAndGoBackToThePool) {
  std::vector<int> ended;
  for (int i = 0; i < 3; ++i)
    manager->ShowDamage({0, 0}, Kind::Hit, "5", Element::Fire, [&, i] { ended.push_back(i); });
  Frame();
  // The pointers stay usable after the numbers end, since the pool keeps its copies instead of
  // destroying them.
  const auto flying = Flying();
  ASSERT_EQ(flying.size(), 3u);
  EXPECT_FLOAT_EQ(flying[1]->transform()->localScale().x, 0.0f) << "a delayed number waits unseen";
  // Totals are 1, 1.2 and 1.44 s after the release frame.
  Frame(63);
  // 63 frames are 0.984 s, just short of the first total; the 64th reaches 1 s exactly.
  EXPECT_TRUE(ended.empty());
  Frame(1);
  EXPECT_EQ(ended, (std::vector<int>{0}));
  EXPECT_FALSE(flying[0]->IsSpawned);
  // 77 frames since the release are 1.203 s, the first frame past 1.2 s.
  Frame(13);
  EXPECT_EQ(ended, (std::vector<int>{0, 1}));
  // 93 frames are 1.453 s, the first frame past 1.44 s.
  Frame(16);
  EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));
  for (auto* d : flying) EXPECT_FALSE(d->IsSpawned);
  const auto* pool = Drovane::PoolManager::Instance()->GetRegistedPool(manager->puzzleFlyDamage.Get());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Tag(), "BattlePool");
  // Ten copies, all ready again: three numbers fitted into the starting pool, so it did not grow,
  // and none was lost.
  EXPECT_EQ(pool->objectCount(), 10);
  EXPECT_EQ(pool->ReadyCount(), 10);
}

TEST_F(PuzzleUIManagerTest, EachKindShowsItsVariantAndIcon) {
  struct Case {
    Kind kind;
    Element element;
    const char* text;
    const char* shown;
    Engine::SpritePtr icon;
    Engine::SpritePtr outline;
  };
  // The time bomb row is the one whose shown text differs from the text passed in: the widget puts
  // the minus sign in front itself.
  const Case cases[] = {
      {Kind::Hit, Element::Fire, "12K", "12K", fire, fireOutline},
      {Kind::Critical, Element::Fire, "9,999", "9,999", fire, fireOutline},
      {Kind::Heal, Element::ALL, "300", "300", all, nullptr},
      {Kind::TimeBombDamage, Element::ALL, "1,234", "-1,234", all, nullptr},
  };
  for (const Case& c : cases) {
    manager->ShowDamage({0, 0}, c.kind, c.text, c.element);
    Frame();
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    const PuzzleFlyDamage* d = flying[0];
    // The enum value doubles as the index into damageTxt, so reordering either one would show the
    // wrong variant.
    const int variant = static_cast<int>(c.kind);
    EXPECT_EQ(d->ShownType(), variant);
    EXPECT_EQ(d->ShownText(), c.shown);
    for (int i = 0; i < PuzzleFlyDamage::TypeCount; ++i) {
      const Engine::Text* text = d->damageTxt[static_cast<size_t>(i)].Get();
      // Exactly one variant may be active. Copies are reused, so one that showed another kind
      // before has to have that text switched off again.
      EXPECT_EQ(text->gameObject()->activeSelf(), i == variant) << variant;
      if (i == variant) {
        EXPECT_EQ(text->text(), c.shown);
      }
    }
    EXPECT_EQ(d->iconImg->sprite, c.icon);
    EXPECT_TRUE(d->iconImg->gameObject()->activeSelf());
    // A null outline means the element has none; the case then makes no claim about the outline
    // image.
    if (c.outline) {
      EXPECT_EQ(d->outLineImg->sprite, c.outline);
    }
    // 70 frames are 1.09 s, past the 1 s of a number without delay, so the next case again finds a
    // single one in flight.
    Frame(70);
  }
}

TEST_F(PuzzleUIManagerTest, AnElementWithoutAnIconShowsNoneAndIsLoggedOnce) {
  // Two numbers of the same element have to give a single log line, although both fly without an
  // icon.
  manager->ShowDamage({0, 0}, Kind::Hit, "1", Element::Dark);
  manager->ShowDamage({0, 0}, Kind::Hit, "2", Element::Dark);
  Frame();
  const auto flying = Flying();
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_FALSE(flying[0]->iconImg->gameObject()->activeSelf());
  EXPECT_EQ(Logged("no element icon for element 16"), 1);
}

TEST_F(PuzzleUIManagerTest, AmountsAreAbbreviatedFromTenThousand) {
  // Amounts are cut, not rounded: 999999 gives 999K, not 1M, and 2500000 gives 2M. The last value
  // is above the range of a signed 32-bit integer, so a conversion through int would break it.
  const std::pair<float, const char*> cases[] = {
      {0, "0"}, {9999, "9,999"}, {12345, "12K"}, {999999, "999K"}, {2500000, "2M"}, {3000000000.0f, "3B"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(Drovane::Utils::ToDamageString(amount), text) << amount;
}

TEST_F(PuzzleUIManagerTest, ScreenFitMatchesWidthOnTallScreensAndHeightOnWideOnes) {
  {
    // The guard ends with this block, so board and puzzle wake with the column count and block
    // size set before the screen is fitted.
    Engine::DeferAwake defer;
    auto* puzzle = Engine::GameObject::Create("Puzzle")->AddComponent<VantrelPuzzle::Puzzle::PuzzleManager>();
    auto* board = Engine::GameObject::Create("Board")->AddComponent<VantrelPuzzle::Puzzle::PuzzleBoard>();
    board->horizonCount = 7;
    board->blockSize = {1.5f, 1.5f};
    puzzle->mainPuzzleBoard = board;
  }
  struct Case {
    int width, height;
    float match, size;
  };
  // orthographicSize is half the visible height. On the tall screens the visible width is thus
  // held at 1.5 * 7.23 = 10.845 units, giving sizes of 12.05 and 9.64. The 1080x1920 screen has
  // the scaler's reference ratio and counts as tall.
  const Case cases[] = {
      {1080, 2400, 0.0f, 1.5f * 7.23f * (2400.0f / 1080.0f) * 0.5f},
      {1080, 1920, 0.0f, 1.5f * 7.23f * (1920.0f / 1080.0f) * 0.5f},
      {2400, 1080, 1.0f, 10.63f},
  };
  for (const Case& c : cases) {
    Engine::Screen::SetResolution(c.width, c.height);
    PuzzleUIManager::InitScreenResolution();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    EXPECT_NEAR(manager->puzzleCamera->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
  }
}

TEST_F(PuzzleUIManagerTest, ComboCountsFlyUnderTheAnchorInsideItsBounds) {
  auto* combo = Engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
  combo->matchSound = {0, 0, 0, 0, 0};
  struct Case {
    Engine::Vector2 pos;
    Engine::Vector2 shownAt;
    int index;
  };
  // Anchor 1000 x 1000 about its centre, widget 100 x 100: centres within +-450.
  const Case cases[] = {{{10, 20}, {10, 20}, 0},
                        {{900, -20}, {450, -20}, 1},
                        {{0, -999}, {0, -450}, 2},
                        {{0, 0}, {0, 0}, 2},
                        {{0, 0}, {0, 0}, 2}};
  for (const Case& c : cases) {
    combo->UpdateCombo({c.pos.x, c.pos.y, 0}, 1);
    auto flying = Engine::FindObjectsOfType<PuzzleFlyCombo>();
    // Widgets that wait on a start delay are left out, so the search below sees those that began
    // at once.
    std::erase_if(flying, [](const PuzzleFlyCombo* w) { return !w->IsPlaying() || w->StartDelay() != 0.0f; });
    ASSERT_FALSE(flying.empty());
    const PuzzleFlyCombo* w = flying.back();
    // Just one frame passes between cases, so earlier widgets may still be in flight. The loop
    // looks for the one that matches the case; if none does, the last one found stays in w and the
    // checks below report its values.
    for (const PuzzleFlyCombo* f : flying)
      if (f->ShownIndex() == c.index && f->StartPos().x == c.shownAt.x && f->StartPos().y == c.shownAt.y) w = f;
    EXPECT_EQ(w->ShownIndex(), c.index) << "min(count, pictures) - 1";
    EXPECT_EQ(w->StartPos().x, c.shownAt.x);
    EXPECT_EQ(w->StartPos().y, c.shownAt.y);
    EXPECT_EQ(w->transform()->parent(), comboAttach);
    Frame();
  }
}

TEST_F(PuzzleUIManagerTest, ADestroyedManagerLeavesNoDisplayBehind) {
  EXPECT_EQ(PuzzleUIManager::Instance(), manager);
  // The manager registered itself as the combo display on waking; no test code does so.
  EXPECT_EQ(ComboManager::ComboDisplay(), manager);
  // The upper root sits at (5, 7), so x becomes 6 - 5 = 1. The combo anchor sits at the origin, so
  // y stays 9.
  EXPECT_NEAR(manager->ToUpperCanvas({6, 9, 0}).x, 1.0f, 1e-5f);
  EXPECT_NEAR(manager->ToComboAttach({6, 9, 0}).y, 9.0f, 1e-5f);
  Engine::Object::Destroy(manager->gameObject());
  Frame();
  EXPECT_EQ(PuzzleUIManager::Instance(), nullptr);
  // The display is a static pointer, so it has to be cleared along with the manager or the next
  // combo would call into a destroyed object.
  EXPECT_EQ(ComboManager::ComboDisplay(), nullptr);
  PuzzleUIManager::InitScreenResolution();  // no manager: a log line, nothing else
  EXPECT_EQ(Logged("no puzzle screen to fit"), 1);

  // A new manager takes over the display even with none of its references set.
  Engine::GameObject::Create("Again")->AddComponent<PuzzleUIManager>();
  ASSERT_NE(ComboManager::ComboDisplay(), nullptr);
  // Here the whole world goes, with no frame stepped afterwards, and the display still has to be
  // empty at once.
  Engine::World::Reset();
  EXPECT_EQ(ComboManager::ComboDisplay(), nullptr) << "gone with its world";
}

}  // namespace
