#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/StandInServer.h"

// Items, assets and tickets of a player, one SQLite family per kind:
//   "items": key = item table id, body = amount (the paged inventory list);
//   "assets": key = asset item id, body = amount;
//   "tickets": key = ticket type, body "unixSeconds count" (charge base time, count above the cap).
// The asset map (3206) and ticket (3203) notifies of the first data step are
// written from these rows by the character family's step, which runs after
// the seeding below.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;

constexpr const char* kSeeded = "item_seeded";

// A new account's wallet and bag, ids of the shipped item table.
void SeedIfNew(PlayerStore& store, int64_t userId) {
  if (userId == 0 || store.GetRow(userId, kSeeded, 0)) return;
  const std::pair<int, int64_t> assets[] = {{1001, 1000}, {2001, 0}, {3001, 100}, {4001, 50}, {5001, 20}, {6001, 30}};
  for (auto [id, amount] : assets) store.PutRow(userId, "assets", id, std::to_string(amount));
  const std::pair<int, int64_t> items[] = {{7001, 5},   {9001, 3},  {14001, 1}, {18001, 2},
                                           {25001, 10}, {26001, 1}, {28001, 2}};
  for (auto [id, amount] : items) store.PutRow(userId, "items", id, std::to_string(amount));
  // Both ticket kinds start full: their charge base lies well in the past.
  const int64_t base = Engine::DateTime::UtcNow().AddHours(-24).ToUnixSeconds();
  for (auto type : {PellowBase::TicketType::Search, PellowBase::TicketType::Stage})
    store.PutRow(userId, "tickets", static_cast<int>(type), std::to_string(base) + " 0");
  store.PutRow(userId, kSeeded, 0, "1");
}

std::vector<PellowBase::Item> ItemRecords(PlayerStore& store, int64_t userId) {
  std::vector<PellowBase::Item> out;
  for (const auto& [key, body] : store.Rows(userId, "items")) {
    int64_t amount = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), amount);
    if (ec != std::errc() || end != body.data() + body.size()) {
      Engine::Log::Warningf("standin: items row {} of user {} is malformed; skipped", key, userId);
      continue;
    }
    PellowBase::Item item;
    item.Id = key;
    item.TableId = static_cast<int32_t>(key);
    item.Amount = amount;
    out.push_back(item);
  }
  return out;
}

std::vector<PacketPtr> ItemListPage(GameContext& c, const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  const auto* req = dynamic_cast<const CG::CGLoginItemListReqPacket*>(&request);
  if (!req) return out;
  auto ans = std::make_unique<CG::GCSendItemListAnsPacket>();
  ans->Page = req->Page;
  if (c.userId == 0 || req->Page < 1) {
    ans->ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
    out.push_back(std::move(ans));
    return out;
  }
  SeedIfNew(c.store, c.userId);
  const auto all = ItemRecords(c.store, c.userId);
  const size_t size = static_cast<size_t>(std::max(c.options.pageSize, 1));
  const size_t begin = std::min(all.size(), static_cast<size_t>(req->Page - 1) * size);
  const size_t end = std::min(all.size(), begin + size);
  ans->ItmeDatas.assign(all.begin() + static_cast<std::ptrdiff_t>(begin),
                        all.begin() + static_cast<std::ptrdiff_t>(end));
  ans->End = end >= all.size();
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

void InstallItemFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_LoginItemListReqPacketId), ItemListPage);
  // Seeds before the later families of the same step read the rows.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    SeedIfNew(c.store, c.userId);
    return std::vector<PacketPtr>{};
  });
}

}  // namespace VantrelPuzzle::StandIn
