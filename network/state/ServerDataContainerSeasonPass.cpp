/*
 * Mirrors the server's season pass state: the pass itself, its quests and its level rewards, each
 * in an optional that stays empty until data arrives. Packets bound in _BindSeasonPassPackets
 * reach Set methods, which replace what is held, or Update methods, which merge list entries by
 * key. The list methods then recount the claimable rewards and set or remove the lobby badges.
 * Counting level rewards also reads the pass, so the pass has to be stored before the reward list
 * for that badge to be worked out. Getters lend pointers into the stored data, which later packets
 * can invalidate.
 */
#include <algorithm>
#include <array>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "network/CommonPacketTable.h"
#include "network/state/DotAlarmController.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;

namespace {

void Alarm(DotALARM_TYPE type, int32_t count) {
  ServerDataContainer::_SetOrRemoveStageShopAlarm(static_cast<int32_t>(type), count);
}

// Gives null while the tables are not loaded, so callers treat that like an unknown pass:
// IsSeasonPassOpened answers false and the level-reward check removes its badge.
const Data::PassTableData* PassRow(int32_t passTableId) {
  const Data::DataTable* root = Data::DataTable::Instance();
  return root && root->seasonPassTable ? root->seasonPassTable->GetPassTableData(passTableId) : nullptr;
}

}  // namespace

void ServerDataContainer::SetSeasonPassEventData(const PellowBase::PassEventData* data) {
  // Fires only when a held pass gives way to one with another PassTableId: 3 to 4 fires, while
  // nothing to 4, or 4 to null, does not. It runs before the assignment below, so a listener that
  // calls GetSeasonPassEventData still gets the old pass.
  if (data && _passEventData && _passEventData->PassTableId != data->PassTableId) OnNewSeasonPass.Fire();
  if (data)
    _passEventData = data->Clone();
  else
    _passEventData.reset();
}

// Replaces the pass like SetSeasonPassEventData, but announces it through the UI refresh and does
// not fire OnNewSeasonPass, even when the id differs. Null clears the pass and still refreshes.
void ServerDataContainer::UpdateSeasonPassEventData(const PellowBase::PassEventData* data) {
  if (data)
    _passEventData = data->Clone();
  else
    _passEventData.reset();
  _UpdateSeasonPassUI();
}

void ServerDataContainer::_UpdateSeasonPassUI() const { OnSeasonPassUIUpdate.Fire(); }

const PellowBase::PassEventData* ServerDataContainer::GetSeasonPassEventData() const {
  return _passEventData ? &*_passEventData : nullptr;
}

bool ServerDataContainer::IsSeasonPassOpened() const {
  if (!_passEventData) return false;
  const Data::PassTableData* row = PassRow(_passEventData->PassTableId);
  if (!row) return false;
  try {
    // Only the end date is tested, and strictly, so the pass already counts as closed at the exact
    // end instant. A date that cannot be read throws; the handler logs it and answers closed.
    return row->SeasonPassEndDate() > GameTime::UtcNow();
  } catch (const std::exception& e) {
    Engine::Log::Errorf("mirror: pass {} has an unreadable end date: {}", row->Id, e.what());
    return false;
  }
}

void ServerDataContainer::SetSeasonPassEventQuestData(const std::vector<PellowBase::PassEventQuestData>& questList) {
  // This destroys the old list before the loop reads questList, so the argument must not be the
  // stored list itself. An empty argument leaves an empty list that is present, not an absent one.
  _passEventQuestDatas.emplace();
  for (const auto& q : questList) _passEventQuestDatas->push_back(q.Clone());
  _CheckSeasonPassQuestDotAlarm();
}

