/*
 * Turns the collection's actions into request packets and folds the answers into
 * ServerDataContainer, the client's copy of the server state. Each public method picks the
 * equipment or mount packet by its `mount` flag and passes it to Send with the matching answer id
 * and a handler. When the answer arrives, the handler looks the container up, updates it and then
 * calls the caller's handler. The returned bool says just whether the request was handed to a
 * session; any result comes later through the callbacks.
 */
#include "hero/collection/CollectionRequests.h"

#include <memory>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Collection {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Id = PellowShare::Packet::CGPacketId;
using Network::ServerDataContainer;
using PellowBase::CharacterElementType;
using PellowBase::EquipmentSlotType;

// A missing controller and a controller without a session both end as null. The id is that of the
// awaited answer, so the log tells which exchange was dropped.
Network::GameSession* Session(int answerId) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) Engine::Log::Errorf("collection: no game session; the request answered by {} is not sent", answerId);
  return session;
}

// Answer and answerId describe the same packet twice, and nothing here ties them together at
// compile time. Each call must therefore name the pair consistently, or the answer would be read
// as the wrong type.
template <class Answer>
bool Send(std::unique_ptr<PellowBase::PacketBase> request, Id answerId, std::function<void(Answer&)> onAnswer,
          CollectionRequests::Failed onError) {
  Network::GameSession* session = Session(static_cast<int>(answerId));
  // On this path neither callback runs and the packet is freed with the by-value parameter, so the
  // caller has to act on the false itself.
  if (!session) return false;
  session->SendPacketAutoLockT<Answer>(std::move(request), answerId, std::move(onAnswer),
                                       [onError = std::move(onError)](PellowBase::ContentsErrorCode code) {
                                         // Callers may pass an empty onError; invoking an empty
                                         // std::function would throw std::bad_function_call.
                                         if (onError) onError(code);
                                       });
  return true;
}

// Converts the packet's rewards to the client's own type, in the same order. The braces fill the
// fields by position, amount first: an item with ItemTableId 7 and ItemAmount 50 becomes {50, 7}.
CollectionRequests::Rewards Copy(const std::vector<PellowBase::SimpleRewardItem>& list) {
  CollectionRequests::Rewards out;
  out.reserve(list.size());
  for (const auto& r : list) out.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
  return out;
}

// Re-evaluates the alarms that a new grade or a bulk registration can change. Mounts need one
// check and equipment two; RegisterAll shares this step with Elevate.
void AfterElevate(ServerDataContainer& mirror, bool mount) {
  if (mount) {
    mirror.CheckMountGrowthAlarm();
    return;
  }
  mirror.CheckCanAllEquipAlarm();
  mirror.CheckEquipGrowthAlarm();
}

// The entry takes the server's counts: the stored amount is the server's
// remainder, not one less than what the client last saw.
void ApplyRegister(Network::ClientCollectionData* entry, int32_t registered, int32_t remain) {
  // An answer about an item that has no entry changes no counts, while the caller's remaining
  // steps still go on.
  if (!entry) return;
  entry->RegisteredCount = registered;
  entry->Amount = remain;
}

}  // namespace

bool CollectionRequests::FirstReward(bool mount, int32_t tableId, std::function<void(const Rewards&)> onAnswer,
                                     Failed onError) {
  // The two branches differ in packet types and in the container method they call. onError can be
  // moved in both places because one call takes just one branch.
  if (mount) {
    auto request = std::make_unique<CG::CGReceiveMountFirstRewardReqPacket>();
    request->MountTableId = tableId;
    return Send<CG::GCReceiveMountFirstRewardAnsPacket>(
        std::move(request), Id::GC_ReceiveMountFirstRewardAnsPacketId,
        [onAnswer](CG::GCReceiveMountFirstRewardAnsPacket& answer) {
          // The container is fetched when the answer arrives instead of being captured at send
          // time, because it may be gone by then. The caller's handler runs either way. The id
          // comes from the answer, not from the request.
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
            mirror->OnMountFirstReward(answer.MountTableId);
          if (onAnswer) onAnswer(Copy(answer.RewardList));
        },
        std::move(onError));
  }
  auto request = std::make_unique<CG::CGReceiveEquipmentFirstRewardReqPacket>();
  request->EquipmentTableId = tableId;
  return Send<CG::GCReceiveEquipmentFirstRewardAnsPacket>(
      std::move(request), Id::GC_ReceiveEquipmentFirstRewardAnsPacketId,
      [onAnswer](CG::GCReceiveEquipmentFirstRewardAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
          mirror->OnEquipmentFirstReward(answer.EquipmentTableId);
        if (onAnswer) onAnswer(Copy(answer.RewardList));
      },
      std::move(onError));
}

