/*
 * Mirrors the player's total war state and turns it into lobby badges. Two packets feed it: the
 * answer on entering replaces the top ranker, own rank, season info and ticket count, while the
 * reward notify replaces only own rank and season info. CheckTotalWarRewardDotAlarm combines that
 * state with the season tables and the current time to count unclaimed score and ranking rewards.
 */
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;

namespace {

void Alarm(DotALARM_TYPE type, int32_t count) {
  ServerDataContainer::_SetOrRemoveStageShopAlarm(static_cast<int32_t>(type), count);
}

}  // namespace

// Copies the whole record and then blanks two fields, so a new field is kept unless it is cleared
// here as well.
PellowBase::TotalWarInfoData ServerDataContainer::_CloneTotalWarInfoData(const PellowBase::TotalWarInfoData& copyData) {
  PellowBase::TotalWarInfoData c = copyData;
  // Not kept by the mirror.
  c.HeroId = 0;
  c.TotalCombatPower = 0;
  return c;
}

void ServerDataContainer::SetTotalWarInfo(const CG::GCEnterTotalWarAnsPacket& packet) {
  if (packet.TopRankerData)
    TotalWarTopRankerData = CloneRankingData(*packet.TopRankerData);
  else
    TotalWarTopRankerData.reset();
  SetTotalWarMyRank(packet.MyRankData ? &*packet.MyRankData : nullptr);
  _SetTotalWarInfoData(packet.TotalWarInfoData ? &*packet.TotalWarInfoData : nullptr);
  SetNonRechargeTicketDic(PellowBase::NonRechargeTicketType::TotalWar, packet.RemainTotlaWarTicket);
}

void ServerDataContainer::SetTotalWarInfo(const CG::GCSendTotalWarRewardInfoNotifyPacket& packet) {
  _SetTotalWarInfoData(packet.TotalWarInfoData ? &*packet.TotalWarInfoData : nullptr);
  SetTotalWarMyRank(packet.MyRankData ? &*packet.MyRankData : nullptr);
}

// Also sets the difficulty used for local selection, so each server update overwrites a choice
// made on the client, and missing info puts it back to None.
void ServerDataContainer::_SetTotalWarInfoData(const PellowBase::TotalWarInfoData* totalWarInfoData) {
  if (totalWarInfoData) {
    TotalWarInfo = _CloneTotalWarInfoData(*totalWarInfoData);
    TotalWarDifficultForLocalSelect = totalWarInfoData->Difficult;
  } else {
    TotalWarInfo.reset();
    TotalWarDifficultForLocalSelect = PellowBase::TotalWarDifficult::None;
  }
}

int32_t ServerDataContainer::TotalWarWinCountByDifficult(PellowBase::TotalWarDifficult difficult) const {
  if (!TotalWarInfo) return 0;
  auto it = TotalWarInfo->WinInfoMap.find(difficult);
  return it == TotalWarInfo->WinInfoMap.end() ? 0 : it->second;
}

void ServerDataContainer::CheckTotalWarRewardDotAlarm() const {
  if (!Lobby::DotAlarmController::Instance()) return;
  const Data::DataTable* root = Data::DataTable::Instance();
  const Engine::DateTime now = GameTime::UtcNow();
  const Data::TotalWarSeasonData* season = nullptr;
  Data::TotalWarSeasonTable::UISeasonState state = Data::TotalWarSeasonTable::UISeasonState::NoSeason;
  if (TotalWarInfo && root && root->totalWarSeasonTable) {
    try {
      season = root->totalWarSeasonTable->TryGetCurrentSeasonData(now);
      // The state is needed only to decide whether the ranking reward can be taken now.
      if (season) state = Data::TotalWarSeasonTable::GetSeasonState(now, *season);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("mirror: total war season dates unreadable: {}", e.what());
      // The season may already be set when GetSeasonState throws, so it is cleared to take the
      // no-season path below.
      season = nullptr;
    }
  }
  // Past this check season, TotalWarInfo and root are all non-null, since a season is only looked
  // up when the other two exist. The code below relies on that.
  if (!season) {
    Alarm(DotALARM_TYPE::총력전_보상_획득_가능, 0);
    Alarm(DotALARM_TYPE::총력전_랭킹_보상_획득_가능, 0);
    Alarm(DotALARM_TYPE::총력전_점수_보상_획득_가능, 0);
    return;
  }
  const int64_t point = TotalWarMyRankData ? TotalWarMyRankData->Point : 0;
  const int32_t rank = TotalWarMyRankData ? TotalWarMyRankData->Rank : 0;
  // Ranking gives at most one reward: the player needs a rank above 0 and must not have received
  // it, which the value 1 marks.
  const int32_t ranking = rank > 0 && TotalWarInfo->ReceivedRankingReward != 1 ? 1 : 0;
  int32_t score = 0;
  const auto* rows =
      root->totalWarScoreRewardTable ? root->totalWarScoreRewardTable->FindDatas(season->ScoreRewardGroupId) : nullptr;
  if (!rows) {
    Engine::Log::Warningf("mirror: total war season {} has no score reward rows (group {}); no score rewards",
                          season->SeasonId, season->ScoreRewardGroupId);
  } else {
    for (const Data::TotalWarScoreRewardData* row : *rows)
      if (row->Score > TotalWarInfo->LastReceivedScoreReward && row->Score <= point) ++score;
  }
  int32_t total = score;
  // The ranking reward joins the total only while rewards can be taken; in other states the total
  // is the score count alone.
  if (state == Data::TotalWarSeasonTable::UISeasonState::RewardTakeTime) {
    Alarm(DotALARM_TYPE::총력전_랭킹_보상_획득_가능, ranking);
    total += ranking;
  }
  Alarm(DotALARM_TYPE::총력전_점수_보상_획득_가능, score);
  if (total > 0) {
    Alarm(DotALARM_TYPE::총력전_보상_획득_가능, total);
    // The menu badge is only raised here, with a fixed 1 in place of the total; this method does
    // not remove it.
    Alarm(DotALARM_TYPE::메뉴_전투_확인, 1);
  } else {
    Alarm(DotALARM_TYPE::총력전_보상_획득_가능, 0);
  }
}

// Both packets go to a SetTotalWarInfo overload, chosen by the packet type.
void ServerDataContainer::_BindTotalWarPackets() {
  CommonPacketTable::Instance().Bind<CG::GCEnterTotalWarAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCEnterTotalWarAnsPacket& p) { m.SetTotalWarInfo(p); });
  CommonPacketTable::Instance().Bind<CG::GCSendTotalWarRewardInfoNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCSendTotalWarRewardInfoNotifyPacket& p) { m.SetTotalWarInfo(p); });
}

}  // namespace VantrelPuzzle::Network
