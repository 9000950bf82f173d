// The draw's card show: dealing, the unique deck, taps, open-all, the card
// cutscene's track, the skip, and the reward window's one callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/timeline/Director.h"
#include "gameui/item/RewardUI.h"
#include "lobby/LobbyFixture.h"
#include "shop/gacha/CharacterGachaSceneTestContoller.h"
#include "shop/gacha/GachaCharacterController.h"
#include "shop/gacha/GachaCutsceneManager.h"

namespace VantrelPuzzle::Shop {
namespace {

using Manager = GachaCutsceneManager;
using State = Manager::GachaState;

// Plays whole gacha shows on a real manager inside the lobby fixture, stepping frames until a
// state is reached. SetUp fills a four-row equipment table, Start hands the rewards to the manager
// with a callback that counts in `ended`, and auto-open, open-all or skip carries a show to
// Complete. CloseReward then waits for the reward window and closes it, which fires the callback,
// so it has to come before `ended` is read. Other tests drive a card, its animator and the rider
// controller directly.
PellowBase::SimpleRewardItem Reward(int32_t id, int64_t amount) {
  PellowBase::SimpleRewardItem r;
  r.ItemTableId = id;
  r.ItemAmount = amount;
  return r;
}

// The last digit is the equipment row these items deal, 1000004 giving row 4, and each row's
// rarity equals its id. kLegend therefore means rarity 4 only with the table from SetUp.
constexpr int32_t kNormal = 1000001, kRare = 1000002, kEpic = 1000003, kLegend = 1000004;

class GachaCutsceneTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<Data::DataTable>();
    tables->equipmentTable = std::make_shared<Data::EquipmentTable>();
    tables->equipmentTable->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 1, "Rarity": 1}, {"Id": 2, "Rarity": 2}, {"Id": 3, "Rarity": 3}, {"Id": 4, "Rarity": 4}]})"),
                                 "EquipmentTable");
    manager = Manager::GetOrBuild();
  }

  void Start(const std::vector<PellowBase::SimpleRewardItem>& rewards, Manager::CutsceneType type) {
    manager->SetGachaData(rewards, type, [this] { ++ended; });
  }
  // Frames until the condition holds, at most a minute of game time.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 64 * 60; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool OpenAllShown() const { return manager->openAllBtn.Get()->activeSelf(); }
  // The reward window follows the end; closing it hands back.
  void CloseReward() {
    // A fatal assertion here leaves only this helper, not the calling test; a window that never
    // came then shows up again as a wrong `ended`.
    ASSERT_TRUE(Until([] { return Newest<GameItem::RewardUI>() != nullptr; }));
    Newest<GameItem::RewardUI>()->Close();
    Frame(2);
  }

  Manager* manager = nullptr;
  int ended = 0;
};

// A card shows its rarity's grade objects, or the highest configured rarity's when its own has none.
TEST_F(GachaCutsceneTest, ACardShowsTheGradeObjectsOfItsRarity) {
  using R = PellowBase::EquipmentRarityType;
  auto* card = Engine::GameObject::CreateUI("card")->AddComponent<GachaCard>();
  std::map<R, Engine::GameObject*> looks;
  for (R r : {R::Normal, R::Rare}) {
    Engine::GameObject* look = Engine::GameObject::CreateUI("grade");
    looks[r] = look;
    card->birthGradeObjects[r].objects.emplace_back(look);
  }
  struct Case {
    int32_t equipment;
    R shown;
  };
  for (const Case& c : {Case{1, R::Normal}, Case{2, R::Rare}, Case{4, R::Rare}}) {
    card->SetCardData(false, c.equipment);
    for (auto& [r, look] : looks) EXPECT_EQ(look->activeSelf(), r == c.shown) << c.equipment;
  }
}

TEST_F(GachaCutsceneTest, AutoOpenOpensAOneDrawWithoutATapOrOpenAll) {
  OptionSettings::Settings().gachaAutoOpen = true;
  Start({Reward(kRare, 1)}, Manager::CutsceneType::CARD1);
  bool openAllSeen = false;
  ASSERT_TRUE(Until([&] {
    // Sampled on every frame of the wait, with |= keeping any sighting, so a button shown for a
    // single frame still fails the test.
    openAllSeen |= OpenAllShown();
    return manager->state() == State::Complete;
  }));
  EXPECT_FALSE(openAllSeen);
  ASSERT_EQ(manager->nowCards().size(), 1u);
  EXPECT_EQ(manager->nowCards()[0].Get()->lastTrigger(), "open_2") << "its rarity's own trigger";
  CloseReward();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(SoundIds().back(), 19);
}

