// Counted quests on the stand-in: a turn counts for a quest only when it meets
// the quest's condition, what each answered request counts and what it was
// about, the facts the account's rows add, and a day quest over loopback.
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
#include "server/QuestClaims.h"
#include "server/QuestCounting.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::QuestObjectType;
using QuestCounting::Facts;
using QuestCounting::Match;
using Cond = PellowBase::QuestObjectCondition;
using T = QuestObjectType;

// Verdicts are compared as words, so a failing row prints "met" or "unjudged". Whatever is neither
// Met nor Unmet falls through to "unjudged", which means a further verdict would need its own
// branch here to be told apart.
const char* Name(Match m) { return m == Match::Met ? "met" : m == Match::Unmet ? "unmet" : "unjudged"; }

// Judge is called directly, with no server and no account. The rows separate three outcomes: Met
// when the known facts satisfy the condition, Unmet when a known fact contradicts it, and Unjudged
// when the needed fact is not set or the objective does not take that kind of condition. Keeping
// the last two apart shows whether a quest stood still because of the turn or because nothing
// could be said about it.
TEST(QuestConditions, EachObjectiveFamilyMeetsMissesOrCannotJudgeItsConditions) {
  // Battle row 7 and 8 fight boss 900 (normal and hard), 9 another boss.
  const QuestCounting::BossOfBattle bosses = {{7, 900}, {8, 900}, {9, 901}};
  // Fields left out stay unset, and the Unjudged rows depend on that: this mount has no tame rank,
  // for example. Designated initialisers have to follow the order in which Facts declares its
  // members, so a new field goes in its declared place.
  const Facts mount{.characterType = 1, .mount = 12, .element = 2, .grade = 3, .mountType = 4};
  // Holds map and mount facts together, so it can show that the objective decides which conditions
  // apply. CharacterLevelUp with MapID 2 is Unjudged although the map here is 2, and
  // SearchBattleWin with MapID_Grade 2, 3 is Unjudged although both numbers match.
  const Facts caught{.map = 2, .searchLevel = 1, .characterType = 1, .mount = 12, .element = 2, .grade = 3};
  // A missed catch knows where it happened but not what was missed. MapID 2 is therefore still
  // Met, while MountID 12 is Unjudged rather than Unmet, since no mount is there to compare.
  const Facts missed{.map = 2, .searchLevel = 1};
  // Ids are matched exactly but the level is a threshold: with buildingLevel 3, a condition of
  // level 2 is Met and one of level 4 is Unmet. The item stands for the crop in the harvest rows.
  const Facts building{.item = 1101, .building = 5, .buildingLevel = 3};
  // A boss condition carries the id of a battle row, which is looked up in bosses and compared by
  // boss. Value 7 leads to boss 900, the boss here, so it is Met although this battle is row 8;
  // value 9 leads to 901 and 77 to no row, both Unmet. TotalWarID compares the row itself, so 7
  // against 8 is Unmet. A rank must be at or under its limit (15 passes 20, not 10), a score at or
  // over it.
  const Facts totalWar{.totalWar = 8, .boss = 900, .season = 4, .difficulty = 2, .rankNumber = 15, .score = 700};
  // Rarity, collection grade and collection level are minimums: rarity 3 meets a wanted 2 but not
  // 4, level 4 meets 4, and grade 2 misses 3. The same facts serve the mount collection row,
  // because that condition looks at the grade and not at the kind of thing collected.
  const Facts piece{.rarity = 3, .equipment = 51, .parts = 2, .collectionGrade = 2, .collectionLevel = 4};
  // In each row the condition is written as objective, kind and then up to three values, read in
  // the order the kind's name gives them: MapID_ElementType_Grade with 2, 2, 3 means map 2,
  // element 2, grade 3. The text in what is printed when the row fails.
  struct Case {
    const char* what;
    QuestCounting::Condition quest;
    Facts facts;
    Match want;
  };
  // The first rows show objectives that are Met with no facts at all, whatever condition is
  // attached, so a quest on them cannot be held back by a condition value. Further down,
  // CharacterElementType 31 is met by element 2, so that value is not compared by plain equality
  // as an id would be. When adding a row, keep it with its objective family and cover Met, Unmet
  // and Unjudged where the family can give all three.
  const Case cases[] = {
      {"no condition on any turn", {T::SearchBattleWin, Cond::None}, {}, Match::Met},
      {"a reward taken ignores its condition", {T::QuestRewardGet, Cond::ItemID, 5}, {}, Match::Met},
      {"a fountain spin ignores its condition", {T::FountainDailyRouletteCount, Cond::MapID, 9}, {}, Match::Met},
      {"explore tickets ignore their condition", {T::ExploreTicketUse, Cond::StageID, 3}, {}, Match::Met},
      // characters
      {"a mount levelled", {T::CharacterLevelUp, Cond::CharacterType, 1}, mount, Match::Met},
      {"a character type other than mounts", {T::CharacterLevelUp, Cond::CharacterType, 2}, mount, Match::Unmet},
      {"mount type and element", {T::CharacterLevelUp, Cond::MountType_ElementType, 4, 2}, mount, Match::Met},
      {"another element", {T::CharacterLevelUp, Cond::MountType_ElementType, 4, 1}, mount, Match::Unmet},
      {"every element", {T::CharacterLevelUp, Cond::CharacterElementType, 31}, mount, Match::Met},
      {"a grade unknown to the turn", {T::CharacterLevelUp, Cond::CharacterGrade, 3}, {.mount = 12}, Match::Unjudged},
      {"a condition characters do not take", {T::CharacterLevelUp, Cond::MapID, 2}, caught, Match::Unjudged},
      // items
      {"the item used", {T::ItemUse, Cond::ItemID, 1101}, {.item = 1101}, Match::Met},
      {"another item used", {T::ItemUse, Cond::ItemID, 1102}, {.item = 1101}, Match::Unmet},
      // quest claims
      {"the quest claimed", {T::QuestClear, Cond::QuestID, 201}, {.quest = 201, .questType = 2}, Match::Met},
      {"another quest claimed", {T::QuestClear, Cond::QuestID, 202}, {.quest = 201, .questType = 2}, Match::Unmet},
      {"a week quest claimed", {T::QuestClear, Cond::QuestType, 3}, {.quest = 201, .questType = 2}, Match::Unmet},
      {"an achievement claim names no quest", {T::QuestClear, Cond::QuestID, 401}, {.questType = 4}, Match::Unjudged},
      // revives
      {"a search battle revived", {T::BattleRevive, Cond::BattleType, 1}, {.battleType = 1}, Match::Met},
      {"a stage revive asked", {T::BattleRevive, Cond::BattleType, 2}, {.battleType = 1}, Match::Unmet},
      // search
      {"the map and level", {T::SearchBattleWin, Cond::MapID_SearchLevel, 2, 1}, caught, Match::Met},
      {"the map at another level", {T::SearchBattleWin, Cond::MapID_SearchLevel, 2, 2}, caught, Match::Unmet},
      {"another map", {T::SearchBattleTry, Cond::MapID, 1}, caught, Match::Unmet},
      {"a level unknown", {T::Search, Cond::SearchLevel, 1}, {.map = 2}, Match::Unjudged},
      {"a grade on a search battle", {T::SearchBattleWin, Cond::MapID_Grade, 2, 3}, caught, Match::Unjudged},
      // catches
      {"map, element and grade caught",
       {T::MountCatchSuccess, Cond::MapID_ElementType_Grade, 2, 2, 3},
       caught,
       Match::Met},
      {"another mount caught", {T::MountCatchSuccess, Cond::MapID_MountID, 2, 13}, caught, Match::Unmet},
      {"a miss names no mount", {T::MountCatchFail, Cond::MountID, 12}, missed, Match::Unjudged},
      {"a miss on the map", {T::MountCatchFail, Cond::MapID, 2}, missed, Match::Met},
      // buildings
      {"a level reached", {T::BuildingLevelUp, Cond::BuildingID_Level, 5, 2}, building, Match::Met},
      {"a level not yet reached", {T::BuildingLevelUp, Cond::BuildingID_Level, 5, 4}, building, Match::Unmet},
      {"the crop of the building", {T::HarvestAmount, Cond::BuildingID_ItemID, 5, 1101}, building, Match::Met},
      {"another building's crop", {T::HarvestCount, Cond::BuildingID, 6}, building, Match::Unmet},
      {"residents unknown",
       {T::CharacterAssign, Cond::BuildingID_CharacterAssignAmount, 5, 2},
       {.building = 5},
       Match::Unjudged},
      // station, bank and forge
      {"a mission type unknown", {T::StationMissionClear, Cond::StationMissionType, 1}, {}, Match::Unjudged},
      {"the deposit", {T::BankDepositAmount, Cond::BankDepositID, 2}, {.deposit = 2}, Match::Met},
      {"another deposit", {T::BankWithdrawCount, Cond::BankDepositID, 3}, {.deposit = 2}, Match::Unmet},
      {"a recipe unknown", {T::ForgeCraftCount, Cond::CraftRecipeID, 4}, {.item = 1101}, Match::Unjudged},
      // taming
      {"a tamed mount's type and grade", {T::GymTameCompleteCount, Cond::MountType_Grade, 4, 3}, mount, Match::Met},
      {"a tame rank unknown", {T::GymTameCompleteCount, Cond::TameRank, 2}, mount, Match::Unjudged},
      {"a baby mount unknown", {T::GymTameTryCount, Cond::CharacterID, 3}, {}, Match::Unjudged},
      // stages
      {"the stage", {T::VantrelStageClear, Cond::StageID, 3}, {.stage = 3}, Match::Met},
      {"another stage", {T::VantrelStageClear, Cond::StageID, 4}, {.stage = 3}, Match::Unmet},
      {"a battle type on a stage", {T::VantrelStageClear, Cond::BattleType, 2}, {.stage = 3}, Match::Unjudged},
      // total war
      {"the boss at its difficulty",
       {T::TotalWarBattleWin, Cond::TotalWarBossID_Difficulty, 7, 2},
       totalWar,
       Match::Met},
      {"another boss", {T::TotalWarBattleWin, Cond::TotalWarBossID, 9}, totalWar, Match::Unmet},
      {"a boss of no battle row", {T::TotalWarBattleTry, Cond::TotalWarBossID, 77}, totalWar, Match::Unmet},
      {"the battle row", {T::TotalWarBattleTry, Cond::TotalWarID, 7}, totalWar, Match::Unmet},
      {"a place within the rank", {T::TotalWarRank, Cond::TotalWarSeasonID_RankNumber, 4, 20}, totalWar, Match::Met},
      {"a place below the rank", {T::TotalWarRank, Cond::TotalWarRankNumber, 10}, totalWar, Match::Unmet},
      {"a score reached", {T::TotalWarScore, Cond::TotalWarSeasonID_ScoreValue, 4, 700}, totalWar, Match::Met},
      {"a rank tier unknown", {T::TotalWarRank, Cond::TotalWarRankTier, 1}, totalWar, Match::Unjudged},
      // collections
      {"rarity and slot", {T::EquipGrowthCollectionRegisterCount, Cond::Rarity_Parts, 2, 2}, piece, Match::Met},
      {"a rarity above the piece", {T::EquipGrowthCollectionRegisterCount, Cond::Rarity, 4}, piece, Match::Unmet},
      {"a slot's level reached",
       {T::EquipGrowthCollectionUpgradeCount, Cond::Parts_TotalCollectionLevel, 2, 4},
       piece,
       Match::Met},
      {"a grade not reached", {T::MountGrowthCollectionUpgradeCount, Cond::CollectionGrade, 3}, piece, Match::Unmet},
      // the hero
      {"a hero level reached", {T::HeroLevelUp, Cond::HeroLevel, 10}, {.heroLevel = 12}, Match::Met},
      {"a hero level not reached", {T::HeroLevelUp, Cond::HeroLevel, 13}, {.heroLevel = 12}, Match::Unmet},
  };
  // One side is wrapped in std::string so that EXPECT_EQ compares the text; two plain char
  // pointers would be compared by address. The boss lookup is handed in separately because it
  // comes from battle rows and not from the turn.
  for (const Case& c : cases)
    EXPECT_EQ(Name(QuestCounting::Judge(c.quest, c.facts, bosses)), std::string(Name(c.want))) << c.what;
}

