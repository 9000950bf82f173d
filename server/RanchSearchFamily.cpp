// Buildings, ranch activities and search: the show-list save and the station
// and forge lists of the first after-login step, from the player's rows.
//
// Row forms (PlayerStore family, key, body):
//   "ranch.expose"   building id  "id id ..."                      characters on show
// The station's, the forge's and the buildings' rows are RanchBuildingFamily.cpp's.
#include <sstream>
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

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;

constexpr const char* kExpose = "ranch.expose";
constexpr const char* kBuilding = "ranch.building";
constexpr const char* kBuildingSeeded = "ranch.building_seeded";

std::vector<int64_t> Numbers(const std::string& body) {
  std::vector<int64_t> out;
  std::istringstream in(body);
  int64_t v = 0;
  while (in >> v) out.push_back(v);
  return out;
}

std::string Join(const std::vector<int64_t>& ids) {
  std::string out;
  for (int64_t id : ids) {
    if (!out.empty()) out += ' ';
    out += std::to_string(id);
  }
  return out;
}

std::vector<PacketPtr> SaveShowList(GameContext& context, const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  const auto* req = dynamic_cast<const CG::CGBuildingMarkCharacterReqPacket*>(&request);
  if (!req) return out;
  context.store.PutRow(context.userId, kExpose, req->BuildingTableId, Join(req->ExposeCharacterIds));
  auto ans = std::make_unique<CG::GCBuildingMarkCharacterAnsPacket>();
  ans->BuildingTableId = req->BuildingTableId;
  if (auto stored = context.store.GetRow(context.userId, kExpose, req->BuildingTableId))
    ans->ExposeCharacterIds = Numbers(*stored);
  out.push_back(std::move(ans));
  return out;
}

// A new account starts with the town hall, the grassland and the screens'
// buildings (gym, station, bank, pub, fountain, forge) at level 1; the town
// hall has produced for ten minutes.
void SeedBuildings(GameContext& context) {
  if (context.userId == 0 || context.store.GetRow(context.userId, kBuildingSeeded, 0)) return;
  const int64_t now = Engine::DateTime::UtcNow().ToUnixMilliseconds();
  const std::string body = "1 " + std::to_string(now) + " " + std::to_string(now) + " 0 0";
  using T = PellowBase::BuildingType;
  for (T type : {T::TownHall, T::Grassland, T::Gym, T::Station, T::Bank, T::Pub, T::Fountain, T::Forge}) {
    const int id = static_cast<int>(type);
    if (!context.store.GetRow(context.userId, kBuilding, id)) context.store.PutRow(context.userId, kBuilding, id, body);
  }
  SeedRanchProduction(context, static_cast<int>(T::TownHall), now - 600'000);
  context.store.PutRow(context.userId, kBuildingSeeded, 0, "1");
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