TEST_F(GachaCutsceneTest, ATenDrawDealsInOrderAndALegendTapPlaysItsOwnTrack) {
  // Amounts become cards in reward order: 3 legends fill places 0 to 2 and 7 normals fill 3 to 9.
  // Cards `_card10[0]` and `_card10[5]` below are thus a legend and a normal one.
  Start({Reward(kLegend, 3), Reward(kNormal, 7)}, Manager::CutsceneType::CARD10);
  // A tap before the spread has ended is ignored.
  manager->OnClickCard(manager->_card10[0].Get());
  ASSERT_TRUE(Until([&] { return manager->state() == State::Open; }));
  EXPECT_FALSE(manager->_card10[0].Get()->opened());
  ASSERT_EQ(manager->nowCards().size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(manager->nowCards()[i].Get()->equipData()->Id, i < 3 ? 4 : 1) << i;
  EXPECT_TRUE(manager->decoDeck.Get()->uniqueDeck.Get()->activeSelf());
  EXPECT_FALSE(manager->decoDeck.Get()->nomalDeck.Get()->activeSelf());
  EXPECT_TRUE(OpenAllShown());

  manager->OnClickCard(manager->_card10[0].Get());
  Frame();
  Engine::PlayableDirector* cut = manager->cardCutSceneTimeline.Get();
  // Rarity 4 picks track index 3: of the four tracks it alone stays unmuted for the legend's
  // cutscene.
  for (size_t track = 0; track < 4; ++track) EXPECT_EQ(cut->IsTrackMuted(track), track != 3) << track;
  EXPECT_FALSE(OpenAllShown()) << "hidden while the card cutscene plays";
  // A second tap while busy is ignored.
  manager->OnClickCard(manager->_card10[5].Get());
  // The ignored tap must not be queued either: card 5 is still closed after the cutscene has ended
  // and the manager is free again.
  ASSERT_TRUE(Until([&] { return !manager->busy(); }));
  EXPECT_FALSE(manager->_card10[5].Get()->opened());
  EXPECT_TRUE(OpenAllShown()) << "back once the cutscene ended";

  manager->OnClickOpenAll();
  ASSERT_TRUE(Until([&] { return manager->state() == State::Complete; }));
  EXPECT_TRUE(manager->IsEndCutscene());
  CloseReward();
  EXPECT_EQ(ended, 1);
}

TEST_F(GachaCutsceneTest, SkipOpensEveryCardPlainlyWithTheSoundLockedUntilTheEnd) {
  Start({Reward(kEpic, 2), Reward(kNormal, 8)}, Manager::CutsceneType::CARD10);
  Frame(3);  // mid-shuffle
  manager->OnSkipAnimation();
  // Read before another frame runs: the skip changes the state, locks the sound and hides its
  // button within the call itself.
  EXPECT_EQ(manager->state(), State::Skip);
  EXPECT_TRUE(sound->IsLocked());
  EXPECT_FALSE(manager->skipBtn.Get()->activeSelf());
  ASSERT_TRUE(Until([&] { return manager->state() == State::Complete; }));
  EXPECT_FALSE(sound->IsLocked());
  // The two epics are included: a skipped card gets open_1 whatever its rarity, where an epic
  // opened with its animation gets open_3.
  for (const auto& card : manager->nowCards()) EXPECT_EQ(card.Get()->lastTrigger(), "open_1");
  CloseReward();
  EXPECT_EQ(ended, 1);
}

TEST_F(GachaCutsceneTest, ShortDrawsDealWhatThereIsAndNonEquipmentIsNoCard) {
  struct Case {
    std::vector<PellowBase::SimpleRewardItem> rewards;
    Manager::CutsceneType type;
    size_t dealt;
  };
  // Three limits on dealing. Two normals, 500 of item 1001 and one rare give 2 + 1 = 3 cards;
  // three normals in a one-card show give 1; item 1001 and 1009999, which has no row in the table,
  // give none, yet the show must still reach Complete and hand back.
  const Case cases[] = {
      {{Reward(kNormal, 2), Reward(1001, 500), Reward(kRare, 1)}, Manager::CutsceneType::CARD10, 3},
      {{Reward(kNormal, 3)}, Manager::CutsceneType::CARD1, 1},
      {{Reward(1001, 500), Reward(1009999, 1)}, Manager::CutsceneType::CARD10, 0},
  };
  for (const Case& c : cases) {
    ended = 0;
    OptionSettings::Settings().gachaAutoOpen = true;
    Start(c.rewards, c.type);
    ASSERT_TRUE(Until([&] { return manager->state() == State::Complete; })) << c.dealt;
    EXPECT_EQ(manager->nowCards().size(), c.dealt);
    size_t shown = 0;
    // Adds each bool as 0 or 1 over the ten-draw cards. The one-card show uses `_card1` instead,
    // so there the sum has to be 0.
    for (const auto& card : manager->_card10) shown += card.Get()->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.type == Manager::CutsceneType::CARD10 ? c.dealt : 0u) << "the rest stay parked";
    CloseReward();
    EXPECT_EQ(ended, 1) << c.dealt;
  }
}

