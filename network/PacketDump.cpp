/*
 * Turns packets into log text; PacketName uses typeid on the reference, so it names the packet's
 * actual class rather than the base.
 */
#include "network/PacketDump.h"

#include <fmt/format.h>

#include "PellowCore.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Network {

std::string DumpPacket(const PellowBase::PacketBase& packet) { return PellowBase::ToString(packet); }

std::string PacketName(const PellowBase::PacketBase& packet) {
  return fmt::format("{}({})", Engine::Detail::ShortOf(Engine::Detail::Demangled(typeid(packet))), packet.PacketId);
}

}  // namespace VantrelPuzzle::Network
