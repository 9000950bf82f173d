// Wearing, riding, costumes and the hero level (5607, 5609, 5617, 5707, 5709,
// 4730, 6001, 6003, 6007) of the stand-in, over loopback with a bare game
// connection: what each accepts and refuses, and the rows left behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CharacterRows.h"
#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;

// Pieces 7 (Hair) and 8 (Acc) are hero 2's, 1 (Hair) hero 1's; level 1 needs
// 100 experience and two of 30001, level 2 is the top.
constexpr const char* kEquipment = R"({"datas": [
  {"Id": 1, "SlotType": 1, "HeroId": 1}, {"Id": 7, "SlotType": 1, "HeroId": 2}, {"Id": 8, "SlotType": 2, "HeroId": 2}
]})";
// Mount 2 has no row here and is not given to the player either; the riding test uses it as the
// mount that is not owned.
constexpr const char* kMounts = R"({"datas": [{"Id": 1}, {"Id": 3}]})";
// The row of the current level holds the price of leaving it: going from 1 to 2 takes 100
// experience and two of 30001. The row of level 2 has a price as well, yet nothing comes after it.
constexpr const char* kLevels = R"({"datas": [
  {"Id": 1, "Level": 1, "NeedExp": 100, "NeedItemId": 30001, "NeedItemCount": 2},
  {"Id": 2, "Level": 2, "NeedExp": 400, "NeedItemId": 30001, "NeedItemCount": 2}
]})";
// An empty AccParts means the costume has no such part, so wearing it must show Hair and Body
// only.
constexpr const char* kCostumes = R"({"datas": [
  {"Id": 2, "HeroId": 2, "HairParts": "h", "BodyParts": "b", "AccParts": ""}
]})";
constexpr const char* kItems = R"({"datas": [{"Id": 30001, "Type": 30}]})";

