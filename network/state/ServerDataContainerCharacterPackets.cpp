#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;

// The receiver holds a weak handle: a packet arriving after the mirror is gone does nothing.
template <class P>
void BindTo(ServerDataContainer* mirror, int id, void (*apply)(ServerDataContainer&, const P&)) {
  Engine::Ref<ServerDataContainer> ref(mirror);
  CommonPacketTable::Instance().Bind(id, [ref, apply](PellowBase::PacketBase& packet) {
    ServerDataContainer* m = ref.Get();
    const auto* typed = dynamic_cast<const P*>(&packet);
    if (m && typed) apply(*m, *typed);
  });
}

}  // namespace

void ServerDataContainer::BindCharacterCommonPackets() {
  BindTo<CG::GCUpdateEquipmentNotifyPacket>(this, 5611, [](ServerDataContainer& m, const auto& p) {
    if (p.EquipmentData)
      m.UpdateEquipmentData(*p.EquipmentData, p.isNew);
    else
      Engine::Log::Error("mirror: equipment update notify without EquipmentData; only the slot level applies");
    m.UpdateEquipmentSlotData(p.SlotType, p.Level, p.Exp);
  });
  BindTo<CG::GCSendEquipmentSlotDataNotifyPacket>(
      this, 5614, [](ServerDataContainer& m, const auto& p) { m.UpdateEquipmentSlotData(p.EquimentSlotDataMap); });
  BindTo<CG::GCUpdateMountNotifyPacket>(this, 5713, [](ServerDataContainer& m, const auto& p) {
    if (p.MountData)
      m.UpdateMountData(*p.MountData, p.isNew);
    else
      Engine::Log::Error("mirror: mount update notify without MountData; only the slot level applies");
    m.UpdateMountSlotLevel(p.SlotType, p.Level, p.Exp);
  });
  BindTo<CG::GCSendMountSlotDataNotifyPacket>(
      this, 5720, [](ServerDataContainer& m, const auto& p) { m.UpdateMountSlotData(p.MountSlotDataMap); });
  BindTo<CG::GCSendHeroDataNotifyPacket>(this, 5801,
                                         [](ServerDataContainer& m, const auto& p) { m.SetHeroList(p.HeroDataList); });
  BindTo<CG::GCUpdateHeroExpNotifyPacket>(this, 5802,
                                          [](ServerDataContainer& m, const auto& p) { m.SetHeroExp(p.HeroExp); });
  BindTo<CG::GCSendCostumeDataNotifyPacket>(
      this, 6005, [](ServerDataContainer& m, const auto& p) { m.UpdateCostumeList(p.CostumeDataList); });
  BindTo<CG::GCUpdateCostumeNotifyPacket>(
      this, 6006, [](ServerDataContainer& m, const auto& p) { m.UpdateCostumeList(p.CostumeTableId); });
}

}  // namespace VantrelPuzzle::Network
