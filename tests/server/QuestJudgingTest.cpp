// The stand-in's own judging of quests: have-types read from what the
// account holds, and the requests whose answers raise the counters of the
// other objective types.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CharacterRows.h"
#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "QuestRows.h"
#include "ServerFixture.h"
#include "server/PlayerStore.h"
#include "server/QuestClaims.h"
#include "server/QuestHave.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::QuestObjectCondition;
using PellowBase::QuestObjectType;
using Cond = QuestObjectCondition;
using T = QuestObjectType;

// Rows are written once, then a table of objectives is judged against them. Judging reads the rows
// and design tables, so changing one row here can shift the expected numbers of several cases.
TEST(QuestHave, HaveTypesAreJudgedFromTheAccountsRows) {
  // The in-memory database starts empty, so the tallies below come from the rows this test writes.
  PlayerStore store(":memory:");
  const int64_t user = store.FindOrCreate(1, "holder", 0).UserId;
  // Level objectives answer 1 or 0, not the level itself: asking for 7 gives 1, asking for 8 gives
  // 0. The same comparison holds under the StageID condition and under None.
  store.SetHeroLevel(user, 7, 0);
  // Mounts 1 (fire bull, grade 2), 2 (water bull, grade 1), 3 (fire bird, grade 1), by "amount grade ...".
  PutText(store, Stored::kMounts, user, 1, "0 2 0 1");
  PutText(store, Stored::kMounts, user, 2, "1 1 0 0");
  // Mounts 1 and 3 have amount 0 and still count, since the tally of all mounts is 3. A mount is
  // held when its row exists, whatever the amount.
  PutText(store, Stored::kMounts, user, 3, "0 1 0 0");
  PutAmount(store, user, "items", 17002, 3);
  // Item 19001 has no entry in the type table below and counts all the same. The unconditioned
  // item case reaches 9 from 3 of 17002, 4 of 19001 and 2 of the food 1006.
  PutAmount(store, user, "items", 19001, 4);
  // Named by id, a wallet kind is read like an item: asking for 500 of 1001 finds 500.
  PutAmount(store, user, "assets", 1001, 500);
  PutAmount(store, user, "assets", 1006, 2);
  // Two clears with three stars complete the starred objective even when it asks for 9, so there
  // the stars decide and the clear count is merely reported.
  store.Put(Stored::kStages, user, 1, {2, {1, 1, 1}});
  // Five clears with the middle star missing fail the starred objective though it asks for 1. The
  // general clear objective ignores stars and compares the count: 5 of 5 is complete.
  store.Put(Stored::kStages, user, 2, {5, {1, 0, 1}});
  // The objective finds this row by its key 3, not by quest 403. Progress 4 is reported as 4 when
  // 5 is asked, and cut to 2 when 2 is asked.
  store.Put(Stored::kAchievements, user, 3, {.quest = 403, .value = 4});
  // The first number is the level. Building 4 at level 3 meets a demand for level 3 even with a
  // count of 10. Building 5 has no row and stays incomplete even when level 0 is asked.
  store.Put(Stored::kBuildings, user, 4, {3, 0, 0, 0, 0});
  // Twelve points against an objective of 10 are reported as 10, so progress never shows above the
  // target here.
  store.Put(Stored::kGachaPoints, user, 0, {12});
  // Hero 1 wears nothing; hero 2 a full set of both kinds; hero 3 five pieces and two mounts.
  PutText(store, Stored::kHeroes, user, 1, "0|||");
  // The weakest piece decides a set's rarity. Pieces 11 to 15 are of rarity 3 and 16 of rarity 2,
  // so the set passes at 2 and fails at 3. Mounts 1 to 5 have rarities 3, 1, 2, 3, 3, so that set
  // passes at 1 and fails at 2.
  PutText(store, Stored::kHeroes, user, 2, "0|1:11,2:12,3:13,4:14,5:15,6:16|1:1,2:2,3:3,4:4,5:5|");
  // An id of 0 marks an empty slot. Five pieces of rarity 4 therefore make no set, and the
  // objective for rarity 4 stays at 0.
  PutText(store, Stored::kHeroes, user, 3, "0|1:21,2:22,3:23,4:24,5:25,6:0|1:1,2:3,3:0|");
  // Equipment collection by "amount grade ...": 99 has no design row, 13 none at all.
  PutText(store, Stored::kEquipment, user, 11, "1 3 0 0");
  // Grade 1 keeps this piece out of the tally for grade 3 or more, which finds 11, 16 and 99: 3 of
  // the 4 asked.
  PutText(store, Stored::kEquipment, user, 12, "0 1 0 0");
  PutText(store, Stored::kEquipment, user, 16, "1 4 1 0");
  // With no rarity to look up, this piece counts where grade alone is asked, but not for rare
  // equipment of grade 5, which gives 0 although its grade is 5.
  PutText(store, Stored::kEquipment, user, 99, "1 5 0 0");
  // Growth tracks by "level exp": slots 1-3 (4 and 6 absent), elements 1, 2, 4.
  PutText(store, Stored::kEquipSlots, user, 1, "3 10");
  // A track counts when its level is at least the one asked. At level 3 slots 1 and 3 qualify,
  // giving 2; at level 1 all three do, giving 3 of 4.
  PutText(store, Stored::kEquipSlots, user, 2, "1 0");
  PutText(store, Stored::kEquipSlots, user, 3, "5 0");
  PutText(store, Stored::kMountSlots, user, 1, "2 0");
  // These rows are keyed by the element numbers of the mount table, so key 2 is water at level 4.
  // Asking for level 2 finds elements 1 and 2, which gives 2 of 3.
  PutText(store, Stored::kMountSlots, user, 2, "4 0");
  PutText(store, Stored::kMountSlots, user, 4, "1 0");
  // The design side is filled by hand, so judging needs no asset files. It supplies what the
  // stored rows lack: element, mount type, rarity and item type.
  QuestHave::Tables t;
  // Mounts by element, mount type and rarity; 4 and 5 are only worn.
  t.mounts = {{1, {1, 1, 3}}, {2, {2, 1, 1}}, {3, {1, 2, 2}}, {4, {4, 2, 3}}, {5, {8, 2, 3}}};
  // Piece 13 has a rarity but no collection row: it can be worn in a set without adding to the
  // collection tallies. The same goes for mounts 4 and 5, which is why the account holds 3 mounts
  // and not 5.
  t.equipmentRarity = {{11, 3}, {12, 3}, {13, 3}, {14, 3}, {15, 3}, {16, 2},
                       {21, 4}, {22, 4}, {23, 4}, {24, 4}, {25, 4}};
  t.itemTypes = {
      {1001, PellowBase::ItemType::Gold}, {1006, PellowBase::ItemType::Food}, {17002, PellowBase::ItemType::Cage}};

  // One objective with its expected verdict. The name is printed on failure, as the loop gives no
  // other hint of which row broke.
  struct Case {
    const char* what;
    // After type and condition come three condition arguments, then the amount asked. The
    // arguments follow the order in the condition's name: CharacterType_ElementType_Grade with 1,
    // 1, 2 means type 1, element 1, grade 2.
    QuestHave::Objective objective;
    // Progress as reported. Some types cap it at the amount asked, others do not: the starred
    // stage case asks for 1 and reports 5.
    int64_t value;
    // Kept apart from the value because the two can disagree: a building reports 3 against a count
    // of 10 and is complete.
    bool complete;
  };
  // Rarity is a floor: rare mounts of grade 1 are 1 (rarity 3) and 3 (rarity 2), so 2 of 3. A
  // condition the type does not support yields 0 and incomplete, not an empty result; slot
  // condition 1 on mounts gives 0 though element 1 has a track at level 2.
  const Case cases[] = {
      {"every mount", {T::CharacterHave, Cond::None, 0, 0, 0, 3}, 3, true},
      {"one mount kind", {T::CharacterHave, Cond::CharacterID, 2, 0, 0, 1}, 1, true},
      {"characters that are no mounts", {T::CharacterHave, Cond::CharacterType, 2, 0, 0, 1}, 0, false},
      {"mounts as characters", {T::CharacterHave, Cond::CharacterType, 1, 0, 0, 3}, 3, true},
      {"fire mounts", {T::CharacterHave, Cond::CharacterElementType, 1, 0, 0, 3}, 2, false},
      {"grade 1", {T::CharacterHave, Cond::CharacterGrade, 1, 0, 0, 2}, 2, true},
      {"fire of grade 1", {T::CharacterHave, Cond::CharacterElementType_Grade, 1, 1, 0, 1}, 1, true},
      {"mount-typed fire grade 2", {T::CharacterHave, Cond::CharacterType_ElementType_Grade, 1, 1, 2, 1}, 1, true},
      {"bulls", {T::CharacterHave, Cond::MountType, 1, 0, 0, 2}, 2, true},
      {"water bulls", {T::CharacterHave, Cond::MountType_ElementType, 1, 2, 0, 1}, 1, true},
      {"bulls of grade 2", {T::CharacterHave, Cond::MountType_Grade, 1, 2, 0, 2}, 1, false},
      {"a condition mounts do not list", {T::CharacterHave, Cond::StageID, 1, 0, 0, 1}, 0, false},
      {"held items and food, the rest of the wallet apart", {T::ItemHave, Cond::None, 0, 0, 0, 9}, 9, true},
      {"one item", {T::ItemHave, Cond::ItemID, 17002, 0, 0, 4}, 3, false},
      {"a wallet kind", {T::ItemHave, Cond::ItemID, 1001, 0, 0, 500}, 500, true},
      {"an item not held", {T::ItemHave, Cond::ItemID, 5555, 0, 0, 1}, 0, false},
      {"three stars", {T::VantrelStageClearHave, Cond::StageID, 1, 0, 0, 9}, 2, true},
      {"cleared often, two stars", {T::VantrelStageClearHave, Cond::StageID, 2, 0, 0, 1}, 5, false},
      {"a stage never played", {T::VantrelStageClearHave, Cond::StageID, 9, 0, 0, 1}, 0, false},
      {"clear count reached", {T::VantrelStageGeneralClearHave, Cond::StageID, 2, 0, 0, 5}, 5, true},
      {"clear count short", {T::VantrelStageGeneralClearHave, Cond::StageID, 1, 0, 0, 3}, 2, false},
      {"achievement progress short", {T::AchievementHaveProgress, Cond::AchievementHaveId, 3, 0, 0, 5}, 4, false},
      {"achievement progress capped", {T::AchievementHaveProgress, Cond::AchievementHaveId, 3, 0, 0, 2}, 2, true},
      {"no such achievement", {T::AchievementHaveProgress, Cond::AchievementHaveId, 8, 0, 0, 1}, 0, false},
      {"hero level reached", {T::HeroLevelHave, Cond::StageID, 7, 0, 0, 1}, 1, true},
      {"hero level short", {T::HeroLevelHave, Cond::None, 8, 0, 0, 1}, 0, false},
      {"a building's level, whatever the count", {T::BuildingHave, Cond::BuildingID_Level, 4, 3, 0, 10}, 3, true},
      {"a building below the level", {T::BuildingHave, Cond::BuildingID_Level, 4, 4, 0, 1}, 3, false},
      {"a building not built", {T::BuildingHave, Cond::BuildingID_Level, 5, 0, 0, 1}, 0, false},
      {"gacha points capped", {T::RiderGachaCountHave, Cond::None, 0, 0, 0, 10}, 10, true},
      {"no residents anywhere", {T::BuildingHave, Cond::CharacterAssignAmount, 1, 0, 0, 1}, 0, false},
      {"a full equipment set behind a bare hero", {T::AllEquipWearHave, Cond::None, 0, 0, 0, 2}, 2, true},
      {"a full set of rare pieces", {T::AllEquipWearHave, Cond::Rarity, 2, 0, 0, 1}, 1, true},
      {"one piece below epic", {T::AllEquipWearHave, Cond::Rarity, 3, 0, 0, 1}, 0, false},
      {"a worn-set condition not listed", {T::AllEquipWearHave, Cond::CollectionGrade, 1, 0, 0, 1}, 0, false},
      {"a full mount set", {T::AllMountWearHave, Cond::None, 0, 0, 0, 1}, 1, true},
      {"one mount below rare", {T::AllMountWearHave, Cond::Rarity, 2, 0, 0, 1}, 0, false},
      {"mounts all of rarity 1 or more", {T::AllMountWearHave, Cond::Rarity, 1, 0, 0, 1}, 1, true},
      {"five legendary pieces are no set", {T::AllEquipWearHave, Cond::Rarity, 4, 0, 0, 1}, 0, false},
      {"equipment of grade 3 or more",
       {T::EquipGrowthCollectionGradeHave, Cond::CollectionGrade, 3, 0, 0, 4},
       3,
       false},
      {"equipment grades capped", {T::EquipGrowthCollectionGradeHave, Cond::CollectionGrade, 1, 0, 0, 2}, 2, true},
      {"epic equipment of grade 3",
       {T::EquipGrowthCollectionGradeHave, Cond::Rarity_CollectionGrade, 3, 3, 0, 1},
       1,
       true},
      {"rare equipment of grade 5",
       {T::EquipGrowthCollectionGradeHave, Cond::Rarity_CollectionGrade, 2, 5, 0, 1},
       0,
       false},
      {"mounts of grade 1 or more", {T::MountGrowthCollectionGradeHave, Cond::CollectionGrade, 1, 0, 0, 3}, 3, true},
      {"rare mounts of grade 1",
       {T::MountGrowthCollectionGradeHave, Cond::Rarity_CollectionGrade, 2, 1, 0, 3},
       2,
       false},
      {"slots at level 3", {T::EquipGrowthTotalCollectionLevelHave, Cond::TotalCollectionLevel, 3, 0, 0, 2}, 2, true},
      {"slots at level 1, a broken one apart",
       {T::EquipGrowthTotalCollectionLevelHave, Cond::TotalCollectionLevel, 1, 0, 0, 4},
       3,
       false},
      {"slot 3 at level 5",
       {T::EquipGrowthTotalCollectionLevelHave, Cond::Parts_TotalCollectionLevel, 3, 5, 0, 1},
       1,
       true},
      {"a slot without a track",
       {T::EquipGrowthTotalCollectionLevelHave, Cond::Parts_TotalCollectionLevel, 6, 1, 0, 1},
       0,
       false},
      {"elements at level 2",
       {T::MountGrowthTotalCollectionLevelHave, Cond::TotalCollectionLevel, 2, 0, 0, 3},
       2,
       false},
      {"water at level 4",
       {T::MountGrowthTotalCollectionLevelHave, Cond::ElementType_TotalCollectionLevel, 2, 4, 0, 1},
       1,
       true},
      {"fire below level 3",
       {T::MountGrowthTotalCollectionLevelHave, Cond::ElementType_TotalCollectionLevel, 1, 3, 0, 1},
       0,
       false},
      {"an equipment slot condition on mounts",
       {T::MountGrowthTotalCollectionLevelHave, Cond::Parts_TotalCollectionLevel, 1, 1, 0, 1},
       0,
       false},
  };
  for (const Case& c : cases) {
    auto judged = QuestHave::Judge(store, user, t, c.objective);
    // The result is dereferenced next, so an empty one must end the test here; an EXPECT would
    // carry on into undefined behaviour.
    ASSERT_TRUE(judged.has_value()) << c.what;
    EXPECT_EQ(judged->value, c.value) << c.what;
    EXPECT_EQ(judged->complete, c.complete) << c.what;
  }
  // An empty result tells the caller that this type is not judged from holdings, which differs
  // from a judged value of 0.
  EXPECT_FALSE(QuestHave::Judge(store, user, t, {T::SearchBattleWin, Cond::None, 0, 0, 0, 1}).has_value())
      << "a counted type is the stored count's";
}

