/*
 * Turns a player's stored hero, collection, costume and growth rows into packets and judges
 * requests to level a mount or set a team. The first data step sends heroes, wallet, tickets,
 * costumes and growth tracks, while equipment and mounts are fetched page by page. Request
 * handlers seed a new account before they read its rows, so whichever request comes first finds
 * the starting set. Mount levels live in the track of the mount's element rather than in the
 * mount's row, so levelling joins the player's rows with design tables cached per assets folder.
 * Other code can check hero ownership and fill ranking details from the same rows.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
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
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

// Characters of a player, StoredRows.h's rows: the equipment and mount
// collections, the growth tracks by equipment slot and by element, the heroes
// (worn equipment, ridden mounts, costume display) and the costumes owned.
// Also read here for the first data step: the wallet and the tickets (RewardRows.h).
// A mount's level is the level of its element's growth track, as the
// client reads it; 4702 raises it up to the highest `LevelMax` of the mount's
// `MountLevelGroupId` rows.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;

// Joins two parallel lists by index. The surplus of a longer list is dropped and a repeated key
// keeps its last value: keys {1, 2} with values {7} give just 1 -> 7.
std::map<int32_t, int64_t> PairsOf(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  std::map<int32_t, int64_t> out;
  for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) out[static_cast<int32_t>(keys[i])] = values[i];
  return out;
}

// The row keeps worn equipment, mounts and display flags as pairs of lists; each pair becomes a
// map by slot. A row with empty lists gives a hero with empty maps.
PellowBase::HeroData HeroOf(int64_t id, const Stored::Hero& row) {
  PellowBase::HeroData hero;
  hero.HeroTableId = static_cast<int32_t>(id);
  hero.CostumeTableId = static_cast<int32_t>(row.costume);
  for (auto [k, v] : PairsOf(row.equipSlots, row.equipIds))
    hero.EquipmentMap[static_cast<PellowBase::EquipmentSlotType>(k)] = static_cast<int32_t>(v);
  for (auto [k, v] : PairsOf(row.mountSlots, row.mountIds))
    hero.MountMap[static_cast<PellowBase::MountSlotType>(k)] = static_cast<int32_t>(v);
  for (auto [k, v] : PairsOf(row.displaySlots, row.displayValues))
    hero.CostumeEquipMap[static_cast<PellowBase::EquipmentSlotType>(k)] = static_cast<uint8_t>(v);
  return hero;
}

// A new account starts with both heroes, a few pieces and mounts of the shipped tables;
// local play adds a stored copy of mount 1, so its growth can register before a tame.
void SeedIfNew(PlayerStore& store, int64_t userId, bool localPlay = false) {
  // User 0 means no login, and nothing is stored for it. Once the marker exists later calls return
  // here, so the localPlay value of the call that seeds is the one that counts.
  if (userId == 0 || store.Has(Stored::kCharactersSeeded, userId, 0)) return;
  // The ids worn here, equipment 1 and mount 1, are among the rows added below, so the first hero
  // refers to things the player holds.
  store.Put(Stored::kHeroes, userId, 1,
            {.costume = 1, .equipSlots = {1}, .equipIds = {1}, .mountSlots = {1}, .mountIds = {1}});
  store.Put(Stored::kHeroes, userId, 2, {});
  for (int id : {1, 2, 3}) store.Put(Stored::kEquipment, userId, id, {.amount = 1});
  for (int id : {7, 8}) store.Put(Stored::kEquipment, userId, id, {.grade = 1, .reward = 1});
  // Mounts 2 and 3, and mount 1 outside local play, get a row with amount 0. They still count as
  // held, since the team and level checks look for the row and not for its amount.
  for (int id : {1, 2, 3})
    store.Put(Stored::kMounts, userId, id,
              {.amount = localPlay && id == 1 ? 1 : 0, .grade = 1, .reward = id == 1 ? 1 : 0});
  // One equipment track and one element track are begun. The others have no row, and the level
  // request reads a missing element track as level 1 with no experience.
  store.Put(Stored::kEquipSlots, userId, static_cast<int>(PellowBase::EquipmentSlotType::Hair), {.level = 1, .exp = 0});
  store.Put(Stored::kMountSlots, userId, static_cast<int>(PellowBase::CharacterElementType::Fire),
            {.level = 1, .exp = 0});
  store.Put(Stored::kCostumes, userId, 1, {});
  // Written last on purpose: if seeding stops midway the marker is absent, and the next call
  // writes the whole set again over the same keys.
  store.Put(Stored::kCharactersSeeded, userId, 0, {});
}

// Serves both equipment and mounts, whose packet records share these field names. The row's key is
// the table id, and the stored 64-bit numbers are narrowed to the record's types.
template <class Record>
std::vector<Record> CollectionRecords(PlayerStore& store, int64_t userId,
                                      const RowFamily<Stored::CollectionEntry>& family) {
  std::vector<Record> out;
  for (const auto& [key, row] : store.All(family, userId)) {
    Record r;
    r.TableId = static_cast<int32_t>(key);
    r.Amount = static_cast<int32_t>(row.amount);
    r.Grade = static_cast<int32_t>(row.grade);
    r.RegisteredCount = static_cast<int32_t>(row.registered);
    r.ReceivedReward = static_cast<uint8_t>(row.reward);
    out.push_back(r);
  }
  return out;
}

// The requested page of `all`; End on the last (or an empty) page.
template <class Answer, class Record>
std::vector<PacketPtr> Page(const std::vector<Record>& all, int32_t page, int pageSize,
                            std::vector<Record> Answer::*list) {
  auto ans = std::make_unique<Answer>();
  ans->Page = page;
  // A configured size below 1 counts as 1. With a size of 0 the end would stay at 0, so End would
  // never be set for a player who holds anything.
  const size_t size = static_cast<size_t>(std::max(pageSize, 1));
  if (page >= 1) {
    // Pages count from 1, and both bounds are clamped to the list so the iterators stay inside it.
    // For 5 records and size 2, page 2 holds indexes 2 and 3 without End, page 3 holds index 4
    // with End, and page 4 is empty with End.
    const size_t begin = std::min(all.size(), static_cast<size_t>(page - 1) * size);
    const size_t end = std::min(all.size(), begin + size);
    ((*ans).*list)
        .assign(all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end));
    ans->End = end >= all.size();
  } else {
    // Page 0 or a negative page gets an empty list marked as finished, which also keeps the
    // subtraction above from going below zero.
    ans->End = true;
  }
  std::vector<PacketPtr> out;
  out.push_back(std::move(ans));
  return out;
}

// Shared by equipment tracks, keyed by slot, and mount tracks, keyed by element. Just the stored
// tracks appear, so a track not yet begun is absent from the map rather than present and empty.
template <class Slot, class Key>
std::map<Key, std::optional<Slot>> SlotRecords(PlayerStore& store, int64_t userId,
                                               const RowFamily<Stored::GrowthTrack>& family) {
  std::map<Key, std::optional<Slot>> out;
  for (const auto& [key, row] : store.All(family, userId)) {
    Slot s;
    s.Level = static_cast<decltype(s.Level)>(row.level);
    s.Exp = static_cast<decltype(s.Exp)>(row.exp);
    s.SlotType = static_cast<Key>(key);
    out[s.SlotType] = s;
  }
  return out;
}

std::vector<PacketPtr> FirstStepNotifies(GameContext& c) {
  std::vector<PacketPtr> out;
  if (c.userId == 0) return out;
  // Seeding must precede the reads below, or the first login of a new account would send empty
  // heroes, costumes and tracks.
  SeedIfNew(c.store, c.userId, c.options.seedLocalPlay);

  auto heroes = std::make_unique<CG::GCSendHeroDataNotifyPacket>();
  for (const auto& [key, row] : c.store.All(Stored::kHeroes, c.userId))
    heroes->HeroDataList.push_back(HeroOf(key, row));
  out.push_back(std::move(heroes));

  auto assets = std::make_unique<CG::GCSendPlayerAssetPacket>();
  for (const auto& [id, amount] : RewardRows::AllHeld(c.store, c.userId, RewardRows::Holding::Wallet))
    assets->PlayerAssetMap[static_cast<int32_t>(id)] = amount;
  out.push_back(std::move(assets));
  out.push_back(RewardRows::TicketNotify(c.store, c.userId));

  auto costumes = std::make_unique<CG::GCSendCostumeDataNotifyPacket>();
  // Owning a costume is the existence of its row; the key is the costume id and the row's content
  // is not needed.
  for (const auto& [key, owned] : c.store.All(Stored::kCostumes, c.userId))
    costumes->CostumeDataList.push_back(static_cast<int32_t>(key));
  out.push_back(std::move(costumes));

  auto equipSlots = std::make_unique<CG::GCSendEquipmentSlotDataNotifyPacket>();
  equipSlots->EquimentSlotDataMap =
      SlotRecords<PellowBase::EquipmentSlotData, PellowBase::EquipmentSlotType>(c.store, c.userId, Stored::kEquipSlots);
  out.push_back(std::move(equipSlots));

  auto mountSlots = std::make_unique<CG::GCSendMountSlotDataNotifyPacket>();
  mountSlots->MountSlotDataMap =
      SlotRecords<PellowBase::MountSlotData, PellowBase::CharacterElementType>(c.store, c.userId, Stored::kMountSlots);
  out.push_back(std::move(mountSlots));
  return out;
}

// ---- character levels ----

// Without level rows for its group a mount rises no further than this.
constexpr int64_t kMountLevelCap = 100;

// Mount elements and level limits, once per assets folder.
struct MountLevels {
  // The element is the key of the growth track that holds the mount's level, and the group is the
  // key into groupMax.
  struct Mount {
    int32_t element = 0;
    int32_t group = 0;
  };
  std::map<int32_t, Mount> mounts;
  std::map<int32_t, int64_t> groupMax;

  // The tables are loaded on first use and kept for the life of the process. The lock covers the
  // load, so two requests cannot fill one entry at once. The reference stays valid after the lock
  // is released because entries are not removed or changed later.
  static const MountLevels& For(const ServerOptions& options) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<MountLevels>> loaded;
    std::string root = options.AssetsRoot();
    std::lock_guard guard(lock);
    auto& slot = loaded[root];
    if (!slot) {
      slot = std::make_unique<MountLevels>();
      // A missing or non-integer column reads as 0, which MaxLevel later treats like a group
      // without level rows.
      auto num = [](const nlohmann::json& row, const char* name) -> int64_t {
        auto it = row.find(name);
        return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
      };
      for (const auto& row : TableRows(root + "/tables/MountTable.json"))
        slot->mounts[static_cast<int32_t>(num(row, "Id"))] = {static_cast<int32_t>(num(row, "ElementType")),
                                                              static_cast<int32_t>(num(row, "MountLevelGroupId"))};
      for (const auto& row : TableRows(root + "/tables/MountLevelGroupTable.json")) {
        // The entry starts at 0 and keeps the largest value seen, so row order does not matter:
        // 20, 60 and 40 give 60.
        int64_t& max = slot->groupMax[static_cast<int32_t>(num(row, "MountLevelGroupId"))];
        max = std::max(max, num(row, "LevelMax"));
      }
    }
    return *slot;
  }
  // The highest level of the mount's group, else the cap (logged).
  int64_t MaxLevel(const Mount& mount) const {
    auto it = groupMax.find(mount.group);
    if (it != groupMax.end() && it->second > 0) return it->second;
    Engine::Log::Warningf("standin: mount level group {} has no level rows; levels stop at {}", mount.group,
                          kMountLevelCap);
    return kMountLevelCap;
  }
};

// Adds `AddLevel` (above 0) to a held mount's level, up to its maximum, paid
// from the element track's experience (refused whole when it falls short); the
// answer carries the new level and the mount notify the mirror reads follows.
std::vector<PacketPtr> UpdateCharacterLevel(GameContext& c, const PellowBase::PacketBase& request) {
  using PellowBase::ContentsErrorCode;
  auto ans = std::make_unique<CG::GCUpdateCharacterLevelAnsPacket>();
  std::vector<PacketPtr> out;
  // A null result means the request was turned down already, and the answer goes back as the
  // helper left it.
  const auto* req = LoggedInRequest<CG::CGUpdateCharacterLevelReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->CharacterType = req->CharacterType;
  ans->Id = req->Id;
  ans->ErrorCode = TakeScriptedError(c, PellowShare::Packet::CGPacketId::CG_UpdateCharacterLevelReqPacketId);
  SeedIfNew(c.store, c.userId, c.options.seedLocalPlay);
  const MountLevels& tables = MountLevels::For(c.options);
  // The range check comes before the read so an id beyond 32 bits finds no entry. The cast in the
  // design lookup could cut such an id down to a real mount's, but the missing entry still refuses
  // it.
  const auto entry =
      req->Id > 0 && req->Id <= INT32_MAX ? c.store.Get(Stored::kMounts, c.userId, req->Id) : std::nullopt;
  auto design = tables.mounts.find(static_cast<int32_t>(req->Id));
  int64_t level = 1, exp = 0, max = 0;
  // The first failing check decides the error code, with a scripted error ahead of the rest.
  // Reaching the last branch proves that the entry and the design row exist, which the code after
  // the chain relies on.
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    // A scripted refusal.
  } else if (req->CharacterType != PellowBase::CharacterType::Mount) {
    ans->ErrorCode = ContentsErrorCode::INVALID_CHARACTER_TYPE;
  } else if (!entry || design == tables.mounts.end()) {
    ans->ErrorCode = ContentsErrorCode::INVAILD_MOUNT_ID;
  } else if (req->AddLevel <= 0) {
    ans->ErrorCode = ContentsErrorCode::INVALID_CHARACTER_LEVEL;
  } else {
    // A track not yet begun stands at level 1, where tracks start.
    if (auto track = c.store.Get(Stored::kMountSlots, c.userId, design->second.element)) {
      // The track belongs to the element, so mounts of one element share this level and
      // experience.
      level = track->level;
      exp = track->exp;
    }
    max = tables.MaxLevel(design->second);
    // Besides refusing a mount at its limit, this keeps max - level above 0 for the target
    // computed below.
    if (level >= max) ans->ErrorCode = ContentsErrorCode::FAIL_MAX_LEVEL;
  }
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    // Each level gained pays the track's experience the growth table asks; the
    // levels stop at the maximum, so a huge AddLevel asks no more than that.
    const int64_t target = level + std::min<int64_t>(req->AddLevel, max - level);
    // The target is cut to the maximum first: level 3 with AddLevel 10 and a maximum of 5 gives 3
    // + min(10, 2) = 5, so two steps are paid.
    int64_t paid = 0;
    for (int64_t l = level; l < target; ++l) {
      const int64_t need = GrowthLevelNeedExp(c.options, static_cast<int32_t>(l));
      // The step from l to l + 1 costs what is asked at l. If levels 3 and 4 ask 100 and 150,
      // going from 3 to 5 costs 250: experience 240 is refused at the second step, 260 leaves 10.
      // A level without a positive cost cannot be passed, so a track not yet begun, with
      // experience 0, is refused too.
      if (need <= 0 || paid + need > exp) {
        ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_EXP;
        break;
      }
      paid += need;
    }
    // Level and experience change only after the whole walk succeeded, so there is no partial rise
    // when the experience runs out midway.
    if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
      level = target;
      exp -= paid;
    }
  }
  // Refusals end here, before the store is written, and carry neither a new level nor a mount
  // notify.
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    out.push_back(std::move(ans));
    return out;
  }
  // Stored under the element and not the mount id, so this raises the other mounts of that element
  // as well.
  c.store.Put(Stored::kMountSlots, c.userId, design->second.element, {.level = level, .exp = exp});
  ans->Level = static_cast<int32_t>(level);
  auto notify = std::make_unique<CG::GCUpdateMountNotifyPacket>();
  // The mount's own row is sent unchanged; what is new travels beside it as the track's element,
  // level and remaining experience.
  PellowBase::MountData2 mount;
  mount.TableId = design->first;
  mount.Amount = static_cast<int32_t>(entry->amount);
  mount.Grade = static_cast<int32_t>(entry->grade);
  mount.RegisteredCount = static_cast<int32_t>(entry->registered);
  mount.ReceivedReward = static_cast<uint8_t>(entry->reward);
  notify->MountData = mount;
  notify->SlotType = static_cast<PellowBase::CharacterElementType>(design->second.element);
  notify->Level = ans->Level;
  notify->Exp = exp;
  // The answer goes ahead of the notify.
  out.push_back(std::move(ans));
  out.push_back(std::move(notify));
  return out;
}

}  // namespace

bool OwnsHero(PlayerStore& store, int64_t userId, int32_t heroId) {
  // Seeding first makes the starting heroes count as owned even if the player has not yet asked
  // for any character data.
  SeedIfNew(store, userId);
  return heroId > 0 && store.Has(Stored::kHeroes, userId, heroId);
}

// This reads without seeding, so an account with no rows gives empty collections, and an unknown
// hero leaves HeroData as the caller passed it. The collection lists are replaced but the slot
// lists are appended to, so pass a fresh detail to avoid repeated slots.
void AddRankingDetail(PlayerStore& store, int64_t userId, int32_t heroId, PellowBase::RankingDetailInfoData& detail) {
  if (auto row = store.Get(Stored::kHeroes, userId, heroId)) detail.HeroData = HeroOf(heroId, *row);
  detail.EquipmentDataList = CollectionRecords<PellowBase::EquipmentData>(store, userId, Stored::kEquipment);
  detail.MountDataList = CollectionRecords<PellowBase::MountData2>(store, userId, Stored::kMounts);
  for (auto& [type, slot] :
       SlotRecords<PellowBase::EquipmentSlotData, PellowBase::EquipmentSlotType>(store, userId, Stored::kEquipSlots))
    if (slot) detail.EquipmentSlotDataList.push_back(*slot);
  for (auto& [type, slot] :
       SlotRecords<PellowBase::MountSlotData, PellowBase::CharacterElementType>(store, userId, Stored::kMountSlots))
    if (slot) detail.MountSlotDataList.push_back(*slot);
}

// A team of held mounts. The stand-in keeps no teams (its login data sends
// none): it judges the team and answers, and the quests on team building
// count it.
std::vector<PacketPtr> UpdateDeck(GameContext& c, const PellowBase::PacketBase& request) {
  using PellowBase::ContentsErrorCode;
  auto ans = std::make_unique<CG::GCUpdateDeckAnsPacket>();
  const auto* req = BeginRequest<CG::CGUpdateDeckReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  SeedIfNew(c.store, c.userId);
  // A missing deck and a deck without places are refused alike, before any mount is looked at.
  if (!req->CharacterDeck || req->CharacterDeck->DeckInfos.empty()) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_DECK_DATA;
    return Answer(std::move(ans));
  }
  for (const PellowBase::DeckInfo& slot : req->CharacterDeck->DeckInfos) {
    // A mount id of 0 is a place left empty and needs no check, so a team made up of such places
    // is accepted.
    if (slot.MountId == 0) continue;
    // Having a row is enough, even with amount 0. The first mount not held refuses the whole team.
    const bool held = slot.MountId > 0 && slot.MountId <= INT32_MAX &&
                      c.store.Get(Stored::kMounts, c.userId, slot.MountId).has_value();
    if (!held) {
      Engine::Log::Warningf("standin: team of player {} names mount {} not held; refused", c.userId, slot.MountId);
      ans->ErrorCode = ContentsErrorCode::INVAILD_MOUNT_ID;
      return Answer(std::move(ans));
    }
  }
  return Answer(std::move(ans));
}

void InstallCharacterFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_UpdateDeckReqPacketId), UpdateDeck);
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_SendEquipmentListReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      const auto* req = dynamic_cast<const CG::CGSendEquipmentListReqPacket*>(&request);
                      // A request of another type gets no packet at all, unlike the level and team
                      // handlers, which still send their answer.
                      if (!req) return std::vector<PacketPtr>{};
                      SeedIfNew(c.store, c.userId, c.options.seedLocalPlay);
                      // Each page is cut from a fresh read of the collection, so End reflects the
                      // rows held at that moment and not those at the time of page 1.
                      auto all = CollectionRecords<PellowBase::EquipmentData>(c.store, c.userId, Stored::kEquipment);
                      return Page(all, req->Page, c.options.pageSize,
                                  &CG::GCSendEquipmentListAnsPacket::EquipmentDatas);
                    });
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_SendMountListReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      const auto* req = dynamic_cast<const CG::CGSendMountListReqPacket*>(&request);
                      if (!req) return std::vector<PacketPtr>{};
                      // The list may be asked for before the first data step has run, so this
                      // handler seeds for itself.
                      SeedIfNew(c.store, c.userId, c.options.seedLocalPlay);
                      auto all = CollectionRecords<PellowBase::MountData2>(c.store, c.userId, Stored::kMounts);
                      return Page(all, req->Page, c.options.pageSize, &CG::GCSendMountListAnsPacket::MountDatas);
                    });
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_UpdateCharacterLevelReqPacketId),
                    UpdateCharacterLevel);
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), FirstStepNotifies);
}

}  // namespace VantrelPuzzle::StandIn
