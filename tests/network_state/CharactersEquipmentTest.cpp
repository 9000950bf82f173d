/*
 * Follows equipment from the stored pieces to what heroes wear: choosing the best piece per slot,
 * writing it into a hero's slot map, and deriving set skills, full-set answers and the bulk-equip
 * badge from that map. Most tests load the tables, set heroes or pieces, and then query the
 * container through M(). Rarity, set group and owning hero come from the table rows, while grade
 * and amount come from the records. Update callbacks, slot levels and the view of a ranked player
 * are covered as well.
 */
#include "CharactersFixture.h"
#include "PellowRecords.h"
#include "data/IShowOrderUtil.h"

namespace {

using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::ClientEquipData;
using VantrelPuzzle::Network::ServerDataContainer;

class Equipment : public CharactersTest {};

TEST_F(Equipment, BestPiecePerSlotIsTheHighestRarityThenGradeOfTheHerosOwnPieces) {
  UseTables();
  // Hair: Legend grade 1 (1) against Epic grade 5 (2); Acc: two Rare (3 grade 0, 8 grade 2);
  // 11 is hero 2's; 999 has no row.
  Collect({Equip(1, 0, 1), Equip(2, 0, 5), Equip(3, 0, 0), Equip(8, 0, 2), Equip(11, 5, 5), Equip(999, 9, 9)});
  std::map<Slot, int32_t> best = M()->GetAutoEquipItemDic(1);
  EXPECT_EQ(best, (std::map<Slot, int32_t>{{Slot::Hair, 1}, {Slot::Acc, 8}}));
  EXPECT_EQ(M()->GetAutoEquipItemDic(2), (std::map<Slot, int32_t>{{Slot::Hair, 11}}));
  EXPECT_TRUE(M()->GetAutoEquipItemDic(4).empty());
  EXPECT_TRUE(errors.empty());

  // Equal rarity and grade: the equipment order of the lists decides (show order, then id).
  Collect({Equip(8, 0, 2), Equip(3, 0, 2)});
  EXPECT_EQ(M()->GetAutoEquipItemDic(1).at(Slot::Acc), 3);
  EXPECT_LT(VantrelPuzzle::Data::IShowOrderUtil::SortForEquip(*M()->GetEquipmentData(3), *M()->GetEquipmentData(8)), 0);
}

// The wanted map is tested as a subset of the worn one: extra worn pieces do not matter, an empty
// wish is met, and a wanted slot the hero leaves bare fails.
TEST_F(Equipment, AllEquippedNeedsEveryEntryWornInItsSlot) {
  PellowBase::HeroData hero = Hero(1, {{Slot::Hair, 1}, {Slot::Acc, 3}});
  struct Case {
    std::map<Slot, int32_t> wanted;
    bool expected;
  } cases[] = {{{}, true},
               {{{Slot::Hair, 1}}, true},
               {{{Slot::Hair, 1}, {Slot::Acc, 3}}, true},
               {{{Slot::Hair, 2}}, false},
               {{{Slot::Hair, 1}, {Slot::Body, 4}}, false}};
  for (const Case& c : cases) EXPECT_EQ(ServerDataContainer::CheckAllEquipItemCanEquip(c.wanted, hero), c.expected);
}

TEST_F(Equipment, BulkEquipBadgeFollowsTheBestPiecesOfHeroesOneAndTwo) {
  UseTables();
  const Alarm one = Alarm::캐릭터1_일괄_장비_장착_가능, two = Alarm::캐릭터2_일괄_장비_장착_가능;
  M()->SetHeroList({Hero(1), Hero(2), Hero(3)});
  alarms->UpdateAlarm(two, 1);  // hero 2 collects nothing: removed below

  // Hero 1's best set is now {Hair: 1} and is not worn, so the badge lights. Hero 2's best set is
  // empty, which counts as fully worn and removes the seeded badge.
  M()->UpdateEquipmentData(Equip(1), true);
  EXPECT_EQ(AlarmCount(one), 1);
  EXPECT_EQ(AlarmCount(two), 0);
  EXPECT_FALSE(alarms->HasEntry(Alarm::캐릭터3_일괄_장비_장착_가능));

  M()->UpdateEquipmentInfo(1, Slot::Hair, 1, 0);
  EXPECT_EQ(AlarmCount(one), 0);

  // Unequipping leaves the badge as it was until the next equipment change.
  M()->UpdateUnEquipmentInfo(1, Slot::Hair);
  EXPECT_EQ(AlarmCount(one), 0);
  // A changed amount of a known piece is enough to recompute the badge, and the Hair slot is bare
  // by now.
  M()->UpdateEquipmentData(Equip(1, 2), false);
  EXPECT_EQ(AlarmCount(one), 1);

  // The bulk equip wrote every best piece.
  M()->UpdateAllEquipmentInfo(1, M()->GetAutoEquipItemDic(1));
  EXPECT_EQ(AlarmCount(one), 0);
}

// No hero list is set here. The badge must neither be cleared when it was 1 nor raised when it was
// 0, even though hero 1 has pieces to wear.
TEST_F(Equipment, BulkEquipBadgeOfAHeroWithoutARecordIsLeftAsItIs) {
  UseTables();
  const Alarm one = Alarm::캐릭터1_일괄_장비_장착_가능;
  alarms->UpdateAlarm(one, 1);
  Collect({Equip(1)});
  M()->UpdateEquipmentData(Equip(2), true);
  EXPECT_EQ(AlarmCount(one), 1);
  alarms->RemoveAlarm(one);
  M()->UpdateEquipmentData(Equip(2), true);
  EXPECT_EQ(AlarmCount(one), 0);
}

// Worn pieces are counted per set group and a skill opens once the count reaches its condition.
// Three pieces of group 10 open 101 (needs 2) but not 102 (needs 4). A group worn below its first
// condition still appears with an empty set, as does group 30; pieces without a group or a row add
// no entry.
TEST_F(Equipment, SetSkillsUnlockByWornCountOfTheGroup) {
  UseTables();
  // Group 10 (pieces 1-4 and 9): conditions 2, 4, 6; group 30 (piece 8) has no set row.
  struct Case {
    std::map<Slot, int32_t> worn;
    std::map<int32_t, std::set<int32_t>> expected;
  } cases[] = {
      {{{Slot::Hair, 1}}, {{10, {}}}},
      {{{Slot::Hair, 1}, {Slot::Acc, 3}}, {{10, {101}}}},
      {{{Slot::Hair, 1}, {Slot::Acc, 3}, {Slot::Body, 4}}, {{10, {101}}}},
      {{{Slot::Hair, 1}, {Slot::Acc, 3}, {Slot::Body, 4}, {Slot::Pants, 9}}, {{10, {101, 102}}}},
      {{{Slot::Hair, 2}, {Slot::Acc, 3}, {Slot::Body, 4}, {Slot::Pants, 5}}, {{10, {101}}}},
      {{{Slot::Hair, 1}, {Slot::Acc, 8}}, {{10, {}}, {30, {}}}},
      {{{Slot::Hair, 999}, {Slot::Acc, 0}}, {}},
  };
  for (const Case& c : cases) {
    M()->SetHeroList({Hero(1, c.worn)});
    EXPECT_EQ(M()->GetEquipItemSkillData(1), c.expected);
  }
  // Group 20: conditions 2, 3, 9.
  PellowBase::HeroData four = Hero(2, {{Slot::Hair, 11}, {Slot::Acc, 12}});
  M()->SetHeroList({four});
  EXPECT_EQ(M()->GetEquipItemSkillData(2), (std::map<int32_t, std::set<int32_t>>{{20, {201}}}));
  // Piece 11 already sits in Hair. Worn slots are counted, not distinct ids, so the count goes
  // from 2 to 3 and opens 202.
  M()->UpdateEquipmentInfo(2, Slot::Body, 11, 0);  // a third group-20 piece (the data allows it)
  EXPECT_EQ(M()->GetEquipItemSkillData(2), (std::map<int32_t, std::set<int32_t>>{{20, {201, 202}}}));

  // A hero without a record gets an empty group map.
  EXPECT_TRUE(M()->GetEquipItemSkillData(42).empty());
}

TEST_F(Equipment, OpenedSetSkillIsDecidedByTheFirstHeroHoldingTheGroup) {
  UseTables();
  EXPECT_FALSE(M()->IsOpenedEquipItemSkillData(10, 101));
  M()->SetHeroList({Hero(1, {{Slot::Hair, 1}}), Hero(2, {{Slot::Hair, 1}, {Slot::Acc, 3}})});
  // Hero 1 holds group 10 with no skill, so hero 2's unlocked 101 is not asked.
  EXPECT_FALSE(M()->IsOpenedEquipItemSkillData(10, 101));
  // Hero 1 now wears two pieces of group 10, reaching the condition of 2, so the first holder
  // answers yes.
  M()->UpdateEquipmentInfo(1, Slot::Acc, 3, 0);
  EXPECT_TRUE(M()->IsOpenedEquipItemSkillData(10, 101));
  EXPECT_FALSE(M()->IsOpenedEquipItemSkillData(20, 201));
}

TEST_F(Equipment, FullSetChecksAskEveryHero) {
  UseTables();
  const std::map<Slot, int32_t> six = {{Slot::Hair, 1},  {Slot::Acc, 3},   {Slot::Body, 4},
                                       {Slot::Pants, 5}, {Slot::Shoes, 6}, {Slot::Gloves, 7}};
  std::map<Slot, int32_t> rareSix = six;
  // Piece 8 has an Acc row but is put in Body: the check looks at the rarity of what is worn, not
  // at the slot in its row.
  rareSix[Slot::Body] = 8;  // Rare, so every piece is Rare or better
  std::map<Slot, int32_t> unknown = rareSix;
  // Six slots stay filled, so the plain check passes, but a piece without a row has no rarity to
  // satisfy the Rare check.
  unknown[Slot::Body] = 999;
  struct Case {
    const char* name;
    std::vector<PellowBase::HeroData> heroes;
    bool any, rare;
  } cases[] = {
      // Some hero wears a full set: one without equipment, or with a piece
      // below the rarity, leaves the next hero to be asked.
      {"first hero empty", {Hero(1), Hero(2, six)}, true, false},
      {"a Normal rules out only its hero", {Hero(1, six), Hero(2, rareSix)}, true, true},
      {"six worn, one Normal", {Hero(1, six)}, true, false},
      {"six Rare or better", {Hero(1, rareSix)}, true, true},
      {"an unknown piece is not counted", {Hero(1, unknown)}, true, false},
      {"later hero full", {Hero(1, {{Slot::Hair, 1}}), Hero(2, rareSix)}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A hero left over from an earlier case could wear the full set and answer for this one.
    M()->HeroDictionary.reset();
    M()->SetHeroList(c.heroes);
    EXPECT_EQ(M()->IsFullSetEquipItem(), c.any);
    EXPECT_EQ(M()->IsFullSetEquipItem(Rarity::Rare), c.rare);
  }
  M()->HeroDictionary.reset();
  EXPECT_FALSE(M()->IsFullSetEquipItem());
}

TEST_F(Equipment, UpdateReplacesAllButTheIdAndHandsSubscribersTheStoredRecord) {
  UseTables();
  std::vector<const ClientEquipData*> seen;
  std::vector<int32_t> grades;
  CallbackId who = CallbackId::Make();
  // Addresses are kept to show that both calls hand over the same stored record. Grades have to be
  // copied out at once, because the second update overwrites that record.
  M()->RegistEquipmentDataUpdateCallback(3, who, [&](const ClientEquipData& d) {
    seen.push_back(&d);
    grades.push_back(d.Grade);
  });
  M()->UpdateEquipmentData(Equip(3, 1, 1), true);  // before any page: creates the collection
  ASSERT_TRUE(M()->EquipmentDictionary);
  M()->UpdateEquipmentData(Equip(3, 2, 4), false);
  // The subscription is for piece 3, so this update must not reach it.
  M()->UpdateEquipmentData(Equip(4), true);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1], M()->GetEquipmentData(3));
  EXPECT_EQ(grades, (std::vector<int32_t>{1, 4}));
  M()->UnRegistEquipmentDataUpdateCallback(3, who);
  // Nothing was registered for piece 77; unregistering there has to be harmless.
  M()->UnRegistEquipmentDataUpdateCallback(77, who);
  M()->UpdateEquipmentData(Equip(3), false);
  EXPECT_EQ(seen.size(), 2u);