// Hero rows are compared as text in four fields split by bars: the costume, the worn pieces, the
// mounts and the shown costume parts. The last three are slot:value pairs, so "0|1:7,2:8||" is no
// costume, piece 7 in slot 1, piece 8 in slot 2 and no mount.
class HeroFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("hero-family", {{"EquipmentTable.json", kEquipment},
                                {"MountTable.json", kMounts},
                                {"HeroLevelTable.json", kLevels},
                                {"EquipCostumeTable.json", kCostumes},
                                {"ItemTable.json", kItems}});
    StartServer(assets.string());
    link = Login("hero-player");
    auto& store = server->Store();
    store.Put(Stored::kHeroesSeeded, user, 0, {});
    // With this mark present the start experience counts as given, so no extra notify turns up in
    // the other tests. The two tests of that grant delete it first.
    store.Put(Stored::kHeroStartExp, user, 0, {});
    // Hero 1 already rides mount 1 in slot 1, while hero 2 starts bare; most checks compare
    // against hero 2's row.
    PutText(store, Stored::kHeroes, user, 1, "0||1:1|");
    PutText(store, Stored::kHeroes, user, 2, "0|||");
    // All three pieces are owned, so piece 1 is refused to hero 2 because it belongs to the other
    // hero and not because it is missing.
    for (int id : {1, 7, 8}) PutText(store, Stored::kEquipment, user, id, "1 0 0 0");
    for (int id : {1, 3}) PutText(store, Stored::kMounts, user, id, "1 1 0 0");
    store.Put(Stored::kCostumes, user, 2, {});
  }
  // Closes the connection before the base fixture is torn down.
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }

  // The answer of the request, with the notifies sent before it.
  template <class Answer>
  Answer Ask(const PellowBase::PacketBase& request, CGPacketId answerId, std::vector<PacketPtr>* notifies = nullptr) {
    link->Send(request);
    auto got = link->Until(answerId);
    // UNKNOWN is set so that a missing answer also fails the caller's check of the code, whatever
    // code a fresh packet carries.
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      Answer none;
      none.ErrorCode = ContentsErrorCode::UNKNOWN;
      return none;
    }
    // Copied out before pop_back, which destroys the packet it refers to. What remains in the list
    // is the notifies.
    Answer answer = dynamic_cast<Answer&>(*got.back());
    got.pop_back();
    // Replaces what the caller's vector held, so one vector can serve several requests without
    // mixing their notifies.
    if (notifies) *notifies = std::move(got);
    return answer;
  }
  CG::GCEquipEquipmentAnsPacket Equip(int32_t hero, EquipmentSlotType slot, int32_t id) {
    CG::CGEquipEquipmentReqPacket req;
    req.HeroId = hero;
    req.SlotType = slot;
    req.EquipmentTableId = id;
    return Ask<CG::GCEquipEquipmentAnsPacket>(req, CGPacketId::GC_EquipEquipmentAnsPacketId);
  }
  // The slot is passed on unchecked, so a test can send a value outside the enum and see the
  // server refuse it.
  CG::GCEquipMountAnsPacket Ride(int32_t hero, MountSlotType slot, int32_t id) {
    CG::CGEquipMountReqPacket req;
    req.HeroId = hero;
    req.SlotType = slot;
    req.MountTableId = id;
    return Ask<CG::GCEquipMountAnsPacket>(req, CGPacketId::GC_EquipMountAnsPacketId);
  }
  // Serves families given by name. Wallet and bag amounts are read through AmountRow as a plain
  // number, other families as their stored row; a missing row gives an empty optional.
  std::optional<std::string> Row(const char* family, int64_t key) {
    if (IsAmountFamily(family)) return AmountRow(server->Store(), user, family, key);
    return server->Store().GetRow(user, family, key);
  }
  // Chosen for the typed families such as Stored::kHeroes, and turns their stored values into the
  // text form the tests compare.
  template <class Stored>
  std::optional<std::string> Row(const RowFamily<Stored>& family, int64_t key) {
    return StoredText(server->Store(), family, user, key);
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(HeroFamilyTest, EquipNeedsAnOwnedPieceOfTheHeroForItsOwnSlot) {
  // Each case breaks one condition and keeps the others valid where it can: piece 7 is owned and
  // made for hero 2, so only the slot is wrong when it is sent for Acc.
  struct Case {
    const char* name;
    int32_t hero;
    EquipmentSlotType slot;
    int32_t id;
    ContentsErrorCode code;
  } cases[] = {
      {"another hero's piece", 2, EquipmentSlotType::Hair, 1, ContentsErrorCode::INVALID_ITEM_ID},
      {"a piece without a row", 2, EquipmentSlotType::Hair, 99, ContentsErrorCode::INVALID_ITEM_ID},
      {"the wrong slot", 2, EquipmentSlotType::Acc, 7, ContentsErrorCode::INVALID_EQUIP_SLOT},
      {"an unknown hero", 5, EquipmentSlotType::Hair, 7, ContentsErrorCode::NOT_EXIST_HERO_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Equip(c.hero, c.slot, c.id).ErrorCode, c.code);
    // A refusal must leave the hero's row untouched.
    EXPECT_EQ(Row(Stored::kHeroes, 2), "0|||");
  }
  // Piece 8 keeps its table row but is no longer owned, which shows that a known piece is not
  // enough.
  server->Store().Delete(Stored::kEquipment, user, 8);
  EXPECT_EQ(Equip(2, EquipmentSlotType::Acc, 8).ErrorCode, ContentsErrorCode::INVALID_ITEM_ID);

  auto ans = Equip(2, EquipmentSlotType::Hair, 7);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.EquipmentTableId, 7);
  // 0 stands for an empty slot: nothing was worn there before.
  EXPECT_EQ(ans.UnequipEquipmentTableId, 0);
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0|1:7||");

  CG::CGUnEquipEquipmentReqPacket off;
  off.HeroId = 2;
  off.SlotType = EquipmentSlotType::Hair;
  EXPECT_EQ(Ask<CG::GCUnEquipEquipmentAnsPacket>(off, CGPacketId::GC_UnEquipEquipmentAnsPacketId).ErrorCode,
            ContentsErrorCode::SUCCESS);
  // Taking a piece off leaves the slot in the row with 0 instead of removing the pair, so the text
  // differs from that of a hero who never wore one.
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0|1:0||");
}

