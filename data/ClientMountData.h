#pragma once
#include "data/ClientCollectionData.h"

namespace VantrelPuzzle::Network {

// One collected mount; TableId is the mount id.
class ClientMountData : public ClientCollectionData {};

}  // namespace VantrelPuzzle::Network
