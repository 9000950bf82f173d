/*
 * Connects equipment, mount, hero and costume notify packets to the mirror methods that store
 * their contents. One bind call, made from Awake once the mirror knows it is the registered
 * instance, gives the shared packet table a handler per packet type. The handlers receive the
 * mirror as an argument and keep no state of their own, so what a packet changes is decided by the
 * method it is passed to.
 */
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;

}  // namespace

void ServerDataContainer::BindCharacterCommonPackets() {
  CommonPacketTable::Instance().Bind<CG::GCUpdateEquipmentNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        if (p.EquipmentData)
          m.UpdateEquipmentData(*p.EquipmentData, p.isNew);
        else
          Engine::Log::Error("mirror: equipment update notify without EquipmentData; only the slot level applies");
        // Runs in both cases, because the slot level and exp sit in the packet beside
        // EquipmentData and stay usable when that is null.
        m.UpdateEquipmentSlotData(p.SlotType, p.Level, p.Exp);
      });
  CommonPacketTable::Instance().Bind<CG::GCSendEquipmentSlotDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateEquipmentSlotData(p.EquimentSlotDataMap); });
  CommonPacketTable::Instance().Bind<CG::GCUpdateMountNotifyPacket>(this, [](ServerDataContainer& m, const auto& p) {
    if (p.MountData)
      m.UpdateMountData(*p.MountData, p.isNew);
    else
      Engine::Log::Error("mirror: mount update notify without MountData; only the slot level applies");
    // Outside the if/else, as for equipment: a missing MountData must not cost the slot its new
    // level.
    m.UpdateMountSlotLevel(p.SlotType, p.Level, p.Exp);
  });
  CommonPacketTable::Instance().Bind<CG::GCSendMountSlotDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateMountSlotData(p.MountSlotDataMap); });
  CommonPacketTable::Instance().Bind<CG::GCSendHeroDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.SetHeroList(p.HeroDataList); });
  CommonPacketTable::Instance().Bind<CG::GCUpdateHeroExpNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.SetHeroExp(p.HeroExp); });
  CommonPacketTable::Instance().Bind<CG::GCSendCostumeDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateCostumeList(p.CostumeDataList); });
  CommonPacketTable::Instance().Bind<CG::GCUpdateCostumeNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateCostumeList(p.CostumeTableId); });
}

}  // namespace VantrelPuzzle::Network