TEST_F(HeroFamilyTest, TheFirstAnswerOfANewAccountGrantsTheFirstLevelsExperienceOnce) {
  // Brings back the state of a new account: no mark for the start experience, level 1, experience
  // 0.
  server->Store().Delete(Stored::kHeroStartExp, user, 0);
  server->Store().SetHeroLevel(user, 1, 0);
  CG::CGUnEquipMountReqPacket req;
  req.HeroId = 2;
  req.SlotType = MountSlotType::Slot1;
  // The same request is sent twice. The first answer brings one notify, the second none.
  for (size_t expected : {1u, 0u}) {
    std::vector<PacketPtr> notifies;
    Ask<CG::GCUnEquipMountAnsPacket>(req, CGPacketId::GC_UnEquipMountAnsPacketId, &notifies);
    ASSERT_EQ(notifies.size(), expected);
    if (expected) {
      auto* exp = dynamic_cast<CG::GCUpdateHeroExpNotifyPacket*>(notifies[0].get());
      ASSERT_NE(exp, nullptr);
      // 100 is the NeedExp of level 1, so the grant pays for exactly the first level-up.
      EXPECT_EQ(exp->HeroExp, 100);
    }
  }
  // Still 100 after both requests; a second grant would have made it 200.
  EXPECT_EQ(server->Store().FindById(user)->HeroExp, 100);
}

TEST_F(HeroFamilyTest, ARefusedFirstAnswerGrantsNoStartExperience) {
  server->Store().Delete(Stored::kHeroStartExp, user, 0);
  server->Store().SetHeroLevel(user, 1, 0);
  // Piece 1 is hero 1's: hero 2 cannot wear it.
  CG::CGEquipEquipmentReqPacket req;
  req.HeroId = 2;
  req.SlotType = EquipmentSlotType::Hair;
  req.EquipmentTableId = 1;
  std::vector<PacketPtr> notifies;
  EXPECT_EQ(Ask<CG::GCEquipEquipmentAnsPacket>(req, CGPacketId::GC_EquipEquipmentAnsPacketId, &notifies).ErrorCode,
            ContentsErrorCode::INVALID_ITEM_ID);
  EXPECT_TRUE(notifies.empty()) << "a refusal tells of no experience";
  EXPECT_EQ(server->Store().FindById(user)->HeroExp, 0);
  // The mark must stay absent too: setting it on a refusal would lose the grant for good.
  EXPECT_FALSE(server->Store().Has(Stored::kHeroStartExp, user, 0));
  // The first answer that goes through grants it.
  req.EquipmentTableId = 7;
  EXPECT_EQ(Ask<CG::GCEquipEquipmentAnsPacket>(req, CGPacketId::GC_EquipEquipmentAnsPacketId, &notifies).ErrorCode,
            ContentsErrorCode::SUCCESS);
  // Ask has replaced the list, so these notifies belong to the accepted request alone.
  ASSERT_FALSE(notifies.empty());
  EXPECT_NE(dynamic_cast<CG::GCUpdateHeroExpNotifyPacket*>(notifies[0].get()), nullptr);
  EXPECT_EQ(server->Store().FindById(user)->HeroExp, 100);
}

TEST_F(HeroFamilyTest, EquipAllChecksEveryPieceBeforeChangingAny) {
  CG::CGEquipEquipmentAllReqPacket req;
  req.HeroId = 2;
  // Hair 7 would be accepted on its own, but piece 1 is hero 1's. The unchanged row below shows
  // that the valid half was not applied either.
  req.EquipInfoMap = {{EquipmentSlotType::Hair, 7}, {EquipmentSlotType::Acc, 1}};
  EXPECT_EQ(Ask<CG::GCEquipEquipmentAllAnsPacket>(req, CGPacketId::GC_EquipEquipmentAllAnsPacketId).ErrorCode,
            ContentsErrorCode::INVALID_ITEM_ID);
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0|||");

  // Worn beforehand, so that the next request names a piece already in its slot and has only Acc
  // to change.
  ASSERT_EQ(Equip(2, EquipmentSlotType::Hair, 7).ErrorCode, ContentsErrorCode::SUCCESS);
  req.EquipInfoMap = {{EquipmentSlotType::Hair, 7}, {EquipmentSlotType::Acc, 8}};
  auto ans = Ask<CG::GCEquipEquipmentAllAnsPacket>(req, CGPacketId::GC_EquipEquipmentAllAnsPacketId);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  // The answer repeats the whole requested map, including the slot that did not change.
  EXPECT_EQ(ans.EquipInfoMap, req.EquipInfoMap);
  EXPECT_TRUE(ans.UnEquipInfoMap.empty());  // the Hair piece stays the same
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0|1:7,2:8||");
}

