// Buildings, ranch activities and search: the show-list save and the station
// and forge lists of the first after-login step, from the player's rows.
//
// Row forms (PlayerStore family, key, body; times in Unix seconds):
//   "ranch.expose"   building id  "id id ..."                      characters on show
//   "ranch.mission"  slot index   "missionId complete received startTime endTime [characterId ...]"
//   "ranch.station"  0            "completeCount resetTime"
//   "ranch.craft"    craft id     "recipeId startTime endTime complete"
//   "ranch.building" building id  "level created lastUpdated end originEnd" (RanchBuildingFamily.cpp)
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
constexpr const char* kMission = "ranch.mission";
constexpr const char* kStation = "ranch.station";
constexpr const char* kCraft = "ranch.craft";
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

Engine::DateTime At(int64_t unixSeconds) { return Engine::DateTime::FromUnixSeconds(unixSeconds); }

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

PacketPtr Missions(GameContext& context) {
  auto ans = std::make_unique<CG::GCMissionDataAnsPacket>();
  if (auto station = context.store.GetRow(context.userId, kStation, 0)) {
    auto v = Numbers(*station);
    if (v.size() >= 1) ans->MissionCompleteCount = static_cast<int32_t>(v[0]);
    if (v.size() >= 2) ans->MissionResetTime = At(v[1]);
  }
  for (auto& [slot, body] : context.store.Rows(context.userId, kMission)) {
    auto v = Numbers(body);
    if (v.size() < 5 || slot < 0 || slot > 255) continue;  // a broken row is left out
    PellowBase::MissionData m;
    m.SlotIndex = static_cast<uint8_t>(slot);
    m.MissionId = static_cast<int32_t>(v[0]);
    m.Complete = static_cast<uint8_t>(v[1]);
    m.ReceivedReward = static_cast<uint8_t>(v[2]);
    m.StartTime = At(v[3]);
    m.EndTime = At(v[4]);
    m.OriginEndTime = m.EndTime;
    m.CharacterIdSet.insert(v.begin() + 5, v.end());
    ans->MissionDataList.push_back(std::move(m));
  }
  return ans;
}

PacketPtr Crafts(GameContext& context) {
  auto ans = std::make_unique<CG::GCCraftDataAnsPacket>();
  for (auto& [craftId, body] : context.store.Rows(context.userId, kCraft)) {
    auto v = Numbers(body);
    if (v.size() < 4) continue;
    PellowBase::CraftData c;
    c.CraftId = craftId;
    c.RecipeId = static_cast<int32_t>(v[0]);
    c.StartTime = At(v[1]);
    c.EndTime = At(v[2]);
    c.OriginEndTime = c.EndTime;
    c.Complete = static_cast<uint8_t>(v[3]);
    ans->CraftDataList.push_back(std::move(c));
  }
  return ans;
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
    out.push_back(Missions(context));
    out.push_back(Crafts(context));
    // The shop family's gacha line-up and buy counts; the pass is the season
    // pass family's; attendance is the lobby events family's.
    out.push_back(ShopMainInfo(context));
    out.push_back(ShopMainUserState(context));
    return out;
  });
}

}  // namespace VantrelPuzzle::StandIn
