/*
 * Holds the list of stages the player has records for and answers questions about clears and stars
 * from it. ReqStageDatas fills the list page by page, and UpdateStageClearData then changes single
 * entries and announces a first clear. Lookups lend pointers into the same vector that updates
 * grow and GetLastCleardStage sorts. BindStageShopPackets at the end registers the packet handlers
 * of the whole stage and shop group.
 */
#include <algorithm>

#include "PellowCore.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/state/PagedLoad.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

Engine::Task<bool> ServerDataContainer::ReqStageDatas() {
  using Answer = PellowShare::Packet::CGPacket::GCStageDataAnsPacket;
  // The callback reaches the container through this Ref, so a page that arrives after the
  // container is gone is dropped.
  Engine::Ref<ServerDataContainer> self(this);
  auto load = PagedLoad::Run<Answer>(
      "stage",
      [](int32_t page) {
        auto request = std::make_unique<PellowShare::Packet::CGPacket::CGStageDataReqPacket>();
        request->Page = page;
        return request;
      },
      PellowShare::Packet::CGPacketId::GC_StageDataAnsPacketId, std::function<void(Answer&)>([self](Answer& answer) {
        if (ServerDataContainer* m = self.Get()) m->_InitStageDatas(&answer.StageDataList, answer.Page);
      }),
      {});
  bool result = co_await load;
  co_return result;
}

void ServerDataContainer::_InitStageDatas(const std::vector<PellowBase::StageData>* stageDatas, int32_t page) {
  // Page 1 empties the list even when it brings no data, and later pages append without looking
  // for repeated ids.
  if (page == 1) StageDataList.clear();
  if (!stageDatas) return;
  for (const PellowBase::StageData& d : *stageDatas) StageDataList.push_back(CloneStageData(d));
}

// Copies just these three fields; any other field of the copy keeps its default.
PellowBase::StageData ServerDataContainer::CloneStageData(const PellowBase::StageData& originData) {
  PellowBase::StageData copy;
  copy.StageId = originData.StageId;
  copy.StageClearCount = originData.StageClearCount;
  copy.StageClearValueList = originData.StageClearValueList;
  return copy;
}

void ServerDataContainer::UpdateStageClearData(const PellowBase::StageData& stageData) {
  auto it = std::find_if(StageDataList.begin(), StageDataList.end(),
                         [&](const PellowBase::StageData& d) { return d.StageId == stageData.StageId; });
  if (it != StageDataList.end()) {
    it->StageClearCount = stageData.StageClearCount;
    it->StageClearValueList = stageData.StageClearValueList;
  } else {
    StageDataList.push_back(CloneStageData(stageData));
  }
  // Only a first clear goes further. The test reads the incoming count, so 1 announces the clear
  // while 2 or more just updates the entry.
  if (stageData.StageClearCount != 1) return;

  // Fired after the list is updated, so a listener that calls CheckStageClear already sees the
  // stage as cleared.
  OnUnlockConditionChanged.Fire(Data::UnlockConditionType::StageClear);
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->searchLevelTable) return;
  for (const Data::SearchLevelData& row : root->searchLevelTable->datas) {
    // LevelUpCondition holds the id of the stage that opens the search level. The first matching
    // row ends the method, so one clear gives at most one toast.
    if (row.LevelUpCondition != stageData.StageId) continue;
    try {
      const Data::SearchMapData* map = root->searchMapTable ? root->searchMapTable->GetData(row.MapId) : nullptr;
      if (!map) {
        Engine::Log::Warningf("mirror: stage {} opens a search level of map {}, which has no row; no toast",
                              stageData.StageId, row.MapId);
        return;
      }
      // Building the text can throw; the handler logs it, so a bad map row costs the toast but not
      // the clear stored above.
      OnToastMessage.Fire(Localization::GetLocalString("Search/Alarm_IncreaseSearchLevel", map->LocalizedName()));
    } catch (const std::exception& e) {
      Engine::Log::Errorf("mirror: search map {} of stage {}: {}; no toast", row.MapId, stageData.StageId, e.what());
    }
    return;
  }
}

// The pointer is good only until the list changes: an append may move the entries, and the sort in
// GetLastCleardStage can leave a different stage at the same address.
const PellowBase::StageData* ServerDataContainer::GetClearData(int32_t stageID) const {
  for (const PellowBase::StageData& d : StageDataList)
    if (d.StageId == stageID) return &d;
  return nullptr;
}

bool ServerDataContainer::CheckStageClear(int32_t stageID) const {
  // Ids below 1 count as cleared even with an empty list, so a condition with stage 0 is met.
  if (stageID < 1) return true;
  const PellowBase::StageData* d = GetClearData(stageID);
  return d && d->StageClearCount > 0;
}

int32_t ServerDataContainer::GetClearedStarCount(int32_t stageID) const {
  const PellowBase::StageData* d = GetClearData(stageID);
  if (!d || d->StageClearCount <= 0) return 0;
  // Each non-zero value is one star: {1, 0, 1} gives 2. A stage with no clear gives 0 whatever its
  // values are.
  return static_cast<int32_t>(
      std::count_if(d->StageClearValueList.begin(), d->StageClearValueList.end(), [](uint8_t v) { return v != 0; }));
}

int32_t ServerDataContainer::GetLastCleardStage() {
  if (StageDataList.empty()) return 0;
  // Sorts the stored list in place to find the highest id, so ids 7, 1, 3 become 1, 3, 7 and the
  // answer is 7. This is why the method is not const.
  std::stable_sort(
      StageDataList.begin(), StageDataList.end(),
      [](const PellowBase::StageData& a, const PellowBase::StageData& b) { return a.StageId < b.StageId; });
  return StageDataList.back().StageId;
}

// The argument is the full set of ids, not an addition; null leaves the set empty.
void ServerDataContainer::UpdateStageStarRewardIdList(const std::vector<int32_t>* stageStarRewardList) {
  stageAreaRewardList.clear();
  if (!stageStarRewardList) return;
  stageAreaRewardList.insert(stageStarRewardList->begin(), stageStarRewardList->end());
}

void ServerDataContainer::_BindStagePackets() {
  namespace CG = PellowShare::Packet::CGPacket;
  CommonPacketTable::Instance().Bind<CG::GCSendStageAreaRewardNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCSendStageAreaRewardNotifyPacket& p) {
        m.UpdateStageStarRewardIdList(&p.StageAreaRewardList);
      });
}

// Registers every group in one call. A new group's bind method has to be called from here to be
// part of it.
void ServerDataContainer::BindStageShopPackets() {
  _BindStagePackets();
  _BindShopPackets();
  _BindQuestPackets();
  _BindSeasonPassPackets();
  _BindTotalWarPackets();
  _BindAttendancePackets();
}

}  // namespace VantrelPuzzle::Network