TEST_F(HeroFamilyTest, AMountRidesOncePerHeroAndTheOtherHeroKeepsItsOwn) {
  // Hero 1 rides mount 1 in slot 1; hero 2 may carry it too.
  auto ans = Ride(2, MountSlotType::Slot1, 1);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.HeroId, 2);
  // Riding is kept per hero: hero 2 taking mount 1 does not remove it from hero 1.
  EXPECT_EQ(Row(Stored::kHeroes, 1), "0||1:1|");
  // Within one hero the same mount may not fill a second slot.
  EXPECT_EQ(Ride(2, MountSlotType::Slot2, 1).ErrorCode, ContentsErrorCode::INVALID_EQUIP_SLOT);
  EXPECT_EQ(Ride(2, MountSlotType::Slot2, 2).ErrorCode, ContentsErrorCode::INVALID_ITEM_ID);  // not owned
  // Mount 3 is owned and not ridden, so the slot value 6 is the one thing left to refuse.
  EXPECT_EQ(Ride(2, static_cast<MountSlotType>(6), 3).ErrorCode, ContentsErrorCode::INVALID_EQUIP_SLOT);
  auto swap = Ride(2, MountSlotType::Slot1, 3);
  ASSERT_EQ(swap.ErrorCode, ContentsErrorCode::SUCCESS);
  // A taken slot is swapped in one request, and the answer names the mount that had to leave it.
  EXPECT_EQ(swap.UnequipMountTableId, 1);
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0||1:3|");
}

TEST_F(HeroFamilyTest, LevelUpConsumesTheExperienceAndMaterialAndStopsAtTheTop) {
  CG::CGUpdateHeroLevelReqPacket req;
  auto ask = [&](std::vector<PacketPtr>* notifies = nullptr) {
    return Ask<CG::GCUpdateHeroLevelAnsPacket>(req, CGPacketId::GC_UpdateHeroLevelAnsPacketId, notifies);
  };
  // One experience short with the full material, so the experience alone is refused. The next case
  // turns this round: 100 experience and one item of the two.
  server->Store().SetHeroLevel(user, 1, 99);
  PutAmount(server->Store(), user, "items", 30001, 2);
  EXPECT_EQ(ask().ErrorCode, ContentsErrorCode::NOT_ENOUGH_EXP);
  server->Store().SetHeroLevel(user, 1, 100);
  PutAmount(server->Store(), user, "items", 30001, 1);
  EXPECT_EQ(ask().ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(server->Store().FindById(user)->HeroLevel, 1);

  // Exactly what the level costs, so everything is used up: 100 - 100 leaves 0 experience and 2 -
  // 2 leaves no items.
  PutAmount(server->Store(), user, "items", 30001, 2);
  std::vector<PacketPtr> notifies;
  auto ans = ask(&notifies);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.HeroLevel, 2);
  EXPECT_EQ(ans.HeroExp, 0);
  EXPECT_EQ(server->Store().FindById(user)->HeroLevel, 2);
  // At an amount of 0 the row is deleted and not kept as zero.
  EXPECT_FALSE(Row("items", 30001).has_value());
  // One notify, for the material. It reports the new amount, 0, although the row itself is gone.
  ASSERT_EQ(notifies.size(), 1u);
  auto* item = dynamic_cast<CG::GCUpdateItemNotifyPacket*>(notifies[0].get());
  ASSERT_TRUE(item && item->Item);
  EXPECT_EQ(item->Item->Amount, 0);

  // Experience and items are both far above the price in the row of level 2, so the top level is
  // what refuses.
  server->Store().SetHeroLevel(user, 2, 10000);
  PutAmount(server->Store(), user, "items", 30001, 9);
  EXPECT_EQ(ask().ErrorCode, ContentsErrorCode::ALREADY_MAX_LEVEL);
}