// Builds an answer of the concrete packet type, sets its code, then lets fill write the other
// fields, and returns it as the owning pointer the counting code takes. fill receives P itself and
// not the base, which is why the generic lambdas below can reach members such as RewardMountId
// without a cast. As fill runs last, it could also replace the code.
template <class P, class F>
StandInServer::PacketPtr Answer(ContentsErrorCode code, F fill) {
  auto p = std::make_unique<P>();
  p->ErrorCode = code;
  fill(*p);
  return p;
}
// For answers where nothing but the code matters. It passes an empty fill, so the remaining fields
// keep the defaults of the packet type, and the two overloads are told apart by their number of
// arguments.
template <class P>
StandInServer::PacketPtr Answer(ContentsErrorCode code) {
  return Answer<P>(code, [](P&) {});
}

// Gives one readable line such as "<type> x2; " per counter, without the facts, so two lists that
// differ in facts alone read the same here and the full comparison has to be made on the vectors.
// An empty list reads "nothing", the word the refusal check in the test below compares with.
std::string Describe(const std::vector<QuestClaims::Counted>& counted) {
  std::string out;
  for (const auto& c : counted) out += PellowBase::ToString(c.type) + " x" + std::to_string(c.by) + "; ";
  return out.empty() ? "nothing" : out;
}

