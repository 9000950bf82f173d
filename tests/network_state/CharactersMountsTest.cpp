/*
 * Covers the mirror's mounts: held records, element slot levels, which hero rides what, and the
 * callbacks told about changes. An update stores the record first, then fires the callbacks
 * registered for that mount, then those for any mount; page loads and riding changes follow other
 * rules, tested separately. The same getters can answer from a ranked player's lists, depending on
 * a static route value. The last test checks the plain copy and mapping helpers without any
 * mirror.
 */
#include "CharactersFixture.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "network/state/CharacterUtils.h"

namespace {

using VantrelPuzzle::Network::C_CharacterType;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::CharacterUtils;
using VantrelPuzzle::Network::ClientMountData;
using VantrelPuzzle::Network::ClientMountSlotData;

class Mounts : public CharactersTest {};

TEST_F(Mounts, UpdateOfANewMountAddsItThenFiresItsOwnCallbacksThenTheAnyMountOne) {
  UseTables();
  std::vector<std::string> calls;
  CallbackId five = CallbackId::Make(), other = CallbackId::Make(), any = CallbackId::Make();
  M()->RegistCharacterDataUpdateAction(5, five, [&] {
    // The record is stored before anyone hears of it.
    const ClientMountData* m = M()->GetMountData(5);
    calls.push_back(m ? "five grade " + std::to_string(m->Grade) : "five missing");
  });
  // Mount 6 is never updated in this test, so its callback must stay out of the list.
  M()->RegistCharacterDataUpdateAction(6, other, [&] { calls.push_back("six"); });
  M()->RegistCharacterDataUpdateAction(any, [&] { calls.push_back("any"); });

  // No collection exists before the first update, which has to create it.
  EXPECT_FALSE(M()->MountDataDictionary.has_value());
  M()->UpdateMountData(Mount(5, 0, 2), true);
  ASSERT_TRUE(M()->MountDataDictionary.has_value());
  EXPECT_EQ(calls, (std::vector<std::string>{"five grade 2", "any"}));

  // An update of the held record copies every value into the same record.
  const ClientMountData* held = M()->GetMountData(5);
  // The arguments after the id are amount, grade, registered count and received reward, so the
  // held record goes from 0, 2 to 3, 4, 1, 0 while its address stays the same.
  M()->UpdateMountData(Mount(5, 3, 4, 1, 0), false);
  EXPECT_EQ(M()->GetMountData(5), held);
  EXPECT_EQ(held->Amount, 3);
  EXPECT_EQ(held->Grade, 4);
  EXPECT_EQ(held->RegisteredCount, 1);
  EXPECT_EQ(held->ReceivedReward, 0);
  // The mount checks ran: Dark (mount 5) waits for its first-earn reward.
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_어둠), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_보상), 1);
}

TEST_F(Mounts, PerIdCallbacksRepeatAndUnregisteringTakesTheLastOccurrence) {
  UseTables();
  int a = 0, b = 0;
  CallbackId ida = CallbackId::Make(), idb = CallbackId::Make();
  M()->RegistCharacterDataUpdateAction(1, ida, [&] { ++a; });
  M()->RegistCharacterDataUpdateAction(1, idb, [&] { ++b; });
  // The same callback id is registered a second time for mount 1 and both stay: one update adds 1
  // and 10, giving 11.
  M()->RegistCharacterDataUpdateAction(1, ida, [&] { a += 10; });
  M()->UpdateMountData(Mount(1), false);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 1);

  // Taking the last registration leaves the "+1" one, so the next update brings a from 11 to 12.
  // Removing the first, or both, would give 21 or 11 instead.
  M()->UnRegistCharacterDataUpdateAction(1, ida);  // the "+10" one
  M()->UpdateMountData(Mount(1), false);
  EXPECT_EQ(a, 12);
  M()->UnRegistCharacterDataUpdateAction(9, ida);  // no slot: nothing happens
  M()->UnRegistCharacterDataUpdateAction(1, ida);
  M()->UnRegistCharacterDataUpdateAction(1, idb);
  // With both remaining callbacks gone, this update leaves a at 12 and b at 2.
  M()->UpdateMountData(Mount(1), false);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 2);

  // A callback that unregisters itself while firing does no harm to the others.
  int self = 0, after = 0;
  CallbackId s = CallbackId::Make(), t = CallbackId::Make();
  // The list of callbacks changes while it is being fired. The one registered after it must still
  // be called in that same round, hence 2 calls against 1 after two updates.
  M()->RegistCharacterDataUpdateAction(s, [&] {
    ++self;
    M()->UnRegistCharacterDataUpdateAction(s);
  });
  M()->RegistCharacterDataUpdateAction(t, [&] { ++after; });
  M()->UpdateMountData(Mount(2), false);
  M()->UpdateMountData(Mount(2), false);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(after, 2);
}

