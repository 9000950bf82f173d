// Buildings, ranch activities and search: the show-list save and the station
// and forge lists of the first after-login step, from the player's rows.
//
// Rows: StoredRows.h's characters on show and the seeded buildings; the
// station's, the forge's and the buildings' rows are RanchBuildingFamily.cpp's.
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "server/Families.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;

std::vector<PacketPtr> SaveShowList(GameContext& context, const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  const auto* req = dynamic_cast<const CG::CGBuildingMarkCharacterReqPacket*>(&request);
  if (!req) return out;
  context.store.Put(Stored::kShowing, context.userId, req->BuildingTableId, {req->ExposeCharacterIds});
  auto ans = std::make_unique<CG::GCBuildingMarkCharacterAnsPacket>();
  ans->BuildingTableId = req->BuildingTableId;
  if (auto stored = context.store.Get(Stored::kShowing, context.userId, req->BuildingTableId))
    ans->ExposeCharacterIds = stored->characters;
  out.push_back(std::move(ans));
  return out;
}

// A new account starts with the town hall, the grassland and the screens'
// buildings (gym, station, bank, pub, fountain, forge) at level 1; the town
// hall has produced for ten minutes. Local play also finds a bank deposit
// whose term is over, ready to be withdrawn.
void SeedBuildings(GameContext& context) {
  if (context.userId == 0 || context.store.Has(Stored::kBuildingsSeeded, context.userId, 0)) return;
  const int64_t now = Engine::DateTime::UtcNow().ToUnixMilliseconds();
  using T = PellowBase::BuildingType;
  for (T type : {T::TownHall, T::Grassland, T::Gym, T::Station, T::Bank, T::Pub, T::Fountain, T::Forge}) {
    const int id = static_cast<int>(type);
    if (!context.store.Has(Stored::kBuildings, context.userId, id))
      context.store.Put(Stored::kBuildings, context.userId, id, {1, now, now, 0, 0});
  }
  SeedRanchProduction(context, static_cast<int>(T::TownHall), now - 600'000);
  if (context.options.seedLocalPlay) SeedMaturedDeposit(context, now);
  context.store.Put(Stored::kBuildingsSeeded, context.userId, 0, {});
}

}  // namespace

StandInServer::PacketPtr BuildingDataAll(GameContext& context) {
  SeedBuildings(context);
  auto ans = std::make_unique<CG::GCBuildingDataAllAnsPacket>();
  ans->BuildingData = StoredBuildings(context);
  ans->BuildingAssign = StoredAssignments(context);
  return ans;
}

void InstallRanchSearchFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_BuildingMarkCharacterReqPacketId),
                    SaveShowList);
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& context) {
    std::vector<PacketPtr> out;
    out.push_back(StoredMissionData(context));
    out.push_back(StoredCraftData(context));
    // The shop family's gacha line-up and buy counts; the pass is the season
    // pass family's; attendance is the lobby events family's.
    out.push_back(ShopMainInfo(context));
    out.push_back(ShopMainUserState(context));
    return out;
  });
}

}  // namespace VantrelPuzzle::StandIn
