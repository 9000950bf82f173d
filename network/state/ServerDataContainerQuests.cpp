/*
 * Mirrors achievements, the main quest, repeat quests and completion rewards, and turns their
 * changes into toasts, red dots and events. The bound packet handlers pass each notify to an
 * update method: full lists replace what is stored, single records patch it by id. The dots are
 * counted afresh from the stored lists, so an update must store its data before it runs a check.
 * Reward requests go the other way: they need a session, and they bring the reward items or the
 * error code back to the callbacks given with the call. The mount counts at the centre are plain
 * queries on the mirror's mount map.
 */
#include <algorithm>
#include <array>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "network/CommonPacketTable.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;
using PellowBase::QuestType;
using PellowShare::Packet::CGPacketId;
using Quest::QuestCondition;

namespace {

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Null for a missing table root or quest table as well, so one test covers these cases.
const Data::QuestTableData* QuestRow(int32_t id) {
  const Data::DataTable* root = Tables();
  return root && root->questTable ? root->questTable->FindTableData(id) : nullptr;
}

// The setter is static and takes the alarm type as a plain number, hence the cast.
void Alarm(DotALARM_TYPE type, int32_t count) {
  ServerDataContainer::_SetOrRemoveStageShopAlarm(static_cast<int32_t>(type), count);
}

// Null when there is no network controller yet, so callers must test the result or ask NoSession
// first.
GameSession* Session() {
  NetworkController* controller = NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

// Without a session the screen still hears that its request is over.
bool NoSession(const char* what, const ServerDataContainer::QuestErrorCallback& errorCallBack) {
  // True means stop. After false, the senders call Session() again and use it without a test, so
  // this check has to come first in each of them.
  if (Session()) return false;
  Engine::Log::Warningf("mirror: no game session; {} not sent", what);
  // Runs the caller's error callback at once, before the send method returns, so a screen must be
  // ready for it inside its own call.
  if (errorCallBack) errorCallBack(PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  return true;
}

// Each reward request carries its own callbacks in its answer and error
// handlers. One shared slot per kind (and one shared error slot) would hand a
// first answer to the callbacks of a second request sent before it came, and an
// error of one kind to the screen that sent another.
template <class Answer>
std::function<void(Answer&)> RewardRelay(ServerDataContainer::QuestRewardCallback callBackFunc) {
  // The callback is moved into the handler and so lives as long as the handler does. An empty
  // callback is allowed; the answer then passes without effect.
  return [callBackFunc = std::move(callBackFunc)](Answer& answer) {
    if (callBackFunc) callBackFunc(answer.RewardItems);
  };
}

PacketErrorHandler ErrorRelay(ServerDataContainer::QuestErrorCallback errorCallBack) {
  return [errorCallBack = std::move(errorCallBack)](PellowBase::ContentsErrorCode code) {
    if (errorCallBack) errorCallBack(code);
  };
}

// The mount row's element and kind; none for a mount without a row.
const Data::MountTableData* MountRow(int32_t tableId) {
  const Data::DataTable* root = Tables();
  return root && root->mountTable ? root->mountTable->FindMountData(tableId) : nullptr;
}

}  // namespace

// ---- notifies ----

void ServerDataContainer::UpdateAchievementList(const std::vector<PellowBase::AchievementData>& achievements) {
  // Starts a new list, so achievements that the packet leaves out disappear. A full list raises no
  // toast, only dots and the action.
  AchievementList.emplace();
  for (const auto& a : achievements) AchievementList->push_back(a.Clone());
  completeAchievementList = true;
  _CheckAchievementDotAlarm();
  CallQuestAction.Fire();
}

void ServerDataContainer::UpdateAchievement(const PellowBase::AchievementData& achievement) {
  completeAchievementList = true;
  // With a list loaded, only an entry of the same id is patched, and an unknown id is not added.
  // Without one, or with an empty one, the record becomes the first entry.
  if (AchievementList && !AchievementList->empty()) {
    auto it = std::find_if(AchievementList->begin(), AchievementList->end(), [&](const PellowBase::AchievementData& a) {
      return a.AcivementTableId == achievement.AcivementTableId;
    });
    if (it != AchievementList->end()) {
      // Read before it is overwritten, because _QuestToastMsg compares the old and new values to
      // see whether the goal was reached by this update.
      int64_t before = it->Value;
      it->QuestTableId = achievement.QuestTableId;
      it->Value = achievement.Value;
      it->IsLastStep = achievement.IsLastStep;
      _QuestToastMsg(it->QuestTableId, it->Value, before);
    }
  } else {
    AchievementList.emplace();
    AchievementList->push_back(achievement.Clone());
    _QuestToastMsg(achievement.QuestTableId, achievement.Value, 0);
  }
  _CheckAchievementDotAlarm();
  CallQuestAction.Fire();
}

// The list notify calls this with toastmsg false, so loading stays quiet; a step during play
// passes true.
void ServerDataContainer::UpdateMainQuestData(const PellowBase::MainQuestData& mainQuest, bool toastmsg) {
  MainQuestInfo = mainQuest.Clone();
  completeMainQuestInfo = true;
  // A previous value of 0 means that the toast appears only if the new value equals the goal
  // exactly.
  if (toastmsg) _QuestToastMsg(MainQuestInfo->QuestTableId, MainQuestInfo->Value, 0);
  // Raised after MainQuestInfo is set, so conditions evaluated now see the new quest.
  QuestCondition::CallHaveConditionEvent();
}

void ServerDataContainer::UpdateQuestRepeatList(const std::vector<PellowBase::QuestData>& questDatas) {
  // Replaces the whole list without toasts; progress is announced only by UpdateQuestRepeat.
  QuestRepeatList.emplace();
  for (const auto& q : questDatas) QuestRepeatList->push_back(q.Clone());
  completeQuestRepeatList = true;
  _CheckDayWeekQuestDotAlarm();
}

void ServerDataContainer::UpdateQuestRepeat(const PellowBase::QuestData& questData) {
  if (QuestRepeatList && !QuestRepeatList->empty()) {
    auto it = std::find_if(QuestRepeatList->begin(), QuestRepeatList->end(),
                           [&](const PellowBase::QuestData& q) { return q.QuestTableId == questData.QuestTableId; });
    // Nothing was changed for an unknown id, so the dots need no new count.
    if (it == QuestRepeatList->end()) return;
    int64_t before = it->Value;
    it->ReceiveReward = questData.ReceiveReward;
    it->Value = questData.Value;
    it->QuestType = questData.QuestType;
    completeQuestRepeatList = true;
    // Once the reward is taken the update no longer reports progress, so it gets no toast.
    if (!it->ReceiveReward) _QuestToastMsg(it->QuestTableId, it->Value, before);
  } else {
    QuestRepeatList.emplace();
    QuestRepeatList->push_back(questData.Clone());
    completeQuestRepeatList = true;
    if (!questData.ReceiveReward) _QuestToastMsg(questData.QuestTableId, questData.Value, 0);
  }
  _CheckDayWeekQuestDotAlarm();
}

void ServerDataContainer::UpdateQuestRepeatCompleteRewardList(
    const std::vector<PellowBase::QuestCompleteRewardData>& rewards) {
  QuestRepeatCompleteRewardList.emplace();
  for (const auto& r : rewards) QuestRepeatCompleteRewardList->push_back(r.Clone());
  completeQuestRepeatCompleteRewardList = true;
  // The completion dots depend on this list and on the taken quests in QuestRepeatList, so the
  // arrival of either one calls for a new count.
  _CheckDayWeekQuestDotAlarm();
}

void ServerDataContainer::UpdateQuestCompleteReward(const PellowBase::QuestCompleteRewardData& questData) {
  if (QuestRepeatCompleteRewardList && !QuestRepeatCompleteRewardList->empty()) {
    auto it = std::find_if(QuestRepeatCompleteRewardList->begin(), QuestRepeatCompleteRewardList->end(),
                           [&](const PellowBase::QuestCompleteRewardData& r) {
                             return r.QuestCompleteRewardTableId == questData.QuestCompleteRewardTableId;
                           });
    // As with repeat quests, a loaded list is only patched; an id it does not hold ends the call
    // without dots or event.
    if (it == QuestRepeatCompleteRewardList->end()) return;
    it->ReceiveReward = questData.ReceiveReward;
    it->QuestType = questData.QuestType;
  } else {
    QuestRepeatCompleteRewardList.emplace();
    QuestRepeatCompleteRewardList->push_back(questData.Clone());
  }
  completeQuestRepeatCompleteRewardList = true;
  // Goes through the reset method and not the dot check alone, so that listeners of
  // OnDayWeekQuestReset hear of the change too.
  _UIDayWeekQuestReset();
}

void ServerDataContainer::_UIDayWeekQuestReset() const {
  // The dots are set before the event, so a listener that reads them finds the new state.
  _CheckDayWeekQuestDotAlarm();
  OnDayWeekQuestReset.Fire();
}

// ---- subscriptions ----

void ServerDataContainer::OnNotifyQuestAction(CallbackId id, std::function<void()> callback, QuestType type) {
  // The index operator creates the entry for a type on first use, while removal and firing only
  // look it up, so a type nobody subscribed to costs nothing there.
  _NotifyQuestAction[type].Add(id, std::move(callback));
}

void ServerDataContainer::OffNotifyQuestAction(CallbackId id, QuestType type) {
  if (auto it = _NotifyQuestAction.find(type); it != _NotifyQuestAction.end()) it->second.Remove(id);
}

void ServerDataContainer::CallNotifyQuestAction(QuestType type) const {
  if (auto it = _NotifyQuestAction.find(type); it != _NotifyQuestAction.end()) it->second.Fire();
}

// ---- queries ----

const PellowBase::AchievementData* ServerDataContainer::GetAchievementDataToAchievementID(int32_t achievementID) const {
  // The result points into AchievementList and is good only until the list is next replaced.
  if (!AchievementList) return nullptr;
  for (const auto& a : *AchievementList)
    if (a.AcivementTableId == achievementID) return &a;
  return nullptr;
}

// UpdateAchievement moves QuestTableId along as an achievement advances, so this finds an
// achievement by its current step only; earlier steps give null.
const PellowBase::AchievementData* ServerDataContainer::GetAchievementDataToQuestId(int32_t questId) const {
  if (!AchievementList) return nullptr;
  for (const auto& a : *AchievementList)
    if (a.QuestTableId == questId) return &a;
  return nullptr;
}

// With quest 120 current, 119 is cleared and 121 is not. For 120 itself the answer is true on the
// last step, or when GETITEMREADY is asked and the value meets the goal; checkState has no effect
// on other ids.
bool ServerDataContainer::CheckMainQuestClearID(int32_t questID, Data::QuestProgressState checkState) const {
  if (questID <= 0 || !MainQuestInfo) return false;
  // Main quest ids grow along the line.
  if (questID < MainQuestInfo->QuestTableId) return true;
  if (questID > MainQuestInfo->QuestTableId) return false;
  if (MainQuestInfo->IsLastStep) return true;
  if (checkState == Data::QuestProgressState::GETITEMREADY)
    return QuestCondition::CheckSubQuestSucces(questID, MainQuestInfo->Value);
  return false;
}

bool ServerDataContainer::CheckMainQuestFinalClear() const {
  if (!MainQuestInfo) return false;
  const Data::DataTable* root = Tables();
  if (!root || !root->mainQuestTable) return false;
  // Both parts are needed: standing on the last main quest is not yet a clear until IsLastStep is
  // set as well.
  return MainQuestInfo->MainQuestTableId == root->mainQuestTable->GetMaxMainQuestCount() && MainQuestInfo->IsLastStep;
}

namespace {

// Shared loop behind the mount counts below. The predicate gets a null row for a mount that the
// table lacks, so it must test the row before reading it. It reads MountDataDictionary directly,
// so the result covers the player's own mounts even while a ranked player is viewed.
template <class Pred>
int32_t CountMounts(const ServerDataContainer& mirror, Pred pred) {
  if (!mirror.MountDataDictionary) return 0;
  int32_t n = 0;
  for (const auto& [id, mount] : *mirror.MountDataDictionary) {
    const Data::MountTableData* row = MountRow(mount.TableId);
    if (pred(mount, row)) ++n;
  }
  return n;
}

}  // namespace

// The map holds one entry per table id, so this is the number of different mounts.
int32_t ServerDataContainer::GetMountCount() const {
  return MountDataDictionary ? static_cast<int32_t>(MountDataDictionary->size()) : 0;
}
// The map is keyed by table id, so the answer is 0 or 1.
int32_t ServerDataContainer::GetMountTableIDCount(int32_t id) const {
  return CountMounts(*this, [&](const ClientMountData& m, const Data::MountTableData*) { return m.TableId == id; });
}
// Grade is part of the mount's own record, so a mount without a table row is counted here too.
int32_t ServerDataContainer::GetMountGradeCount(int32_t grad) const {
  return CountMounts(*this, [&](const ClientMountData& m, const Data::MountTableData*) { return m.Grade == grad; });
}
// The element is known only from the table row, so a mount without one is left out.
int32_t ServerDataContainer::GetMountElementTypeCount(PellowBase::CharacterElementType charelement) const {
  return CountMounts(
      *this, [&](const ClientMountData&, const Data::MountTableData* r) { return r && r->ElementType == charelement; });
}
// Takes the element from the row and the grade from the record, and both must match on the same
// mount.
int32_t ServerDataContainer::GetMountElementType_GradeCount(PellowBase::CharacterElementType charelement,
                                                            int32_t grad) const {
  return CountMounts(*this, [&](const ClientMountData& m, const Data::MountTableData* r) {
    return r && r->ElementType == charelement && m.Grade == grad;
  });
}
int32_t ServerDataContainer::GetMountType(PellowBase::MountType mountType) const {
  return CountMounts(
      *this, [&](const ClientMountData&, const Data::MountTableData* r) { return r && r->MountType == mountType; });
}
int32_t ServerDataContainer::GetMountType_ElementType(PellowBase::MountType mountType,
                                                      PellowBase::CharacterElementType charelement) const {
  return CountMounts(*this, [&](const ClientMountData&, const Data::MountTableData* r) {
    return r && r->MountType == mountType && r->ElementType == charelement;
  });
}
int32_t ServerDataContainer::GetMountType_Grad(PellowBase::MountType mountType, int32_t grad) const {
  return CountMounts(*this, [&](const ClientMountData& m, const Data::MountTableData* r) {
    return r && r->MountType == mountType && m.Grade == grad;
  });
}
// The three conditions apply to one mount at a time. A mount of the right type at the wrong grade
// and another of the right grade but wrong type give 0, not 1.
int32_t ServerDataContainer::GetMountType_ElementType_Grad(PellowBase::MountType mountType,
                                                           PellowBase::CharacterElementType charelement,
                                                           int32_t grad) const {
  return CountMounts(*this, [&](const ClientMountData& m, const Data::MountTableData* r) {
    return r && r->MountType == mountType && r->ElementType == charelement && m.Grade == grad;
  });
}

// ---- reward requests ----

void ServerDataContainer::MainQuestRewardPacketSend(int32_t mainQId, int32_t questId, QuestRewardCallback callBackFunc,
                                                    QuestErrorCallback errorCallBack) {
  if (NoSession("the main quest reward request", errorCallBack)) return;
  auto packet = std::make_unique<CG::CGReceiveMainQuestRewardReqPacket>();
  packet->MainQuestTableId = mainQId;
  packet->QuestTableId = questId;
  // The answer type, the packet id and the relay's type all name the same answer packet and have
  // to be changed together. The other reward senders follow the same pattern.
  Session()->SendPacket<CG::GCReceiveMainQuestRewardAnsPacket>(
      std::move(packet), CGPacketId::GC_ReceiveMainQuestRewardAnsPacketId,
      RewardRelay<CG::GCReceiveMainQuestRewardAnsPacket>(std::move(callBackFunc)),
      ErrorRelay(std::move(errorCallBack)));
}

void ServerDataContainer::QuestRewardPacketSend(QuestType qType, int32_t qId, QuestRewardCallback callBackFunc,
                                                QuestErrorCallback errorCallBack) {
  if (NoSession("the quest reward request", errorCallBack)) return;
  auto packet = std::make_unique<CG::CGReceiveRewardReqPacket>();
  packet->QuestType = qType;
  packet->Id = qId;
  Session()->SendPacket<CG::GCReceiveRewardAnsPacket>(
      std::move(packet), CGPacketId::GC_ReceiveRewardAnsPacketId,
      RewardRelay<CG::GCReceiveRewardAnsPacket>(std::move(callBackFunc)), ErrorRelay(std::move(errorCallBack)));
}

// Here qId is the id of a completion reward row, not of a quest.
void ServerDataContainer::QuestCompleteReceiveRewardPacketSend(int32_t qId, QuestRewardCallback callBackFunc,
                                                               QuestErrorCallback errorCallBack) {
  if (NoSession("the completion reward request", errorCallBack)) return;
  auto packet = std::make_unique<CG::CGQuestCompleteReceiveRewardReqPacket>();
  packet->QuestCompleteRewardTableId = qId;
  Session()->SendPacket<CG::GCQuestCompleteReceiveRewardAnsPacket>(
      std::move(packet), CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId,
      RewardRelay<CG::GCQuestCompleteReceiveRewardAnsPacket>(std::move(callBackFunc)),
      ErrorRelay(std::move(errorCallBack)));
}

// The quests of all the given types travel in one packet and get one answer, so the callback
// receives a single set of items. An empty map is sent as it is.
void ServerDataContainer::QuestReceiveManyRewardPacketSend(const std::map<QuestType, std::vector<int32_t>>& questList,
                                                           QuestRewardCallback callBackFunc,
                                                           QuestErrorCallback errorCallBack) {
  if (NoSession("the receive-all request", errorCallBack)) return;
  auto packet = std::make_unique<CG::CGReceiveManyRewardReqPacket>();
  packet->QuestInfoList = questList;
  Session()->SendPacket<CG::GCReceiveManyRewardAnsPacket>(
      std::move(packet), CGPacketId::GC_ReceiveManyRewardAnsPacketId,
      RewardRelay<CG::GCReceiveManyRewardAnsPacket>(std::move(callBackFunc)), ErrorRelay(std::move(errorCallBack)));
}

void ServerDataContainer::DayWeekQuestResetPacketSend() {
  GameSession* session = Session();
  // This request takes no callbacks, so a missing session shows up in the log only.
  if (!session) {
    Engine::Log::Warning("mirror: no game session; the quest reset request is not sent");
    return;
  }
  // Sent without an answer id or handlers, so the caller learns nothing from this call about the
  // outcome.
  session->SendPacket(std::unique_ptr<PellowBase::PacketBase>(std::make_unique<CG::CGQuestResetListReqPacket>()));
}

// ---- toast and red dots ----

void ServerDataContainer::_QuestToastMsg(int32_t questID, int64_t completCount, int64_t beforeCount) const {
  const Data::QuestTableData* row = QuestRow(questID);
  // The goal is read from the quest row, so without one there is nothing to compare with.
  if (!row) {
    Engine::Log::Warningf("mirror: quest {} has no quest row; no progress toast", questID);
    return;
  }
  const int64_t goal = row->CompleteCount;
  // From a start below 1 the value must equal the goal: with a goal of 5, 0 to 5 shows a toast.
  // From progress already made it may also pass the goal: 3 to 7 shows one. A start beyond the
  // goal shows none, so 6 to 7 stays quiet.
  bool show = beforeCount < 1 ? completCount == goal : goal >= beforeCount && completCount >= goal;
  if (show) OnToastMessage.Fire(QuestCondition::QuestDecString(questID, completCount));
}

void ServerDataContainer::_CheckAchievementDotAlarm() const {
  // Without the controller there are no dots to set, so the counting is skipped.
  if (!Lobby::DotAlarmController::Instance()) return;
  std::array<int32_t, 5> counters{};
  const Data::DataTable* root = Tables();
  if (AchievementList && root && root->achievementTable) {
    for (const auto& a : *AchievementList) {
      const Data::QuestTableData* quest = QuestRow(a.QuestTableId);
      // An achievement counts only if both its own row and its quest row exist; the quest row also
      // supplies the tab.
      if (!root->achievementTable->GetTableData(a.AcivementTableId) || !quest) continue;
      // Left out are achievements on their last step and those whose value does not yet meet the
      // goal.
      if (a.IsLastStep || !QuestCondition::CheckSubQuestSucces(a.QuestTableId, a.Value)) continue;
      switch (quest->AchievementTab) {
        // Quests without a tab share the Common counter, so their rewards still light a dot.
        case Data::AchievementTabType::None:
        case Data::AchievementTabType::Common:
          ++counters[0];
          break;
        case Data::AchievementTabType::Character:
          ++counters[1];
          break;
        case Data::AchievementTabType::Battle:
          ++counters[2];
          break;
        case Data::AchievementTabType::Item:
          ++counters[3];
          break;
        case Data::AchievementTabType::Ranch:
          ++counters[4];
          break;
        default:
          break;
      }
    }
  }
  int32_t total = 0;
  for (size_t i = 0; i < counters.size(); ++i) {
    // The tab dots are reached by number: counters[0] goes to alarm 1 and counters[4] to alarm 5.
    // The enum values 1 to 5 must therefore keep the order of the switch above. Zero counts are
    // passed on too, which clears a dot that no longer applies.
    Alarm(static_cast<DotALARM_TYPE>(static_cast<int32_t>(i) + 1), counters[i]);
    total += counters[i];
  }
  // Sums the five tabs only, so an achievement caught by the default case is missing here as well.
  Alarm(DotALARM_TYPE::업적_ALL_보상_받기_가능, total);
}

void ServerDataContainer::_CheckDayWeekQuestDotAlarm() const {
  if (!Lobby::DotAlarmController::Instance()) return;
  int32_t readyDay = 0, readyWeek = 0, takenDay = 0, takenWeek = 0;
  if (QuestRepeatList) {
    for (const auto& q : *QuestRepeatList) {
      if (q.QuestType != QuestType::Day && q.QuestType != QuestType::Week) continue;
      // A quest short of its goal counts neither as ready nor as taken.
      if (!QuestRow(q.QuestTableId) || !QuestCondition::CheckSubQuestSucces(q.QuestTableId, q.Value)) continue;
      bool day = q.QuestType == QuestType::Day;
      // Ready quests light their own dots, while taken ones are what the completion rewards below
      // are measured by.
      if (q.ReceiveReward)
        ++(day ? takenDay : takenWeek);
      else
        ++(day ? readyDay : readyWeek);
    }
  }
  // Filled by position in the reward list, not by quest type. Position 0 feeds the daily dot and
  // positions 1 and 2 the two weekly ones, so the dots rely on the list arriving in that order.
  std::array<int32_t, 3> completion{};
  int32_t beyond = 0;
  const Data::DataTable* root = Tables();
  if (QuestRepeatCompleteRewardList && root && root->questCompleteRewardTable) {
    size_t k = 0;
    for (const auto& r : *QuestRepeatCompleteRewardList) {
      const Data::QuestCompleteRewardTableData* row =
          root->questCompleteRewardTable->FindTableData(r.QuestCompleteRewardTableId);
      // Skipped before k advances, so a reward without a row takes up no position and the next one
      // moves into its place.
      if (!row) continue;
      bool ready = false;
      // Only quests whose reward was taken count. With a ClearCount of 5, four taken and one still
      // waiting are not enough; taking the fifth makes this reward ready.
      if (!r.ReceiveReward && r.QuestType == QuestType::Day) ready = takenDay >= row->ClearCount;
      if (!r.ReceiveReward && r.QuestType == QuestType::Week) ready = takenWeek >= row->ClearCount;
      // Ready rewards after the third have no dot of their own and appear only in the ALL total.
      if (k < completion.size())
        completion[k] = ready ? 1 : 0;
      else
        beyond += ready ? 1 : 0;
      ++k;
    }
  }
  Alarm(DotALARM_TYPE::퀘스트_일일퀘_보상_받기_가능, readyDay);
  Alarm(DotALARM_TYPE::퀘스트_주간퀘_보상_받기_가능, readyWeek);
  Alarm(DotALARM_TYPE::퀘스트_일일퀘_성공_보상_받기_가능, completion[0]);
  Alarm(DotALARM_TYPE::퀘스트_주간퀘_성공_보상1_받기_가능, completion[1]);
  Alarm(DotALARM_TYPE::퀘스트_주간퀘_성공_보상2_받기_가능, completion[2]);
  // Two daily and one weekly quest ready, plus the daily completion reward, give 4.
  Alarm(DotALARM_TYPE::퀘스트_ALL_보상_받기_가능,
        readyDay + readyWeek + completion[0] + completion[1] + completion[2] + beyond);
}

// ---- common packets ----

namespace {

void MainQuestStep(ServerDataContainer& mirror, const CG::GCNotifyUpdateMainQuestPacket& packet) {
  // Dropped before the first event, so listeners never hear of a change that does not take place.
  if (!packet.MainQuestData) {
    Engine::Log::Warning("mirror: main quest update without a main quest; dropped");
    return;
  }
  // Must be read before the update replaces MainQuestInfo; 0 stands for no main quest so far.
  const int32_t old = mirror.MainQuestInfo ? mirror.MainQuestInfo->QuestTableId : 0;
  // The order matters to listeners. This event fires while the mirror still holds the old quest;
  // the data is stored next, then the Main subscribers run, and OnMainQuestChanged comes last with
  // both ids.
  ServerDataContainer::OnMainQuestUpdating.Fire(old);
  mirror.UpdateMainQuestData(*packet.MainQuestData, true);
  mirror.CallNotifyQuestAction(QuestType::Main);
  ServerDataContainer::OnMainQuestChanged.Fire(mirror, old, packet.MainQuestData->QuestTableId);
}

}  // namespace

// Ties each quest notify to its update method. The handlers receive the mirror as an argument and
// capture nothing themselves.
void ServerDataContainer::_BindQuestPackets() {
  CommonPacketTable::Instance().Bind<CG::GCNotifyUpdateQuestAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyUpdateQuestAnsPacket& p) {
        // The subscribers are called even if the packet carries no record. They are called under
        // Day whatever the record's type, so a screen that follows weekly quests has to subscribe
        // to Day for this.
        if (p.UpdateQuestData) m.UpdateQuestRepeat(*p.UpdateQuestData);
        m.CallNotifyQuestAction(QuestType::Day);
      });
  CommonPacketTable::Instance().Bind<CG::GCNotifyUpdateAchievementDataPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyUpdateAchievementDataPacket& p) {
        // UpdateAchievement already fires CallQuestAction; the call after it reaches those who
        // subscribed by quest type.
        if (p.AchievementData) m.UpdateAchievement(*p.AchievementData);
        m.CallNotifyQuestAction(QuestType::Achievement);
      });
  // A step during play takes the full event sequence of MainQuestStep, unlike the loading notify
  // bound further down.
  CommonPacketTable::Instance().Bind<CG::GCNotifyUpdateMainQuestPacket>(Instance(), MainQuestStep);
  CommonPacketTable::Instance().Bind<CG::GCNotifyQuestListAnsPacket>(
      Instance(),
      [](ServerDataContainer& m, CG::GCNotifyQuestListAnsPacket& p) { m.UpdateQuestRepeatList(p.QuestDatas); });
  CommonPacketTable::Instance().Bind<CG::GCNotifyAchieveMentListAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyAchieveMentListAnsPacket& p) {
        m.UpdateAchievementList(p.AchievementDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCNotifyMainQuestAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyMainQuestAnsPacket& p) {
        // The loading path stores the quest without a toast. OnMainQuestLoaded fires even when the
        // packet holds no quest, so whoever waits for the load is not left waiting.
        if (p.MainQuestData)
          m.UpdateMainQuestData(*p.MainQuestData, false);
        else
          Engine::Log::Warning("mirror: main quest notify without a main quest; dropped");
        ServerDataContainer::OnMainQuestLoaded.Fire();
      });
  CommonPacketTable::Instance().Bind<CG::GCNotifyQuestCompleteRewardListAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyQuestCompleteRewardListAnsPacket& p) {
        // Stored before the Day subscribers run, so they read the new rewards; weekly rewards are
        // announced under Day too.
        m.UpdateQuestRepeatCompleteRewardList(p.QuestCompleteRewardDatas);
        m.CallNotifyQuestAction(QuestType::Day);
      });
  CommonPacketTable::Instance().Bind<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCNotifyUpdateQuestCompleteRewardAnsPacket& p) {
        // A packet without a record changes nothing, but the Day subscribers are still called.
        if (p.QuestCompleteRewardData) m.UpdateQuestCompleteReward(*p.QuestCompleteRewardData);
        m.CallNotifyQuestAction(QuestType::Day);
      });
}

}  // namespace VantrelPuzzle::Network
