// Administrator commands on the stand-in game server (130 -> 131). They change
// an account outright, so they are honoured only when the server was started
// with them (ServerOptions::adminCommands) and only for an account stored as
// an administrator (AdminLevel GM): with the option on, new accounts are made
// GM; every other account stays USER and is refused (3). The command text is
// the client's; the server grants only what it computes from its own tables.
//
//   item <tableId> <amount>                 grants the item (2136, or 3202 for
//                                           the wallet kinds), as a sale does
//   mainquest <Id> <QuestTableId> <state>   stores that main quest (3341)
//
// Codes: 3 ADMIN_COMMAND_NOT_AVAILABLE (not allowed, unknown word), 4
// ADMIN_COMMAND_PARAMETER_NOT_MATCH (wrong arguments, unknown ids), 5
// ADMIN_COMMAND_PARAMETER_OVERFLOW (past the item's StackLimit or 999,999,999).
// Notifies go before the answer.
//
// Row forms (PlayerStore family, key, body):
//   the account is GM when StoredRows.h's administrators hold it (no row: USER)
#include <charconv>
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
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/AccountSeeds.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// Caps one grant, the count held after it and a main quest's state; an item's own StackLimit can
// lower the cap for items.
constexpr int64_t kAmountLimit = 999'999'999;

// The item, main-quest and quest rows the commands check, read once per server.
class AdminTables {
 public:
  // Has to run before the lookups, which find nothing in empty maps. call_once makes simultaneous
  // first callers wait for the one that reads; later calls return at once, so a table edited on
  // disk is not read again by this object. After loading, the maps are only read.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  std::optional<ItemType> TypeOf(int32_t id) const {
    auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    return it->second.type;
  }
  // Nullopt means an unknown id, while 0 can also come from a row without an integer StackLimit;
  // GrantItem then falls back on kAmountLimit.
  std::optional<int64_t> StackLimitOf(int32_t id) const {
    auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    return it->second.stackLimit;
  }
  bool HasMain(int32_t id) const { return _mains.count(id) != 0; }
  bool HasQuest(int32_t id) const { return _quests.count(id) != 0; }

 private:
  struct ItemRow {
    ItemType type = ItemType::None;
    int64_t stackLimit = 0;
  };
  static int64_t Int(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
  }
  // Hands f each row with an integer Id and skips the others. A table that cannot be read is
  // logged and adds no rows, so commands naming its ids are refused as wrong arguments.
  template <class F>
  static void Rows(const std::string& path, const char* list, F&& f) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With exceptions off, bad or empty text gives a discarded value, which the next test catches
    // together with a missing file.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || root.is_discarded() || !root.is_object() || !root.contains(list) || !root[list].is_array()) {
      Engine::Log::Errorf("standin: table {} cannot be read as rows under \"{}\"; its rows are missing", path, list);
      return;
    }
    for (const auto& row : root[list])
      if (row.is_object() && row.contains("Id") && row["Id"].is_number_integer())
        f(static_cast<int32_t>(row["Id"].get<int64_t>()), row);
  }
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    Rows(root + "/tables/ItemTable.json", "datas", [this](int32_t id, const nlohmann::json& row) {
      _items[id] = {static_cast<ItemType>(Int(row, "Type")), Int(row, "StackLimit")};
    });
    Rows(root + "/tables/MainQuestTable.json", "mainQuestDatas",
         [this](int32_t id, const nlohmann::json&) { _mains[id] = true; });
    Rows(root + "/tables/QuestTable.json", "datas", [this](int32_t id, const nlohmann::json&) { _quests[id] = true; });
  }

  std::once_flag _once;
  std::map<int32_t, ItemRow> _items;
  // This map and the next serve as sets: the lookups test for the key, and the stored true is not
  // read.
  std::map<int32_t, bool> _mains;
  std::map<int32_t, bool> _quests;
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // Extraction skips runs of white space, so no word is empty: "item 24001 5" gives three words,
  // the command itself included.
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// A whole decimal number, nothing before or after it.
std::optional<int64_t> Number(const std::string& word) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Too many digits still make a number, so an amount of 99999999999999999999 for a known item is
  // reported as an overflow and not as a wrong argument.
  if (ec == std::errc::result_out_of_range) return INT64_MAX;
  // from_chars takes no leading blank or plus sign, and end shows where it stopped: "12x" stops at
  // the x and is refused.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

