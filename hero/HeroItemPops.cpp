#include "hero/HeroItemPops.h"

#include <string>

#include "PellowEnums.h"
#include "data/EnumNames.h"
#include "framework/scene/StandInLog.h"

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

void MountBabyInfoPop::Init(const Data::MountBabyTableData& mountBabyTableData, bool showButtons) {
  StandInLog::Announce("MountBabyInfoPop");
  ShownTableId = mountBabyTableData.Id;
  ShowButtons = showButtons;
  StandInLog::Record("MountBabyInfoPop.Init " + std::to_string(mountBabyTableData.Id) + " " + Flag(showButtons));
}

void MountBabyInfoPop::InitRewardView(const Data::MountBabyTableData& mountBabyTableData) {
  StandInLog::Announce("MountBabyInfoPop");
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
