/*
 * Sends the exploration and total war start requests and turns an accepted answer into a running
 * battle. Each public method fills a packet and posts it with its handlers; the answer handler
 * then reads the mirror and the design tables, settles which enemy or battle row applies, closes
 * the open windows and starts the battle through the shared BattleInfo. The exploration path
 * reports its outcome through a callback, while the total war path has no caller to answer.
 */
#include "battle/modes/BattleStartRequests.h"

#include <memory>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "network/GameSession.h"
#include "network/NetworkUi.h"
#include "network/RequestOperationMirror.h"

namespace VantrelPuzzle::Battle {

namespace CG = PellowShare::Packet::CGPacket;
using Network::GameSession;
using Network::NetworkUi;
using Network::RequestOperationMirror;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

RequestOperationMirror& Mirror() { return RequestOperationMirror::Instance(); }

template <class F>
bool Bound(const F& f, const char* entry, const char* step) {
  return RequestOperationMirror::Bound(f, entry, step);
}

void CloseAllWindows() {
  if (Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseAllUI();
}

// Returns null after logging which step was skipped, so a caller only has to stop; individual
// tables inside the result can still be null and are tested separately.
const Data::DataTable* Tables(const char* step) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) Engine::Log::Errorf("network: no design tables; {} skipped", step);
  return tables;
}

void OnStartSearch(const CG::GCStartSearchAnsPacket& ans, bool isContinue, const std::function<void(bool)>& onRcv) {
  // Every refusal below answers the caller, so its start flag does not stick.
  auto refuse = [&onRcv] {
    if (onRcv) onRcv(false);
  };
  // The mirror's entries are callables that may not be set yet, so this one is tested before it is
  // called; the step text only labels the report.
  if (!Bound(Mirror().GetSearchDataByMapId, "GetSearchDataByMapId", "exploration battle start")) return refuse();
  const PellowBase::SearchData* found = Mirror().GetSearchDataByMapId(ans.SearchMapId);
  if (!found) {
    Engine::Log::Errorf("network: no search data for map {}; exploration battle not started", ans.SearchMapId);
    return refuse();
  }
  const PellowBase::SearchData searchData = *found;  // the mirror may change while windows close
  Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get();
  // The lock covers just the closing of the windows and is released before any later refusal can
  // return, so no exit path leaves the sound manager locked.
  if (sound) sound->Lock();
  CloseAllWindows();
  if (sound) sound->Unlock();
  // The spot points into the local copy's ClearList, so it stays valid for the rest of this
  // function whatever happens to the mirror. The loop does not stop at a match: if two entries
  // shared an index, the later one would be used.
  const PellowBase::SearchSpotData* spot = nullptr;
  for (const auto& s : searchData.ClearList)
    if (s.SpotIndex == ans.Index) spot = &s;
  if (!spot) {
    Engine::Log::Errorf("network: map {} has no search spot {}; exploration battle not started", ans.SearchMapId,
                        static_cast<int>(ans.Index));
    return refuse();
  }
  // The windows are already closed by now, so a refusal from here on leaves them closed and only
  // tells the caller false.
  const Data::DataTable* tables = Tables("exploration battle start");
  const Data::SearchGroupData* group =
      tables && tables->searchGroupTable ? tables->searchGroupTable->GetSearchGroupData(spot->SearchGroupId) : nullptr;
  if (!group) {
    Engine::Log::Errorf("network: search group {} unknown; exploration battle not started", spot->SearchGroupId);
    return refuse();
  }
  auto& battle = BattleInfo::Instance();
  // The capture answers overwrite it with the mount they give.
  battle.searchMountId = group->RewardMountId;
  // The level comes from the copied search data and the enemy from the group row, while the map,
  // spot and hero are those the server echoed, not the ones requested.
  battle.StartSearchBattle(group->EnemyId, ans.SearchMapId, searchData.SearchLevel, ans.Index, ans.HeroId, isContinue);
  if (onRcv) onRcv(true);
}

