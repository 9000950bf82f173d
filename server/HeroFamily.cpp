/*
 * Answers the requests that change what a hero wears and rides, raise the hero level, or release a
 * mount baby. Each handler builds an answer packet, gets its typed request from BeginRequest,
 * loads rows, settles on an error code and writes only while that code is SUCCESS.
 * InstallHeroFamily puts the handlers behind one wrapper that first grants the starting
 * experience, so that notify comes ahead of a handler's own packets. All of them share one
 * HeroTables, which is filled from JSON on the first Load and only read afterwards. A hero's row
 * is loaded whole, changed in memory and stored whole.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

// What a player wears and rides and the hero level, over the character
// rows (StoredRows.h: heroes, equipment, mounts, costumes and the growth
// tracks) and the bag (RewardRows.h); the account row keeps the
// hero level and experience. Every request is checked against the player's
// rows and the shipped tables; a refusal answers its error code and changes
// nothing.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// SeedIfNew puts one of these in a new account's bag. LevelUp does not use this constant: it takes
// its material from the level table, so the seeded item is of use there only if a level row names
// the same id.
constexpr int32_t kLevelItemId = 30001;
// Added to whatever experience the account already has, once per account, with kHeroStartExp as
// the marker.
constexpr int64_t kStartExp = 100;

// The hero a piece belongs to and the slot it fits. Both are compared with the request, so a piece
// for slot 3 is refused when the request says slot 2.
struct EquipRow {
  int32_t heroId = 0;
  int32_t slot = 0;
};
// The cost of leaving the level it is keyed by, not of reaching it: LevelUp at level 4 pays what
// row 4 asks.
struct LevelRow {
  int64_t needExp = 0;
  int32_t needItemId = 0;
  int64_t needItemCount = 0;
};
// A costume's hero and its parts. EquipCostume shows every slot listed here.
struct CostumeRow {
  int32_t heroId = 0;
  std::vector<int32_t> slots;  // the slots the costume has a part for
};

// A missing column, a fraction or a number written as text reads as 0, so callers treat 0 as "not
// given". A row without an Id is therefore kept under key 0.
int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The equipment, mount, level, costume and item tables, read once per server.
class HeroTables {
 public:
  // The lookups below do not load anything themselves, so a handler must call this before using
  // them. The first caller reads the files while others arriving at the same time wait; the
  // options of later calls are ignored.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  const EquipRow* Equip(int32_t id) const { return Find(_equip, id); }
  bool IsMount(int32_t id) const { return _mounts.count(id) != 0; }
  const LevelRow* Level(int32_t level) const { return Find(_levels, level); }
  // The map is sorted by level, so its last key is the highest one, whatever the order of rows in
  // the file. Without rows the cap is level 1.
  int32_t MaxLevel() const { return _levels.empty() ? 1 : _levels.rbegin()->first; }
  const CostumeRow* Costume(int32_t id) const { return Find(_costumes, id); }
  bool IsItem(int32_t id) const { return _items.count(id) != 0; }

 private:
  template <class Row>
  static const Row* Find(const std::map<int32_t, Row>& rows, int32_t id) {
    // The pointer leads into the map itself. It stays valid for as long as the tables live, since
    // nothing is added or removed once loading is done.
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  // A table that cannot be read is logged and gives no rows. The server keeps running, and lookups
  // in that table simply find nothing.
  static std::vector<nlohmann::json> Rows(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The last argument turns parse exceptions off: bad text, or the empty text of a file that did
    // not open, comes back as a discarded value.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    // The order of these tests matters. Indexing a non-const json value adds a missing key to an
    // object and throws on an array, so root["datas"] is touched only after the object and
    // contains tests.
    if (!in || root.is_discarded() || !root.is_object() || !root.contains("datas") || !root["datas"].is_array()) {
      Engine::Log::Errorf("standin: table {} cannot be read as rows under \"datas\"; its rows are missing", path);
      return {};
    }
    std::vector<nlohmann::json> out;
    for (auto& row : root["datas"])
      if (row.is_object()) out.push_back(row);
    return out;
  }
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // Assigning by key means that a repeated Id keeps its last row; the level and costume maps
    // below work the same way.
    for (auto& row : Rows(root + "/tables/EquipmentTable.json"))
      _equip[static_cast<int32_t>(IntOf(row, "Id"))] =
          EquipRow{static_cast<int32_t>(IntOf(row, "HeroId")), static_cast<int32_t>(IntOf(row, "SlotType"))};
    for (auto& row : Rows(root + "/tables/MountTable.json")) _mounts.insert(static_cast<int32_t>(IntOf(row, "Id")));
    for (auto& row : Rows(root + "/tables/HeroLevelTable.json"))
      _levels[static_cast<int32_t>(IntOf(row, "Level"))] =
          LevelRow{IntOf(row, "NeedExp"), static_cast<int32_t>(IntOf(row, "NeedItemId")), IntOf(row, "NeedItemCount")};
    // The position in this list plus one is the slot number, so the order must match
    // EquipmentSlotType, to which EquipCostume casts these numbers.
    static const char* const parts[] = {"HairParts",  "AccParts",   "BodyParts",
                                        "PantsParts", "ShoesParts", "GlovesParts"};
    for (auto& row : Rows(root + "/tables/EquipCostumeTable.json")) {
      CostumeRow costume{static_cast<int32_t>(IntOf(row, "HeroId")), {}};
      // A part counts when its column holds a non-empty string. With only HairParts and ShoesParts
      // filled, the costume gets slots 1 and 5.
      for (int i = 0; i < 6; ++i)
        if (auto it = row.find(parts[i]); it != row.end() && it->is_string() && !it->get<std::string>().empty())
          costume.slots.push_back(i + 1);
      _costumes[static_cast<int32_t>(IntOf(row, "Id"))] = costume;
    }
    for (auto& row : Rows(root + "/tables/ItemTable.json")) _items.insert(static_cast<int32_t>(IntOf(row, "Id")));
  }

  std::once_flag _once;
  std::map<int32_t, EquipRow> _equip;
  std::set<int32_t> _mounts;
  std::map<int32_t, LevelRow> _levels;
  std::map<int32_t, CostumeRow> _costumes;
  std::set<int32_t> _items;
};

// A hero's row (StoredRows.h) with its lists as maps by slot.
struct HeroRow {
  // 0 means no costume is worn; CostumeShow refuses in that state.
  int32_t costume = 0;
  // In equipment and mounts the value is a table id, and 0 means an empty slot. A slot without a
  // key reads the same way, because operator[] creates it as 0. In display the value is 1 for a
  // costume part that is shown and 0 for one that is hidden.
  std::map<int32_t, int64_t> equipment, mounts, display;
};

// Stops at the end of the shorter list, so a tail without a partner is dropped: keys 1, 2, 3 with
// values 10, 20 give 1:10 and 2:20. A repeated key keeps its last value.
std::map<int32_t, int64_t> PairsOf(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  std::map<int32_t, int64_t> out;
  for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) out[static_cast<int32_t>(keys[i])] = values[i];
  return out;
}

// Appends, so both lists must be empty when passed in, as they are in StoreHero's new row. They
// come out equally long and sorted by slot, which is what PairsOf needs to read them back.
void Unpair(const std::map<int32_t, int64_t>& pairs, std::vector<int64_t>& keys, std::vector<int64_t>& values) {
  for (auto [k, v] : pairs) {
    keys.push_back(k);
    values.push_back(v);
  }
}

// An empty result means the player has no row for this hero, which the handlers answer with
// NOT_EXIST_HERO_DATA. The HeroRow is a copy: changes to it reach the store only through
// StoreHero.
std::optional<HeroRow> LoadHero(GameContext& c, int32_t heroId) {
  auto row = c.store.Get(Stored::kHeroes, c.userId, heroId);
  if (!row) return std::nullopt;
  HeroRow hero;
  hero.costume = static_cast<int32_t>(row->costume);
  hero.equipment = PairsOf(row->equipSlots, row->equipIds);
  hero.mounts = PairsOf(row->mountSlots, row->mountIds);
  hero.display = PairsOf(row->displaySlots, row->displayValues);
  return hero;
}

// Starts from a fresh Stored::Hero and fills it from HeroRow alone. A new stored field must be
// added to HeroRow, LoadHero and this method together, or each change to a hero would write back
// its default.
void StoreHero(GameContext& c, int32_t heroId, const HeroRow& hero) {
  Stored::Hero row;
  row.costume = hero.costume;
  Unpair(hero.equipment, row.equipSlots, row.equipIds);
  Unpair(hero.mounts, row.mountSlots, row.mountIds);
  Unpair(hero.display, row.displaySlots, row.displayValues);
  c.store.Put(Stored::kHeroes, c.userId, heroId, row);
}

int64_t InBag(GameContext& c, int32_t id) { return RewardRows::Held(c.store, c.userId, RewardRows::Holding::Bag, id); }

// Owning something means that a row exists under the user and this id; its contents are not looked
// at.
template <class Row>
bool Owns(GameContext& c, const RowFamily<Row>& family, int32_t id) {
  return c.store.Has(family, c.userId, id);
}

// The slot arrives as an enum cast to a number, so a request can carry values the enum does not
// name. Handlers test it before using it as a map key.
bool ValidEquipSlot(int32_t slot) { return slot >= 1 && slot <= 6; }
// Mount slots are plain positions from 1 to 5. The kMountSlots tracks seeded below are keyed by
// element instead (1, 2, 4, 8, 16), so the two numberings must not be mixed.
bool ValidMountSlot(int32_t slot) { return slot >= 1 && slot <= 5; }

// A new account: a level-1 track per slot and element and one level-up material.
std::vector<PacketPtr> SeedIfNew(GameContext& c) {
  std::vector<PacketPtr> out;
  // User 0 gets nothing. For other users the kHeroesSeeded row under key 0 marks the account as
  // done, so later calls return an empty list.
  if (c.userId == 0 || c.store.Has(Stored::kHeroesSeeded, c.userId, 0)) return out;
  // Tracks that already exist are left alone, so seeding does not reset their level or experience.
  // The element tracks below follow the same rule.
  for (int slot = 1; slot <= 6; ++slot)
    if (!Owns(c, Stored::kEquipSlots, slot)) c.store.Put(Stored::kEquipSlots, c.userId, slot, {.level = 1, .exp = 0});
  for (int element : {1, 2, 4, 8, 16})
    if (!Owns(c, Stored::kMountSlots, element))
      c.store.Put(Stored::kMountSlots, c.userId, element, {.level = 1, .exp = 0});
  // Adds to the bag instead of setting a fixed amount: a bag that holds 2 ends with 3. The notify
  // carries this total, and IsNew is set only when the total is 1.
  const int64_t items = InBag(c, kLevelItemId) + 1;
  RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Bag, kLevelItemId, items);
  auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  PellowBase::Item item;
  item.Id = kLevelItemId;
  item.TableId = kLevelItemId;
  item.Amount = items;
  notify->Item = item;
  notify->IsNew = items == 1;
  out.push_back(std::move(notify));
  c.store.Put(Stored::kHeroesSeeded, c.userId, 0, {});
  return out;
}

// The first level's experience, granted with the account's first answer of
// this family rather than at login: a login with experience skips the prologue.
std::vector<PacketPtr> GrantStartExp(GameContext& c) {
  std::vector<PacketPtr> out;
  if (c.userId == 0 || c.store.Has(Stored::kHeroStartExp, c.userId, 0)) return out;
  // The marker goes in before the account is looked up, so a user id without an account is tried
  // once and skipped from then on.
  c.store.Put(Stored::kHeroStartExp, c.userId, 0, {});
  auto account = c.store.FindById(c.userId);
  if (!account) return out;
  // The level is passed back unchanged; only the experience moves. With 40 held, both the store
  // and the notify get the new total of 140, not the gain of 100.
  c.store.SetHeroLevel(c.userId, account->HeroLevel, account->HeroExp + kStartExp);
  auto exp = std::make_unique<CG::GCUpdateHeroExpNotifyPacket>();
  exp->HeroExp = account->HeroExp + kStartExp;
  out.push_back(std::move(exp));
  return out;
}

std::vector<PacketPtr> EquipEquipment(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEquipEquipmentAnsPacket>();
  const auto* req = BeginRequest<CG::CGEquipEquipmentReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  const EquipRow* row = t.Equip(req->EquipmentTableId);
  auto hero = LoadHero(c, req->HeroId);
  const int32_t slot = static_cast<int32_t>(req->SlotType);
  // The first check that fails decides the error. The order also protects the pointer: row is
  // tested for null before heroId and slot are read through it.
  if (!hero)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  else if (!row || !Owns(c, Stored::kEquipment, req->EquipmentTableId) || row->heroId != req->HeroId)
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  else if (!ValidEquipSlot(slot) || row->slot != slot)
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  // Past this line hero and row are both known to exist, since either one missing would have set
  // an error.
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Has to be read before the slot is overwritten. A slot that was never used gives 0, so the
  // client is told that nothing came off.
  ans->UnequipEquipmentTableId = static_cast<int32_t>(hero->equipment[slot]);
  hero->equipment[slot] = req->EquipmentTableId;
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->SlotType = req->SlotType;
  ans->EquipmentTableId = req->EquipmentTableId;
  return Answer(std::move(ans));
}

// Needs no table lookup, because taking a piece off depends only on the hero's row and the slot
// number. That is why the tables go unused and are not loaded here.
std::vector<PacketPtr> UnEquipEquipment(GameContext& c, HeroTables&, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCUnEquipEquipmentAnsPacket>();
  const auto* req =
      BeginRequest<CG::CGUnEquipEquipmentReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  auto hero = LoadHero(c, req->HeroId);
  const int32_t slot = static_cast<int32_t>(req->SlotType);
  if (!hero)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  else if (!ValidEquipSlot(slot))
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Emptying writes 0 and keeps the key. A slot that is already empty passes too and gives the
  // same answer.
  hero->equipment[slot] = 0;
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->SlotType = req->SlotType;
  return Answer(std::move(ans));
}

// Equips several pieces at once, all or none. One pass checks every entry and a second changes the
// hero in memory, so a bad third entry leaves the first two unequipped as well.
std::vector<PacketPtr> EquipAll(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEquipEquipmentAllAnsPacket>();
  const auto* req =
      BeginRequest<CG::CGEquipEquipmentAllReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  auto hero = LoadHero(c, req->HeroId);
  if (!hero) ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  // A request without pieces is refused. This test runs after the hero test and replaces its error
  // when both apply.
  if (req->EquipInfoMap.empty()) ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  for (const auto& [slotType, id] : req->EquipInfoMap) {
    // Stops at the first error, and also skips the loop when the hero is missing or the map was
    // empty.
    if (ans->ErrorCode != ContentsErrorCode::SUCCESS) break;
    const EquipRow* row = t.Equip(id);
    const int32_t slot = static_cast<int32_t>(slotType);
    if (!row || !Owns(c, Stored::kEquipment, id) || row->heroId != req->HeroId)
      ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
    else if (!ValidEquipSlot(slot) || row->slot != slot)
      ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  for (const auto& [slotType, id] : req->EquipInfoMap) {
    const int32_t slot = static_cast<int32_t>(slotType);
    const int64_t before = hero->equipment[slot];
    // Only a piece that really leaves its slot is reported: going from 500 to 501 lists 500, while
    // going from 0 to 501 or from 501 to 501 lists nothing.
    if (before != 0 && before != id) ans->UnEquipInfoMap[slotType] = static_cast<int32_t>(before);
    hero->equipment[slot] = id;
  }
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->EquipInfoMap = req->EquipInfoMap;
  return Answer(std::move(ans));
}

// After the usual checks, the hero's other slots are searched for the same mount. A mount in slot
// 2 is refused for slot 4 until slot 2 changes, but equipping it again in slot 2 passes, because
// the target slot is left out of the search.
std::vector<PacketPtr> EquipMount(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEquipMountAnsPacket>();
  const auto* req = BeginRequest<CG::CGEquipMountReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  auto hero = LoadHero(c, req->HeroId);
  const int32_t slot = static_cast<int32_t>(req->SlotType);
  if (!hero)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  else if (!t.IsMount(req->MountTableId) || !Owns(c, Stored::kMounts, req->MountTableId))
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  else if (!ValidMountSlot(slot))
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  // One mount rides once per hero; the other hero may carry it too.
  if (hero && ans->ErrorCode == ContentsErrorCode::SUCCESS)
    for (auto [other, id] : hero->mounts)
      if (other != slot && id == req->MountTableId) ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // As with equipment, the old id is taken before the slot changes, and 0 says that the slot was
  // empty.
  ans->UnequipMountTableId = static_cast<int32_t>(hero->mounts[slot]);
  hero->mounts[slot] = req->MountTableId;
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->SlotType = req->SlotType;
  ans->MountTableId = req->MountTableId;
  return Answer(std::move(ans));
}

std::vector<PacketPtr> UnEquipMount(GameContext& c, HeroTables&, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCUnEquipMountAnsPacket>();
  const auto* req = BeginRequest<CG::CGUnEquipMountReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  auto hero = LoadHero(c, req->HeroId);
  const int32_t slot = static_cast<int32_t>(req->SlotType);
  if (!hero)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  else if (!ValidMountSlot(slot))
    ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Once the slot holds 0, EquipMount's search no longer finds the mount here, so it can go into
  // another slot of this hero.
  hero->mounts[slot] = 0;
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->SlotType = req->SlotType;
  return Answer(std::move(ans));
}

// Raises the account by exactly one level per request, paying in experience and, where the level
// row asks for it, in items from the bag.
std::vector<PacketPtr> LevelUp(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCUpdateHeroLevelAnsPacket>();
  const auto* req = BeginRequest<CG::CGUpdateHeroLevelReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  auto account = c.store.FindById(c.userId);
  // The lookup uses the current level, and is skipped when there is no account to read it from.
  const LevelRow* row = account ? t.Level(account->HeroLevel) : nullptr;
  if (!account) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_USER_DATA;
    return Answer(std::move(ans));
  }
  // The highest level in the table is the cap, and its own cost is not charged: with rows 1 to 30,
  // level 29 can still rise and level 30 is refused. A level without a row gets the same answer.
  if (!row || account->HeroLevel >= t.MaxLevel()) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_MAX_LEVEL;
    return Answer(std::move(ans));
  }
  // A negative need counts as 0; subtracting it further down would otherwise add experience.
  const int64_t needExp = std::max<int64_t>(row->needExp, 0);
  // A material the item table does not know costs nothing, as the client shows it.
  const bool material = row->needItemId > 0 && row->needItemCount > 0 && t.IsItem(row->needItemId);
  const int64_t held = material ? InBag(c, row->needItemId) : 0;
  // Experience is tested before the material, so a player short of both is told about the
  // experience.
  if (account->HeroExp < needExp)
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_EXP;
  else if (material && held < row->needItemCount)
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> out;
  if (material) {
    // Leave is given the amount that remains, not the amount taken: 5 held with 2 needed passes 3.
    // The notify repeats that number.
    const int64_t left = held - row->needItemCount;
    RewardRows::Leave(c.store, c.userId, RewardRows::Holding::Bag, row->needItemId, left);
    auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
    PellowBase::Item item;
    item.Id = row->needItemId;
    item.TableId = row->needItemId;
    item.Amount = left;
    notify->Item = item;
    out.push_back(std::move(notify));
  }
  // Experience above the need carries over: 130 held with 100 needed leaves 30 at the new level.
  // Even if 30 covers the next level, that takes another request.
  ans->HeroLevel = account->HeroLevel + 1;
  ans->HeroExp = account->HeroExp - needExp;
  c.store.SetHeroLevel(c.userId, ans->HeroLevel, ans->HeroExp);
  return Answer(std::move(ans), std::move(out));
}

std::vector<PacketPtr> EquipCostume(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEquipCostumeAnsPacket>();
  const auto* req = BeginRequest<CG::CGEquipCostumeReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  auto hero = LoadHero(c, req->HeroId);
  const CostumeRow* row = t.Costume(req->CostumeTableId);
  if (!hero)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
  else if (!row || row->heroId != req->HeroId || !Owns(c, Stored::kCostumes, req->CostumeTableId))
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Saved before the change; 0 means that no costume was worn.
  ans->UnequipCostumeTableId = hero->costume;
  hero->costume = req->CostumeTableId;
  // The old costume's entries must go first, or its slots would stay on display beside the new
  // ones. A costume with parts for slots 1 and 3 ends up with exactly those two, both shown.
  hero->display.clear();
  for (int32_t slot : row->slots) {
    hero->display[slot] = 1;
    ans->CostumeEquipInfoMap[static_cast<EquipmentSlotType>(slot)] = 1;
  }
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  ans->CostumeTableId = req->CostumeTableId;
  return Answer(std::move(ans));
}

std::vector<PacketPtr> UnEquipCostume(GameContext& c, HeroTables&, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCUnEquipCostumeAnsPacket>();
  const auto* req = BeginRequest<CG::CGUnEquipCostumeReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  auto hero = LoadHero(c, req->HeroId);
  if (!hero) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
    return Answer(std::move(ans));
  }
  // The costume and its display entries are cleared together, because the entries describe the
  // worn costume. Taking off a costume when none is worn also succeeds.
  hero->costume = 0;
  hero->display.clear();
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  return Answer(std::move(ans));
}

std::vector<PacketPtr> CostumeShow(GameContext& c, HeroTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCUpdateCostumeEquipInfoAnsPacket>();
  const auto* req =
      BeginRequest<CG::CGUpdateCostumeEquipInfoReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  t.Load(c.options);
  auto hero = LoadHero(c, req->HeroId);
  if (!hero) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
    return Answer(std::move(ans));
  }
  if (hero->costume == 0) {
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
    return Answer(std::move(ans));
  }
  // The whole map is checked before any entry is applied, so one bad slot or value leaves the
  // display as it was.
  for (const auto& [slotType, shown] : req->CostumeEquipInfoMap)
    if (!ValidEquipSlot(static_cast<int32_t>(slotType)) || shown > 1) {
      ans->ErrorCode = ContentsErrorCode::INVALID_EQUIP_SLOT;
      return Answer(std::move(ans));
    }
  // Merges into the current display instead of replacing it: with slots 1 and 3 shown, a request
  // that sets slot 3 to 0 hides only that one.
  for (const auto& [slotType, shown] : req->CostumeEquipInfoMap) hero->display[static_cast<int32_t>(slotType)] = shown;
  StoreHero(c, req->HeroId, *hero);
  ans->HeroId = req->HeroId;
  // The answer lists the full display after the merge, not just the slots in the request. An empty
  // request therefore returns the current state.
  for (auto [slot, shown] : hero->display)
    ans->CostumeEquipInfoMap[static_cast<EquipmentSlotType>(slot)] = static_cast<uint8_t>(shown);
  return Answer(std::move(ans));
}

// A baby goes free: its row is deleted, whether the gym trains it (the babies
// the ranch lists and the client's release is offered for) or a search caught it.
std::vector<PacketPtr> ReleaseBaby(GameContext& c, HeroTables&, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReleaseTameMountBabyAnsPacket>();
  const auto* req = BeginRequest<CG::CGReleaseTameMountBabyReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  // The two row families are tried in turn, and a single request deletes from one of them at most.
  // An id found in neither is refused.
  if (c.store.Has(Stored::kBabies, c.userId, req->MountBabyId)) {
    c.store.Delete(Stored::kBabies, c.userId, req->MountBabyId);
  } else if (c.store.Has(Stored::kMountBabies, c.userId, req->MountBabyId)) {
    c.store.Delete(Stored::kMountBabies, c.userId, req->MountBabyId);
  } else {
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
    return Answer(std::move(ans));
  }
  ans->MountBabyId = req->MountBabyId;
  return Answer(std::move(ans));
}

}  // namespace

// The tables are held by a shared pointer that every registered handler captures, so they live as
// long as any handler does and are read once for all of them.
void InstallHeroFamily(StandInServer& server) {
  auto tables = std::make_shared<HeroTables>();
  using Handler = std::vector<PacketPtr> (*)(GameContext&, HeroTables&, const PellowBase::PacketBase&);
  // Plain function pointers with one common signature let the loop below register every request
  // alike. A new request needs a handler of this shape and one entry here.
  const std::pair<CGPacketId, Handler> answers[] = {
      {CGPacketId::CG_EquipEquipmentReqPacketId, &EquipEquipment},
      {CGPacketId::CG_UnEquipEquipmentReqPacketId, &UnEquipEquipment},
      {CGPacketId::CG_EquipEquipmentAllReqPacketId, &EquipAll},
      {CGPacketId::CG_EquipMountReqPacketId, &EquipMount},
      {CGPacketId::CG_UnEquipMountReqPacketId, &UnEquipMount},
      {CGPacketId::CG_UpdateHeroLevelReqPacketId, &LevelUp},
      {CGPacketId::CG_EquipCostumeReqPacketId, &EquipCostume},
      {CGPacketId::CG_UnEquipCostumeReqPacketId, &UnEquipCostume},
      {CGPacketId::CG_UpdateCostumeEquipInfoReqPacketId, &CostumeShow},
      {CGPacketId::CG_ReleaseTameMountBabyReqPacketId, &ReleaseBaby},
  };
  for (auto [id, handler] : answers)
    server.AddBuiltIn(static_cast<int>(id), [tables, handler](GameContext& c, const PellowBase::PacketBase& request) {
      // Runs before the handler, so a new account's first LevelUp already counts the 100
      // experience. The grant stands even when the handler then refuses the request.
      std::vector<PacketPtr> out = GrantStartExp(c);
      for (PacketPtr& p : handler(c, *tables, request)) out.push_back(std::move(p));
      return out;
    });
  // Before the character family's step reads the slot rows.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1),
                         [](GameContext& c) { return SeedIfNew(c); });
}

}  // namespace VantrelPuzzle::StandIn