// Each case hands CountedBy a request and its answer and compares the whole result: which
// objectives, by how much, about what, and in which order. The facts expected here are just those
// the two packets carry; what the account's rows add is tested separately with AddStoredFacts.
// Nothing is sent, so the answers may hold only the fields a case needs.
TEST(QuestCounters, EveryTurnTheScreensSendCountsWithWhatItWasAbout) {
  using Counted = QuestClaims::Counted;
  constexpr auto ok = ContentsErrorCode::SUCCESS;
  constexpr auto no = ContentsErrorCode::UNKNOWN;
  // The requests are named locals because the table keeps plain pointers to them, so they have to
  // outlive it. Several are shared between cases, such as cage for a catch and a miss, so a
  // request must not be changed for the sake of one case.
  CG::CGEndStageReqPacket stage;
  stage.StageId = 12;
  // Both claims use the same packet but count differently. The day claim passes its Id on as quest
  // 201 with questType 2, while the achievement claim reports questType 4 and no quest, so its Id
  // 3 cannot be mistaken for a quest id.
  CG::CGReceiveRewardReqPacket claim, achievement;
  claim.Id = 201;
  claim.QuestType = PellowBase::QuestType::Day;
  achievement.Id = 3;
  achievement.QuestType = PellowBase::QuestType::Achievement;
  CG::CGReceiveManyRewardReqPacket many;
  // The week tab's ids come keyed under Day; the answer names their kind.
  many.QuestInfoList.emplace(PellowBase::QuestType::Day, std::vector<int32_t>{301});
  // A main quest step counts as QuestClear with questType 1 but not as QuestRewardGet, unlike the
  // day and achievement claims above. The quest id comes from the request, as the answer is left
  // with its code alone.
  CG::CGReceiveMainQuestRewardReqPacket main;
  main.QuestTableId = 110;
  CG::CGManyCompletePassEventQuestReqPacket passes;
  // Id 502 is sent twice and ahead of 501 on purpose. The expected list has 501 and then 502, one
  // each, so a repeated id cannot count twice and the result does not follow the order sent.
  passes.QuestTableIds = {502, 501, 502};
  CG::CGStartSearchReqPacket search;
  search.SearchMapId = 2;
  CG::CGSearchRefreshReqPacket refresh;
  CG::CGSearchTicketDiamondChargeReqPacket charge;
  CG::CGTryCaptureReqPacket cage;
  cage.CageItemTableId = 17002;
  cage.SearchMapId = 2;
  CG::CGRetrySearchReqPacket revive;
  CG::CGUpdateHeroLevelReqPacket hero;
  CG::CGUpdateCharacterLevelReqPacket mountLevel;
  // The number of levels comes from the request: adding 2 counts CharacterLevelUp by 2 in one
  // entry. Which mount was levelled comes from the answer. ItemAmount below works the same way for
  // ItemUse.
  mountLevel.AddLevel = 2;
  CG::CGUpdateCharacterSkillLevelReqPacket skillLevel;
  CG::CGUseItemReqPacket use;
  use.ItemTableId = 1101;
  use.ItemAmount = 2;
  CG::CGStartTotalWarReqPacket totalWar;
  totalWar.Difficult = PellowBase::TotalWarDifficult::Hard;
  CG::CGEndTotalWarReqPacket kill;
  CG::CGBuildingCompleteReqPacket built;
  CG::CGBuildingAssignReqPacket assign;
  CG::CGBuildingProduceGainReqPacket harvest;
  CG::CGEndMissionReqPacket mission;
  // The facts number a slot one higher than the packet's index, so index 1 is expected as
  // missionSlot 2. AddStoredFacts uses the same numbering when it looks up which mission the slot
  // started, so both sides have to change together.
  mission.SlotIndex = 1;
  CG::CGBuildingBankDepositReqPacket deposit;
  // The deposit's id is taken from this request, while the amount counted, 300, comes from the
  // answer. A withdrawal takes both from its answer, which is why the withdraw request below is
  // left unfilled.
  deposit.DepositTableId = 2;
  CG::CGBuildingBankWithdrawalReqPacket withdraw;
  CG::CGEndCraftReqPacket craft;
  CG::CGRegisterEquipmentReqPacket registerPiece;
  // Two copies registered in one request count by 2. The piece and its slot level are known only
  // from the answer, so the expected facts are equipment 51 and collectionLevel 4.
  registerPiece.RegisterCount = 2;
  CG::CGRegisterMountAllReqPacket registerMounts;
  CG::CGElevateMountReqPacket elevate;
  CG::CGTryTameMountBabyReqPacket tame;

  // request is a borrowed pointer and answer an owned packet. The owned packet makes a Case
  // movable but not copyable, which is why the table below is not const and is walked by non-const
  // reference.
  struct Case {
    const char* what;
    const PellowBase::PacketBase* request;
    StandInServer::PacketPtr answer;
    std::vector<Counted> counted;
  };
  // The expected counters are compared as an ordered list, so the order in which CountedBy reports
  // them is part of the check: a try stands before its success, and both stand before the mount
  // got. An entry without facts, such as QuestRewardGet, expects every fact to be unset, so an
  // extra fact filled in by mistake fails the case too.
  Case cases[] = {
      {"a won stage",
       &stage,
       Answer<CG::GCEndStageAnsPacket>(ok),
       {{T::VantrelStageClear, 1, {.stage = 12}}, {T::VantrelStageGeneralClear, 1, {.stage = 12}}}},
      {"a day quest claimed",
       &claim,
       Answer<CG::GCReceiveRewardAnsPacket>(ok),
       {{T::QuestRewardGet, 1}, {T::QuestClear, 1, {.quest = 201, .questType = 2}}}},
      {"an achievement claimed",
       &achievement,
       Answer<CG::GCReceiveRewardAnsPacket>(ok),
       {{T::QuestRewardGet, 1}, {T::QuestClear, 1, {.questType = 4}}}},
      {"a refused claim", &claim, Answer<CG::GCReceiveRewardAnsPacket>(no), {}},
      {"week quests taken from the week tab",
       &many,
       Answer<CG::GCReceiveManyRewardAnsPacket>(
           ok, [](auto& a) { a.QuestInfoList.emplace_back(PellowBase::QuestType::Week, 301); }),
       {{T::QuestRewardGet, 1}, {T::QuestClear, 1, {.quest = 301, .questType = 3}}}},
      {"a main quest step claimed",
       &main,
       Answer<CG::GCReceiveMainQuestRewardAnsPacket>(ok),
       {{T::QuestClear, 1, {.quest = 110, .questType = 1}}}},
      {"pass quests claimed, each once",
       &passes,
       Answer<CG::GCManyCompletePassQuestAnsPacket>(ok),
       {{T::QuestClear, 1, {.quest = 501, .questType = 6}}, {T::QuestClear, 1, {.quest = 502, .questType = 6}}}},
      {"a refused pass claim", &passes, Answer<CG::GCManyCompletePassQuestAnsPacket>(no), {}},
      {"a search battle on a map",
       &search,
       Answer<CG::GCStartSearchAnsPacket>(ok),
       {{T::SearchBattleTry, 1, {.map = 2}}}},
      {"a search of a map at its level",
       &refresh,
       Answer<CG::GCSearchRefreshAnsPacket>(ok,
                                            [](auto& a) {
                                              // The refresh request is left unfilled, so map 2 and
                                              // level 3 can come from nowhere but the answer. One
                                              // refresh counts twice: as a Search about that map
                                              // and level, and as an ExploreTicketUse about
                                              // nothing in particular.
                                              a.SearchMapId = 2;
                                              a.SearchLevel = 3;
                                            }),
       {{T::Search, 1, {.map = 2, .searchLevel = 3}}, {T::ExploreTicketUse, 1}}},
      {"search tickets charged",
       &charge,
       Answer<CG::GCSearchTicketDiamondChargeAnsPacket>(ok),
       {{T::ExploreTicketGet, 1}}},
      {"a refused charge", &charge, Answer<CG::GCSearchTicketDiamondChargeAnsPacket>(no), {}},
      {"a mount caught on a map",
       &cage,
       Answer<CG::GCTryCaptureAnsPacket>(ok,
                                         [](auto& a) {
                                           // Success decides between a catch and a miss, not the
                                           // error code, which is SUCCESS in both cases. With it
                                           // set, mount 12 is named in all three counters. In the
                                           // miss that follows, RewardMountId is still 12 but
                                           // Success is not set, and the expected facts hold just
                                           // the map, so the mount id must not be read before
                                           // Success has been looked at.
                                           a.Success = true;
                                           a.RewardMountId = 12;
                                         }),
       {{T::MountCatchTry, 1, {.map = 2, .mount = 12}},
        {T::MountCatchSuccess, 1, {.map = 2, .mount = 12}},
        {T::CharacterGet, 1, {.mount = 12}}}},
      {"a miss names only the map",
       &cage,
       Answer<CG::GCTryCaptureAnsPacket>(ok, [](auto& a) { a.RewardMountId = 12; }),
       {{T::MountCatchTry, 1, {.map = 2}}, {T::MountCatchFail, 1, {.map = 2}}}},
      {"a search battle revived",
       &revive,
       Answer<CG::GCRetrySearchAnsPacket>(ok),
       {{T::BattleRevive, 1, {.battleType = 1}}}},
      {"a refused revive", &revive, Answer<CG::GCRetrySearchAnsPacket>(no), {}},
      {"the hero's new level",
       &hero,
       Answer<CG::GCUpdateHeroLevelAnsPacket>(ok, [](auto& a) { a.HeroLevel = 8; }),
       {{T::HeroLevelUp, 1, {.heroLevel = 8}}}},
      {"a mount's levels",
       &mountLevel,
       Answer<CG::GCUpdateCharacterLevelAnsPacket>(ok,
                                                   [](auto& a) {
                                                     // Id is a bare number until CharacterType says what
                                                     // it belongs to. With Mount it is expected as mount
                                                     // 12 next to characterType 1, so the two fields have
                                                     // to be filled together.
                                                     a.CharacterType = PellowBase::CharacterType::Mount;
                                                     a.Id = 12;
                                                   }),
       {{T::CharacterLevelUp, 2, {.characterType = 1, .mount = 12}}}},
      {"a refused level", &mountLevel, Answer<CG::GCUpdateCharacterLevelAnsPacket>(no), {}},
      {"a mount's skill levelled",
       &skillLevel,
       Answer<CG::GCUpdateCharacterSkillLevelAnsPacket>(ok,
                                                        [](auto& a) {
                                                          a.CharacterType = PellowBase::CharacterType::Mount;
                                                          a.Id = 12;
                                                        }),
       {{T::CharacterSkillLevelUp, 1, {.characterType = 1, .mount = 12}}}},
      {"the item used", &use, Answer<CG::GCUseItemAnsPacket>(ok), {{T::ItemUse, 2, {.item = 1101}}}},
      {"a total war at its difficulty",
       &totalWar,
       Answer<CG::GCStartTotalWarAnsPacket>(ok),
       {{T::TotalWarBattleTry, 1, {.difficulty = 2}}}},
      {"a kill with its score and rank",
       &kill,
       Answer<CG::GCEndTotalWarAnsPacket>(ok,
                                          [](auto& a) {
                                            // Two different scores are kept apart here. GainPoint
                                            // 450 is what this kill added, so it is the amount
                                            // TotalWarScore counts by; Point 900 is the standing
                                            // total and becomes the score fact that a threshold
                                            // condition is judged on. Swapping them would count
                                            // 900 for a kill worth 450.
                                            a.GainPoint = 450;
                                            // RankingData is optional and has to be emplaced
                                            // before its members are written. The same holds for
                                            // ItemInfo, data and CraftResultItem in the cases
                                            // below.
                                            a.RankingData.emplace();
                                            a.RankingData->Rank = 3;
                                            a.RankingData->Point = 900;
                                          }),
       {{T::TotalWarBattleWin, 1, {.rankNumber = 3, .score = 900}},
        {T::TotalWarScore, 450, {.rankNumber = 3, .score = 900}},
        {T::TotalWarRank, 1, {.rankNumber = 3, .score = 900}}}},
      {"a level built",
       &built,
       Answer<CG::GCBuildingCompleteAnsPacket>(ok,
                                               [](auto& a) {
                                                 // Both the building and its new level come from the
                                                 // answer. The level is the one reached, 3, and still
                                                 // counts as a single BuildingLevelUp; the level is a
                                                 // fact to judge, not an amount.
                                                 a.BuildingTableId = 5;
                                                 a.Level = 3;
                                               }),
       {{T::BuildingLevelUp, 1, {.building = 5, .buildingLevel = 3}}}},
      {"a refused completion", &built, Answer<CG::GCBuildingCompleteAnsPacket>(no), {}},
      {"a character placed",
       &assign,
       Answer<CG::GCBuildingAssignAnsPacket>(ok, [](auto& a) { a.BuildingTableId = 5; }),
       {{T::CharacterAssign, 1, {.building = 5}}}},
      {"a refused placement", &assign, Answer<CG::GCBuildingAssignAnsPacket>(no), {}},
      {"a harvest and its amount",
       &harvest,
       Answer<CG::GCBuildingProduceGainAnsPacket>(ok,
                                                  [](auto& a) {
                                                    a.BuildingTableId = 5;
                                                    a.ItemInfo.emplace();
                                                    a.ItemInfo->ItemTableId = 1101;
                                                    // The harvest counts once and its amount separately,
                                                    // by 40. The empty harvest that follows leaves
                                                    // ItemInfo unset and is expected to give
                                                    // HarvestCount without an item and no HarvestAmount
                                                    // entry at all, so the optional has to be tested
                                                    // before the amount is read.
                                                    a.ItemInfo->ItemAmount = 40;
                                                  }),
       {{T::HarvestCount, 1, {.item = 1101, .building = 5}}, {T::HarvestAmount, 40, {.item = 1101, .building = 5}}}},
      {"an empty harvest",
       &harvest,
       Answer<CG::GCBuildingProduceGainAnsPacket>(ok, [](auto& a) { a.BuildingTableId = 5; }),
       {{T::HarvestCount, 1, {.building = 5}}}},
      {"a station mission cleared",
       &mission,
       Answer<CG::GCEndMissionAnsPacket>(ok),
       {{T::StationMissionClear, 1, {.missionSlot = 2}}}},
      {"a refused mission end", &mission, Answer<CG::GCEndMissionAnsPacket>(no), {}},
      {"a deposit",
       &deposit,
       Answer<CG::GCBuildingBankDepositAnsPacket>(ok,
                                                  [](auto& a) {
                                                    a.data.emplace();
                                                    a.data->DepositAmount = 300;
                                                  }),
       {{T::BankDepositCount, 1, {.deposit = 2}}, {T::BankDepositAmount, 300, {.deposit = 2}}}},
      {"a refused deposit", &deposit, Answer<CG::GCBuildingBankDepositAnsPacket>(no), {}},
      {"a withdrawal of what came back",
       &withdraw,
       Answer<CG::GCBuildingBankWithdrawalAnsPacket>(ok,
                                                     [](auto& a) {
                                                       a.data.emplace();
                                                       a.data->DepositTableId = 2;
                                                       a.data->DepositAmount = 300;
                                                       // The amount counted is what came back, 330, and not
                                                       // the 300 paid in. Giving the two fields different
                                                       // values is what lets the case notice if the wrong
                                                       // one is used.
                                                       a.data->ReturnAmount = 330;
                                                     }),
       {{T::BankWithdrawCount, 1, {.deposit = 2}}, {T::BankWithdrawAmount, 330, {.deposit = 2}}}},
      {"a craft collected",
       &craft,
       Answer<CG::GCEndCraftAnsPacket>(ok,
                                       [](auto& a) {
                                         a.CraftResultItem.emplace();
                                         // CraftId goes into the facts next to the item because
                                         // neither packet names the recipe. AddStoredFacts later
                                         // uses the craft id to find it.
                                         a.CraftId = 44;
                                         a.CraftResultItem->ItemTableId = 1101;
                                       }),
       {{T::ForgeCraftCount, 1, {.item = 1101, .craft = 44}}}},
      {"a refused craft", &craft, Answer<CG::GCEndCraftAnsPacket>(no), {}},
      {"copies registered",
       &registerPiece,
       Answer<CG::GCRegisterEquipmentAnsPacket>(ok,
                                                [](auto& a) {
                                                  a.EquipmentTableId = 51;
                                                  a.EquipmentSlotLevel = 4;
                                                }),
       {{T::EquipGrowthCollectionRegisterCount, 2, {.equipment = 51, .collectionLevel = 4}}}},
      {"a refused register", &registerPiece, Answer<CG::GCRegisterEquipmentAnsPacket>(no), {}},
      {"each mount registered at once",
       &registerMounts,
       Answer<CG::GCRegisterMountAllAnsPacket>(ok,
                                               [](auto& a) {
                                                 a.MountSlotLevel = 2;
                                                 // Registering all at once gives one entry per mount
                                                 // in the list, each by 1, instead of a single entry
                                                 // by 2, since a quest may ask for a particular
                                                 // mount. The slot level 2 stands once in the answer
                                                 // and is copied into each entry.
                                                 a.MountRegisterResultList.resize(2);
                                                 a.MountRegisterResultList[0].TableId = 12;
                                                 a.MountRegisterResultList[1].TableId = 13;
                                               }),
       {{T::MountGrowthCollectionRegisterCount, 1, {.mount = 12, .collectionLevel = 2}},
        {T::MountGrowthCollectionRegisterCount, 1, {.mount = 13, .collectionLevel = 2}}}},
      {"a mount raised a grade",
       &elevate,
       Answer<CG::GCElevateMountAnsPacket>(ok,
                                           [](auto& a) {
                                             a.MountTableId = 12;
                                             // NewGrade is expected in two facts, grade and
                                             // collectionGrade, so that conditions on either one
                                             // can be judged from this turn.
                                             a.NewGrade = 3;
                                           }),
       {{T::MountGrowthCollectionUpgradeCount, 1, {.mount = 12, .grade = 3, .collectionGrade = 3}}}},
      {"a tame that failed", &tame, Answer<CG::GCTryTameMountBabyAnsPacket>(ok), {{T::GymTameTryCount, 1}}},
      {"a mount tamed",
       &tame,
       Answer<CG::GCTryTameMountBabyAnsPacket>(ok,
                                               [](auto& a) {
                                                 // As with a catch, an accepted tame may still fail:
                                                 // the case above has the code SUCCESS but no Success
                                                 // flag and counts the try alone. A success adds two
                                                 // gym counters and CharacterGet; the try and
                                                 // GymTameSuccessCount carry no mount, while the
                                                 // other two name mount 12.
                                                 a.Success = true;
                                                 a.RewardMountTableId = 12;
                                               }),
       {{T::GymTameTryCount, 1},
        {T::GymTameSuccessCount, 1},
        {T::GymTameCompleteCount, 1, {.mount = 12}},
        {T::CharacterGet, 1, {.mount = 12}}}},
      {"a refused tame", &tame, Answer<CG::GCTryTameMountBabyAnsPacket>(no), {}},
  };
  // The answer is moved out of the table into the list CountedBy takes, so a case can be run once
  // and c.answer is empty afterwards. The second half of the loop reaches the packet through out
  // for that reason.
  for (Case& c : cases) {
    std::vector<StandInServer::PacketPtr> out;
    out.push_back(std::move(c.answer));
    const auto counted = QuestClaims::CountedBy(*c.request, out);
    EXPECT_EQ(counted, c.counted) << c.what << ": counted " << Describe(counted);
    // The same answer refused counts nothing.
    auto* answer = dynamic_cast<PellowBase::ErrorCodePackeBase*>(out.back().get());
    // The cast yields null if an answer type does not derive from the class that holds the error
    // code. The assert stops the test there, before the next line writes through the pointer.
    ASSERT_NE(answer, nullptr) << c.what;
    // Only the code changes; the payload set by fill stays in place. A counter that looked at
    // Success or an amount without checking the code first would therefore still count and fail
    // here. Cases that were refused from the start pass through the same check again.
    answer->ErrorCode = no;
    EXPECT_EQ(Describe(QuestClaims::CountedBy(*c.request, out)), "nothing") << c.what << ", refused";
  }
}