void OnStartTotalWar(const CG::GCStartTotalWarAnsPacket& ans, int heroId) {
  auto& battle = BattleInfo::Instance();
  // Stored before any check, so the server's start time is kept even when a lookup below stops the
  // battle from starting.
  battle.battleStartTime = ans.StartTime;
  const Data::DataTable* tables = Tables("total war battle start");
  if (!tables || !tables->totalWarSeasonTable || !tables->totalWarBattleTable) return;
  auto& m = Mirror();
  if (!Bound(m.TotalWarDifficultForLocalSelect, "TotalWarDifficultForLocalSelect", "total war battle start")) return;
  // The season comes from the player's total war info when the mirror has it. Without it, the
  // season table is asked which season is running at the current UTC time, and having none there
  // throws instead of returning quietly.
  const PellowBase::TotalWarInfoData* info = m.TotalWarInfo ? m.TotalWarInfo() : nullptr;
  const Data::TotalWarSeasonData* season = nullptr;
  if (info) {
    season = &tables->totalWarSeasonTable->GetData(info->SeasonId);
  } else {
    season = tables->totalWarSeasonTable->TryGetCurrentSeasonData(GameTime::UtcNow());
    if (!season) throw Engine::Error("CGStartTotalWarReqPacket Fail 1.");
  }
  const auto difficult = m.TotalWarDifficultForLocalSelect();
  // Two keys select the row: the season gives the battle group, and the difficulty is the one
  // selected locally in the mirror, not a field of the answer.
  const Data::TotalWarBattleData* row = tables->totalWarBattleTable->GetDifficultData(season->BattleGroupId, difficult);
  if (!row) {
    Engine::Log::Errorf("network: battle group {} has no difficulty {}; total war battle not started",
                        season->BattleGroupId, PellowBase::ToString(difficult));
    return;
  }
  // The boss HP is taken from the answer, so the fight begins with what the server reports and not
  // with a value from the row.
  battle.StartTotalWarBattle(*row, ans.BossHp, heroId);
  CloseAllWindows();
}

}  // namespace

void BattleStartRequests::StartBattleSearchMode(GameSession& session, int mapId, uint8_t monsterIndex, int heroId,
                                                bool isContinue, std::function<void(bool)> onRcv) {
  auto req = std::make_unique<CG::CGStartSearchReqPacket>();
  req->SearchMapId = mapId;
  req->Index = monsterIndex;
  req->HeroId = heroId;
  req->Continue = isContinue;
  // Both the answer handler and the failure handler need the callback, so they share one copy;
  // moving it into the first would leave the second with an empty function.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(onRcv));
  session.SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      std::move(req), CGPacketId::GC_StartSearchAnsPacketId,
      [isContinue, shared](CG::GCStartSearchAnsPacket& ans) { OnStartSearch(ans, isContinue, *shared); },
      [shared](ContentsErrorCode code) {
        // A lost connection has its own box, shown after the pending requests fail.
        if (code == ContentsErrorCode::EXPIRED_SEARCH_TIME)
          NetworkUi::CallShowOK(Localization::GetLocalString("Battle/SearchTimeExpire"), nullptr, {});
        else if (code != ContentsErrorCode::NETWORK_STATE_UNSTABLE)
          NetworkUi::CallShowOK(PellowBase::ToString(code), nullptr, {});
        // Failure also answers false, so the caller gets a reply whether the request failed or the
        // answer was refused.
        if (*shared) (*shared)(false);
      },
      true);
}

void BattleStartRequests::StartTotalWarBattle(GameSession& session, PellowBase::TotalWarDifficult totalWarDifficult,
                                              int heroId) {
  auto req = std::make_unique<CG::CGStartTotalWarReqPacket>();
  req->Difficult = totalWarDifficult;
  req->HeroId = heroId;
  req->TotalCombatPower = 1000;
  session.SendPacketAutoLockT<CG::GCStartTotalWarAnsPacket>(
      std::move(req), CGPacketId::GC_StartTotalWarAnsPacketId,
      [heroId](CG::GCStartTotalWarAnsPacket& ans) { OnStartTotalWar(ans, heroId); }, {}, true);
}

}  // namespace VantrelPuzzle::Battle