// Builds an answer with a given code and lets the caller set further fields. The hook is a plain
// function pointer, so lambdas passed to it cannot capture anything.
template <class P>
StandInServer::PacketPtr Answer(ContentsErrorCode code, void (*fill)(P&) = nullptr) {
  auto p = std::make_unique<P>();
  p->ErrorCode = code;
  if (fill) fill(*p);
  return p;
}

// Checks what a request and its answer add to the counters, without a server or store. The request
// says what was attempted, the answer whether it went through; a refused answer counts nothing.
TEST(QuestCounters, AnsweredRequestsCountForTheirObjectiveTypes) {
  using Counted = QuestClaims::Counted;
  constexpr auto ok = ContentsErrorCode::SUCCESS;
  constexpr auto no = ContentsErrorCode::UNKNOWN;
  // The cases below keep pointers to these requests, so they must stay in scope until the loop
  // ends.
  CG::CGEndStageReqPacket endStage;
  CG::CGReceiveManyRewardReqPacket many;
  // Three quests over two types give one reward count of 3 (2 daily and 1 weekly), plus a separate
  // clear for each quest carrying its id and type number: 2 for Day, 3 for Week.
  many.QuestInfoList.emplace(PellowBase::QuestType::Day, std::vector<int32_t>{201, 202});
  many.QuestInfoList.emplace(PellowBase::QuestType::Week, std::vector<int32_t>{301});
  CG::CGStartSearchReqPacket search, resumed;
  // Continuing a battle is not a new attempt, so the same successful answer counts nothing here.
  resumed.Continue = true;
  CG::CGStartCaptureReqPacket capture;
  // Both use the same packet type, and the cage id tells them apart: without one the request is a
  // release and counts neither as a try nor as a miss.
  CG::CGTryCaptureReqPacket cage, release;
  cage.CageItemTableId = 17002;
  CG::CGUpdateHeroLevelReqPacket level;
  CG::CGUseItemReqPacket use;
  // Item use is counted by amount, so this single request adds 3.
  use.ItemAmount = 3;
  CG::CGStartTotalWarReqPacket totalWar;
  CG::CGEndTotalWarReqPacket kill, survived;
  // Boss health left over means no win, even though the answer's code is a success. The kill
  // request leaves the field at its default.
  survived.RemainBossHP = 120;
  CG::CGTryTameMountBabyReqPacket tame;
  CG::CGBuildingFountainRouletteReqPacket fountain;
  CG::CGSellItemReqPacket other;
  // A successful code means the attempt was processed; this flag says whether it worked. A miss
  // keeps the success code and counts one try and one fail.
  auto caught = [](CG::GCTryCaptureAnsPacket& a) { a.Success = true; };
  auto tamed = [](CG::GCTryTameMountBabyAnsPacket& a) { a.Success = true; };

  struct Case {
    const char* what;
    const PellowBase::PacketBase* request;
    StandInServer::PacketPtr answer;
    // Compared as a vector, so the order of the counters matters as well as their contents.
    std::vector<Counted> counted;
  };
  // Not const, because the loop moves each answer out of its case.
  Case cases[] = {
      {"a won stage",
       &endStage,
       Answer<CG::GCEndStageAnsPacket>(ok),
       {{T::VantrelStageClear, 1}, {T::VantrelStageGeneralClear, 1}}},
      {"a refused stage end", &endStage, Answer<CG::GCEndStageAnsPacket>(no), {}},
      {"rewards taken at once",
       &many,
       Answer<CG::GCReceiveManyRewardAnsPacket>(ok),
       {{T::QuestRewardGet, 3},
        {T::QuestClear, 1, {.quest = 201, .questType = 2}},
        {T::QuestClear, 1, {.quest = 202, .questType = 2}},
        {T::QuestClear, 1, {.quest = 301, .questType = 3}}}},
      {"a search battle", &search, Answer<CG::GCStartSearchAnsPacket>(ok), {{T::SearchBattleTry, 1}}},
      {"a resumed search battle", &resumed, Answer<CG::GCStartSearchAnsPacket>(ok), {}},
      {"a won search battle", &capture, Answer<CG::GCStartCaptureAnsPacket>(ok), {{T::SearchBattleWin, 1}}},
      {"a refused capture", &capture, Answer<CG::GCStartCaptureAnsPacket>(no), {}},
      {"a catch",
       &cage,
       Answer<CG::GCTryCaptureAnsPacket>(ok, +caught),
       {{T::MountCatchTry, 1}, {T::MountCatchSuccess, 1}, {T::CharacterGet, 1}}},
      {"a miss", &cage, Answer<CG::GCTryCaptureAnsPacket>(ok), {{T::MountCatchTry, 1}, {T::MountCatchFail, 1}}},
      {"the release", &release, Answer<CG::GCTryCaptureAnsPacket>(ok), {}},
      {"a hero level", &level, Answer<CG::GCUpdateHeroLevelAnsPacket>(ok), {{T::HeroLevelUp, 1}}},
      {"items used", &use, Answer<CG::GCUseItemAnsPacket>(ok), {{T::ItemUse, 3}}},
      {"a total war attempt", &totalWar, Answer<CG::GCStartTotalWarAnsPacket>(ok), {{T::TotalWarBattleTry, 1}}},
      {"a boss killed", &kill, Answer<CG::GCEndTotalWarAnsPacket>(ok), {{T::TotalWarBattleWin, 1}}},
      {"a boss that survived", &survived, Answer<CG::GCEndTotalWarAnsPacket>(ok), {}},
      {"a refused kill report", &kill, Answer<CG::GCEndTotalWarAnsPacket>(no), {}},
      {"a tamed baby",
       &tame,
       Answer<CG::GCTryTameMountBabyAnsPacket>(ok, +tamed),
       {{T::GymTameTryCount, 1}, {T::GymTameSuccessCount, 1}, {T::GymTameCompleteCount, 1}, {T::CharacterGet, 1}}},
      {"a fountain spin",
       &fountain,
       Answer<CG::GCBuildingFountainRouletteAnsPacket>(ok),
       {{T::FountainDailyRouletteCount, 1}}},
      {"a request no quest counts", &other, Answer<CG::GCSellItemAnsPacket>(ok), {}},
  };
  for (Case& c : cases) {
    std::vector<StandInServer::PacketPtr> out;
    // The counting takes the list of packets sent in reply, so the lone answer is wrapped in one.
    // The case no longer owns its answer afterwards.
    out.push_back(std::move(c.answer));
    EXPECT_EQ(QuestClaims::CountedBy(*c.request, out), c.counted) << c.what;
  }
}

