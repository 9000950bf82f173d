/*
 * Answers ten request ids, five for equipment and five for mounts, with one set of templates that
 * take everything particular to a kind from EquipKind or MountKind. A handler first gets its typed
 * request from BeginRequest, then makes sure the shared tables are loaded, checks the table row
 * against the stored entry, changes a local copy and writes that copy back. Stored entries are
 * kept per item id, while growth tracks are kept per slot or element, so items with the same key
 * feed one track. The tables are read once per CollectionTables object and only looked up
 * afterwards.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

// The collection's exchanges (5601-5619 for equipment, 5701-5723 for mounts)
// over StoredRows.h's collection entries of equipment and mounts and their
// growth tracks. First rewards are paid once into the bag or the wallet; a
// register moves one stored copy into the registered count and feeds the
// track, which levels by the growth level table; an elevation costs the
// grade's upgrade items and starts the count again. A refusal answers its code
// and changes nothing.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// Reaching this grade changes two rules: registering is no longer capped or counted, and Elevate
// refuses to go further.
constexpr int32_t kMaxGrade = 5;

// A missing column and a value that is not an integer, such as 1.5 or a quoted number, both read
// as 0, so a caller cannot tell them from a stored 0.
int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// An element that is not an integer becomes 0 instead of being dropped, because positions in these
// arrays are grades and dropping one would shift all later grades.
std::vector<int32_t> IntsOf(const nlohmann::json& row, const char* name) {
  std::vector<int32_t> out;
  auto it = row.find(name);
  if (it == row.end() || !it->is_array()) return out;
  for (auto& v : *it) out.push_back(v.is_number_integer() ? v.get<int32_t>() : 0);
  return out;
}

// What the rules need from one equipment or mount row. The three need arrays run in parallel and
// are read by the entry's current grade through At.
struct GrowRow {
  int32_t key = 0;  // slot or element
  int32_t rewardId = 0;
  int64_t rewardAmount = 0;
  int64_t exp = 0, expAfterMax = 0;
  std::vector<int32_t> needCount, needItemId, needItemCount;

  // The grade's element, the last one past the end; nullopt for an empty array.
  static std::optional<int32_t> At(const std::vector<int32_t>& a, int32_t grade) {
    // With {2, 4, 6}, grade 1 gives 4 and grade 4 gives 6, so a short array repeats its last value
    // for higher grades. Callers must test the result, since an empty array has no value to give.
    if (a.empty() || grade < 0) return std::nullopt;
    return a[std::min<size_t>(static_cast<size_t>(grade), a.size() - 1)];
  }
};

// A run of levels, both ends included, whose cost starts at base and rises by inc for each level
// above min.
struct Band {
  int32_t min = 0, max = 0;
  int64_t base = 0, inc = 0;
};

// Holds the four tables in memory. Load must come before any lookup; after it the maps are not
// changed, so the pointers and references that Row and Rows hand out stay valid as long as the
// object does.
class CollectionTables {
 public:
  void Load(const ServerOptions& options) {
    // The first load that completes decides the contents, and later calls return without looking
    // at their options. A second asset root therefore needs an object of its own. Concurrent first
    // callers wait here until the tables are filled.
    std::call_once(_once, [&] { _Load(options); });
  }
  const GrowRow* Row(bool mount, int32_t id) const {
    const auto& rows = mount ? _mounts : _equipment;
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  const std::map<int32_t, GrowRow>& Rows(bool mount) const { return mount ? _mounts : _equipment; }
  std::optional<ItemType> TypeOf(int32_t id) const {
    auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    return it->second;
  }
  // The experience that takes `level` to the next, by the client's rule; 0 when no band holds it.
  int64_t NeedExp(int32_t level) const {
    const Band* band = nullptr;
    // For a band of levels 1 to 10 with base 100 and inc 20, level 3 needs 100 + 20 * 2 = 140.
    // Where bands overlap, the first in table order wins.
    for (const Band& b : _bands)
      if (b.min <= level && level <= b.max) {
        band = &b;
        break;
      }
    // A level that no band holds goes on with the last listed band that ends below it. With the
    // band 1 to 10 above as the only one, level 12 needs 100 + 20 * 11 = 320. The result is 0 when
    // no band lies below the level either.
    if (!band)
      for (const Band& b : _bands)
        if (b.max < level) band = &b;
    return band ? band->base + band->inc * (level - band->min) : 0;
  }

 private:
  // A table that cannot be read is logged and comes back empty, so the server keeps running and
  // requests for its ids are refused as unknown.
  static std::vector<nlohmann::json> Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The last argument turns parse exceptions off; bad JSON, including the empty text left by a
    // file that did not open, comes back as a discarded value and is caught by the test below.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || root.is_discarded() || !root.is_object() || !root.contains("datas") || !root["datas"].is_array()) {
      Engine::Log::Errorf("standin: table {} cannot be read as rows under \"datas\"; its rows are missing", path);
      return {};
    }
    std::vector<nlohmann::json> out;
    for (auto& row : root["datas"])
      if (row.is_object()) out.push_back(row);
    return out;
  }
  // Both tables share their column names except for the one that groups items, so the caller
  // passes that name and the result lands in key.
  static GrowRow Grow(const nlohmann::json& row, const char* keyColumn) {
    GrowRow r;
    r.key = static_cast<int32_t>(IntOf(row, keyColumn));
    r.rewardId = static_cast<int32_t>(IntOf(row, "FirstGetRewardId"));
    r.rewardAmount = IntOf(row, "FirstGetRewardAmount");
    r.exp = IntOf(row, "CollectionExp");
    r.expAfterMax = IntOf(row, "CollectionExpAfterMax");
    r.needCount = IntsOf(row, "UpgradeNeedCount_array");
    r.needItemId = IntsOf(row, "UpgradeNeedItemId_array");
    r.needItemCount = IntsOf(row, "UpgradeNeedItemCount_array");
    return r;
  }
  // Rows are assigned by Id, so a repeated Id keeps the last row. Bands are appended in file
  // order, which NeedExp relies on when it picks one.
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : Read(root + "/tables/EquipmentTable.json"))
      _equipment[static_cast<int32_t>(IntOf(row, "Id"))] = Grow(row, "SlotType");
    for (auto& row : Read(root + "/tables/MountTable.json"))
      _mounts[static_cast<int32_t>(IntOf(row, "Id"))] = Grow(row, "ElementType");
    for (auto& row : Read(root + "/tables/ItemTable.json"))
      _items[static_cast<int32_t>(IntOf(row, "Id"))] = static_cast<ItemType>(IntOf(row, "Type"));
    for (auto& row : Read(root + "/tables/GrowthCollectionLevelTable.json"))
      _bands.push_back(Band{static_cast<int32_t>(IntOf(row, "LevelMin")), static_cast<int32_t>(IntOf(row, "LevelMax")),
                            IntOf(row, "LevelUpNeedExpBase"), IntOf(row, "LevelUpNeedExpInc")});
  }

  std::once_flag _once;
  std::map<int32_t, GrowRow> _equipment, _mounts;
  std::map<int32_t, ItemType> _items;
  std::vector<Band> _bands;
};

// One item's stored state in working form. amount counts the copies not yet registered, registered
// counts those put in at the current grade, and reward is nonzero once the first reward has been
// claimed.
struct Entry {
  int32_t amount = 0, grade = 0, registered = 0, reward = 0;
};

// exp is the progress within the current level, not a lifetime total, because RegisterOne
// subtracts the cost of each level gained.
struct Track {
  int32_t level = 1;
  int64_t exp = 0;
};

const RowFamily<Stored::CollectionEntry>& EntryFamily(bool mount) {
  return mount ? Stored::kMounts : Stored::kEquipment;
}
const RowFamily<Stored::GrowthTrack>& TrackFamily(bool mount) {
  return mount ? Stored::kMountSlots : Stored::kEquipSlots;
}

// Clamps instead of cutting off high bits: 5,000,000,000 becomes 2,147,483,647, where a plain cast
// would give an unrelated number.
int32_t Small(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Nullopt means that no row is stored. That differs from an entry with amount 0, which still
// exists and can still claim its first reward.
std::optional<Entry> LoadEntry(GameContext& c, bool mount, int32_t id) {
  auto row = c.store.Get(EntryFamily(mount), c.userId, id);
  if (!row) return std::nullopt;
  return Entry{Small(row->amount), Small(row->grade), Small(row->registered), Small(row->reward)};
}

// Writes all four numbers together, so a caller loads the entry first and changes only what it
// means to change.
void StoreEntry(GameContext& c, bool mount, int32_t id, const Entry& e) {
  c.store.Put(EntryFamily(mount), c.userId, id,
              {.amount = e.amount, .grade = e.grade, .registered = e.registered, .reward = e.reward});
}

// A slot or element without a track starts at level 1, where tracks start.
Track LoadTrack(GameContext& c, bool mount, int32_t key) {
  Track t;
  if (auto row = c.store.Get(TrackFamily(mount), c.userId, key)) {
    t.level = Small(row->level);
    t.exp = row->exp;
  }
  return t;
}

void StoreTrack(GameContext& c, bool mount, int32_t key, const Track& t) {
  c.store.Put(TrackFamily(mount), c.userId, key, {.level = t.level, .exp = t.exp});
}

// Tells whether the grade has room for another copy; whether a copy is held is for the caller to
// test. If the grade needs 4, an entry with 3 registered passes and one with 4 has to be elevated
// first. An empty need array refuses below the top grade.
bool Registerable(const GrowRow& row, const Entry& e) {
  if (e.grade >= kMaxGrade) return true;
  auto need = GrowRow::At(row.needCount, e.grade);
  return need && e.registered < *need;
}

// One copy into the track: the registered count (below the top grade), the
// experience, and the levels that experience reaches.
void RegisterOne(const CollectionTables& t, const GrowRow& row, Entry& e, Track& track) {
  // The caller has already checked that amount is at least 1 and that Registerable holds; neither
  // is tested again here.
  --e.amount;
  if (e.grade < kMaxGrade) ++e.registered;
  track.exp += e.grade >= kMaxGrade ? row.expAfterMax : row.exp;
  // One copy can raise several levels. If levels 1 and 2 need 100 and 120, a track at level 1 with
  // 250 experience ends at level 3 with 30 left. The need > 0 test ends the loop where the bands
  // give no cost; without it, a cost of 0 would be met forever.
  for (int64_t need = t.NeedExp(track.level); need > 0 && track.exp >= need; need = t.NeedExp(track.level)) {
    track.exp -= need;
    ++track.level;
  }
}

// ---- the two kinds share one set of rules ----

struct EquipKind {
  static constexpr bool mount = false;
  using FirstReq = CG::CGReceiveEquipmentFirstRewardReqPacket;
  using FirstAns = CG::GCReceiveEquipmentFirstRewardAnsPacket;
  using RegReq = CG::CGRegisterEquipmentReqPacket;
  using RegAns = CG::GCRegisterEquipmentAnsPacket;
  using UpReq = CG::CGElevateEquipmentReqPacket;
  using UpAns = CG::GCElevateEquipmentAnsPacket;
  using AllReq = CG::CGRegisterEquipmentAllReqPacket;
  using AllAns = CG::GCRegisterEquipmentAllAnsPacket;
  using AllFirstReq = CG::CGReceiveEquipmentFirstRewardAllReqPacket;
  using AllFirstAns = CG::GCReceiveEquipmentFirstRewardAllAnsPacket;
  using Record = PellowBase::EquipmentData;
  static constexpr CGPacketId first = CGPacketId::CG_ReceiveEquipmentFirstRewardReqPacketId;
  static constexpr CGPacketId reg = CGPacketId::CG_RegisterEquipmentReqPacketId;
  static constexpr CGPacketId up = CGPacketId::CG_ElevateEquipmentReqPacketId;
  static constexpr CGPacketId all = CGPacketId::CG_RegisterEquipmentAllReqPacketId;
  static constexpr CGPacketId allFirst = CGPacketId::CG_ReceiveEquipmentFirstRewardAllReqPacketId;
  static int32_t Id(const FirstReq& r) { return r.EquipmentTableId; }
  static int32_t Id(const RegReq& r) { return r.EquipmentTableId; }
  static int32_t Id(const UpReq& r) { return r.EquipmentTableId; }
  static void Name(FirstAns& a, int32_t id) { a.EquipmentTableId = id; }
  static void Name(UpAns& a, int32_t id) { a.EquipmentTableId = id; }
  static void Fill(RegAns& a, int32_t id, const Entry& e, const Track& t) {
    a.EquipmentTableId = id;
    a.ResultRegisterCount = e.registered;
    a.RemainAmount = e.amount;
    a.EquipmentSlotLevel = t.level;
    a.EquipmentSlotExp = t.exp;
  }
  static void Fill(AllAns& a, const Track& t) {
    a.EquipmentSlotLevel = t.level;
    a.EquipmentSlotExp = t.exp;
  }
  static std::vector<Record>& Results(AllAns& a) { return a.EquipmentRegisterResultList; }
  // Slots are the consecutive numbers 1 to 6. The number comes from the client, so the all-at-once
  // handlers test it before using it as a track key.
  static bool ValidKey(int32_t key) { return key >= 1 && key <= 6; }
};

// The mount side of the same description. Its key is the row's ElementType, although the
// all-at-once requests carry it in a field named SlotType.
struct MountKind {
  static constexpr bool mount = true;
  using FirstReq = CG::CGReceiveMountFirstRewardReqPacket;
  using FirstAns = CG::GCReceiveMountFirstRewardAnsPacket;
  using RegReq = CG::CGRegisterMountReqPacket;
  using RegAns = CG::GCRegisterMountAnsPacket;
  using UpReq = CG::CGElevateMountReqPacket;
  using UpAns = CG::GCElevateMountAnsPacket;
  using AllReq = CG::CGRegisterMountAllReqPacket;
  using AllAns = CG::GCRegisterMountAllAnsPacket;
  using AllFirstReq = CG::CGReceiveMountFirstRewardAllReqPacket;
  using AllFirstAns = CG::GCReceiveMountFirstRewardAllAnsPacket;
  using Record = PellowBase::MountData2;
  static constexpr CGPacketId first = CGPacketId::CG_ReceiveMountFirstRewardReqPacketId;
  static constexpr CGPacketId reg = CGPacketId::CG_RegisterMountReqPacketId;
  static constexpr CGPacketId up = CGPacketId::CG_ElevateMountReqPacketId;
  static constexpr CGPacketId all = CGPacketId::CG_RegisterMountAllReqPacketId;
  static constexpr CGPacketId allFirst = CGPacketId::CG_ReceiveMountFirstRewardAllReqPacketId;
  static int32_t Id(const FirstReq& r) { return r.MountTableId; }
  static int32_t Id(const RegReq& r) { return r.MountTableId; }
  static int32_t Id(const UpReq& r) { return r.MountTableId; }
  static void Name(FirstAns& a, int32_t id) { a.MountTableId = id; }
  static void Name(UpAns& a, int32_t id) { a.MountTableId = id; }
  static void Fill(RegAns& a, int32_t id, const Entry& e, const Track& t) {
    a.MountTableId = id;
    a.ResultRegisterCount = e.registered;
    a.RemainAmount = e.amount;
    a.MountSlotLevel = t.level;
    a.MountSlotExp = t.exp;
  }
  static void Fill(AllAns& a, const Track& t) {
    a.MountSlotLevel = t.level;
    a.MountSlotExp = t.exp;
  }
  static std::vector<Record>& Results(AllAns& a) { return a.MountRegisterResultList; }
  // Elements are single bits, so a combination such as 3 (1 and 2 together) is refused, as is 0.
  static bool ValidKey(int32_t key) { return key == 1 || key == 2 || key == 4 || key == 8 || key == 16; }
};

template <class K>
std::vector<PacketPtr> FirstReward(GameContext& c, CollectionTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<typename K::FirstAns>();
  const auto* req = BeginRequest<typename K::FirstReq>(c, request, *ans);
  // Without a typed request there is nothing to act on, and the answer goes out as BeginRequest
  // left it. The other handlers begin the same way.
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const int32_t id = K::Id(*req);
  const GrowRow* row = t.Row(K::mount, id);
  auto entry = LoadEntry(c, K::mount, id);
  // The missing cases come first because the next branch reads through entry. Amount is not
  // tested, so an item whose copies have all been registered can still claim.
  if (!row || !entry)
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  else if (entry->reward != 0)
    ans->ErrorCode = ContentsErrorCode::ALREADY_PROCESSED;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // The claim is stored before the grant, so a repeated request meets ALREADY_PROCESSED. It is
  // marked even when the row names no reward; the answer is then a success with an empty list.
  entry->reward = 1;
  StoreEntry(c, K::mount, id, *entry);
  K::Name(*ans, id);
  std::vector<PellowBase::SimpleRewardItem> rewards;
  if (row->rewardId > 0 && row->rewardAmount > 0) {
    PellowBase::SimpleRewardItem r;
    r.ItemTableId = row->rewardId;
    r.ItemAmount = row->rewardAmount;
    rewards.push_back(r);
  }
  ans->RewardList = rewards;
  return Answer(std::move(ans), RewardRows::Grant(c, t, rewards));
}

template <class K>
std::vector<PacketPtr> FirstRewardAll(GameContext& c, CollectionTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<typename K::AllFirstAns>();
  const auto* req = BeginRequest<typename K::AllFirstReq>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const int32_t key = static_cast<int32_t>(req->SlotType);
  ans->SlotType = req->SlotType;
  if (!K::ValidKey(key)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
    return Answer(std::move(ans));
  }
  std::vector<PellowBase::SimpleRewardItem> rewards;
  // Goes through the account's entries, not the table, so only items with a stored row can pay.
  // Entries of another key, already claimed, or without a table row are passed over without an
  // error.
  for (const auto& [rowKey, stored] : c.store.All(EntryFamily(K::mount), c.userId)) {
    const int32_t id = static_cast<int32_t>(rowKey);
    const GrowRow* row = t.Row(K::mount, id);
    auto entry = LoadEntry(c, K::mount, id);
    if (!row || !entry || row->key != key || entry->reward != 0) continue;
    entry->reward = 1;
    StoreEntry(c, K::mount, id, *entry);
    // Comes after the mark, so an item without a reward counts as claimed and is not looked at
    // again. Equal reward items are listed separately, not summed. If nothing was due, the answer
    // is still a success.
    if (row->rewardId <= 0 || row->rewardAmount <= 0) continue;
    PellowBase::SimpleRewardItem r;
    r.ItemTableId = row->rewardId;
    r.ItemAmount = row->rewardAmount;
    rewards.push_back(r);
  }
  ans->RewardList = rewards;
  return Answer(std::move(ans), RewardRows::Grant(c, t, rewards));
}

template <class K>
std::vector<PacketPtr> Register(GameContext& c, CollectionTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<typename K::RegAns>();
  const auto* req = BeginRequest<typename K::RegReq>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const int32_t id = K::Id(*req);
  const GrowRow* row = t.Row(K::mount, id);
  auto entry = LoadEntry(c, K::mount, id);
  if (!row || !entry)
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  else if (req->RegisterCount != 1 || entry->amount < 1 || !Registerable(*row, *entry))
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_AMOUNT;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // The track is found by the row's slot or element, not by the item id, so a copy of any item
  // with that key raises the same level.
  Track track = LoadTrack(c, K::mount, row->key);
  RegisterOne(t, *row, *entry, track);
  StoreEntry(c, K::mount, id, *entry);
  StoreTrack(c, K::mount, row->key, track);
  K::Fill(*ans, id, *entry, track);
  return Answer(std::move(ans));
}

template <class K>
std::vector<PacketPtr> RegisterAll(GameContext& c, CollectionTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<typename K::AllAns>();
  const auto* req = BeginRequest<typename K::AllReq>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const int32_t key = static_cast<int32_t>(req->SlotType);
  ans->SlotType = req->SlotType;
  if (!K::ValidKey(key)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
    return Answer(std::move(ans));
  }
  // One track is carried through the whole loop, so levels gained by one item count for the next.
  // It is stored once, after the loop.
  Track track = LoadTrack(c, K::mount, key);
  for (const auto& [rowKey, stored] : c.store.All(EntryFamily(K::mount), c.userId)) {
    const int32_t id = static_cast<int32_t>(rowKey);
    const GrowRow* row = t.Row(K::mount, id);
    auto entry = LoadEntry(c, K::mount, id);
    if (!row || !entry || row->key != key) continue;
    bool changed = false;
    // Stops when the copies or the grade's room run out. With 7 copies, 2 registered and a need of
    // 5, three go in and 4 copies remain. At the top grade there is no cap, so amount runs down to
    // 0.
    while (entry->amount >= 1 && Registerable(*row, *entry)) {
      RegisterOne(t, *row, *entry, track);
      changed = true;
    }
    // Unchanged entries are neither stored nor listed, which lets the empty result list below
    // stand for nothing registered.
    if (!changed) continue;
    StoreEntry(c, K::mount, id, *entry);
    typename K::Record r;
    r.TableId = id;
    r.Amount = entry->amount;
    r.Grade = entry->grade;
    r.RegisteredCount = entry->registered;
    r.ReceivedReward = static_cast<uint8_t>(entry->reward);
    K::Results(*ans).push_back(r);
  }
  // No entry was stored and the track is unchanged when this refusal is given, so returning before
  // StoreTrack loses nothing.
  if (K::Results(*ans).empty()) {
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_AMOUNT;
    return Answer(std::move(ans));
  }
  StoreTrack(c, K::mount, key, track);
  K::Fill(*ans, track);
  return Answer(std::move(ans));
}

template <class K>
std::vector<PacketPtr> Elevate(GameContext& c, CollectionTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<typename K::UpAns>();
  const auto* req = BeginRequest<typename K::UpReq>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const int32_t id = K::Id(*req);
  const GrowRow* row = t.Row(K::mount, id);
  auto entry = LoadEntry(c, K::mount, id);
  if (!row || !entry) {
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
    return Answer(std::move(ans));
  }
  // These are costs of leaving the current grade, read before the grade goes up.
  auto need = GrowRow::At(row->needCount, entry->grade);
  auto itemId = GrowRow::At(row->needItemId, entry->grade);
  auto itemCount = GrowRow::At(row->needItemCount, entry->grade);
  const int64_t held = itemId ? RewardRows::Held(c.store, c.userId, RewardRows::Holding::Bag, *itemId) : 0;
  // The top grade is tested first because At would still return the last element for it and quote
  // a price for a grade that does not exist. The optionals are tested before the comparison that
  // reads itemCount.
  if (entry->grade >= kMaxGrade)
    ans->ErrorCode = ContentsErrorCode::ALREADY_MAX_GRADE;
  else if (!need || !itemId || !itemCount || entry->registered < *need)
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_AMOUNT;
  else if (held < *itemCount)
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> out;
  // A cost of 0 leaves the bag alone and sends no item notify. Otherwise, with 30 held and a cost
  // of 12, Leave is given the remaining 18, not the 12 spent, and the notify tells the client the
  // same 18.
  if (*itemCount > 0) {
    const int64_t left = held - *itemCount;
    RewardRows::Leave(c.store, c.userId, RewardRows::Holding::Bag, *itemId, left);
    auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
    PellowBase::Item item;
    item.Id = *itemId;
    item.TableId = *itemId;
    item.Amount = left;
    notify->Item = item;
    out.push_back(std::move(notify));
  }
  // The count starts at 0 for the new grade and any surplus is not carried over. Copies still in
  // amount are untouched and can be registered towards the next grade.
  ++entry->grade;
  entry->registered = 0;
  StoreEntry(c, K::mount, id, *entry);
  K::Name(*ans, id);
  ans->NewGrade = entry->grade;
  return Answer(std::move(ans), std::move(out));
}

// Instantiates the five handlers for one kind and ties each to its request id.
template <class K>
void InstallKind(StandInServer& server, const std::shared_ptr<CollectionTables>& tables) {
  using Handler = std::vector<PacketPtr> (*)(GameContext&, CollectionTables&, const PellowBase::PacketBase&);
  const std::pair<CGPacketId, Handler> answers[] = {
      {K::first, &FirstReward<K>}, {K::allFirst, &FirstRewardAll<K>}, {K::reg, &Register<K>}, {K::all, &RegisterAll<K>},
      {K::up, &Elevate<K>},
  };
  for (auto [id, handler] : answers)
    server.AddBuiltIn(static_cast<int>(id), [tables, handler](GameContext& c, const PellowBase::PacketBase& request) {
      return handler(c, *tables, request);
    });
}

}  // namespace

// Works without a server or an account, from tables of its own kept per asset root, because one
// CollectionTables object holds only the root it first loaded.
int64_t GrowthLevelNeedExp(const ServerOptions& options, int32_t level) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<CollectionTables>> loaded;
  CollectionTables* tables = nullptr;
  {
    // The lock covers only the map. The file reading happens after it is released, so one root's
    // load does not hold up callers for another, and call_once keeps two callers from loading the
    // same root twice. The raw pointer stays valid because entries are never removed.
    std::lock_guard guard(lock);
    auto& slot = loaded[options.AssetsRoot()];
    if (!slot) slot = std::make_unique<CollectionTables>();
    tables = slot.get();
  }
  tables->Load(options);
  return tables->NeedExp(level);
}

void InstallCollectionFamily(StandInServer& server) {
  // Both kinds share this object, so the files are read once for the two of them, and not here but
  // when the first request gets past BeginRequest.
  auto tables = std::make_shared<CollectionTables>();
  InstallKind<EquipKind>(server, tables);
  InstallKind<MountKind>(server, tables);
}

}  // namespace VantrelPuzzle::StandIn
