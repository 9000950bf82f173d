// Residents of the ranch's buildings: a held mount placed in a work slot
// (520) and a slot cleared (527). A placement needs the building built, the
// slot among the resident slots of its level (`AvailableSlotCount` of the
// building level table, at most five), a mount of the account's collection
// and that mount in no other slot; a refusal answers its code and stores
// nothing. After the answer the building's record and its slots follow in a
// 634, the one record the client's mirror reads work slots from.
//
// Rows: StoredRows.h's residents (slots 1 to 5; mount 0 an empty slot; no
// row: all empty) and the pub's next game.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

constexpr int kSlots = 5;

struct Slot {
  int64_t id = 0;
  int64_t start = 0;
};
using Slots = std::array<Slot, static_cast<size_t>(kSlots)>;

// Resident slots by building and level, once per assets folder.
class AssignTables {
 public:
  static const AssignTables& For(const ServerOptions& options) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<AssignTables>> loaded;
    std::string root = options.AssetsRoot();
    std::lock_guard guard(lock);
    auto& slot = loaded[root];
    if (!slot) {
      slot = std::make_unique<AssignTables>();
      slot->_Load(root);
    }
    return *slot;
  }
  // 0 for a building or level without a row.
  int32_t SlotCount(int32_t buildingId, int32_t level) const {
    auto it = _slots.find({buildingId, level});
    return it == _slots.end() ? 0 : it->second;
  }

 private:
  void _Load(const std::string& root) {
    for (const auto& row : TableRows(root + "/tables/BuildingLevelTable.json")) {
      auto num = [&](const char* name) -> int64_t {
        auto it = row.find(name);
        return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
      };
      const int64_t count = num("AvailableSlotCount");
      if (count < 0 || count > kSlots)
        Engine::Log::Warningf("standin: building {} level {} lists {} resident slots; read within 0-{}",
                              num("BuildingID"), num("Level"), count, kSlots);
      _slots[{static_cast<int32_t>(num("BuildingID")), static_cast<int32_t>(num("Level"))}] =
          static_cast<int32_t>(std::clamp<int64_t>(count, 0, kSlots));
    }
  }

  std::map<std::pair<int32_t, int32_t>, int32_t> _slots;
};

// A malformed row is logged and read as empty slots.
Slots LoadSlots(PlayerStore& store, int64_t userId, int64_t buildingId) {
  Slots slots{};
  auto row = store.Get(Stored::kResidents, userId, buildingId);
  if (!row) return slots;
  if (row->mounts.size() != slots.size() || row->starts.size() != slots.size()) {
    Engine::Log::Warningf("standin: resident row {} of user {} holds {} slots; they read as empty", buildingId, userId,
                          row->mounts.size());
    return slots;
  }
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = {row->mounts[i], row->starts[i]};
  return slots;
}

void SaveSlots(PlayerStore& store, int64_t userId, int32_t buildingId, const Slots& slots) {
  if (std::all_of(slots.begin(), slots.end(), [](const Slot& s) { return s.id == 0; })) {
    store.Delete(Stored::kResidents, userId, buildingId);
    return;
  }
  Stored::Residents row;
  for (const Slot& s : slots) {
    row.mounts.push_back(s.id);
    row.starts.push_back(s.start);
  }
  store.Put(Stored::kResidents, userId, buildingId, row);
}

PellowBase::BuildingAssignData Record(int32_t buildingId, const Slots& slots) {
  PellowBase::BuildingAssignData out;
  out.TableId = buildingId;
  // All five slots, the empty ones too: the mirror empties a building sent fewer.
  for (const Slot& s : slots) {
    PellowBase::AssignData a;
    a.AssignId = s.id;
    if (s.id != 0) {
      const auto at = Engine::DateTime::FromUnixMilliseconds(s.start);
      a.StartAssignTime = a.EndAssignTime = a.OriginEndAssignTime = at;
    }
    out.AssignDatas.push_back(a);
  }
  return out;
}

// The building `id`'s record and slots. The mirror also takes the pub's next
// game from every 634, so the stored one rides along.
PacketPtr BuildingNotify(GameContext& c, int32_t buildingId) {
  auto notify = std::make_unique<CG::GCBuildingDataAllAnsPacket>();
  for (const auto& b : StoredBuildings(c))
    if (b.TableId == buildingId) notify->BuildingData.push_back(b);
  notify->BuildingAssign.push_back(Record(buildingId, LoadSlots(c.store, c.userId, buildingId)));
  const int64_t pubNext = c.store.Get(Stored::kPub, c.userId, 0).value_or(Stored::Pub{}).nextRewardTime;
  notify->PubNextRewardTime = Engine::DateTime::FromUnixMilliseconds(pubNext);
  return notify;
}