// Both server tests use 1001 as the quest reward, so each needs it in its item table.
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}]})";

// The stored count is set to contradict the mounts held both times: 9 with too few mounts, then 0
// with enough. The claim must follow the mounts.
TEST_F(ServerFixture, AHaveTypeQuestIsClaimedOnWhatTheAccountHoldsNotItsStoredCount) {
  WriteAssets("quest-have", {{"QuestTable.json", R"({"datas": [
      {"Id": 220, "QuestType": 2, "QuestObjectType": 1, "CompleteCount": 2, "RewardId": 1001, "RewardCount": 5}]})"},
                             {"MountTable.json", R"({"datas": [{"Id": 1}, {"Id": 2}]})"},
                             {"ItemTable.json", kItemTable}});
  StartServer(assets.string());
  auto link = Login("have-player");
  auto& store = server->Store();
  // Sends one claim for the day quest and waits for its answer. If none arrives it returns
  // UNKNOWN, which matches neither expected code, so silence cannot pass for a result.
  auto claim = [&] {
    CG::CGReceiveRewardReqPacket req;
    req.Id = 220;
    req.QuestType = PellowBase::QuestType::Day;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ReceiveRewardAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode;
  };
  // Mounts the account already has after login would count towards the 2 asked, so they are
  // removed first.
  for (const auto& [key, entry] : store.All(Stored::kMounts, user)) store.Delete(Stored::kMounts, user, key);
  PutText(store, Stored::kMounts, user, 1, "1 1 0 0");
  store.Put(Stored::kQuests, user, 220, {.type = 2, .value = 9});
  EXPECT_EQ(claim(), ContentsErrorCode::NOT_COMPLETE_QUEST) << "one mount, whatever the stored count";
  // The refused claim paid nothing. It also shows the account had no 1001 row before, so the 5
  // found at the end is the reward alone.
  EXPECT_EQ(GetAmount(store, user, "assets", 1001), std::nullopt);
  // A second row with amount 0 is enough to bring the holding to 2.
  PutText(store, Stored::kMounts, user, 2, "0 1 0 0");
  store.Put(Stored::kQuests, user, 220, {.type = 2, .value = 0});
  EXPECT_EQ(claim(), ContentsErrorCode::SUCCESS) << "two mounts, though nothing was counted";
  EXPECT_EQ(AmountRow(store, user, "assets", 1001).value_or("-"), "5");
}