TEST_F(Mounts, PageOneStartsAFreshCollectionAndARepeatedIdReplacesTheEarlierRecord) {
  UseTables();
  // Mount 6 comes from a single update, not from a page; it must be gone once page 1 arrives,
  // because page 1 replaces the collection instead of adding to it.
  M()->UpdateMountData(Mount(6), false);  // before the first page
  M()->_InitMountDataList({Mount(1, 1), Mount(2)}, 1);
  // Later pages add to the collection. Mount 1 comes again with amount 7, which wins over the
  // earlier 1, so three records remain: 1, 2 and 3.
  M()->_InitMountDataList({Mount(3), Mount(1, 7)}, 2);
  ASSERT_TRUE(M()->MountDataDictionary);
  EXPECT_EQ(M()->MountDataDictionary->size(), 3u);
  EXPECT_EQ(M()->GetMountData(6), nullptr);
  EXPECT_EQ(M()->GetMountData(1)->Amount, 7);
}

TEST_F(Mounts, RiddenSlotIsTheFirstHoldingTheMount) {
  UseTables();
  M()->SetHeroList({Hero(1, {}, {{MSlot::Slot1, 4}, {MSlot::Slot3, 2}}), Hero(2)});
  // Three different misses all give None: a mount hero 1 does not ride, a hero without mounts, and
  // hero 7, who is not known at all.
  struct Case {
    int hero, mount;
    MSlot expected;
  } cases[] = {
      {1, 2, MSlot::Slot3}, {1, 4, MSlot::Slot1}, {1, 5, MSlot::None}, {2, 2, MSlot::None}, {7, 2, MSlot::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hero " << c.hero << " mount " << c.mount);
    EXPECT_EQ(M()->IsEquipedMount(c.hero, c.mount), c.expected);
  }
}

TEST_F(Mounts, FullTeamChecksAskEveryHeroAndIgnoreMountsWithoutARow) {
  UseTables();
  struct Case {
    const char* name;
    std::vector<PellowBase::HeroData> heroes;
    bool any;
    bool rare;  // IsFullSetMount(Rare)
  };
  // Mount 1 rides in two slots; a full team means five filled slots, not five different mounts.
  const std::map<MSlot, int32_t> five = {
      {MSlot::Slot1, 1}, {MSlot::Slot2, 2}, {MSlot::Slot3, 3}, {MSlot::Slot4, 5}, {MSlot::Slot5, 1}};
  std::map<MSlot, int32_t> withNormal = five;
  withNormal[MSlot::Slot5] = 4;  // Normal
  std::map<MSlot, int32_t> withUnknown = five;
  // Mount 99 still fills its slot for the plain check, but without a row it has no rarity to
  // count, so the Rare check finds only four.
  withUnknown[MSlot::Slot5] = 99;  // no row
  std::map<MSlot, int32_t> four = five;
  // A slot holding 0 counts as empty, although the key is present in the map.
  four[MSlot::Slot5] = 0;
  Case cases[] = {
      {"no heroes", {}, false, false},
      {"five Rare or better", {Hero(1, {}, five)}, true, true},
      {"a Normal ends the rarity check", {Hero(1, {}, withNormal)}, true, false},
      {"an unknown mount is not counted", {Hero(1, {}, withUnknown)}, true, false},
      {"four ridden", {Hero(1, {}, four)}, false, false},
      // Some hero rides a full team: one without mounts, or with a mount below
      // the rarity, leaves the next hero to be asked.
      {"first hero without mounts", {Hero(1), Hero(2, {}, five)}, true, true},
      {"second hero full", {Hero(1, {}, four), Hero(2, {}, five)}, true, true},
      {"a Normal rules out only its hero", {Hero(1, {}, withNormal), Hero(2, {}, five)}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetHeroList keeps heroes that a list omits, so without this reset a full team from an
    // earlier case would still be found in later ones.
    M()->HeroDictionary.reset();
    // For the case without heroes the dictionary stays absent, and both checks have to answer
    // false from that state.
    if (!c.heroes.empty()) M()->SetHeroList(c.heroes);
    EXPECT_EQ(M()->IsFullSetMount(), c.any);
    EXPECT_EQ(M()->IsFullSetMount(Rarity::Rare), c.rare);
  }
}

TEST_F(Mounts, SlotLevelsAreReplacedInPlaceAndARecordlessEntryIsSkipped) {
  UseTables();
  EXPECT_EQ(M()->GetMountSlotData(Element::Ice), nullptr);
  // The first level for an element creates its slot record; later changes reuse it, as the pointer
  // comparison further down shows.
  M()->UpdateMountSlotLevel(Element::Ice, 2, 30);
  const ClientMountSlotData* ice = M()->GetMountSlotData(Element::Ice);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->SlotType, Element::Ice);

  PellowBase::MountSlotData fire;
  // Stored under Fire, the slot has to read Fire afterwards; taking the record's own Dark would
  // label it wrongly.
  fire.SlotType = Element::Dark;  // the map key names the element, not the record
  fire.Level = 4;
  fire.Exp = 9;
  PellowBase::MountSlotData ice2;
  ice2.SlotType = Element::Ice;
  ice2.Level = 3;
  ice2.Exp = 1;
  // One call covers three outcomes: Fire is created, Ice is overwritten in its existing record
  // (level 2 to 3, experience 30 to 1), and Wind, having no record, leaves no slot behind.
  M()->UpdateMountSlotData({{Element::Fire, fire}, {Element::Ice, ice2}, {Element::Wind, std::nullopt}});
  EXPECT_EQ(M()->GetMountSlotData(Element::Ice), ice);
  EXPECT_EQ(ice->Level, 3);
  EXPECT_EQ(ice->Exp, 1);
  ASSERT_NE(M()->GetMountSlotData(Element::Fire), nullptr);
  EXPECT_EQ(M()->GetMountSlotData(Element::Fire)->SlotType, Element::Fire);
  EXPECT_EQ(M()->GetMountSlotData(Element::Wind), nullptr);
  EXPECT_EQ(errors.size(), 0u);  // a warning, not an error
}

TEST_F(Mounts, RiddenMountChangesTouchOnlyKnownHeroesAndFireNothing) {
  UseTables();
  M()->SetHeroList({Hero(1)});
  int fired = 0;
  CallbackId id = CallbackId::Make();
  M()->RegistCharacterDataUpdateAction(id, [&] { ++fired; });
  // Listing the hero may already have written badges; clearing the log here makes any later write
  // the fault of the riding changes.
  alarms->ClearWrites();
  M()->UpdateEquipMountInfo(1, MSlot::Slot2, 3, 0);
  // Hero 9 is unknown, and the change must not add a record for it.
  M()->UpdateEquipMountInfo(9, MSlot::Slot2, 3, 0);
  EXPECT_EQ(M()->GetHeroData(1)->MountMap.at(MSlot::Slot2), 3);
  EXPECT_EQ(M()->GetHeroData(9), nullptr);
  M()->UpdateUnEquipMountInfo(1, MSlot::Slot2);
  // Slot4 was never filled. Unequipping writes 0 rather than erasing the key, so both slots can be
  // read with at() afterwards.
  M()->UpdateUnEquipMountInfo(1, MSlot::Slot4);
  EXPECT_EQ(M()->GetHeroData(1)->MountMap.at(MSlot::Slot2), 0);
  EXPECT_EQ(M()->GetHeroData(1)->MountMap.at(MSlot::Slot4), 0);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(alarms->Writes().empty());
}

TEST_F(Mounts, RankedPlayerViewAnswersFromThatPlayersListsOnly) {
  UseTables();
  M()->_InitMountDataList({Mount(1, 1), Mount(2, 2)}, 1);
  M()->UpdateMountSlotLevel(Element::Fire, 5, 0);
  PellowBase::RankingDetailInfoData detail;
  // Mount 2 is in both lists with different amounts, 2 for the viewer and 9 for the ranked player,
  // so the answer shows which list was used.
  detail.MountDataList = {Mount(2, 9), Mount(3, 8)};
  PellowBase::MountSlotData slot;
  slot.SlotType = Element::Fire;
  slot.Level = 1;
  detail.MountSlotDataList = {slot};
  M()->SetRankingUser(&detail);

  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromRanking;
  // A mount the ranked player lacks gives null; there is no falling back to the viewer's
  // collection.
  EXPECT_EQ(M()->GetMountData(1), nullptr);  // the viewer's own mount
  EXPECT_EQ(M()->GetMountData(2)->Amount, 9);
  EXPECT_EQ(M()->GetMountData(3)->Amount, 8);
  EXPECT_EQ(M()->GetMountSlotData(Element::Fire)->Level, 1);

  // The route is static, so it outlives the calls above. Switching it back also shows that the
  // viewer's own amounts and slot level 5 were left untouched.
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
  EXPECT_EQ(M()->GetMountData(1)->Amount, 1);
  EXPECT_EQ(M()->GetMountData(2)->Amount, 2);
  EXPECT_EQ(M()->GetMountSlotData(Element::Fire)->Level, 5);
}

TEST(CharacterUtils, CopiesAndKindMapping) {
  PellowBase::MountData2 d;
  d.TableId = 4;
  d.Amount = 1;
  d.Grade = 2;
  d.RegisteredCount = 3;
  d.ReceivedReward = 1;
  ClientMountData m;
  CharacterUtils::Set(m, d);
  EXPECT_EQ(m.TableId, 4);
  EXPECT_EQ(m.RegisteredCount, 3);
  EXPECT_EQ(m.ReceivedReward, 1);

  ClientMountSlotData slot;
  slot.SlotType = PellowBase::CharacterElementType::Light;
  PellowBase::MountSlotData s;
  s.SlotType = PellowBase::CharacterElementType::Dark;
  s.Level = 7;
  s.Exp = 70;
  // Replace takes over level and experience but leaves the slot's own element, Light, whereas the
  // clone below carries the source's Dark along.
  CharacterUtils::Replace(slot, s);
  EXPECT_EQ(slot.SlotType, PellowBase::CharacterElementType::Light);
  EXPECT_EQ(slot.Level, 7);
  EXPECT_EQ(CharacterUtils::CloneMountSlotData(s).SlotType, PellowBase::CharacterElementType::Dark);

  // Rider has no counterpart on the server side and maps to None, the same result as None itself.
  EXPECT_EQ(CharacterUtils::ToServerCharacterType(C_CharacterType::Rider), PellowBase::CharacterType::None);
  EXPECT_EQ(CharacterUtils::ToServerCharacterType(C_CharacterType::Mount), PellowBase::CharacterType::Mount);
  EXPECT_EQ(CharacterUtils::ToServerCharacterType(C_CharacterType::None), PellowBase::CharacterType::None);
  EXPECT_EQ(CharacterUtils::ToClientCharacterType(PellowBase::CharacterType::Mount), C_CharacterType::Mount);
  // A server value outside the known kinds must end as None instead of being passed through as an
  // invalid client value.
  EXPECT_EQ(CharacterUtils::ToClientCharacterType(static_cast<PellowBase::CharacterType>(7)), C_CharacterType::None);
}

}  // namespace
