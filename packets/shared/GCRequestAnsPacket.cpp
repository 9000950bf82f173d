/*
 * Collects answer packets in ResultList in the order they are pushed, taking ownership of each.
 */
#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "engine/core/Error.h"

namespace PellowShare::Packet::CGPacket {

void GCRequestAnsPacket::Push(std::unique_ptr<::PellowBase::PacketBase> packet) {
  // A null packet skips the nesting test and is stored as a null entry.
  if (packet && packet->PacketId == static_cast<int32_t>(CGPacketId::GC_RequestAnsPacketId)) {
    throw Engine::Error("GCRequestAnsPacket is should not be nested.");
  }
  ResultList.push_back(std::move(packet));
}

}  // namespace PellowShare::Packet::CGPacket