// Covers the step between CountedBy and Judge: AddStoredFacts takes the facts of a turn and fills
// in those that the account's rows and the design tables know. It is called directly on a started
// server's store, with an account but no client, so each case can choose its own starting facts.
TEST_F(ServerFixture, TheAccountsRowsAndTablesAddWhatATurnLeftOut) {
  // The tables are written before the server is started on their folder. Mount 12 has element 2,
  // type 4 and rarity 3 here, while its grade is not in the table and must come from the account's
  // row.
  WriteAssets("quest-facts",
              {{"MountTable.json", R"({"datas": [{"Id": 12, "ElementType": 2, "MountType": 4, "Rarity": 3}]})"},
               {"EquipmentTable.json", R"({"datas": [{"Id": 51, "Rarity": 2, "SlotType": 5}]})"},
               {"TotalWarBattleTable.json", R"({"datas": [{"Id": 8, "BossId": 900, "Difficult": 2}]})"},
               {"BuildingMissionTable.json", R"({"datas": [{"Id": 6, "MissionType": 2, "MissionGrade": 3}]})"}});
  StartServer(assets.string());
  CreateAccount("facts");
  auto& store = server->Store();
  // This is the account's search row for map 2, and its 3 is the level the first case expects as
  // searchLevel. Map 5 gets no row, so the case about it expects the facts to come back unchanged.
  store.Put(Stored::kSearches, user, 2, {{1}, {1}, {0}, 3, 0});
  // The 4 in this row is expected both as grade and as collectionGrade of mount 12. The design
  // table's Rarity is 3, so a mix-up of rarity and grade would show.
  PutText(store, Stored::kMounts, user, 12, "1 4 0 0");
  PutText(store, Stored::kEquipment, user, 51, "1 2 0 0");
  // Two seasons are stored so that the choice between them is tested. Season 4 with battle 8 has
  // to win over season 3 with battle 7, and the battle table holds row 8 alone, which gives boss
  // 900.
  store.Put(Stored::kTotalWar, user, 3, {.battle = 7, .difficult = 1});
  store.Put(Stored::kTotalWar, user, 4, {.battle = 8, .difficult = 2});
  ServerOptions options;
  options.assetsPath = assets.string();
  GameContext c{*server, store, user, options};
  // Slot 1 started mission 6 and craft 44 recipe 3; a refused start keeps nothing.
  std::vector<StandInServer::PacketPtr> starts;
  // The mission is stored under its slot. Index 1 here is what the case with missionSlot 2 finds
  // again, leading to mission 6 and from there to type 2 and grade 3 in the mission table;
  // missionSlot 1 finds nothing.
  starts.push_back(Answer<CG::GCStartMissionAnsPacket>(ContentsErrorCode::SUCCESS, [](auto& a) {
    a.MissionData.emplace();
    a.MissionData->SlotIndex = 1;
    a.MissionData->MissionId = 6;
  }));
  starts.push_back(Answer<CG::GCStartCraftAnsPacket>(ContentsErrorCode::SUCCESS, [](auto& a) {
    a.CraftId = 44;
    a.RecipeId = 3;
  }));
  // A refused start with its ids filled in. If the code were not checked, craft 45 would be
  // remembered with recipe 4 and the last case would find a recipe.
  starts.push_back(Answer<CG::GCStartCraftAnsPacket>(ContentsErrorCode::UNKNOWN, [](auto& a) {
    a.CraftId = 45;
    a.RecipeId = 4;
  }));
  // Must run before the cases: the request that ends a mission gives its slot and the one that
  // ends a craft gives the craft's id, so mission and recipe can be known later only if they are
  // kept at the start.
  QuestCounting::RememberStart(c, starts);
  // given is what the packets told, want is the full set of facts afterwards. The objective is
  // part of the input because it decides what is looked up.
  struct Case {
    const char* what;
    T type;
    Facts given;
    Facts want;
  };
  // Order matters for the craft rows. Looking up craft 44 also removes what was remembered, so the
  // first case gets recipe 3 and the next, with the same input, gets nothing. Other rows fix the
  // limits of filling in: a difficulty given as 3 is not replaced by the stored 2, mount 99
  // without a design row still gets characterType 1, and GymTameTryCount leaves mount 12 as it is,
  // since that objective is not about a mount row.
  const Case cases[] = {
      {"a caught mount on its map",
       T::MountCatchSuccess,
       {.map = 2, .mount = 12},
       {.map = 2,
        .searchLevel = 3,
        .characterType = 1,
        .mount = 12,
        .element = 2,
        .grade = 4,
        .mountType = 4,
        .rarity = 3,
        .collectionGrade = 4}},
      {"a map the account never searched", T::SearchBattleWin, {.map = 5}, {.map = 5}},
      {"a mount without a design row", T::GymTameCompleteCount, {.mount = 99}, {.characterType = 1, .mount = 99}},
      {"a baby mount is not a mount row", T::GymTameTryCount, {.mount = 12}, {.mount = 12}},
      {"a registered piece",
       T::EquipGrowthCollectionRegisterCount,
       {.equipment = 51, .collectionLevel = 2},
       {.rarity = 2, .equipment = 51, .parts = 5, .collectionGrade = 2, .collectionLevel = 2}},
      {"the newest season's battle",
       T::TotalWarBattleWin,
       {.rankNumber = 3},
       {.totalWar = 8, .boss = 900, .season = 4, .difficulty = 2, .rankNumber = 3}},
      {"the difficulty asked stays",
       T::TotalWarBattleTry,
       {.difficulty = 3},
       {.totalWar = 8, .boss = 900, .season = 4, .difficulty = 3}},
      {"the mission its slot started",
       T::StationMissionClear,
       {.missionSlot = 2},
       {.missionType = 2, .missionGrade = 3, .missionSlot = 2}},
      {"a slot that started nothing", T::StationMissionClear, {.missionSlot = 1}, {.missionSlot = 1}},
      {"the craft's recipe", T::ForgeCraftCount, {.craft = 44}, {.recipe = 3, .craft = 44}},
      {"a collected craft is forgotten", T::ForgeCraftCount, {.craft = 44}, {.craft = 44}},
      {"a refused start is not kept", T::ForgeCraftCount, {.craft = 45}, {.craft = 45}},
  };
  for (const Case& k : cases) {
    // AddStoredFacts edits the facts in place, so each case works on a copy. Comparing the whole
    // struct also catches a fact that was filled in when it should have stayed unset.
    Facts got = k.given;
    QuestCounting::AddStoredFacts(c, k.type, got);
    EXPECT_EQ(got, k.want) << k.what;
  }
}

