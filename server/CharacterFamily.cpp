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
#include "server/RowText.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

// Characters of a player, one SQLite family per kind:
//   "equipment" and "mounts": key = table id, body "amount grade registered reward";
//   "equipslots" and "mountslots": key = slot or element number, body "level exp";
//   "heroes": key = hero id, body "costume|slot:id,...|slot:id,...|slot:byte,..."
//     (worn equipment, ridden mounts, costume display);
//   "costumes": key = costume id, empty body.
// Also read here for the first data step: the wallet and the tickets (RewardRows.h).
// A mount's level is the level of its element's "mountslots" track, as the
// client reads it; 4702 raises it up to the highest `LevelMax` of the mount's
// `MountLevelGroupId` rows.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;


struct CollectionRow {
  int32_t amount = 0, grade = 0, registered = 0, reward = 0;
};

bool ParseCollection(const std::string& body, CollectionRow& row) {
  std::istringstream in(body);
  return static_cast<bool>(in >> row.amount >> row.grade >> row.registered >> row.reward);
}

std::string CollectionBody(int32_t amount, int32_t grade, int32_t registered, int32_t reward) {
  return std::to_string(amount) + " " + std::to_string(grade) + " " + std::to_string(registered) + " " +
         std::to_string(reward);
}

// "1:5,2:7" -> {1: 5, 2: 7}; false at the first malformed pair.
bool ParsePairs(const std::string& text, std::map<int32_t, int64_t>& out) {
  std::istringstream in(text);
  std::string pair;
  while (std::getline(in, pair, ',')) {
    if (pair.empty()) continue;
    long long k = 0, v = 0;
    char tail = 0;
    if (std::sscanf(pair.c_str(), "%lld:%lld%c", &k, &v, &tail) != 2) return false;
    out[static_cast<int32_t>(k)] = v;
  }
  return true;
}

bool ParseHero(int64_t id, const std::string& body, PellowBase::HeroData& hero) {
  std::vector<std::string> parts;
  std::istringstream in(body);
  std::string part;
  while (std::getline(in, part, '|')) parts.push_back(part);
  if (parts.empty()) return false;
  parts.resize(4);
  char* end = nullptr;
  long costume = std::strtol(parts[0].c_str(), &end, 10);
  if (end == parts[0].c_str()) return false;
  std::map<int32_t, int64_t> equipment, mounts, display;
  if (!ParsePairs(parts[1], equipment) || !ParsePairs(parts[2], mounts) || !ParsePairs(parts[3], display)) return false;
  hero.HeroTableId = static_cast<int32_t>(id);
  hero.CostumeTableId = static_cast<int32_t>(costume);
  for (auto [k, v] : equipment)
    hero.EquipmentMap[static_cast<PellowBase::EquipmentSlotType>(k)] = static_cast<int32_t>(v);
  for (auto [k, v] : mounts) hero.MountMap[static_cast<PellowBase::MountSlotType>(k)] = static_cast<int32_t>(v);
  for (auto [k, v] : display)
    hero.CostumeEquipMap[static_cast<PellowBase::EquipmentSlotType>(k)] = static_cast<uint8_t>(v);
  return true;
}

// A new account starts with both heroes, a few pieces and mounts of the shipped tables.
void SeedIfNew(PlayerStore& store, int64_t userId) {
  if (userId == 0 || store.Has(Stored::kCharactersSeeded, userId, 0)) return;
  store.PutRow(userId, "heroes", 1, "1|1:1|1:1|");
  store.PutRow(userId, "heroes", 2, "0|||");
  for (int id : {1, 2, 3}) store.PutRow(userId, "equipment", id, CollectionBody(1, 0, 0, 0));
  for (int id : {7, 8}) store.PutRow(userId, "equipment", id, CollectionBody(0, 1, 0, 1));
  for (int id : {1, 2, 3}) store.PutRow(userId, "mounts", id, CollectionBody(0, 1, 0, id == 1 ? 1 : 0));
  store.PutRow(userId, "equipslots", static_cast<int>(PellowBase::EquipmentSlotType::Hair), "1 0");
  store.PutRow(userId, "mountslots", static_cast<int>(PellowBase::CharacterElementType::Fire), "1 0");
  store.PutRow(userId, "costumes", 1, "");
  store.Put(Stored::kCharactersSeeded, userId, 0, {});
}

template <class Record>
std::vector<Record> CollectionRecords(PlayerStore& store, int64_t userId, const char* family) {
  std::vector<Record> out;
  for (const auto& [key, body] : store.Rows(userId, family)) {
    CollectionRow row;
    if (!ParseCollection(body, row)) {
      Engine::Log::Warningf("standin: {} row {} of user {} is malformed; skipped", family, key, userId);
      continue;
    }
    Record r;
    r.TableId = static_cast<int32_t>(key);
    r.Amount = row.amount;
    r.Grade = row.grade;
    r.RegisteredCount = row.registered;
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
  const size_t size = static_cast<size_t>(std::max(pageSize, 1));
  if (page >= 1) {
    const size_t begin = std::min(all.size(), static_cast<size_t>(page - 1) * size);
    const size_t end = std::min(all.size(), begin + size);
    ((*ans).*list)
        .assign(all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end));
    ans->End = end >= all.size();
  } else {
    ans->End = true;
  }
  std::vector<PacketPtr> out;
  out.push_back(std::move(ans));
  return out;
}