  // The target keeps its own id 5 although the source carries 9; the other fields are taken over.
  ClientEquipData target;
  target.TableId = 5;
  ServerDataContainer::ReplaceEquipmentData(target, Equip(9, 1, 2, 3, 0));
  EXPECT_EQ(target.TableId, 5);
  EXPECT_EQ(target.RegisteredCount, 3);
}

TEST_F(Equipment, SlotLevelsAreCreatedOnceAndReplacedInPlace) {
  UseTables();
  M()->UpdateEquipmentSlotData(Slot::Shoes, 2, 5);
  const auto* shoes = M()->GetEquipmentSlotData(Slot::Shoes);
  ASSERT_NE(shoes, nullptr);
  PellowBase::EquipmentSlotData s;
  // Deliberately disagrees with the Shoes key below: the stored record keeps its own slot type and
  // takes only level and exp. The empty Gloves entry creates no record.
  s.SlotType = Slot::Hair;
  s.Level = 6;
  s.Exp = 60;
  M()->UpdateEquipmentSlotData({{Slot::Shoes, s}, {Slot::Gloves, std::nullopt}});
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Shoes), shoes);
  EXPECT_EQ(shoes->SlotType, Slot::Shoes);
  EXPECT_EQ(shoes->Level, 6);
  EXPECT_EQ(shoes->Exp, 60);
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Gloves), nullptr);
}