// Map 1 of a new account: spot 1 holds group 1, whose monster a cage of 17002 always catches.
constexpr const char* kSearchConfig = R"({"keyValues": {"RetryCaptureCount": 2}})";
constexpr const char* kItemTable = R"({"datas": [{"Id": 17002, "Type": 17, "Value": 10000}, {"Id": 1001, "Type": 1}]})";
// The tables hang together by id: group 1 names enemy 11, which is the row in the monster table,
// and the level row for map 1 names capture mission 1, which is the row in the mission table.
// Change an id in one and its partner has to follow.
constexpr const char* kGroups = R"({"datas": [{"Id": 1, "EnemyId": 11, "RewardMountId": 2}]})";
constexpr const char* kMonsters = R"({"datas": [{"Id": 11, "CapturePoint": 10000}]})";
constexpr const char* kLevels = R"({"datas": [{"MapId": 1, "SearchLevel": 1, "CaptureMission": 1}]})";
constexpr const char* kMissions = R"({"datas": [{"Id": 1, "MountId_array": [5], "Count_array": [1]}]})";
// Day quests on won search battles: 601 on map 1, 602 on map 2, 603 on any map,
// 604 on map 1 at level 1, 605 at level 2, 606 with a grade no search battle knows.
constexpr const char* kQuests = R"({"datas": [
    {"Id": 601, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 23, "Value1": 1, "CompleteCount": 3},
    {"Id": 602, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 23, "Value1": 2, "CompleteCount": 3},
    {"Id": 603, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 0, "CompleteCount": 3},
    {"Id": 604, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 28, "Value1": 1, "Value2": 1, "CompleteCount": 3},
    {"Id": 605, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 28, "Value1": 1, "Value2": 2, "CompleteCount": 3},
    {"Id": 606, "QuestType": 2, "QuestObjectType": 14, "QuestObjectCondition": 26, "Value1": 1, "Value2": 1, "CompleteCount": 3},
    {"Id": 607, "QuestType": 2, "QuestObjectType": 13, "QuestObjectCondition": 23, "Value1": 2, "CompleteCount": 3}]})";