#ifdef VANTREL_DEV_TOOLS
// The developer's ten-card show needs no server: ten rows of the equipment table, dealt and opened.
TEST_F(GachaCutsceneTest, TheDevelopersTenCardShowDealsTenRowsOfTheTable) {
  manager->Gacha10();
  // The data is complete as soon as Gacha10 returns, before any frame. The fixture's table has
  // four rows, so ten cards taken from it must repeat some.
  ASSERT_EQ(manager->gachaData().cardData.size(), 10u);
  for (const auto& card : manager->gachaData().cardData) EXPECT_NE(card.eqiupData, nullptr);
  Frame(3);  // mid-shuffle
  manager->OnSkipAnimation();
  ASSERT_TRUE(Until([&] { return manager->state() == State::Complete; }));
  EXPECT_EQ(manager->nowCards().size(), 10u);
  ASSERT_NE(manager->_GetCard(Manager::CutsceneType::CARD10, 9), nullptr);
  EXPECT_EQ(manager->_GetCard(Manager::CutsceneType::CARD1, 1), nullptr);
  CloseReward();
}

// The developer's stand plays its shows for taps even with the auto-open option on.
TEST_F(GachaCutsceneTest, TheTestStandsShowsWaitForTapsWhateverTheAutoOpenOption) {
  OptionSettings::Settings().gachaAutoOpen = true;
  auto* stand = Engine::GameObject::Create("Stand")->AddComponent<CharacterGachaSceneTestContoller>();
  struct Case {
    void (CharacterGachaSceneTestContoller::*ready)();
    size_t cards;
  };
  for (const Case& c :
       {Case{&CharacterGachaSceneTestContoller::Ready1, 1u}, Case{&CharacterGachaSceneTestContoller::Ready10, 10u}}) {
    SCOPED_TRACE(c.cards);
    (stand->*c.ready)();
    EXPECT_FALSE(manager->openAllReserved());
    ASSERT_TRUE(Until([&] { return manager->state() == State::Open; }));
    // Eight more frames after Open give a reserved open-all time to act; checking at once could
    // miss one that is taken up a frame later.
    Frame(8);
    EXPECT_EQ(manager->state(), State::Open) << "no open-all taken up";
    ASSERT_EQ(manager->nowCards().size(), c.cards);
    for (const auto& card : manager->nowCards()) EXPECT_FALSE(card.Get()->opened());
    manager->OnSkipAnimation();
    ASSERT_TRUE(Until([&] { return manager->state() == State::Complete; }));
    CloseReward();
  }
}
#endif

// Each card opens through the animation state machine of its own object.
TEST_F(GachaCutsceneTest, ACardSetsItsTriggerOnItsOwnAnimator) {
  Start({Reward(kEpic, 1)}, Manager::CutsceneType::CARD1);
  ASSERT_TRUE(Until([&] { return manager->state() == State::Open; }));
  GachaCard* card = manager->_card1[0].Get();
  auto* animator = card->gameObject()->GetComponent<Engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(card->_animator.Get(), animator);
  // Drops the calls made while the card was dealt, so the count of 1 below belongs to OpenCard
  // alone.
  animator->ClearCalls();
  // Set by hand, as OpenCard is called directly rather than through OnClickCard; the epic, rarity
  // 3, then has to set open_3.
  card->cardAnimation = true;
  card->OpenCard();
  ASSERT_EQ(animator->calls().size(), 1u);
  EXPECT_EQ(animator->calls()[0].kind, Engine::Animator::Call::Kind::SetTrigger);
  EXPECT_EQ(animator->calls()[0].name, "open_3");
}

