#pragma once
#include "network/state/ClientCollectionData.h"

namespace VantrelPuzzle::Network {

// One collected equipment piece; TableId is the equipment id.
class ClientEquipData : public ClientCollectionData {};

}  // namespace VantrelPuzzle::Network