// Plays one search battle through a real connection and checks that each quest moves only if its
// condition fits. The start of the battle is the try that 607 watches, and the capture that
// follows is the win for 601 to 606. Everything happens on map 1, so 601, 603 and 604 go to 1 and
// the rest stay at 0.
TEST_F(ServerFixture, ADayQuestOnAMapCountsOnlyThatMapsWins) {
  WriteAssets("quest-map", {{"SearchConfigTable.json", kSearchConfig},
                            {"ItemTable.json", kItemTable},
                            {"SearchGroupTable.json", kGroups},
                            {"MonsterTable.json", kMonsters},
                            {"SearchLevelTable.json", kLevels},
                            {"SearchCaptureMissionTable.json", kMissions},
                            {"QuestTable.json", kQuests}});
  StartServer(assets.string(), true);
  auto link = Login("map-player");
  auto& store = server->Store();
  // Each quest gets its row beforehand, with type 2 to match QuestType 2 in the table. A quest
  // that was not counted then reads as 0, which differs from the -1 of a row that is not there.
  for (int32_t id : {601, 602, 603, 604, 605, 606, 607}) store.Put(Stored::kQuests, user, id, {.type = 2});

  CG::CGStartSearchReqPacket search;
  search.SearchMapId = 1;
  search.Index = 1;
  search.HeroId = 1;
  link->Send(search);
  // Until gives back the packets received with the awaited one last, or nothing if it did not
  // come. The emptiness check has to come first because back() on an empty vector is undefined.
  auto started = link->Until(CGPacketId::GC_StartSearchAnsPacketId);
  ASSERT_FALSE(started.empty());
  // The cast is to a reference, so a packet of another type throws std::bad_cast and fails the
  // test instead of giving a null pointer.
  ASSERT_EQ(dynamic_cast<CG::GCStartSearchAnsPacket&>(*started.back()).ErrorCode, ContentsErrorCode::SUCCESS);

  CG::CGStartCaptureReqPacket capture;
  capture.SearchMapId = 1;
  capture.Index = 1;
  // Sent after the search has been accepted, for the same map and spot. Its answer opens the way
  // to the win counters, while the earlier request stood for the try.
  link->Send(capture);
  auto got = link->Until(CGPacketId::GC_StartCaptureAnsPacketId);
  ASSERT_FALSE(got.empty());
  ASSERT_EQ(dynamic_cast<CG::GCStartCaptureAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // The counted quests' notifies follow the answer, one per changed record.
  std::vector<int32_t> notified;
  // Three records change, so three notifies are awaited; if one is missing, Until comes back empty
  // and the assert ends the test. The quests that must not move are covered by the value checks
  // further down.
  for (int i = 0; i < 3; ++i) {
    auto notifies = link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
    ASSERT_FALSE(notifies.empty());
    // A notify without quest data gives a default record in place of a read from an empty
    // optional, and the missing id then shows in the comparison of the list.
    notified.push_back(dynamic_cast<CG::GCNotifyUpdateQuestAnsPacket&>(*notifies.back())
                           .UpdateQuestData.value_or(PellowBase::QuestData{})
                           .QuestTableId);
  }
  // Compares order as well as content: the notifies are expected by rising quest id, with 602, 605
  // and 606 left out.
  EXPECT_EQ(notified, (std::vector<int32_t>{601, 603, 604}));

  // Reads the count from the store and not from the notifies, so it also works for quests that
  // sent none. A missing row gives -1, which no expectation below accepts.
  auto value = [&](int32_t id) {
    auto row = store.Get(Stored::kQuests, user, id);
    return row ? row->value : -1;
  };
  EXPECT_EQ(value(601), 1) << "a win on map 1";
  EXPECT_EQ(value(602), 0) << "map 2 was not fought";
  EXPECT_EQ(value(603), 1) << "any map";
  // The capture request names the map but no level, so the level has to be added from what the
  // account holds. With Value1 1 and Value2 1 quest 604 fits; 605 differs only in wanting level 2.
  EXPECT_EQ(value(604), 1) << "map 1 at its level 1";
  EXPECT_EQ(value(605), 0) << "map 1 is not at level 2";
  // An Unjudged condition leaves the count alone just as an Unmet one does, even though the map of
  // quest 606 is the right one.
  EXPECT_EQ(value(606), 0) << "a search battle cannot judge a grade";
  EXPECT_EQ(value(607), 0) << "the try on map 1 is not one on map 2";
}

// One deposit feeds two kinds of objective: 701 and 702 add up money, 703 counts deposits. With
// CompleteCount 5000 the deposit of 1000 leaves 701 unfinished, so the exact sum can be read.
TEST_F(ServerFixture, ADepositCountsItsAmountOnlyForQuestsOnThatDeposit) {
  WriteAssets("quest-bank", {{"BuildingBankTable.json", R"({"datas": [{"Id": 1, "DepositAmount": 1000, "DepositDays": 1,
                                                         "DepositRate": 500}]})"},
                             {"ItemTable.json", R"({"datas": [{"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3}]})"},
                             // 701 and 702 sum the amounts of deposits 1 and 2, 703 counts every deposit.
                             {"QuestTable.json", R"({"datas": [
    {"Id": 701, "QuestType": 2, "QuestObjectType": 24, "QuestObjectCondition": 10, "Value1": 1, "CompleteCount": 5000},
    {"Id": 702, "QuestType": 2, "QuestObjectType": 24, "QuestObjectCondition": 10, "Value1": 2, "CompleteCount": 5000},
    {"Id": 703, "QuestType": 2, "QuestObjectType": 26, "QuestObjectCondition": 0, "CompleteCount": 2}]})"}});
  auto link = Login("depositor");
  auto& store = server->Store();
  store.Put(Stored::kBuildingsSeeded, user, 0, {});
  store.Put(Stored::kItemsSeeded, user, 0, {});
  // Building 13 is the one the request names as BuildingTableId, so it has to stand in the account
  // before the deposit is sent.
  store.Put(Stored::kBuildings, user, 13, {1, 0, 0, 0, 0});
  // Exactly the DepositAmount of deposit 1, so the account holds enough for one deposit.
  PutAmount(store, user, "assets", 2001, 1000);
  for (int32_t id : {701, 702, 703}) store.Put(Stored::kQuests, user, id, {.type = 2});

  CG::CGBuildingBankDepositReqPacket req;
  req.BuildingTableId = 13;
  req.DepositTableId = 1;
  link->Send(req);
  auto got = link->Until(CGPacketId::GC_BuildingBankDepositAnsPacketId);
  ASSERT_FALSE(got.empty());
  ASSERT_EQ(dynamic_cast<CG::GCBuildingBankDepositAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // Two notifies are expected, for 701 and 703, as 702 does not change. Waiting for both before
  // reading the rows makes sure the counting has been reported by then.
  for (int i = 0; i < 2; ++i) ASSERT_FALSE(link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId).empty());

  auto value = [&](int32_t id) {
    auto row = store.Get(Stored::kQuests, user, id);
    return row ? row->value : -1;
  };
  // The amount goes up by 1000 from one request, while 703 below goes up by 1 from the same one.
  // Mixing up the two objectives would swap these numbers.
  EXPECT_EQ(value(701), 1000) << "the amount of deposit 1";
  EXPECT_EQ(value(702), 0) << "deposit 2 was not made";
  EXPECT_EQ(value(703), 1) << "one deposit";
}