// Claiming 212 is itself the counted event: one reward taken must raise quests of four kinds with
// objective type 10, and leave type 14 alone.
TEST_F(ServerFixture, ACountedTurnRaisesTheDayAchievementMainAndPassQuestsThatAskForIt) {
  // Each kind has a quest asking for rewards taken (objective type 10); 212 is the one claimed.
  WriteAssets("quest-raise", {{"QuestTable.json", R"({"datas": [
      {"Id": 110, "QuestType": 1, "QuestObjectType": 10, "CompleteCount": 1},
      {"Id": 210, "QuestType": 2, "QuestObjectType": 10, "CompleteCount": 2},
      {"Id": 212, "QuestType": 2, "QuestObjectType": 14, "CompleteCount": 1, "RewardId": 1001, "RewardCount": 5},
      {"Id": 410, "QuestType": 4, "QuestObjectType": 10, "CompleteCount": 5},
      {"Id": 510, "QuestType": 6, "ResetType": 4, "QuestObjectType": 10, "CompleteCount": 2},
      {"Id": 511, "QuestType": 6, "ResetType": 4, "QuestObjectType": 14, "CompleteCount": 2}]})"},
                              {"ItemTable.json", kItemTable}});
  StartServer(assets.string());
  auto link = Login("raise-player");
  auto& store = server->Store();
  store.Put(Stored::kQuests, user, 210, {.type = 2, .value = 0});
  // A count of 1 meets this quest's CompleteCount, so the claim can succeed at once.
  store.Put(Stored::kQuests, user, 212, {.type = 2, .value = 1});
  store.Put(Stored::kAchievements, user, 1, {.quest = 410, .value = 0});
  // The rows start at 0 and name the quest they track, so every later value of 1 comes from the
  // single claim.
  store.Put(Stored::kMainQuest, user, 0, {.main = 1, .quest = 110, .value = 0});
  store.Put(Stored::kPassQuests, user, 510, {0, 0, 0});
  store.Put(Stored::kPassQuests, user, 511, {0, 0, 0});
  CG::CGReceiveRewardReqPacket req;
  req.Id = 212;
  req.QuestType = PellowBase::QuestType::Day;
  link->Send(req);
  std::vector<int> after;
  bool answered = false;
  // Reading up to the pass notification takes in the whole run of updates, as it is the last one
  // expected.
  for (auto& p : link->Until(CGPacketId::GC_UpdatePassEventQuestListNotifyPacketId)) {
    // The flag is checked before it is updated, so the claim's answer is left out of the list and
    // packets sent ahead of it are ignored.
    if (answered) after.push_back(p->PacketId);
    answered = answered || p->PacketId == static_cast<int>(CGPacketId::GC_ReceiveRewardAnsPacketId);
  }
  // Order and repeats are both part of the check: the updates must follow the answer in this
  // sequence, with 3334 sent twice.
  EXPECT_EQ(after, (std::vector<int>{3334, 3334, 3336, 3341, 5916}));
  EXPECT_EQ(Shown(store.Get(Stored::kQuests, user, 210)), "period=0;taken=0;type=2;value=1");
  EXPECT_EQ(Shown(store.Get(Stored::kAchievements, user, 1)), "last=0;quest=410;value=1");
  // The count reaches the 1 that quest 110 asks for, yet the row still points at 110: counting
  // neither claims the quest nor moves on to the next.
  EXPECT_EQ(Shown(store.Get(Stored::kMainQuest, user, 0)), "last=0;main=1;quest=110;value=1");
  auto pass = [&](int64_t id) {
    // A missing row becomes -1 in each field, which cannot be mistaken for an untouched row of
    // zeros.
    const auto q = store.Get(Stored::kPassQuests, user, id).value_or(Stored::PassQuest{-1, -1, -1});
    return std::pair{q.taken, q.value};
  };
  EXPECT_EQ(pass(510), (std::pair<int64_t, int64_t>{0, 1}));
  // Both pass quests start alike and differ in objective type, so a raise that ignored the type
  // would show up here.
  EXPECT_EQ(pass(511), (std::pair<int64_t, int64_t>{0, 0})) << "another objective";
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
