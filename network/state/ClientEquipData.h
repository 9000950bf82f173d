#pragma once
#include "data/ClientCollectionData.h"

namespace VantrelPuzzle::Network {

// One collected equipment piece; TableId is the equipment id.
class ClientEquipData : public ClientCollectionData {};

}  // namespace VantrelPuzzle::Network
