#include "hero/HeroItemPops.h"

#include <memory>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/EnumNames.h"
#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "item/RewardUI.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Hero {

using Drovane::StandInLog;

namespace {
std::string Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void EquipItemInfoPop::Init(const Data::EquipmentTableData& equipmentTableData,
                            const Network::ClientEquipmentSlotData* slotData) {
  StandInLog::Announce("EquipItemInfoPop");
  ShownTableId = equipmentTableData.Id;
  RewardView = false;
  StandInLog::Record("EquipItemInfoPop.Init " + std::to_string(equipmentTableData.Id) + " " +
                     (slotData ? std::to_string(slotData->Level) : std::string("none")));
}

void EquipItemInfoPop::InitRewardView(const Data::EquipmentTableData& equipmentTableData) {
  StandInLog::Announce("EquipItemInfoPop");
  ShownTableId = equipmentTableData.Id;
  RewardView = true;
  StandInLog::Record("EquipItemInfoPop.InitRewardView " + std::to_string(equipmentTableData.Id));
}

void MountInfoPop::Init(const Data::MountTableData& mountTableData, PellowBase::MountSlotType slotType, int32_t level,
                        bool showButtons) {
  StandInLog::Announce("MountInfoPop");
  ShownTableId = mountTableData.Id;
  ShowButtons = showButtons;
  StandInLog::Record("MountInfoPop.Init " + std::to_string(mountTableData.Id) + " " +
                     std::string(Data::EnumName(slotType)) + " " + std::to_string(level) + " " + Flag(showButtons));
}

void MountInfoPop::InitRewardView(const Data::MountTableData& mountTableData) {
  StandInLog::Announce("MountInfoPop");
  ShownTableId = mountTableData.Id;
  ShowButtons = false;
  StandInLog::Record("MountInfoPop.InitRewardView " + std::to_string(mountTableData.Id));
}

void MountBabyInfoPop::Init(const PellowBase::MountBabyData& mountBaby, bool showButtons) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountBabyTableData* row =
      tables && tables->mountBabyTable ? tables->mountBabyTable->FindMountBabyData(mountBaby.MountBabyTableId) : nullptr;
  if (row) {
    Init(*row, showButtons);
  } else {
    Engine::Log::Errorf("hero: mount baby {} has no design row {}; shown without one", mountBaby.MountBabyId,
                        mountBaby.MountBabyTableId);
    ShownTableId = mountBaby.MountBabyTableId;
    ShowButtons = showButtons;
  }
  _selectedMountBabyId = mountBaby.MountBabyId;
}

void MountBabyInfoPop::OnClickRelease() {
  if (!_selectedMountBabyId) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("hero: no game session; the baby's release is not sent");
    return;
  }
  auto request = std::make_unique<PellowShare::Packet::CGPacket::CGReleaseTameMountBabyReqPacket>();
  request->MountBabyId = *_selectedMountBabyId;
  Engine::Ref<MountBabyInfoPop> self(this);
  using Answer = PellowShare::Packet::CGPacket::GCReleaseTameMountBabyAnsPacket;
  session->SendPacketAutoLockT<Answer>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_ReleaseTameMountBabyAnsPacketId,
      [self](Answer& answer) {
        if (Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance())
          mirror->OnCompleteMountBabyTame(answer.MountBabyId);
        if (auto* buildings = Ranch::BuildingManager::TryInstance()) buildings->RefreshOpenUIs();
        std::vector<Network::SimpleRewardItem> rewards;
        for (const auto& r : answer.RewardList) rewards.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
        if (!rewards.empty()) GameItem::RewardUI::ShowReward(rewards);
        if (MountBabyInfoPop* me = self.Get()) {
          me->_selectedMountBabyId.reset();
          me->Close();
        }
      });
}

void MountBabyInfoPop::Init(const Data::MountBabyTableData& mountBabyTableData, bool showButtons) {
  StandInLog::Announce("MountBabyInfoPop");
  _selectedMountBabyId.reset();
  ShownTableId = mountBabyTableData.Id;
  ShowButtons = showButtons;
  StandInLog::Record("MountBabyInfoPop.Init " + std::to_string(mountBabyTableData.Id) + " " + Flag(showButtons));
}

void MountBabyInfoPop::InitRewardView(const Data::MountBabyTableData& mountBabyTableData) {
  StandInLog::Announce("MountBabyInfoPop");
  _selectedMountBabyId.reset();
  ShownTableId = mountBabyTableData.Id;
  ShowButtons = false;
  StandInLog::Record("MountBabyInfoPop.InitRewardView " + std::to_string(mountBabyTableData.Id));
}

void CostumeInfoPop::Init(const Data::EquipCostumeTableData& costumeTableData) {
  StandInLog::Announce("CostumeInfoPop");
  ShownTableId = costumeTableData.Id;
  StandInLog::Record("CostumeInfoPop.Init " + std::to_string(costumeTableData.Id));
}

}  // namespace VantrelPuzzle::Hero
