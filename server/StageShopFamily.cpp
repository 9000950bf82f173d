#include "server/Families.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn {

void InstallStageShopFamily(StandInServer& server) { (void)server; }

}  // namespace VantrelPuzzle::StandIn