TEST_F(Equipment, WornPieceQueriesAndChangesIgnoreHeroesWithoutARecord) {
  UseTables();
  M()->SetHeroList({Hero(1, {{Slot::Hair, 1}}), Hero(2)});
  EXPECT_TRUE(M()->IsEquipedItem(1, Slot::Hair, 1));
  EXPECT_FALSE(M()->IsEquipedItem(1, Slot::Hair, 2));
  EXPECT_FALSE(M()->IsEquipedItem(1, Slot::Acc, 1));
  EXPECT_FALSE(M()->IsEquipedItem(2, Slot::Hair, 1));
  EXPECT_FALSE(M()->IsEquipedItem(5, Slot::Hair, 1));
  // None of the three changes may create a record for hero 5.
  M()->UpdateEquipmentInfo(5, Slot::Hair, 1, 0);
  M()->UpdateAllEquipmentInfo(5, {{Slot::Hair, 1}});
  M()->UpdateUnEquipmentInfo(5, Slot::Hair);
  EXPECT_EQ(M()->GetHeroData(5), nullptr);
  // The bulk change merges into the worn map, so Hair keeps piece 1.
  M()->UpdateAllEquipmentInfo(1, {{Slot::Acc, 3}});
  EXPECT_EQ(M()->GetHeroData(1)->EquipmentMap, (std::map<Slot, int32_t>{{Slot::Hair, 1}, {Slot::Acc, 3}}));
}

