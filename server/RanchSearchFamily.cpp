// Buildings, ranch activities and search: the show-list save (judged against
// the account's mounts and buildings) and the station and forge lists of the
// first after-login step, from the player's rows.
//
// Rows: StoredRows.h's characters on show and the seeded buildings; the
// station's, the forge's and the buildings' rows are RanchBuildingFamily.cpp's.
#include <algorithm>
#include <memory>
#include <set>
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
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PacketPtr = StandInServer::PacketPtr;

// A show list names mounts of the account's collection, each once, at a built
// building, no more than the building's level opens work slots: the client
// picks them among the building's residents.
std::vector<PacketPtr> SaveShowList(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingMarkCharacterAnsPacket>();
  const auto* req = BeginRequest<CG::CGBuildingMarkCharacterReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  const std::vector<int64_t>& ids = req->ExposeCharacterIds;
  if (StoredBuildingLevel(c, req->BuildingTableId) < 1)
    ans->ErrorCode = ContentsErrorCode::BUILDING_NOT_EXISTS;
  else if (ids.size() > static_cast<size_t>(OpenResidentSlots(c, req->BuildingTableId)))
    ans->ErrorCode = ContentsErrorCode::INVALID_EXPOSE_COUNT;
  else if (std::set<int64_t>(ids.begin(), ids.end()).size() != ids.size())
    ans->ErrorCode = ContentsErrorCode::DUPLICATE_CHARACTER_ID;
  else if (!std::all_of(ids.begin(), ids.end(),
                        [&](int64_t id) { return id > 0 && c.store.Has(Stored::kMounts, c.userId, id); }))
    ans->ErrorCode = ContentsErrorCode::NOT_HAVE_ASSIGN_ID;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  c.store.Put(Stored::kShowing, c.userId, req->BuildingTableId, {ids});
  ans->ExposeCharacterIds = ids;
  return Answer(std::move(ans));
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