void ServerDataContainer::UpdateSeasonPassEventQuestData(const std::vector<PellowBase::PassEventQuestData>& questList) {
  // An update before the full list starts the list.
  if (!_passEventQuestDatas) _passEventQuestDatas.emplace();
  for (const auto& q : questList) {
    // Merges by QuestTableId: with quests 10 and 11 held, an update of 11 and 12 overwrites 11,
    // appends 12 and leaves 10 alone. If one update repeats an id, its last entry wins.
    auto it = std::find_if(_passEventQuestDatas->begin(), _passEventQuestDatas->end(),
                           [&](const PellowBase::PassEventQuestData& h) { return h.QuestTableId == q.QuestTableId; });
    if (it != _passEventQuestDatas->end())
      *it = q.Clone();
    else
      _passEventQuestDatas->push_back(q.Clone());
  }
  _CheckSeasonPassQuestDotAlarm();
}

const std::vector<PellowBase::PassEventQuestData>* ServerDataContainer::GetSeasonPassEventQuestDatas() const {
  // Null stands for both "no list yet" and "list is empty", so callers need no separate empty
  // check. The pointer is borrowed from the container.
  return _passEventQuestDatas && !_passEventQuestDatas->empty() ? &*_passEventQuestDatas : nullptr;
}

int32_t ServerDataContainer::GetSeasonPassEventQuestDataCount() const {
  return _passEventQuestDatas ? static_cast<int32_t>(_passEventQuestDatas->size()) : 0;
}

void ServerDataContainer::SetSeasonPassEventLevelRewardData(
    const std::vector<PellowBase::PassEventLevelRewardData>& rewardList) {
  _passEventLevelRewardDatas.emplace();
  for (const auto& r : rewardList) _passEventLevelRewardDatas->push_back(r.Clone());
  _CheckSeasonPassLevelRewardDotAlarm();
}

// Merges by ReceiveLevel in the way quests merge by id. Unlike the Set method, it also refreshes
// the pass UI.
void ServerDataContainer::UpdateSeasonPassEventLevelRewardData(
    const std::vector<PellowBase::PassEventLevelRewardData>& rewardList) {
  if (!_passEventLevelRewardDatas) _passEventLevelRewardDatas.emplace();
  for (const auto& r : rewardList) {
    auto it =
        std::find_if(_passEventLevelRewardDatas->begin(), _passEventLevelRewardDatas->end(),
                     [&](const PellowBase::PassEventLevelRewardData& h) { return h.ReceiveLevel == r.ReceiveLevel; });
    if (it != _passEventLevelRewardDatas->end())
      *it = r.Clone();
    else
      _passEventLevelRewardDatas->push_back(r.Clone());
  }
  _CheckSeasonPassLevelRewardDotAlarm();
  _UpdateSeasonPassUI();
}

const std::vector<PellowBase::PassEventLevelRewardData>* ServerDataContainer::GetSeasonPassEventLevelRewardDatas()
    const {
  return _passEventLevelRewardDatas && !_passEventLevelRewardDatas->empty() ? &*_passEventLevelRewardDatas : nullptr;
}

// Null means there is no record for that level, which the badge count below takes as nothing
// received yet.
const PellowBase::PassEventLevelRewardData* ServerDataContainer::GetSeasonPassEventLevelRewardData(
    int32_t passLevel) const {
  if (!_passEventLevelRewardDatas) return nullptr;
  for (const auto& r : *_passEventLevelRewardDatas)
    if (r.ReceiveLevel == passLevel) return &r;
  return nullptr;
}