template <class Slot, class Key>
std::map<Key, std::optional<Slot>> SlotRecords(PlayerStore& store, int64_t userId, const char* family) {
  std::map<Key, std::optional<Slot>> out;
  for (const auto& [key, body] : store.Rows(userId, family)) {
    std::istringstream in(body);
    Slot s;
    if (!(in >> s.Level >> s.Exp)) {
      Engine::Log::Warningf("standin: {} row {} of user {} is malformed; skipped", family, key, userId);
      continue;
    }
    s.SlotType = static_cast<Key>(key);
    out[s.SlotType] = s;
  }
  return out;
}

std::vector<PacketPtr> FirstStepNotifies(GameContext& c) {
  std::vector<PacketPtr> out;
  if (c.userId == 0) return out;
  SeedIfNew(c.store, c.userId);

  auto heroes = std::make_unique<CG::GCSendHeroDataNotifyPacket>();
  for (const auto& [key, body] : c.store.Rows(c.userId, "heroes")) {
    PellowBase::HeroData hero;
    if (ParseHero(key, body, hero))
      heroes->HeroDataList.push_back(std::move(hero));
    else
      Engine::Log::Warningf("standin: hero row {} of user {} is malformed; skipped", key, c.userId);
  }
  out.push_back(std::move(heroes));

  auto assets = std::make_unique<CG::GCSendPlayerAssetPacket>();
  for (const auto& [id, amount] : RewardRows::AllHeld(c.store, c.userId, RewardRows::Holding::Wallet))
    assets->PlayerAssetMap[static_cast<int32_t>(id)] = amount;
  out.push_back(std::move(assets));
  out.push_back(RewardRows::TicketNotify(c.store, c.userId));

  auto costumes = std::make_unique<CG::GCSendCostumeDataNotifyPacket>();
  for (const auto& [key, body] : c.store.Rows(c.userId, "costumes"))
    costumes->CostumeDataList.push_back(static_cast<int32_t>(key));
  out.push_back(std::move(costumes));

  auto equipSlots = std::make_unique<CG::GCSendEquipmentSlotDataNotifyPacket>();
  equipSlots->EquimentSlotDataMap =
      SlotRecords<PellowBase::EquipmentSlotData, PellowBase::EquipmentSlotType>(c.store, c.userId, "equipslots");
  out.push_back(std::move(equipSlots));

  auto mountSlots = std::make_unique<CG::GCSendMountSlotDataNotifyPacket>();
  mountSlots->MountSlotDataMap =
      SlotRecords<PellowBase::MountSlotData, PellowBase::CharacterElementType>(c.store, c.userId, "mountslots");
  out.push_back(std::move(mountSlots));
  return out;
}

// ---- character levels ----

// Without level rows for its group a mount rises no further than this.
constexpr int64_t kMountLevelCap = 100;

// Mount elements and level limits, once per assets folder.
struct MountLevels {
  struct Mount {
    int32_t element = 0;
    int32_t group = 0;
  };
  std::map<int32_t, Mount> mounts;
  std::map<int32_t, int64_t> groupMax;