bool CollectionRequests::FirstRewardAll(bool mount, int32_t key, std::function<void(const Rewards&)> onAnswer,
                                        Failed onError) {
  if (mount) {
    auto request = std::make_unique<CG::CGReceiveMountFirstRewardAllReqPacket>();
    // The cast is unchecked, so `key` must already be a value of the enum that `mount` selects:
    // the same number means an element here and an equipment slot in the other branch.
    request->SlotType = static_cast<CharacterElementType>(key);
    return Send<CG::GCReceiveMountFirstRewardAllAnsPacket>(
        std::move(request), Id::GC_ReceiveMountFirstRewardAllAnsPacketId,
        [onAnswer](CG::GCReceiveMountFirstRewardAllAnsPacket& answer) {
          // Returns before the caller's handler as well, and onError is not run for this case, so
          // an empty list reaches the caller through neither callback.
          if (answer.RewardList.empty()) return;
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
            mirror->OnMountAllFirstReward(answer.SlotType);
          if (onAnswer) onAnswer(Copy(answer.RewardList));
        },
        std::move(onError));
  }
  auto request = std::make_unique<CG::CGReceiveEquipmentFirstRewardAllReqPacket>();
  request->SlotType = static_cast<EquipmentSlotType>(key);
  return Send<CG::GCReceiveEquipmentFirstRewardAllAnsPacket>(
      std::move(request), Id::GC_ReceiveEquipmentFirstRewardAllAnsPacketId,
      [onAnswer](CG::GCReceiveEquipmentFirstRewardAllAnsPacket& answer) {
        if (answer.RewardList.empty()) return;
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
          mirror->OnEquipmentAllFirstReward(answer.SlotType);
        if (onAnswer) onAnswer(Copy(answer.RewardList));
      },
      std::move(onError));
}

bool CollectionRequests::Register(bool mount, int32_t tableId, Done onAnswer, Failed onError) {
  if (mount) {
    auto request = std::make_unique<CG::CGRegisterMountReqPacket>();
    request->MountTableId = tableId;
    // One call registers one copy. The answer carries the resulting counts, so nothing is added or
    // subtracted on the client.
    request->RegisterCount = 1;
    return Send<CG::GCRegisterMountAnsPacket>(
        std::move(request), Id::GC_RegisterMountAnsPacketId,
        [onAnswer](CG::GCRegisterMountAnsPacket& answer) {
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
            Network::ClientMountData* entry = mirror->GetMountData(answer.MountTableId);
            ApplyRegister(entry, answer.ResultRegisterCount, answer.RemainAmount);
            const Data::DataTable* tables = Data::DataTable::Instance();
            // The answer names the mount but not its element, while the level is stored per
            // element, so the element is read from the mount table. Without the table or the row
            // the level stays as it was, yet the notice and the alarm check below still run.
            if (const Data::MountTableData* row =
                    tables && tables->mountTable ? tables->mountTable->FindMountData(answer.MountTableId) : nullptr)
              mirror->UpdateMountSlotLevel(row->ElementType, answer.MountSlotLevel, answer.MountSlotExp);
            // Fired after the counts and the level are stored, so a listener that reads the
            // container finds both up to date.
            mirror->OnSlotLevelUpdated.Fire();
            mirror->CheckMountGrowthAlarm();
          }
          if (onAnswer) onAnswer();
        },
        std::move(onError));
  }
  auto request = std::make_unique<CG::CGRegisterEquipmentReqPacket>();
  request->EquipmentTableId = tableId;
  request->RegisterCount = 1;
  return Send<CG::GCRegisterEquipmentAnsPacket>(
      std::move(request), Id::GC_RegisterEquipmentAnsPacketId,
      [onAnswer](CG::GCRegisterEquipmentAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          ApplyRegister(mirror->GetEquipmentData(answer.EquipmentTableId), answer.ResultRegisterCount,
                        answer.RemainAmount);
          const Data::DataTable* tables = Data::DataTable::Instance();
          const Data::EquipmentTableData* row = tables && tables->equipmentTable
                                                    ? tables->equipmentTable->FindEquipmentData(answer.EquipmentTableId)
                                                    : nullptr;
          // The slot comes from the equipment table for the same reason as the mount's element; a
          // missing row skips just this update.
          if (row) mirror->UpdateEquipmentSlotData(row->SlotType, answer.EquipmentSlotLevel, answer.EquipmentSlotExp);
          mirror->OnSlotLevelUpdated.Fire();
          // A single registration runs the growth check alone, whereas RegisterAll goes through
          // AfterElevate and also runs CheckCanAllEquipAlarm for equipment.
          mirror->CheckEquipGrowthAlarm();
        }
        if (onAnswer) onAnswer();
      },
      std::move(onError));
}