void ServerDataContainer::_CheckSeasonPassQuestDotAlarm() const {
  if (Lobby::DotAlarmController::Instance()) {
    int32_t daily = 0, weekly = 0, once = 0;
    const Data::DataTable* root = Data::DataTable::Instance();
    if (_passEventQuestDatas && root && root->questTable) {
      for (const auto& q : *_passEventQuestDatas) {
        const Data::QuestTableData* row = root->questTable->FindTableData(q.QuestTableId);
        // A quest counts only if it has a table row, its reward is still unclaimed and its
        // progress value meets the quest's condition.
        if (!row || q.ReceiveReward || !Quest::QuestCondition::CheckSubQuestSucces(q.QuestTableId, q.Value)) continue;
        switch (row->ResetType) {
          case PellowBase::ResetType::Day:
            ++daily;
            break;
          case PellowBase::ResetType::Week:
            ++weekly;
            break;
          case PellowBase::ResetType::Once:
            ++once;
            break;
          // Quests with another reset type get no badge and are left out of the ALL total too.
          default:
            break;
        }
      }
    }
    // Zero counts are passed on as well, because a zero is what removes a badge; with no quest
    // table all four badges go. Two daily and one weekly quest ready give 2, 1, 0 and an ALL count
    // of 3.
    Alarm(DotALARM_TYPE::시즌패스_일일퀘_보상_받기_가능, daily);
    Alarm(DotALARM_TYPE::시즌패스_주간퀘_보상_받기_가능, weekly);
    Alarm(DotALARM_TYPE::시즌패스_패스퀘_보상_받기_가능, once);
    Alarm(DotALARM_TYPE::시즌패스_ALL_퀘스트_보상_받기_가능, daily + weekly + once);
  }
  // Sits outside the controller check, so listeners are told of new quest data even when there is
  // no badge controller.
  OnSeasonPassQuestsChecked.Fire();
}

void ServerDataContainer::_CheckSeasonPassLevelRewardDotAlarm() const {
  // Without pass data the level reached is unknown, so the badge is left as it was.
  if (!Lobby::DotAlarmController::Instance() || !_passEventData) return;
  const Data::PassTableData* pass = PassRow(_passEventData->PassTableId);
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!pass || !root || !root->seasonPassLevelTable) {
    Engine::Log::Warningf("mirror: season pass {} has no pass row; level-reward badge removed",
                          _passEventData->PassTableId);
    Alarm(DotALARM_TYPE::시즌패스_레벨업_보상_받기_가능, 0);
    return;
  }
  int32_t total = 0;
  for (const Data::PassLevelTableData* row :
       root->seasonPassLevelTable->GetPassLevelTableDatas(pass->PassLevelGroupId)) {
    if (row->PassLevel > _passEventData->PassLevel) continue;
    const PellowBase::PassEventLevelRewardData* reward = GetSeasonPassEventLevelRewardData(row->PassLevel);
    // A level has a free reward and, for a cash pass, a second one; a missing record counts as
    // unclaimed. With a cash pass at level 3, level 1 fully claimed, level 2 claimed on the free
    // side only and level 3 without a record, the total is 0 + 1 + 2 = 3.
    if (!reward || !reward->FreeReceiveReward) ++total;
    if (_passEventData->IsCash && (!reward || !reward->CashReceiveReward)) ++total;
  }
  Alarm(DotALARM_TYPE::시즌패스_레벨업_보상_받기_가능, total);
}

void ServerDataContainer::_BindSeasonPassPackets() {
  CommonPacketTable::Instance().Bind<CG::GCPassEventNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCPassEventNotifyPacket& p) {
        // The pointer leads into the packet and is needed only during the call, since the
        // container stores a clone.
        m.SetSeasonPassEventData(p.PassEventData ? &*p.PassEventData : nullptr);
      });
  CommonPacketTable::Instance().Bind<CG::GCPassEventQuestListNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCPassEventQuestListNotifyPacket& p) {
        m.SetSeasonPassEventQuestData(p.PassEventQuestDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCPassEventLevelRewardListNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCPassEventLevelRewardListNotifyPacket& p) {
        m.SetSeasonPassEventLevelRewardData(p.PassEventLevelRewardDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCUpdatePassEventNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCUpdatePassEventNotifyPacket& p) {
        m.UpdateSeasonPassEventData(p.PassEventData ? &*p.PassEventData : nullptr);
      });
  CommonPacketTable::Instance().Bind<CG::GCUpdatePassEventQuestListNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCUpdatePassEventQuestListNotifyPacket& p) {
        m.UpdateSeasonPassEventQuestData(p.PassEventQuestDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCUpdatePassEventRewardLevelListNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCUpdatePassEventRewardLevelListNotifyPacket& p) {
        m.UpdateSeasonPassEventLevelRewardData(p.PassEventLevelRewardDatas);
      });
}

}  // namespace VantrelPuzzle::Network