TEST_F(Equipment, RankedPlayerViewHidesTheViewersOwnPieces) {
  UseTables();
  Collect({Equip(1, 1), Equip(3, 1)});
  M()->UpdateEquipmentSlotData(Slot::Hair, 9, 0);
  PellowBase::RankingDetailInfoData detail;
  detail.EquipmentDataList = {Equip(3, 7)};
  M()->SetRankingUser(&detail);
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromRanking;
  // The viewer owns piece 1, but on the ranking route lookups go to the ranked player's list,
  // which holds piece 3 alone.
  EXPECT_EQ(M()->GetEquipmentData(1), nullptr);
  EXPECT_EQ(M()->GetEquipmentData(3)->Amount, 7);
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Hair), nullptr);  // the ranked slot list exists, empty

  // With the route still set to ranking, no ranked user means no data, rather than a fall back to
  // the viewer's pieces.
  M()->SetRankingUser(nullptr);  // the hero window closed
  EXPECT_EQ(M()->GetEquipmentData(3), nullptr);
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
  EXPECT_EQ(M()->GetEquipmentData(3)->Amount, 1);
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Hair)->Level, 9);
}

TEST_F(Equipment, WithoutTablesOrAlarmStoreNothingIsResolvedAndNothingBreaks) {
  DropAlarmStore();
  // The tables are not loaded either, so piece 1 has no row to give it a slot, group or rarity.
  // The two checks at the end pass by returning.
  M()->SetHeroList({Hero(1, {{Slot::Hair, 1}})});
  M()->UpdateEquipmentData(Equip(1, 1, 0, 0, 0), true);
  EXPECT_TRUE(M()->GetAutoEquipItemDic(1).empty());
  EXPECT_TRUE(M()->GetEquipItemSkillData(1).empty());
  EXPECT_FALSE(M()->IsFullSetEquipItem(Rarity::Normal));
  M()->CheckAllEquipCollectionAlarm();
  M()->CheckCanAllEquipAlarm();
}

}  // namespace
