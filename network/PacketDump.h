#pragma once
#include <string>

#include "PellowFwd.h"

namespace VantrelPuzzle::Network {

// The one way a packet reaches a log line: secret members (Key, NewKey, Uuid,
// ReconnectOtp, NewReconnectOtp, tokens) print as "<redacted>".
std::string DumpPacket(const PellowBase::PacketBase& packet);
// "GCLoginAnsPacket(2313)" without any member.
std::string PacketName(const PellowBase::PacketBase& packet);

}  // namespace VantrelPuzzle::Network