// A rider's sets: the first entry of the rider and grade decides, its sets of the
// element or for all elements; an effect asked to show while loading shows once loaded.
TEST_F(GachaCutsceneTest, RiderSetsComeFromTheFirstFittingEntryAndShowsWaitForTheirLoad) {
  using Element = PellowBase::CharacterElementType;
  using Rider = Hero::C_RiderType;
  auto* controller = Engine::GameObject::Create("Riders")->AddComponent<GachaCharacterController>();
  auto set = [](Element e, const char* trigger) {
    GachaCharaterAniSetData s;
    s.elementalType = e;
    s.aniTriggerName = trigger;
    return s;
  };
  // Each entry is rider, lowest grade, highest grade and sets. Lady's two ranges overlap at grades
  // 2 and 3, where the first entry wins outright: Lady at grade 2 with Ice gets nothing, although
  // the second entry holds mid_ice. At grade 4 only the second fits, so Ice may draw mid_ice or
  // mid_all and Dark only mid_all. Girl at grade 6 lies past her range.
  controller->gachaCharaterData = {
      {Rider::Lady, 1, 3, {set(Element::Fire, "low_fire")}},
      {Rider::Lady, 2, 5, {set(Element::Ice, "mid_ice"), set(Element::ALL, "mid_all")}},
      {Rider::Girl, 1, 5, {set(Element::ALL, "girl_all")}},
  };
  struct Case {
    Rider rider;
    int grade;
    Element element;
    std::vector<std::string> allowed;  // empty: none
  };
  for (const Case& c :
       {Case{Rider::Lady, 2, Element::Fire, {"low_fire"}}, Case{Rider::Lady, 2, Element::Ice, {}},
        Case{Rider::Lady, 4, Element::Ice, {"mid_ice", "mid_all"}}, Case{Rider::Lady, 4, Element::Dark, {"mid_all"}},
        Case{Rider::Girl, 6, Element::Fire, {}}, Case{Rider::DandyMan, 1, Element::Fire, {}}}) {
    // The pick among fitting sets is random, so twenty draws make a wrong one likely to show;
    // where no set fits, one null answer settles it.
    for (int i = 0; i < 20; ++i) {
      GachaCharaterAniSetData* got = controller->getRandomAniSetData(c.rider, c.grade, c.element);
      if (c.allowed.empty()) {
        EXPECT_EQ(got, nullptr) << static_cast<int>(c.rider) << " grade " << c.grade;
        break;
      }
      ASSERT_NE(got, nullptr) << static_cast<int>(c.rider) << " grade " << c.grade;
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got->aniTriggerName), c.allowed.end());
    }
  }
  GachaCharaterEffectSetData effect;
  effect.loading = true;
  GachaCharacterController::Show(effect);
  EXPECT_TRUE(effect.willEnable);
  GachaCharaterAniSetData withEffect;
  // push_back copies the effect, so the entry starts with willEnable already true and the Hide
  // below really has something to cancel.
  withEffect.effects.push_back(effect);
  GachaCharacterController::Hide(withEffect);
  EXPECT_FALSE(withEffect.effects[0].willEnable) << "a hide before the load lands cancels the show";
  Engine::GameObject* loaded = Engine::GameObject::Create("Effect");
  withEffect.effects[0].loading = false;
  withEffect.effects[0].loadedObject = loaded;
  GachaCharacterController::ShowEffect(withEffect);
  EXPECT_TRUE(loaded->activeSelf());
  GachaCharacterController::Hide(withEffect);
  EXPECT_FALSE(loaded->activeSelf());

  // A real load: asked to show while on its way, it shows once it lands.
  Engine::CatalogEntry entry;
  entry.address = "Gacha/TestEffect";
  entry.guid = "0123456789abcdef0123456789abcdef";
  Engine::AssetCatalog::Register(entry);
  GachaCharaterAniSetData loading;
  GachaCharaterEffectSetData pending;
  pending.parent = controller->transform();
  pending.effect = Engine::AssetReference(entry.guid);
  loading.effects.push_back(pending);
  // The show is asked for before any frame has run, so the load is still under way. The result is
  // read from `loading` itself: LoadEffect fills in the caller's set, which has to stay alive
  // until the load lands.
  controller->LoadEffect(loading);
  GachaCharacterController::ShowEffect(loading);
  Frame(3);
  Engine::GameObject* shown = loading.effects[0].loadedObject.Get();
  ASSERT_NE(shown, nullptr) << "the load completed";
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(loading.effects[0].loading);
  Engine::AssetCatalog::Unregister(entry.address);
}

}  // namespace
}  // namespace VantrelPuzzle::Shop
