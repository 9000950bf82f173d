// Ticket charges of the stand-in game server: search tickets (4817 -> 4818)
// and stage tickets (3882 -> 3883), for diamonds or after an advert, each
// within the day's count (UTC); the counts reset at UTC midnight and the login
// reports them in its PcData. Charge items used from the inventory (2113)
// add their tickets here too.
//
// A diamond charge costs RechargeDiamond...TicketConsume, free diamonds first
// (too few: 327; the day's count used: 713 search, 781 stage). An advert charge
// rests on the client's word, bounded by the day's advert count (108 past it);
// a real server needs a signed reward callback or a one-time token.
//
// Rows: StoredRows.h's ticket charges of the day (one row per kind).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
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
#include "server/RequestPrologue.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::TicketType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int32_t kFreeDiamond = 3001;
constexpr int32_t kCashDiamond = 2001;

// Both config tables' key values, read once per server.
class ChargeConfig {
 public:
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] {
      std::string root = options.AssetsRoot();
      for (const char* name : {"SearchConfigTable", "CommonConfigTable"}) {
        std::ifstream in(root + "/tables/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        auto json = nlohmann::json::parse(text.str(), nullptr, false);
        if (!json.is_object() || !json.contains("keyValues") || !json["keyValues"].is_object()) {
          Engine::Log::Errorf("standin: {} cannot be read; its charges give nothing", name);
          continue;
        }
        for (auto& [key, value] : json["keyValues"].items())
          if (value.is_number_integer()) _values[key] = value.get<int64_t>();
      }
    });
  }
  int64_t Get(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? 0 : std::max<int64_t>(it->second, 0);
  }

 private:
  std::once_flag _once;
  std::map<std::string, int64_t> _values;
};

// The names of one ticket kind's values.
struct Kind {
  TicketType type;
  const char* prefix;  // "Search" or "Stage"
  int64_t diamondRow, adRow;
  ContentsErrorCode overDiamond;
};

const Kind kSearch{TicketType::Search, "Search", 1, 2,
                   ContentsErrorCode::OVER_SEARCH_TICKET_DIAMOND_CHARGE_DAILY_COUNT};
const Kind kStage{TicketType::Stage, "Stage", 3, 4, ContentsErrorCode::OVER_STAGE_TICKET_DIAMOND_CHARGE_DAILY_COUNT};

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

int32_t Used(PlayerStore& store, int64_t userId, int64_t row, int64_t now) {
  auto charges = store.Get(Stored::kTicketCharges, userId, row);
  if (!charges || charges->day != now / kDay) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(charges->count, 0, INT32_MAX));
}

int64_t Amount(GameContext& c, int32_t id) {
  return std::max<int64_t>(RewardRows::Held(c.store, c.userId, RewardRows::Holding::Wallet, id), 0);
}

// Adds tickets to the row (charge base time and count above the cap).
void AddTickets(GameContext& c, const ChargeConfig& config, const Kind& kind, int64_t amount, int64_t now) {
  const int64_t max = config.Get(std::string("Max") + kind.prefix + "TicketDefault");
  const int64_t minutes = std::max<int64_t>(config.Get(std::string(kind.prefix) + "TicketChargeMinute"), 1);
  const int64_t period = 60 * minutes;
  int64_t base = now - kDay, extra = 0;
  if (auto row = RewardRows::FindTickets(c.store, c.userId, kind.type)) base = row->baseSeconds, extra = row->extra;
  const int64_t have = extra > 0 ? max + extra : std::clamp<int64_t>((now - base) / period, 0, max);
  const int64_t total = have + amount;
  if (total >= max) {
    extra = total - max;
    base = now - max * period;
  } else {
    // A charge under way keeps its progress.
    base -= amount * period;
    extra = 0;
  }
  RewardRows::PutTickets(c.store, c.userId, kind.type, {base, extra});
}