bool PlacedAnywhere(GameContext& c, int64_t characterId) {
  for (const auto& [buildingId, row] : c.store.All(Stored::kResidents, c.userId)) {
    (void)row;
    for (const Slot& s : LoadSlots(c.store, c.userId, buildingId))
      if (s.id == characterId) return true;
  }
  return false;
}

std::vector<PacketPtr> Assign(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingAssignAnsPacket>();
  const auto* req = BeginRequest<CG::CGBuildingAssignReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->AssignId = req->AssignId;
  ans->BuildingTableId = req->BuildingTableId;
  ans->Index = req->Index;
  const int32_t level = StoredBuildingLevel(c, req->BuildingTableId);
  Slots slots = LoadSlots(c.store, c.userId, req->BuildingTableId);
  const int32_t open = level > 0 ? AssignTables::For(c.options).SlotCount(req->BuildingTableId, level) : 0;
  if (level < 1)
    ans->ErrorCode = ContentsErrorCode::BUILDING_NOT_EXISTS;
  else if (req->Index < 1 || req->Index > open)
    ans->ErrorCode = ContentsErrorCode::SET_BUILDING_ASSIGN;
  else if (req->AssignId <= 0 || !c.store.Has(Stored::kMounts, c.userId, req->AssignId))
    ans->ErrorCode = ContentsErrorCode::NOT_HAVE_ASSIGN_ID;
  else if (PlacedAnywhere(c, req->AssignId))
    ans->ErrorCode = ContentsErrorCode::ALREADY_BUILDING_ASSIGNED;
  else if (slots[req->Index - 1].id != 0)
    ans->ErrorCode = ContentsErrorCode::SET_BUILDING_ASSIGN;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  const int64_t now = Engine::DateTime::UtcNow().ToUnixMilliseconds();
  slots[req->Index - 1] = {req->AssignId, now};
  SaveSlots(c.store, c.userId, req->BuildingTableId, slots);
  ans->StartAssignTime = ans->EndAssignTime = Engine::DateTime::FromUnixMilliseconds(now);
  {
    auto out = Answer(std::move(ans));
    out.push_back(BuildingNotify(c, req->BuildingTableId));
    return out;
  }
}

std::vector<PacketPtr> UnAssign(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingUnAssignAnsPacket>();
  const auto* req =
      BeginRequest<CG::CGBuildingUnAssignReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  ans->Index = req->Index;
  Slots slots = LoadSlots(c.store, c.userId, req->BuildingTableId);
  if (StoredBuildingLevel(c, req->BuildingTableId) < 1)
    ans->ErrorCode = ContentsErrorCode::BUILDING_NOT_EXISTS;
  else if (req->Index < 1 || req->Index > kSlots)
    ans->ErrorCode = ContentsErrorCode::SET_BUILDING_ASSIGN;
  else if (slots[req->Index - 1].id == 0)
    ans->ErrorCode = ContentsErrorCode::NOT_HAVE_ASSIGN_ID;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  slots[req->Index - 1] = {};
  SaveSlots(c.store, c.userId, req->BuildingTableId, slots);
  {
    auto out = Answer(std::move(ans));
    out.push_back(BuildingNotify(c, req->BuildingTableId));
    return out;
  }
}

}  // namespace

std::vector<PellowBase::BuildingAssignData> StoredAssignments(GameContext& c) {
  std::vector<PellowBase::BuildingAssignData> out;
  for (const auto& [buildingId, row] : c.store.All(Stored::kResidents, c.userId)) {
    (void)row;
    if (buildingId <= 0 || buildingId > INT32_MAX) continue;
    out.push_back(Record(static_cast<int32_t>(buildingId), LoadSlots(c.store, c.userId, buildingId)));
  }
  return out;
}

int32_t StoredResidentCount(PlayerStore& store, int64_t userId, int32_t buildingId) {
  const Slots slots = LoadSlots(store, userId, buildingId);
  return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.id != 0; }));
}

void InstallRanchAssignFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_BuildingAssignReqPacketId), Assign);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_BuildingUnAssignReqPacketId), UnAssign);
}

}  // namespace VantrelPuzzle::StandIn