  static const MountLevels& For(const ServerOptions& options) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<MountLevels>> loaded;
    std::string root = options.AssetsRoot();
    std::lock_guard guard(lock);
    auto& slot = loaded[root];
    if (!slot) {
      slot = std::make_unique<MountLevels>();
      auto num = [](const nlohmann::json& row, const char* name) -> int64_t {
        auto it = row.find(name);
        return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
      };
      for (const auto& row : TableRows(root + "/tables/MountTable.json"))
        slot->mounts[static_cast<int32_t>(num(row, "Id"))] = {static_cast<int32_t>(num(row, "ElementType")),
                                                              static_cast<int32_t>(num(row, "MountLevelGroupId"))};
      for (const auto& row : TableRows(root + "/tables/MountLevelGroupTable.json")) {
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
  const auto* req = LoggedInRequest<CG::CGUpdateCharacterLevelReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->CharacterType = req->CharacterType;
  ans->Id = req->Id;
  ans->ErrorCode = TakeScriptedError(c, PellowShare::Packet::CGPacketId::CG_UpdateCharacterLevelReqPacketId);
  SeedIfNew(c.store, c.userId);
  const MountLevels& tables = MountLevels::For(c.options);
  const auto body = req->Id > 0 && req->Id <= INT32_MAX ? c.store.GetRow(c.userId, "mounts", req->Id) : std::nullopt;
  CollectionRow entry;
  auto design = tables.mounts.find(static_cast<int32_t>(req->Id));
  int64_t level = 1, exp = 0, max = 0;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    // A scripted refusal.
  } else if (req->CharacterType != PellowBase::CharacterType::Mount) {
    ans->ErrorCode = ContentsErrorCode::INVALID_CHARACTER_TYPE;
  } else if (!body || !ParseCollection(*body, entry) || design == tables.mounts.end()) {
    ans->ErrorCode = ContentsErrorCode::INVAILD_MOUNT_ID;
  } else if (req->AddLevel <= 0) {
    ans->ErrorCode = ContentsErrorCode::INVALID_CHARACTER_LEVEL;
  } else {
    // A track not yet begun stands at level 1, where tracks start.
    if (auto track = c.store.GetRow(c.userId, "mountslots", design->second.element)) {
      std::istringstream in(*track);
      if (!(in >> level >> exp)) {
        Engine::Log::Warningf("standin: mountslots row {} of user {} is malformed; read as level 1",
                              design->second.element, c.userId);
        level = 1, exp = 0;
      }
    }
    max = tables.MaxLevel(design->second);
    if (level >= max) ans->ErrorCode = ContentsErrorCode::FAIL_MAX_LEVEL;
  }
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    // Each level gained pays the track's experience the growth table asks; the
    // levels stop at the maximum, so a huge AddLevel asks no more than that.
    const int64_t target = level + std::min<int64_t>(req->AddLevel, max - level);
    int64_t paid = 0;
    for (int64_t l = level; l < target; ++l) {
      const int64_t need = GrowthLevelNeedExp(c.options, static_cast<int32_t>(l));
      if (need <= 0 || paid + need > exp) {
        ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_EXP;
        break;
      }
      paid += need;
    }
    if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
      level = target;
      exp -= paid;
    }
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    out.push_back(std::move(ans));
    return out;
  }
  c.store.PutRow(c.userId, "mountslots", design->second.element, std::to_string(level) + " " + std::to_string(exp));
  ans->Level = static_cast<int32_t>(level);
  auto notify = std::make_unique<CG::GCUpdateMountNotifyPacket>();
  PellowBase::MountData2 mount;
  mount.TableId = design->first;
  mount.Amount = entry.amount;
  mount.Grade = entry.grade;
  mount.RegisteredCount = entry.registered;
  mount.ReceivedReward = static_cast<uint8_t>(entry.reward);
  notify->MountData = mount;
  notify->SlotType = static_cast<PellowBase::CharacterElementType>(design->second.element);
  notify->Level = ans->Level;
  notify->Exp = exp;
  out.push_back(std::move(ans));
  out.push_back(std::move(notify));
  return out;
}

}  // namespace

bool OwnsHero(PlayerStore& store, int64_t userId, int32_t heroId) {
  SeedIfNew(store, userId);
  return heroId > 0 && store.GetRow(userId, "heroes", heroId).has_value();
}

void AddRankingDetail(PlayerStore& store, int64_t userId, int32_t heroId, PellowBase::RankingDetailInfoData& detail) {
  if (auto body = store.GetRow(userId, "heroes", heroId)) {
    PellowBase::HeroData hero;
    if (ParseHero(heroId, *body, hero)) detail.HeroData = std::move(hero);
  }
  detail.EquipmentDataList = CollectionRecords<PellowBase::EquipmentData>(store, userId, "equipment");
  detail.MountDataList = CollectionRecords<PellowBase::MountData2>(store, userId, "mounts");
  for (auto& [type, slot] :
       SlotRecords<PellowBase::EquipmentSlotData, PellowBase::EquipmentSlotType>(store, userId, "equipslots"))
    if (slot) detail.EquipmentSlotDataList.push_back(*slot);
  for (auto& [type, slot] :
       SlotRecords<PellowBase::MountSlotData, PellowBase::CharacterElementType>(store, userId, "mountslots"))
    if (slot) detail.MountSlotDataList.push_back(*slot);
}

void InstallCharacterFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_SendEquipmentListReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      const auto* req = dynamic_cast<const CG::CGSendEquipmentListReqPacket*>(&request);
                      if (!req) return std::vector<PacketPtr>{};
                      SeedIfNew(c.store, c.userId);
                      auto all = CollectionRecords<PellowBase::EquipmentData>(c.store, c.userId, "equipment");
                      return Page(all, req->Page, c.options.pageSize,
                                  &CG::GCSendEquipmentListAnsPacket::EquipmentDatas);
                    });
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_SendMountListReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      const auto* req = dynamic_cast<const CG::CGSendMountListReqPacket*>(&request);
                      if (!req) return std::vector<PacketPtr>{};
                      SeedIfNew(c.store, c.userId);
                      auto all = CollectionRecords<PellowBase::MountData2>(c.store, c.userId, "mounts");
                      return Page(all, req->Page, c.options.pageSize, &CG::GCSendMountListAnsPacket::MountDatas);
                    });
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_UpdateCharacterLevelReqPacketId),
                    UpdateCharacterLevel);
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), FirstStepNotifies);
}

}  // namespace VantrelPuzzle::StandIn