// The recipe is named when the craft starts but not when it is collected, so a quest on a recipe
// works only if the start was remembered. This runs the whole path over the connection: start,
// remember, collect, look up, count, forget.
TEST_F(ServerFixture, ACollectedCraftCountsForQuestsOnTheRecipeItStarted) {
  // CraftRequireTime is 60, longer than the test should wait, so the stored craft row is
  // overwritten further down to let the craft end at once.
  WriteAssets("quest-forge", {{"BuildingCraftRecipeTable.json", R"({"datas": [{"Id": 1, "CraftResultItemID": 9001,
                                                               "CraftResultItemCount": 1, "CraftRequireTime": 60}]})"},
                              {"BuildingCraftTable.json", R"({"datas": [{"Id": 1, "CraftLevelGroupIndex": 1,
                                                         "CraftRecipeID_array": [1]}]})"},
                              {"BuildingConfigTable.json", R"({"keyValues": {"ForgeBaseCraftSlotCount": 1}})"},
                              {"ItemTable.json", R"({"datas": [{"Id": 9001, "Type": 9}]})"},
                              // 801 wants crafts of recipe 1, 802 of recipe 2.
                              {"QuestTable.json", R"({"datas": [
    {"Id": 801, "QuestType": 2, "QuestObjectType": 29, "QuestObjectCondition": 21, "Value1": 1, "CompleteCount": 2},
    {"Id": 802, "QuestType": 2, "QuestObjectType": 29, "QuestObjectCondition": 21, "Value1": 2, "CompleteCount": 2}]})"}});
  auto link = Login("crafter");
  auto& store = server->Store();
  store.Put(Stored::kBuildingsSeeded, user, 0, {});
  store.Put(Stored::kItemsSeeded, user, 0, {});
  store.Put(Stored::kBuildings, user, 16, {1, 0, 0, 0, 0});
  for (int32_t id : {801, 802}) store.Put(Stored::kQuests, user, id, {.type = 2});

  CG::CGStartCraftReqPacket start;
  // Recipe 1 is the value quest 801 asks for. This is the one place in the exchange where the
  // client names it.
  start.RecipeId = 1;
  link->Send(start);
  auto started = link->Until(CGPacketId::GC_StartCraftAnsPacketId);
  ASSERT_FALSE(started.empty());
  // The reference points into a packet owned by started, so started has to stay alive and
  // unchanged until the last use of craft.CraftId at the end of the test.
  const auto& craft = dynamic_cast<CG::GCStartCraftAnsPacket&>(*started.back());
  ASSERT_EQ(craft.ErrorCode, ContentsErrorCode::SUCCESS);
  // The craft's time has run out.
  store.Put(Stored::kCrafts, user, craft.CraftId, {1, 0, 0, 0, 0});
  CG::CGEndCraftReqPacket end;
  // The id the server gave out in the start answer. It is also the key under which the recipe was
  // remembered, which ties the two requests together.
  end.CraftId = craft.CraftId;
  link->Send(end);
  auto ended = link->Until(CGPacketId::GC_EndCraftAnsPacketId);
  ASSERT_FALSE(ended.empty());
  ASSERT_EQ(dynamic_cast<CG::GCEndCraftAnsPacket&>(*ended.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // One notify is awaited because one record changes: 801 wants recipe 1, and 802 wants recipe 2.
  ASSERT_FALSE(link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId).empty());

  // The whole row is compared as text, so this also checks that counting leaves period, taken and
  // type as they were and moves the value alone, from 0 to 1.
  EXPECT_EQ(Shown(store.Get(Stored::kQuests, user, 801)), "period=0;taken=0;type=2;value=1");
  EXPECT_EQ(Shown(store.Get(Stored::kQuests, user, 802)), "period=0;taken=0;type=2;value=0");
  EXPECT_FALSE(store.Has(Stored::kStartedCrafts, user, craft.CraftId)) << "forgotten once collected";
}