// Charges one kind; the error, the day's new count and the notifies to send first.
ContentsErrorCode Charge(GameContext& c, const ChargeConfig& config, const Kind& kind, bool isAd, int32_t& count,
                         std::vector<PacketPtr>& notifies) {
  const int64_t now = Now();
  const std::string p = kind.prefix;
  const int64_t row = isAd ? kind.adRow : kind.diamondRow;
  const int32_t used = Used(c.store, c.userId, row, now);
  count = used;
  const int64_t perDay = config.Get("Recharge" + std::string(isAd ? "Ad" : "Diamond") + p + "TicketCountPerDay");
  if (used >= perDay) return isAd ? ContentsErrorCode::COMMON_INVALID_VALUE : kind.overDiamond;
  if (!isAd) {
    const int64_t cost = config.Get("RechargeDiamond" + p + "TicketConsume");
    const int64_t free = Amount(c, kFreeDiamond);
    const int64_t cash = Amount(c, kCashDiamond);
    if (free + cash < cost) return ContentsErrorCode::NOT_ENOUGH_PLAYER_ASSET;
    const int64_t fromFree = std::min(free, cost);
    auto assets = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
    for (auto [id, type, left] :
         {std::tuple{kFreeDiamond, PellowBase::ItemType::FreeDiamond, free - fromFree},
          std::tuple{kCashDiamond, PellowBase::ItemType::CashDiamond, cash - (cost - fromFree)}}) {
      RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Wallet, id, left);
      PellowBase::PlayerAssetInfo info;
      info.TableId = id;
      info.ItemType = type;
      info.Amount = left;
      assets->List.push_back(info);
    }
    notifies.push_back(std::move(assets));
  }
  AddTickets(c, config, kind, config.Get("Recharge" + std::string(isAd ? "Ad" : "Diamond") + p + "TicketAmount"), now);
  notifies.push_back(RewardRows::TicketNotify(c.store, c.userId));
  count = used + 1;
  c.store.Put(Stored::kTicketCharges, c.userId, row, {now / kDay, count});
  return ContentsErrorCode::SUCCESS;
}

Engine::DateTime NextMidnight() { return Engine::DateTime::FromUnixSeconds((Now() / kDay + 1) * kDay); }

template <class Req, class Ans>
std::vector<PacketPtr> ChargeAnswer(GameContext& c, ChargeConfig& config, const Kind& kind,
                              const PellowBase::PacketBase& request, int32_t Ans::*countField,
                              Engine::DateTime Ans::*resetField) {
  auto ans = std::make_unique<Ans>();
  const auto* req = LoggedInRequest<Req>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  std::vector<PacketPtr> out;
  config.Load(c.options);
  ans->IsAd = req->IsAd;
  int32_t count = 0;
  std::vector<PacketPtr> notifies;
  ans->ErrorCode = Charge(c, config, kind, req->IsAd, count, notifies);
  (*ans).*countField = count;
  (*ans).*resetField = NextMidnight();
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) out = std::move(notifies);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

std::unique_ptr<PellowBase::PacketBase> AddChargedTickets(GameContext& c, TicketType type, int64_t amount) {
  // Read per use: items are used rarely, and each server may have its own assets.
  ChargeConfig config;
  config.Load(c.options);
  AddTickets(c, config, type == TicketType::Stage ? kStage : kSearch, amount, Now());
  return RewardRows::TicketNotify(c.store, c.userId);
}

void AddTicketCharges(PlayerStore& store, int64_t userId, PellowBase::PcData& pc) {
  const int64_t now = Now();
  const Engine::DateTime reset = NextMidnight();
  pc.SearchTicketDiamondChargeCount = Used(store, userId, kSearch.diamondRow, now);
  pc.SearchTicketAdChargeCount = Used(store, userId, kSearch.adRow, now);
  pc.StageTicketDiamondChargeCount = Used(store, userId, kStage.diamondRow, now);
  pc.StageTicketAdChargeCount = Used(store, userId, kStage.adRow, now);
  pc.SearchTicketDiamondChargeResetTime = pc.SearchTicketAdChargeResetTime = reset;
  pc.StageTicketDiamondChargeResetTime = pc.StageTicketAdChargeResetTime = reset;
}

void InstallTicketChargeFamily(StandInServer& server) {
  auto config = std::make_shared<ChargeConfig>();
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_SearchTicketDiamondChargeReqPacketId),
                    [config](GameContext& c, const PellowBase::PacketBase& r) {
                      return ChargeAnswer<CG::CGSearchTicketDiamondChargeReqPacket,
                                          CG::GCSearchTicketDiamondChargeAnsPacket>(
                          c, *config, kSearch, r,
                          &CG::GCSearchTicketDiamondChargeAnsPacket::SearchTicketDiamondChargeCount,
                          &CG::GCSearchTicketDiamondChargeAnsPacket::SearchTicketDiamondChargeResetTime);
                    });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_StageTicketDiamondChargeReqPacketId),
                    [config](GameContext& c, const PellowBase::PacketBase& r) {
                      return ChargeAnswer<CG::CGStageTicketDiamondChargeReqPacket,
                                          CG::GCStageTicketDiamondChargeAnsPacket>(
                          c, *config, kStage, r,
                          &CG::GCStageTicketDiamondChargeAnsPacket::StageTicketDiamondChargeCount,
                          &CG::GCStageTicketDiamondChargeAnsPacket::StageTicketDiamondChargeResetTime);
                    });
}

}  // namespace VantrelPuzzle::StandIn
