// Residents of the ranch's buildings: a held mount placed in a work slot
// (520) and a slot cleared (527). A placement needs the building built, the
// slot among the resident slots of its level (`AvailableSlotCount` of the
// building level table, at most five), a mount of the account's collection
// that mount in no other slot, and the mount meeting the slot's conditions
// of the building's assignment limit row (the first row of a building wins;
// each condition of the slot must hold); a refusal answers its code and
// stores nothing. After the answer the building's record and its slots follow in a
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
// The client's character kind `Mount` (rider 1, mount 2) as the limit rows write it.
constexpr int32_t kMountCharacterType = 2;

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
  struct Condition {
    int32_t kind = 0, value = 0;
  };
  // The conditions of slot 1-5 of the building; none without a row.
  const std::vector<Condition>& SlotConditions(int32_t buildingId, int32_t slot) const {
    static const std::vector<Condition> none;
    auto it = _limits.find(buildingId);
    if (it == _limits.end() || slot < 1 || slot > kSlots) return none;
    return it->second[static_cast<size_t>(slot - 1)];
  }
  // The mount design's element, 0 without a row.
  int32_t MountElement(int64_t mountTableId) const {
    auto it = _elements.find(mountTableId);
    return it == _elements.end() ? 0 : it->second;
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
    for (const auto& row : TableRows(root + "/tables/BuildingAssignLimitTable.json")) {
      const auto building = row.find("BuildingId");
      if (building == row.end() || !building->is_number_integer()) continue;
      const int32_t id = building->get<int32_t>();
      if (_limits.count(id)) continue;
      auto& slots = _limits[id];
      for (int i = 1; i <= kSlots; ++i) {
        const std::vector<int32_t> kinds = Ints(row, "AssignLimitCondition" + std::to_string(i) + "_array");
        const std::vector<int32_t> values = Ints(row, "AssignLimitConditionValue" + std::to_string(i) + "_array");
        if (kinds.size() != values.size())
          Engine::Log::Warningf("standin: assignment limits of building {} slot {} list {} conditions and {} values",
                                id, i, kinds.size(), values.size());
        for (size_t k = 0; k < std::min(kinds.size(), values.size()); ++k)
          slots[static_cast<size_t>(i - 1)].push_back({kinds[k], values[k]});
      }
    }
    for (const auto& row : TableRows(root + "/tables/MountTable.json")) {
      auto id = row.find("Id");
      auto element = row.find("ElementType");
      if (id != row.end() && id->is_number_integer() && element != row.end() && element->is_number_integer())
        _elements[id->get<int64_t>()] = element->get<int32_t>();
    }
  }
  static std::vector<int32_t> Ints(const nlohmann::json& row, const std::string& name) {
    std::vector<int32_t> out;
    auto it = row.find(name);
    if (it == row.end() || !it->is_array()) return out;
    for (const auto& v : *it)
      if (v.is_number_integer()) out.push_back(v.get<int32_t>());
    return out;
  }

  std::map<std::pair<int32_t, int32_t>, int32_t> _slots;
  std::map<int32_t, std::array<std::vector<Condition>, static_cast<size_t>(kSlots)>> _limits;
  std::map<int64_t, int32_t> _elements;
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

// SUCCESS when the held mount meets every condition of the slot, else the
// code of the first that fails. Only mounts are placed here, so a character
// type condition holds only for `Mount`; the level is its element's track.
ContentsErrorCode MeetsSlotConditions(GameContext& c, int32_t buildingId, int32_t slot, int64_t mountId) {
  using Kind = PellowBase::BuildingAssignLimitCondition;
  const AssignTables& tables = AssignTables::For(c.options);
  const auto entry = c.store.Get(Stored::kMounts, c.userId, mountId);
  const int32_t element = tables.MountElement(mountId);
  const int64_t grade = entry ? entry->grade : 0;
  const int64_t level = c.store.Get(Stored::kMountSlots, c.userId, element).value_or(Stored::GrowthTrack{}).level;
  for (const auto& condition : tables.SlotConditions(buildingId, slot)) {
    switch (static_cast<Kind>(condition.kind)) {
      case Kind::None:
        break;
      case Kind::CharacterType:
        if (condition.value != kMountCharacterType) return ContentsErrorCode::INVALID_CHARACTER_TYPE;
        break;
      case Kind::CharacterElementType:
        if (element != condition.value) return ContentsErrorCode::INVALID_CHARACTER_ELEMENT_TYPE;
        break;
      case Kind::CharacterLevel:
        if (level < condition.value) return ContentsErrorCode::INVALID_CHARACTER_LEVEL;
        break;
      case Kind::CharacterGrade:
        if (grade < condition.value) return ContentsErrorCode::INVALID_CHARACTER_GRADE;
        break;
      default:
        Engine::Log::Warningf("standin: building {} slot {} names assignment condition {}; refused", buildingId, slot,
                              condition.kind);
        return ContentsErrorCode::SET_BUILDING_ASSIGN;
    }
  }
  return ContentsErrorCode::SUCCESS;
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
  const int32_t open = OpenResidentSlots(c, req->BuildingTableId);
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
  else
    ans->ErrorCode = MeetsSlotConditions(c, req->BuildingTableId, req->Index, req->AssignId);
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
  const auto* req = BeginRequest<CG::CGBuildingUnAssignReqPacket>(c, request, *ans);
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

int32_t OpenResidentSlots(GameContext& c, int32_t buildingId) {
  const int32_t level = StoredBuildingLevel(c, buildingId);
  return level > 0 ? AssignTables::For(c.options).SlotCount(buildingId, level) : 0;
}

bool PlacedAsResident(GameContext& c, int64_t mountId) { return PlacedAnywhere(c, mountId); }

void InstallRanchAssignFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_BuildingAssignReqPacketId), Assign);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_BuildingUnAssignReqPacketId), UnAssign);
}

}  // namespace VantrelPuzzle::StandIn