// Covers counters that come from what was handed out and not from a request. Each grant counts
// ItemGet by its amount, and a piece of equipment counts a second time as EquipGetCount, where the
// same id 2701 stands in equipment and not in item.
TEST(QuestCounters, GrantedItemsCountAsGotAndEquipmentPiecesAsPiecesGot) {
  using Counted = QuestClaims::Counted;
  using PellowBase::ItemType;
  // Each entry is id, amount and type. The third has amount 0 and is expected to leave no counter
  // at all, so a grant of nothing does not appear as an entry by 0.
  const std::vector<GameContext::Granted> granted = {
      {1001, 50, ItemType::Gold}, {2701, 2, ItemType::Equipment}, {7001, 0, ItemType::ExpBook}};
  EXPECT_EQ(QuestClaims::CountedByGrants(granted),
            (std::vector<Counted>{{T::ItemGet, 50, {.item = 1001}},
                                  {T::ItemGet, 2, {.item = 2701}},
                                  {T::EquipGetCount, 2, {.equipment = 2701}}}));
}

// A reward from one quest moves others: claiming 801 hands out piece 2701, which counts for 802 as
// that item and for 804 as any piece. The second half claims again to show that the counters
// follow what was really granted and not the request.
TEST_F(ServerFixture, AClaimedPieceCountsForItemAndPieceQuestsAndARefusalForNone) {
  WriteAssets("quest-got", {{"ItemTable.json", R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2701, "Type": 27}]})"},
                            // 801 gives piece 2701; 802 counts it got, 803 another item, 804 any piece.
                            {"QuestTable.json", R"({"datas": [
    {"Id": 801, "QuestType": 2, "CompleteCount": 1, "RewardId": 2701, "RewardCount": 1},
    {"Id": 802, "QuestType": 2, "QuestObjectType": 7, "QuestObjectCondition": 9, "Value1": 2701, "CompleteCount": 5},
    {"Id": 803, "QuestType": 2, "QuestObjectType": 7, "QuestObjectCondition": 9, "Value1": 1001, "CompleteCount": 5},
    {"Id": 804, "QuestType": 2, "QuestObjectType": 43, "QuestObjectCondition": 0, "CompleteCount": 5}]})"}});
  StartServer(assets.string());
  auto link = Login("piece-getter");
  auto& store = server->Store();
  // Value 1 equals the CompleteCount of quest 801, so its reward can be claimed straight away. The
  // other quests start at 0.
  store.Put(Stored::kQuests, user, 801, {.type = 2, .value = 1});
  for (int32_t id : {802, 803, 804}) store.Put(Stored::kQuests, user, id, {.type = 2});
  auto value = [&](int32_t id) {
    auto row = store.Get(Stored::kQuests, user, id);
    return row ? row->value : -1;
  };

  CG::CGReceiveRewardReqPacket claim;
  claim.Id = 801;
  claim.QuestType = PellowBase::QuestType::Day;
  link->Send(claim);
  auto got = link->Until(CGPacketId::GC_ReceiveRewardAnsPacketId);
  ASSERT_FALSE(got.empty());
  ASSERT_EQ(dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // One notify each for 802 and 804. Quest 803 wants item 1001, which the reward does not contain.
  for (int i = 0; i < 2; ++i) ASSERT_FALSE(link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId).empty());
  EXPECT_EQ(value(802), 1) << "the piece got";
  EXPECT_EQ(value(803), 0) << "gold was not got";
  EXPECT_EQ(value(804), 1) << "a piece got";

  // Taken already: the refusal grants nothing, so nothing counts.
  link->Send(claim);
  // got is reused, so this waits for a second answer to the same request. The answer still has to
  // arrive; the refusal is in its code.
  got = link->Until(CGPacketId::GC_ReceiveRewardAnsPacketId);
  ASSERT_FALSE(got.empty());
  EXPECT_NE(dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // Both counts stay where the first claim left them. A second grant of the piece would have made
  // them 2.
  EXPECT_EQ(value(802), 1);
  EXPECT_EQ(value(804), 1);
}

// Quests on saved teams look at how many mounts were placed. Two mounts fit 901, which has no
// condition, and 902, which wants 2, but not 903, which wants 3. Refused teams then have to leave
// all counts as they are.
TEST_F(ServerFixture, ASavedTeamCountsForTeamQuestsByItsMountsAndAnUnheldMountIsRefused) {
  WriteAssets("quest-team", {{"QuestTable.json", R"({"datas": [
    {"Id": 901, "QuestType": 2, "QuestObjectType": 41, "QuestObjectCondition": 0, "CompleteCount": 3},
    {"Id": 902, "QuestType": 2, "QuestObjectType": 41, "QuestObjectCondition": 60, "Value1": 2, "CompleteCount": 3},
    {"Id": 903, "QuestType": 2, "QuestObjectType": 41, "QuestObjectCondition": 60, "Value1": 3, "CompleteCount": 3}]})"}});
  StartServer(assets.string());
  auto link = Login("team-maker");
  auto& store = server->Store();
  for (int32_t id : {901, 902, 903}) store.Put(Stored::kQuests, user, id, {.type = 2});
  auto value = [&](int32_t id) {
    auto row = store.Get(Stored::kQuests, user, id);
    return row ? row->value : -1;
  };
  // Saves a team and returns the answer's code. With no answer it returns UNKNOWN, which differs
  // from every code expected below, so the caller's check fails. An ASSERT cannot stand in here,
  // because it returns without a value and the lambda has to return one.
  auto send = [&](std::vector<int64_t> mounts) {
    CG::CGUpdateDeckReqPacket req;
    PellowBase::CharacterDeckData deck;
    deck.DeckNo = 1;
    for (size_t i = 0; i < mounts.size(); ++i) {
      PellowBase::DeckInfo slot;
      slot.MountId = mounts[i];
      // Slots are numbered from 1 while the loop runs from 0. A mount id of 0 is still sent with
      // its slot number, so {1, 2, 0} gives three slots with two mounts in them.
      slot.SlotNo = static_cast<int32_t>(i + 1);
      deck.DeckInfos.push_back(slot);
    }
    req.CharacterDeck = deck;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_UpdateDeckAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN : dynamic_cast<CG::GCUpdateDeckAnsPacket&>(*got.back()).ErrorCode;
  };

  // A new account holds mounts 1 to 3; 0 is an empty slot.
  ASSERT_EQ(send({1, 2, 0}), ContentsErrorCode::SUCCESS);
  // Two records change, 901 and 902, so two notifies are awaited before the counts are read.
  for (int i = 0; i < 2; ++i) ASSERT_FALSE(link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId).empty());
  EXPECT_EQ(value(901), 1) << "any team";
  EXPECT_EQ(value(902), 1) << "two mounts placed";
  EXPECT_EQ(value(903), 0) << "not three";

  // Mount 1 is held and 99 is not, and the one bad id refuses the whole team. The next line sends
  // a deck without slots, which gets a different code.
  EXPECT_EQ(send({1, 99}), ContentsErrorCode::INVAILD_MOUNT_ID);
  EXPECT_EQ(send({}), ContentsErrorCode::NOT_EXIST_DECK_DATA);
  // Quest 901 has no condition, so any team that counted would have moved it to 2. That makes it
  // the most telling of the three to read after the refusals.
  EXPECT_EQ(value(901), 1) << "refused teams count nothing";
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