ContentsErrorCode GrantItem(GameContext& c, const AdminTables& tables, const std::vector<std::string>& words,
                            std::vector<PacketPtr>& out) {
  if (words.size() != 3) return ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH;
  const auto id = Number(words[1]);
  const auto amount = Number(words[2]);
  // The range tests come before the narrowing cast; otherwise 4294967297 would be looked up as
  // item 1.
  if (!id || !amount || *id <= 0 || *id > INT32_MAX || *amount <= 0 || !tables.TypeOf(static_cast<int32_t>(*id)))
    return ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH;
  const auto tableId = static_cast<int32_t>(*id);
  const ItemType type = *tables.TypeOf(tableId);
  const int64_t held = RewardRows::Held(c.store, c.userId, RewardRows::HoldingOf(type), tableId);
  const int64_t stackLimit = tables.StackLimitOf(tableId).value_or(0);
  const int64_t limit = stackLimit > 0 && stackLimit < kAmountLimit ? stackLimit : kAmountLimit;
  // Subtracting avoids a sum that could overflow: with a limit of 999 and 990 held, 9 passes
  // because 990 > 990 is false, and 10 fails because 990 > 989 holds. The amount is bounded first
  // so that the subtraction stays in range.
  if (*amount > kAmountLimit || held > limit - *amount) return ContentsErrorCode::ADMIN_COMMAND_PARAMETER_OVERFLOW;
  PellowBase::SimpleRewardItem reward;
  reward.ItemTableId = tableId;
  reward.ItemAmount = *amount;
  for (auto& p : RewardRows::Grant(c, tables, {reward})) out.push_back(std::move(p));
  return ContentsErrorCode::SUCCESS;
}

ContentsErrorCode SetMainQuest(GameContext& c, const AdminTables& tables, const std::vector<std::string>& words,
                               std::vector<PacketPtr>& out) {
  if (words.size() != 4) return ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH;
  const auto main = Number(words[1]);
  const auto quest = Number(words[2]);
  const auto state = Number(words[3]);
  // The two ids have to be positive and present in their tables, while a state of 0 is allowed.
  if (!main || !quest || !state || *main <= 0 || *main > INT32_MAX || *quest <= 0 || *quest > INT32_MAX || *state < 0 ||
      *state > kAmountLimit || !tables.HasMain(static_cast<int32_t>(*main)) ||
      !tables.HasQuest(static_cast<int32_t>(*quest)))
    return ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH;
  // The key is 0 and not the quest id, so a later command writes to the same row.
  c.store.Put(Stored::kMainQuest, c.userId, 0, {*main, *quest, *state, 0});
  auto notify = std::make_unique<CG::GCNotifyUpdateMainQuestPacket>();
  PellowBase::MainQuestData q;
  q.MainQuestTableId = static_cast<int32_t>(*main);
  q.QuestTableId = static_cast<int32_t>(*quest);
  q.Value = *state;
  notify->MainQuestData = q;
  out.push_back(std::move(notify));
  return ContentsErrorCode::SUCCESS;
}

std::vector<PacketPtr> AdminCommand(GameContext& c, AdminTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCAdminCommandAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGAdminCommandReqPacket*>(&request);
  std::vector<PacketPtr> out;
  // Good for a single call, as it moves both the answer and the packet list away. The answer goes
  // in last, behind the notifies already in out.
  auto answer = [&](ContentsErrorCode code) {
    ans->ErrorCode = code;
    out.push_back(std::move(ans));
    return std::move(out);
  };
  // The four refusals share one code, so the client cannot tell which applied. The store is asked
  // last, once the user id is known not to be 0.
  if (!c.options.adminCommands || !req || c.userId == 0 ||
      AdminLevelOf(c.store, c.userId) != PellowBase::AdminLevel::GM) {
    Engine::Log::Warningf("standin: administrator command of user {} refused", c.userId);
    return answer(ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE);
  }
  // Loaded here and not at start-up, so a server that refuses these commands does not open the
  // tables for them.
  tables.Load(c.options);
  const std::vector<std::string> words = Words(req->Command.value_or(""));
  // Stands when the text is empty or its first word is unknown.
  ContentsErrorCode code = ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE;
  std::vector<PacketPtr> notifies;
  if (!words.empty() && words[0] == "item")
    code = GrantItem(c, tables, words, notifies);
  else if (!words.empty() && words[0] == "mainquest")
    code = SetMainQuest(c, tables, words, notifies);
  Engine::Log::Infof("standin: administrator command of user {} ({} words): {}", c.userId, words.size(),
                     PellowBase::ToString(code));
  if (code == ContentsErrorCode::SUCCESS) out = std::move(notifies);
  return answer(code);
}

}  // namespace

// The row's presence is what counts; its content is not read.
PellowBase::AdminLevel AdminLevelOf(PlayerStore& store, int64_t userId) {
  return store.Has(Stored::kAdministrators, userId, 0) ? PellowBase::AdminLevel::GM : PellowBase::AdminLevel::USER;
}

void OnAccountCreated(PlayerStore& store, int64_t userId, const ServerOptions& options) {
  // The row is written when the account is made, so switching the option on later leaves accounts
  // made without it as USER.
  if (options.adminCommands) store.Put(Stored::kAdministrators, userId, 0, {});
  SeedNewAccount(store, userId, options.seeds);
}

void InstallAdminCommandFamily(StandInServer& server) {
  // The tables sit behind a shared pointer because their once_flag can be neither copied nor
  // moved, while copies of the handler can share the pointer. They live as long as the handler
  // does.
  auto tables = std::make_shared<AdminTables>();
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_AdminCommandReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return AdminCommand(c, *tables, request); });
}

}  // namespace VantrelPuzzle::StandIn