bool CollectionRequests::Elevate(bool mount, int32_t tableId, Done onAnswer, Failed onError) {
  // Shared by both kinds, whose entries convert to ClientCollectionData. An item at grade 2 with 5
  // registered that gets NewGrade 3 ends at grade 3 with 0 registered; its Amount is left alone.
  // The alarms are checked even when there is no entry.
  auto apply = [](ServerDataContainer& mirror, Network::ClientCollectionData* entry, int32_t grade, bool isMount) {
    if (entry) {
      entry->Grade = grade;
      entry->RegisteredCount = 0;
    }
    AfterElevate(mirror, isMount);
  };
  if (mount) {
    auto request = std::make_unique<CG::CGElevateMountReqPacket>();
    request->MountTableId = tableId;
    return Send<CG::GCElevateMountAnsPacket>(
        std::move(request), Id::GC_ElevateMountAnsPacketId,
        [onAnswer, apply](CG::GCElevateMountAnsPacket& answer) {
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
            apply(*mirror, mirror->GetMountData(answer.MountTableId), answer.NewGrade, true);
          if (onAnswer) onAnswer();
        },
        std::move(onError));
  }
  auto request = std::make_unique<CG::CGElevateEquipmentReqPacket>();
  request->EquipmentTableId = tableId;
  return Send<CG::GCElevateEquipmentAnsPacket>(
      std::move(request), Id::GC_ElevateEquipmentAnsPacketId,
      [onAnswer, apply](CG::GCElevateEquipmentAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
          apply(*mirror, mirror->GetEquipmentData(answer.EquipmentTableId), answer.NewGrade, false);
        if (onAnswer) onAnswer();
      },
      std::move(onError));
}

bool CollectionRequests::RegisterAll(bool mount, int32_t key, Done onAnswer, Failed onError) {
  if (mount) {
    auto request = std::make_unique<CG::CGRegisterMountAllReqPacket>();
    request->SlotType = static_cast<CharacterElementType>(key);
    return Send<CG::GCRegisterMountAllAnsPacket>(
        std::move(request), Id::GC_RegisterMountAllAnsPacketId,
        [onAnswer](CG::GCRegisterMountAllAnsPacket& answer) {
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
            // Every record is applied before the level, the notice and the alarms, so those run
            // once per answer and see the finished state instead of a half-updated list.
            for (const auto& record : answer.MountRegisterResultList) mirror->UpdateMountData(record, false);
            // Unlike the single registration, this answer carries the element itself, so no table
            // lookup is needed.
            mirror->UpdateMountSlotLevel(answer.SlotType, answer.MountSlotLevel, answer.MountSlotExp);
            mirror->OnSlotLevelUpdated.Fire();
            AfterElevate(*mirror, true);
          }
          if (onAnswer) onAnswer();
        },
        std::move(onError));
  }
  auto request = std::make_unique<CG::CGRegisterEquipmentAllReqPacket>();
  request->SlotType = static_cast<EquipmentSlotType>(key);
  return Send<CG::GCRegisterEquipmentAllAnsPacket>(
      std::move(request), Id::GC_RegisterEquipmentAllAnsPacketId,
      [onAnswer](CG::GCRegisterEquipmentAllAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          for (const auto& record : answer.EquipmentRegisterResultList) mirror->UpdateEquipmentData(record, false);
          // The slot is taken from the answer, not from the requested `key`, so the level lands
          // where the server says it belongs.
          mirror->UpdateEquipmentSlotData(answer.SlotType, answer.EquipmentSlotLevel, answer.EquipmentSlotExp);
          mirror->OnSlotLevelUpdated.Fire();
          AfterElevate(*mirror, false);
        }
        if (onAnswer) onAnswer();
      },
      std::move(onError));
}

}  // namespace VantrelPuzzle::Collection
