/*
 * Checks how the network mirror keeps the player's heroes, costumes and decks, and how the
 * level-up badge follows level and experience. Tests drive the mirror directly: table rows are put
 * in place first, a mirror operation runs, and the held records, badge count, logged errors and
 * fired callbacks are compared. Records are refilled in place, so a pointer read before an update
 * is used again after it. Cloning and comparing are static helpers that work on plain records.
 */
#include "CharactersFixture.h"
#include "PellowRecords.h"
#include "framework/ui/UIManager.h"
#include "hero/UIHero.h"

namespace {

using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::ServerDataContainer;

class HeroState : public CharactersTest {};

// The badge is on from the exact need upward: at level 5, 99 gives 0 while 100 and 250 give 1.
// Level 10 is the last row, so even 99999 experience leaves the badge off. Level 11 has no row
// either, yet it must pass without a logged error, unlike the unusable rows of the next test.
TEST_F(HeroState, LevelUpBadgeComparesExperienceWithTheLevelsNeed) {
  UseTables();  // levels 1-10, each needing 100
  struct Case {
    int level;
    int64_t exp;
    int expected;
  } cases[] = {{5, 99, 0}, {5, 100, 1}, {5, 250, 1}, {10, 99999, 0}, {11, 500, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " exp " << c.exp);
    M()->SetHeroLevelInfo(c.level, c.exp);
    EXPECT_EQ(AlarmCount(Alarm::유저_레벨업_가능), c.expected);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(HeroState, LevelUpBadgeWithoutAUsableLevelRowIsRemovedAndLogged) {
  struct Case {
    const char* name;
    std::string levelFile;
    int level;
  } cases[] = {
      {"no row for level 0", HeroLevelFile(), 0},
      {"a gap in the levels",
       Rows("datas",
            json::array({{{"Id", 1}, {"Level", 1}, {"NeedExp", 100}}, {{"Id", 3}, {"Level", 3}, {"NeedExp", 100}}})),
       2},
      {"NeedExp 0", HeroLevelFile(10, 0), 4},
      {"negative NeedExp", HeroLevelFile(10, -5), 4},
      {"no rows at all", Rows("datas", json::array()), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case brings its own level table, so the world is rebuilt and the badge controller added
    // anew before the root is made with that table.
    Engine::World::Reset();
    auto* go = Engine::GameObject::Create("DotAlarmController");
    alarms = go->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();
    MakeRootUnchecked(DefaultFiles(), {{"HeroLevelTable", c.levelFile}});
    // The badge is switched on by hand first; otherwise a count of 0 at the end could not tell
    // removal from never having been set.
    alarms->UpdateAlarm(Alarm::유저_레벨업_가능, 1);
    // Dropping what setup may have logged makes the single expected error belong to the
    // SetHeroLevelInfo call.
    errors.clear();
    int fired = 0;
    M()->OnHeroLevelOrExpChanged.Add(CallbackId::Make(), [&] { ++fired; });
    M()->SetHeroLevelInfo(c.level, 1000);
    EXPECT_EQ(AlarmCount(Alarm::유저_레벨업_가능), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(fired, 1);  // the application goes on
    EXPECT_EQ(M()->HeroLevel, c.level);
  }
}

TEST_F(HeroState, ExperienceChangesFireAfterTheBadgeEvenWhenUnchanged) {
  UseTables();
  std::vector<int> badgeSeen;
  // The callback samples the badge at the moment it fires, so a badge updated after the callbacks
  // would show up as a stale value. Expected are 0 for 10 experience, 1 for 100, and 1 again for
  // the repeated 100, which must still fire.
  M()->OnHeroLevelOrExpChanged.Add(CallbackId::Make(),
                                   [&] { badgeSeen.push_back(AlarmCount(Alarm::유저_레벨업_가능)); });
  M()->SetHeroLevelInfo(3, 10);
  M()->SetHeroExp(100);
  M()->SetHeroExp(100);
  EXPECT_EQ(badgeSeen, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(M()->HeroLevel, 3);
  EXPECT_EQ(M()->HeroExp, 100);
}

TEST_F(HeroState, HeroListRefillsHeldRecordsInPlaceAndKeepsOmittedHeroes) {
  UseTables();
  M()->SetHeroList({Hero(1, {{Slot::Hair, 1}}, {{MSlot::Slot1, 2}}), Hero(2, {{Slot::Hair, 11}})});
  const PellowBase::HeroData* one = M()->GetHeroData(1);
  const PellowBase::HeroData* two = M()->GetHeroData(2);
  ASSERT_TRUE(one && two);

  // The second list names hero 1 only, with different gear, no mounts and a costume. What the new
  // record leaves out has to disappear from the held one: the Hair piece and the Slot1 mount go,
  // and Acc 3 is all that remains.
  PellowBase::HeroData changed = Hero(1, {{Slot::Acc, 3}});
  changed.CostumeTableId = 2;
  changed.CostumeEquipMap[Slot::Body] = 1;
  M()->SetHeroList({changed});
  // Address equality matters here: holders of the pointer see the new values without asking again.
  EXPECT_EQ(M()->GetHeroData(1), one);
  EXPECT_EQ(one->EquipmentMap, (std::map<Slot, int32_t>{{Slot::Acc, 3}}));
  EXPECT_TRUE(one->MountMap.empty());
  EXPECT_EQ(one->CostumeTableId, 2);
  EXPECT_EQ(one->CostumeEquipMap.at(Slot::Body), 1);
  EXPECT_EQ(M()->GetHeroData(2), two);
  EXPECT_EQ(two->EquipmentMap.at(Slot::Hair), 11);
  // The set skills follow each listed hero.
  EXPECT_EQ(M()->EquipItemSkillDictionary->at(1), (std::map<int32_t, std::set<int32_t>>{{10, {}}}));
}

TEST_F(HeroState, CloneIsIndependentAndSetHeroDataKeepsTheTargetsId) {
  PellowBase::HeroData source = Hero(4, {{Slot::Hair, 1}}, {{MSlot::Slot2, 3}});
  source.CostumeTableId = 7;
  PellowBase::HeroData copy = ServerDataContainer::CloneHeroData(source);
  EXPECT_EQ(copy, source);
  // Changing the source after cloning shows that the copy has its own map: it still reads 1, not
  // 99.
  source.EquipmentMap[Slot::Hair] = 99;
  EXPECT_EQ(copy.EquipmentMap.at(Slot::Hair), 1);

  PellowBase::HeroData target = Hero(9, {{Slot::Body, 4}});
  ServerDataContainer::SetHeroData(target, copy);
  // Only the contents move across; the target stays hero 9 although the copy is hero 4.
  EXPECT_EQ(target.HeroTableId, 9);
  EXPECT_EQ(target.EquipmentMap, copy.EquipmentMap);
  EXPECT_EQ(target.CostumeTableId, 7);
  // Clearing the target's maps before reading the source would empty both here, as they are the
  // same object.
  ServerDataContainer::SetHeroData(target, target);  // a record onto itself keeps its maps
  EXPECT_EQ(target.EquipmentMap, copy.EquipmentMap);
}

TEST_F(HeroState, CostumesOnlyGrowAndBonusesSumOverKnownCostumes) {
  UseTables();
  EXPECT_EQ(M()->GetMyCostumeCount(), 0);
  EXPECT_FALSE(M()->IsHaveCostume(1));
  // Starting from -1 proves that the call writes zeros to all three outputs when no costume is
  // owned.
  int32_t atk = -1, def = -1, hp = -1;
  M()->GetCostumeBonus(atk, def, hp);
  EXPECT_EQ(std::tie(atk, def, hp), std::make_tuple(0, 0, 0));

  // Repeats are dropped both within one list and across calls, and first-seen order is kept: {1,
  // 77, 1} followed by 2 twice ends as {1, 77, 2}.
  M()->UpdateCostumeList(std::vector<int32_t>{1, 77, 1});
  M()->UpdateCostumeList(2);
  M()->UpdateCostumeList(2);
  EXPECT_EQ(*M()->CostumeList, (std::vector<int32_t>{1, 77, 2}));
  EXPECT_EQ(M()->GetMyCostumeCount(), 3);
  EXPECT_TRUE(M()->IsHaveCostume(77));
  M()->GetCostumeBonus(atk, def, hp);
  EXPECT_EQ(std::tie(atk, def, hp), std::make_tuple(15, 5, 50));
  // An empty list is no reset; the three owned costumes stay.
  M()->UpdateCostumeList(std::vector<int32_t>{});
  EXPECT_EQ(M()->GetMyCostumeCount(), 3);
}

TEST_F(HeroState, CostumeWearingChangesOnlyTouchKnownHeroes) {
  UseTables();
  M()->SetHeroList({Hero(1)});
  // Body with value 0 is still stored as an entry, which is why the map has two entries.
  M()->UpdateEquipCostumeInfo(1, {{Slot::Hair, 1}, {Slot::Body, 0}}, 2, 0);
  const PellowBase::HeroData* hero = M()->GetHeroData(1);
  EXPECT_EQ(hero->CostumeTableId, 2);
  EXPECT_EQ(hero->CostumeEquipMap.size(), 2u);
  // Without the costume arguments the costume id stays 2, but the slot map is replaced whole, so
  // Hair and Body are gone.
  M()->UpdateEquipCostumeInfo(1, {{Slot::Shoes, 1}});
  EXPECT_EQ(hero->CostumeTableId, 2);
  EXPECT_EQ(hero->CostumeEquipMap, (std::map<Slot, uint8_t>{{Slot::Shoes, 1}}));
  M()->UpdateUnEquipCostumeInfo(1);
  EXPECT_EQ(hero->CostumeTableId, 0);
  EXPECT_TRUE(hero->CostumeEquipMap.empty());
  // Hero 8 was never listed; neither call may create a record for it.
  M()->UpdateEquipCostumeInfo(8, {{Slot::Shoes, 1}}, 1, 0);
  M()->UpdateUnEquipCostumeInfo(8);
  EXPECT_EQ(M()->GetHeroData(8), nullptr);
}

TEST_F(HeroState, DeckComparisonIgnoresSlotOrderAndLeader) {
  auto deck = [](std::optional<std::string> name, int no, int leader, std::vector<std::pair<int, int64_t>> slots) {
    PellowBase::CharacterDeckData d;
    d.DeckName = std::move(name);
    d.DeckNo = no;
    d.LeaderSlotNo = leader;
    for (auto [slot, mount] : slots) {
      PellowBase::DeckInfo i;
      i.SlotNo = slot;
      i.MountId = mount;
      d.DeckInfos.push_back(i);
    }
    return d;
  };
  // Each case differs from this deck in one respect, so a failing case points at the one field
  // that was compared wrongly.
  const auto base = deck("A", 1, 1, {{1, 10}, {2, 20}});
  struct Case {
    const char* name;
    PellowBase::CharacterDeckData other;
    bool same;
  } cases[] = {
      {"slots reordered", deck("A", 1, 1, {{2, 20}, {1, 10}}), true},
      {"another leader", deck("A", 1, 2, {{1, 10}, {2, 20}}), true},
      {"another name", deck("B", 1, 1, {{1, 10}, {2, 20}}), false},
      {"no name", deck(std::nullopt, 1, 1, {{1, 10}, {2, 20}}), false},
      {"another number", deck("A", 2, 1, {{1, 10}, {2, 20}}), false},
      {"another mount", deck("A", 1, 1, {{1, 10}, {2, 21}}), false},
      {"another slot", deck("A", 1, 1, {{1, 10}, {3, 20}}), false},
      {"one slot fewer", deck("A", 1, 1, {{1, 10}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerDataContainer::IsSameDeck(base, c.other), c.same) << c.name;
  // Two decks without a name count as equally named, and empty slot lists match; leaders 1 and 3
  // are again ignored.
  EXPECT_TRUE(ServerDataContainer::IsSameDeck(deck(std::nullopt, 1, 1, {}), deck(std::nullopt, 1, 3, {})));

  auto clone = ServerDataContainer::CloneDeckData(deck("", 4, 2, {{1, 5}}));
  EXPECT_FALSE(clone.DeckName.has_value());
  EXPECT_EQ(clone.DeckNo, 4);
  EXPECT_EQ(clone.LeaderSlotNo, 2);
  EXPECT_EQ(clone.DeckInfos, deck("", 4, 2, {{1, 5}}).DeckInfos);
  EXPECT_EQ(ServerDataContainer::CloneDeckData(base), base);
}

TEST_F(HeroState, HeroWindowRefreshWithoutAWindowManagerCreatesNone) {
  // Refreshing must not bring the window manager into being as a side effect of looking for the
  // hero window.
  M()->UpdateHeroUI();
  EXPECT_FALSE(Drovane::UIManager::IsAssigned());
  EXPECT_EQ(Engine::FindObjectsOfType<VantrelPuzzle::Hero::UIHero>(true).size(), 0u);
}

}  // namespace