TEST_F(HeroFamilyTest, ACostumeShowsEveryPartItHasAndItsShowStateNeedsACostume) {
  CG::CGUpdateCostumeEquipInfoReqPacket show;
  show.HeroId = 2;
  // Hero 2 wears no costume yet, so there is no part whose show state could change.
  show.CostumeEquipInfoMap = {{EquipmentSlotType::Hair, 0}};
  EXPECT_EQ(
      Ask<CG::GCUpdateCostumeEquipInfoAnsPacket>(show, CGPacketId::GC_UpdateCostumeEquipInfoAnsPacketId).ErrorCode,
      ContentsErrorCode::INVALID_ITEM_ID);

  CG::CGEquipCostumeReqPacket wear;
  wear.HeroId = 1;
  wear.CostumeTableId = 2;  // hero 2's
  EXPECT_EQ(Ask<CG::GCEquipCostumeAnsPacket>(wear, CGPacketId::GC_EquipCostumeAnsPacketId).ErrorCode,
            ContentsErrorCode::INVALID_ITEM_ID);
  wear.HeroId = 2;
  auto worn = Ask<CG::GCEquipCostumeAnsPacket>(wear, CGPacketId::GC_EquipCostumeAnsPacketId);
  ASSERT_EQ(worn.ErrorCode, ContentsErrorCode::SUCCESS);
  // Hair and Body are shown as soon as the costume is worn. Acc is missing because the costume has
  // no such part.
  const std::map<EquipmentSlotType, uint8_t> parts{{EquipmentSlotType::Hair, 1}, {EquipmentSlotType::Body, 1}};
  EXPECT_EQ(worn.CostumeEquipInfoMap, parts);
  // The costume id now fills the first field, and the last one lists slot 1 (Hair) and slot 3
  // (Body) as shown.
  EXPECT_EQ(Row(Stored::kHeroes, 2), "2|||1:1,3:1");

  // A show state is 0 or 1; 2 is refused even for a part the costume has.
  show.CostumeEquipInfoMap = {{EquipmentSlotType::Hair, 2}};
  EXPECT_EQ(
      Ask<CG::GCUpdateCostumeEquipInfoAnsPacket>(show, CGPacketId::GC_UpdateCostumeEquipInfoAnsPacketId).ErrorCode,
      ContentsErrorCode::INVALID_EQUIP_SLOT);
  show.CostumeEquipInfoMap = {{EquipmentSlotType::Hair, 0}};
  auto shown = Ask<CG::GCUpdateCostumeEquipInfoAnsPacket>(show, CGPacketId::GC_UpdateCostumeEquipInfoAnsPacketId);
  ASSERT_EQ(shown.ErrorCode, ContentsErrorCode::SUCCESS);
  // Only the part named in the request changes; Body keeps its 1.
  EXPECT_EQ(Row(Stored::kHeroes, 2), "2|||1:0,3:1");

  CG::CGUnEquipCostumeReqPacket off;
  off.HeroId = 2;
  EXPECT_EQ(Ask<CG::GCUnEquipCostumeAnsPacket>(off, CGPacketId::GC_UnEquipCostumeAnsPacketId).ErrorCode,
            ContentsErrorCode::SUCCESS);
  // Taking the costume off clears the show states with it, so the row is back to its first form.
  EXPECT_EQ(Row(Stored::kHeroes, 2), "0|||");
}

TEST_F(HeroFamilyTest, AReleasedBabyLeavesTheRanchOnce) {
  // A caught baby and one the gym trains (the ones the client offers to release).
  server->Store().Put(Stored::kMountBabies, user, 41, {1});
  server->Store().Put(Stored::kBabies, user, 42, {1, 0, 1, 0});
  // Looks in both families, since the two babies are kept in different ones: 41 in kMountBabies,
  // 42 in kBabies.
  const auto held = [this](int64_t id) {
    return server->Store().Has(Stored::kMountBabies, user, id) || server->Store().Has(Stored::kBabies, user, id);
  };
  for (int64_t id : {41, 42}) {
    SCOPED_TRACE(id);
    CG::CGReleaseTameMountBabyReqPacket release;
    release.MountBabyId = id;
    auto ans = Ask<CG::GCReleaseTameMountBabyAnsPacket>(release, CGPacketId::GC_ReleaseTameMountBabyAnsPacketId);
    ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
    EXPECT_EQ(ans.MountBabyId, id);
    EXPECT_FALSE(held(id));
    // The same request again must be refused, because the first release removed the baby's row.
    EXPECT_EQ(
        Ask<CG::GCReleaseTameMountBabyAnsPacket>(release, CGPacketId::GC_ReleaseTameMountBabyAnsPacketId).ErrorCode,
        ContentsErrorCode::INVALID_ITEM_ID);
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
