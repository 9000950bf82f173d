// The built standin-server killed (SIGKILL) in the middle of a stream of box
// uses, sales, purchases, mail collects, draws, ticket charges and building
// level-ups finished with diamonds, then
// started again on the same database: after every kill each account's books
// balance (what was taken matches what was granted).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "engine/core/DateTime.h"
#include "server/Families.h"
#include "server/PlayerStore.h"

// POSIX leaves the declaration of this to the program; ServerProcess copies the environment from
// it.
extern char** environ;

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// Box 5001 pays 3 of 7001 and 50 gold; 7101 sells for 20 gold; product 1 is two
// of 7001 for 10 diamonds; gacha 1's product 10 draws one 7301 for 10
// diamonds; a search ticket charge costs 5 diamonds, without a daily limit
// that a test could reach. Building 9's levels cost 10 gold and an hour, and
// finishing one at once 60 diamonds (⌈3600 s ÷ 600 s⌉ × 10).
constexpr const char* kItemTable = R"({"datas": [
  {"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3},
  {"Id": 5001, "Type": 14, "Value": 1}, {"Id": 7001, "Type": 7},
  {"Id": 7101, "Type": 7, "SellItemID": 1001, "SellAmount": 20},
  {"Id": 7301, "Type": 7}, {"Id": 14003, "Type": 14, "Value": 5}
]})";
// An item's Value names a reward group, which leads to a package. Box 5001 has Value 1 and so pays
// package 1, both rows of it; 14003 has Value 5 and leads to package 50, a single 7301.
constexpr const char* kRewardInfo = R"({"data": [
  {"Id": 1, "RewardGroupID": 1, "GetRewardType": 0, "RewardPackageID": 1},
  {"Id": 2, "RewardGroupID": 5, "GetRewardType": 0, "RewardPackageID": 50}
]})";
constexpr const char* kPackages = R"({"datas": [
  {"Id": 1, "RewardPackageID": 1, "RewardItemID": 7001, "RewardItemCount": 3, "RelativeGetRate": 1},
  {"Id": 2, "RewardPackageID": 1, "RewardItemID": 1001, "RewardItemCount": 50, "RelativeGetRate": 1},
  {"Id": 3, "RewardPackageID": 50, "RewardItemID": 7301, "RewardItemCount": 1, "RelativeGetRate": 1}
]})";
// Product 10 is an ordinary shop row whose reward is 14003; it becomes a draw because gacha 1
// below names it as its Gacha1MerchandiseId.
constexpr const char* kShopTable = R"({"datas": [
  {"Id": 1, "MerchandiseId": 1, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 3, "CostValue": 10,
   "RewardId": 7001, "RewardCount": 2},
  {"Id": 2, "MerchandiseId": 10, "MerchandiseType": 2, "LimitUserType": 1, "CostType": 3, "CostValue": 10,
   "RewardId": 14003, "RewardCount": 1}
]})";
constexpr const char* kGachaTable = R"({"datas": [
  {"Id": 1, "GachaId": 1, "Gacha1MerchandiseId": 10, "Gacha10MerchandiseId": 0, "GachaTicketId": 0}
]})";
constexpr const char* kTimeReduce = R"({"datas": [{"Id": 1, "ItemId": 3001}]})";
constexpr const char* kCommonConfig = R"({"keyValues": {"ImmediatelyCompleteConstant": 10}})";
constexpr int32_t kBuilding = 9;
// At most 134 of a round's 400 requests begin a level-up, so 20 rounds need no more than 2680
// levels and the table can't run out.
constexpr int kBuildingLevels = 5000;

// Level 0 takes Id 1, so level n has Id n + 1. Every level has the same price and time, which lets
// the books multiply by the number of levels.
std::string BuildingLevels() {
  std::string rows = R"({"Id": 1, "BuildingID": 9, "Level": 0})";
  for (int level = 1; level <= kBuildingLevels; ++level)
    rows += R"(, {"Id": )" + std::to_string(level + 1) + R"(, "BuildingID": 9, "Level": )" + std::to_string(level) +
            R"(, "RequireCostItemId_array": [1001], "RequireCostItemCount_array": [10], "RequireTime": 3600})";
  return R"({"datas": [)" + rows + "]}";
}

constexpr const char* kSearchConfig = R"({"keyValues": {"MaxSearchTicketDefault": 20, "SearchTicketChargeMinute": 15,
  "RechargeDiamondSearchTicketCountPerDay": 1000000, "RechargeDiamondSearchTicketConsume": 5,
  "RechargeDiamondSearchTicketAmount": 1}})";

constexpr int64_t kStock = 5000;  // boxes, items to sell, mails
// Enough for every request to be paid: 20 rounds of 400 purchases at 10 diamonds cost 80000.
constexpr int64_t kDiamonds = 100000;
constexpr int kKills = 20;
constexpr int kPerRound = 400;  // requests of each kind ready per round: more than a round gets through

// A missing row counts as 0, so the books also work for an account that has not been granted
// anything yet.
int64_t Amount(PlayerStore& store, int64_t user, const char* family, int32_t id) {
  return GetAmount(store, user, family, id).value_or(0);
}

// The server process on a database file, its output in a file of its own.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& db, const std::filesystem::path& assets, const std::filesystem::path& out)
      : _out(out) {
    std::vector<std::string> args = {STANDIN_SERVER_PATH, "--lobby-port", "0", "--game-port", "0", "--db",
                                     db.string(), "--bare"};
    std::vector<std::string> env;
    // An inherited VANTREL_ASSETS is left out, so the one added below is the only one the server
    // can find.
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("VANTREL_ASSETS=", 0) != 0) env.emplace_back(*e);
    env.push_back("VANTREL_ASSETS=" + assets.string());
    // These hold pointers into the strings of `args` and `env`, so neither vector may change from
    // here until the exec. They are built before fork() because building them allocates.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Truncated at each start, so GamePort() can't pick up the port printed by the server of the
    // round before.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    _pid = ::fork();
    if (_pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      ::dup2(null, STDIN_FILENO);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(fd);
    ::close(null);
  }
  // A failed assertion leaves the test early; this still ends the server then.
  ~ServerProcess() { Kill(); }
  // Two copies would hold the same process id, and each would try to kill and reap it.
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // The game port the server printed, waiting at most 30 s for it; 0 when none came.
  int GamePort() {
    const auto end = Clock::now() + std::chrono::seconds(30);
    // The file is opened afresh and read from its start on every pass, since the server may still
    // be writing it.
    while (_pid > 0 && Clock::now() < end) {
      std::ifstream in(_out);
      std::string word;
      int port = 0;
      // A "game" with no number after it puts the stream in a failed state and ends this pass; the
      // next one begins again.
      while (in >> word)
        if (word == "game" && in >> port) return port;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  // SIGKILL can't be caught, so the server gets no chance to finish or flush anything. Waiting for
  // it means that the process is gone before the next round opens the database.
  void Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
  }

 private:
  std::filesystem::path _out;
  pid_t _pid = -1;
};

// One account per kind of request, so that each one's books stand alone.
struct Kind {
  const char* name;
  CGPacketId answer;
  std::function<void(PlayerStore&, int64_t)> seed;
  // The round's n-th request, from the account's rows at the round's start.
  std::function<PacketPtr(PlayerStore&, int64_t, int)> next;
  // Empty when the books balance, else what does not.
  std::function<std::string(PlayerStore&, int64_t)> books;
  // How many went through so far (the stream did something).
  std::function<int64_t(PlayerStore&, int64_t)> done;
  // The answers of a kind that asks more than one request, by request id.
  std::map<int, CGPacketId> answers{};
  int64_t user = 0;
  // A kind with one request type leaves `answers` empty and gets `answer` for everything; the
  // building kind lists its other two requests there.
  CGPacketId AnswerTo(const PellowBase::PacketBase& request) const {
    auto it = answers.find(request.PacketId);
    return it == answers.end() ? answer : it->second;
  }
};

// The building's stored row: level, whether a level-up is running (begun and
// not completed) and whether it was finished at once (its end already passed).
struct BuildingState {
  int64_t level = 0;
  bool running = false, finished = false;
};
BuildingState ReadBuilding(PlayerStore& store, int64_t user) {
  BuildingState out;
  auto row = store.Get(Stored::kBuildings, user, kBuilding);
  // Without a row the state is level 0 and idle.
  if (!row) return out;
  out.level = row->level;
  // The seeded row has end equal to lastUpdated and so counts as idle. Starting a level-up moves
  // the end an hour ahead; paying to finish it brings the end to a time already past, while the
  // row still counts as running until it is completed.
  out.running = row->end > row->lastUpdated;
  out.finished = out.running && row->end <= Engine::DateTime::UtcNow().ToUnixMilliseconds();
  return out;
}

std::string Expect(const char* what, int64_t got, int64_t want) {
  // An empty string means agreement, so several results can be joined with + and the sum is empty
  // only if every part balances.
  if (got == want) return "";
  return std::string(what) + ": " + std::to_string(got) + ", expected " + std::to_string(want) + "; ";
}

int64_t MailsRead(PlayerStore& store, int64_t user) {
  int64_t read = 0;
  for (const auto& [id, mail] : store.All(Stored::kMail, user)) read += mail.read != 0;
  return read;
}

template <class Req>
std::function<PacketPtr(PlayerStore&, int64_t, int)> Always(std::function<void(Req&)> fill) {
  // For requests that are the same every time: the store, the account and the position are
  // ignored. `fill` is captured by value because the returned function outlives this call.
  return [fill](PlayerStore&, int64_t, int) -> PacketPtr {
    auto req = std::make_unique<Req>();
    fill(*req);
    return req;
  };
}

// Each kind ties what an account paid to what it received, in rows that a single request has to
// change together. A kill that kept one change and lost the other would leave the two sides
// unequal. The seeds give none of the goods being counted, so whole amounts can be compared.
std::vector<Kind> Kinds() {
  std::vector<Kind> kinds;
  kinds.push_back({"box use", CGPacketId::GC_UseItemAnsPacketId,
                   [](PlayerStore& s, int64_t u) { PutAmount(s, u, "items", 5001, kStock); },
                   Always<CG::CGUseItemReqPacket>([](auto& r) {
                     r.ItemTableId = 5001;
                     r.ItemAmount = 1;
                   }),
                   [](PlayerStore& s, int64_t u) {
                     // 12 boxes used must have left 36 of item 7001 and 600 gold.
                     const int64_t used = kStock - Amount(s, u, "items", 5001);
                     return Expect("box goods", Amount(s, u, "items", 7001), 3 * used) +
                            Expect("box gold", Amount(s, u, "assets", 1001), 50 * used);
                   },
                   [](PlayerStore& s, int64_t u) { return kStock - Amount(s, u, "items", 5001); }});
  kinds.push_back({"sale", CGPacketId::GC_SellItemAnsPacketId,
                   [](PlayerStore& s, int64_t u) { PutAmount(s, u, "items", 7101, kStock); },
                   Always<CG::CGSellItemReqPacket>([](auto& r) {
                     r.ItemTableId = 7101;
                     r.ItemAmount = 1;
                   }),
                   [](PlayerStore& s, int64_t u) {
                     // The account starts without gold, so 5 sales must show exactly 100.
                     return Expect("sale gold", Amount(s, u, "assets", 1001),
                                   20 * (kStock - Amount(s, u, "items", 7101)));
                   },
                   [](PlayerStore& s, int64_t u) { return kStock - Amount(s, u, "items", 7101); }});
  kinds.push_back({"purchase", CGPacketId::GC_ShopMainPurchaseAnsPacketId,
                   [](PlayerStore& s, int64_t u) { PutAmount(s, u, "assets", 3001, kDiamonds); },
                   Always<CG::CGShopMainPurchaseReqPacket>([](auto& r) { r.MerchandiseId = 1; }),
                   [](PlayerStore& s, int64_t u) {
                     // Each purchase turns 10 diamonds into 2 items, so goods are spent / 5: 30
                     // diamonds give 6. The remainder is checked apart because the division would
                     // hide it: 33 / 5 is also 6.
                     const int64_t spent = kDiamonds - Amount(s, u, "assets", 3001);
                     return Expect("purchase price", spent % 10, 0) +
                            Expect("purchase goods", Amount(s, u, "items", 7001), spent / 5);
                   },
                   [](PlayerStore& s, int64_t u) { return Amount(s, u, "items", 7001) / 2; }});
  // Shared with the `next` function below, which outlives this call and has to keep the list from
  // one request to the next.
  auto unread = std::make_shared<std::vector<int64_t>>();
  kinds.push_back({"mail collect", CGPacketId::GC_ReadMailAnsPacketId,
                   [](PlayerStore& s, int64_t u) {
                     s.Put(Stored::kMailSeeded, u, 0, {});
                     PellowBase::SimpleRewardItem item;
                     item.ItemTableId = 7001;
                     item.ItemAmount = 5;
                     s.Batch([&] {
                       for (int64_t i = 0; i < kStock; ++i) DeliverMail(s, u, 1, {item}, 0);
                     });
                   },
                   // The round's n-th request collects the n-th unread mail, in id order.
                   [unread](PlayerStore& s, int64_t u, int n) -> PacketPtr {
                     // The list is read afresh at the start of each round, because only the
                     // database knows which mails the last kill left unread. The requests must
                     // therefore be made in order, beginning with n = 0.
                     if (n == 0) {
                       unread->clear();
                       for (const auto& [id, mail] : s.All(Stored::kMail, u))
                         if (mail.read == 0) unread->push_back(id);
                     }
                     auto req = std::make_unique<CG::CGReadMailReqPacket>();
                     const auto at = static_cast<size_t>(n);
                     // Past the end of the list the request asks for mail 0 instead of reading
                     // beyond the vector.
                     req->MailId = at < unread->size() ? (*unread)[at] : 0;
                     return req;
                   },
                   [](PlayerStore& s, int64_t u) {
                     return Expect("mail goods", Amount(s, u, "items", 7001), 5 * MailsRead(s, u));
                   },
                   [](PlayerStore& s, int64_t u) { return MailsRead(s, u); }});
  kinds.push_back({"draw", CGPacketId::GC_ShopMainPurchaseAnsPacketId,
                   [](PlayerStore& s, int64_t u) { PutAmount(s, u, "assets", 3001, kDiamonds); },
                   Always<CG::CGShopMainPurchaseReqPacket>([](auto& r) {
                     r.MerchandiseId = 10;
                     r.GachaId = 1;
                   }),
                   [](PlayerStore& s, int64_t u) {
                     const int64_t spent = kDiamonds - Amount(s, u, "assets", 3001);
                     // The gacha's running total serves as the count of draws. After 4 draws three
                     // rows have to agree: 40 diamonds spent, a total of 4 and 4 cards. No row yet
                     // means no draws.
                     const int64_t cards = s.Get(Stored::kGachaPoints, u, 0).value_or(Stored::GachaPoints{}).total;
                     return Expect("draw price", spent, 10 * cards) +
                            Expect("drawn cards", Amount(s, u, "items", 7301), cards);
                   },
                   [](PlayerStore& s, int64_t u) { return Amount(s, u, "items", 7301); }});
  kinds.push_back({"ticket charge", CGPacketId::GC_SearchTicketDiamondChargeAnsPacketId,
                   [](PlayerStore& s, int64_t u) { PutAmount(s, u, "assets", 3001, kDiamonds); },
                   Always<CG::CGSearchTicketDiamondChargeReqPacket>([](auto&) {}),
                   [](PlayerStore& s, int64_t u) {
                     // The day's count of diamond charges of search tickets (row 1).
                     auto row = s.Get(Stored::kTicketCharges, u, 1);
                     const int64_t charges = row ? row->count : 0;
                     // 7 charges must have cost 35 diamonds. The charge count and the wallet are
                     // separate rows, so this shows whether both were written.
                     return Expect("charge price", kDiamonds - Amount(s, u, "assets", 3001), 5 * charges);
                   },
                   [](PlayerStore& s, int64_t u) { return (kDiamonds - Amount(s, u, "assets", 3001)) / 5; }});
  // A level-up, its finish with diamonds and its completion, again and again,
  // from wherever the last kill left the building.
  auto phase = std::make_shared<int>(0);
  kinds.push_back({"building finish", CGPacketId::GC_LevelUpBuildingAnsPacketId,
                   [](PlayerStore& s, int64_t u) {
                     s.Put(Stored::kBuildingsSeeded, u, 0, {});
                     const int64_t now = Engine::DateTime::UtcNow().ToUnixMilliseconds();
                     // Level 1 with all four times equal, which ReadBuilding() takes as idle.
                     s.Put(Stored::kBuildings, u, kBuilding, {1, now, now, now, now});
                     // 100000 gold pays for 10000 level-ups and 1000000 diamonds for more than
                     // 16000 finishes, far more than the rounds can ask for.
                     PutAmount(s, u, "assets", 1001, kDiamonds);
                     PutAmount(s, u, "assets", 3001, kDiamonds * 10);
                   },
                   [phase](PlayerStore& s, int64_t u, int n) -> PacketPtr {
                     // Finds the step the last kill interrupted: 0 starts a level-up, 1 finishes
                     // it with diamonds, 2 completes it. Starting from a fixed step could put the
                     // cycle out of turn with the building.
                     if (n == 0) {
                       const auto b = ReadBuilding(s, u);
                       *phase = b.finished ? 2 : b.running ? 1 : 0;
                     }
                     // If a finish was paid but not completed, the phase is 2, and n = 0, 1, 2
                     // give the steps 2, 0, 1: complete, start the next, finish it.
                     const int step = (*phase + n) % 3;
                     if (step == 0) {
                       auto req = std::make_unique<CG::CGLevelUpBuildingReqPacket>();
                       req->BuildingTableId = kBuilding;
                       return req;
                     }
                     if (step == 1) {
                       auto req = std::make_unique<CG::CGBuildingReduceEndTimeReqPacket>();
                       req->BuildingTableId = kBuilding;
                       req->ItemTableId = 3001;
                       return req;
                     }
                     auto req = std::make_unique<CG::CGBuildingCompleteReqPacket>();
                     req->BuildingTableId = kBuilding;
                     return req;
                   },
                   [](PlayerStore& s, int64_t u) {
                     const auto b = ReadBuilding(s, u);
                     // The building begins at level 1, so the levels gained are one fewer than the
                     // level. Gold is due as soon as a level-up starts and diamonds once it is
                     // finished. At level 4 with a finished but uncompleted level-up, that is 10 ×
                     // 4 = 40 gold and 60 × 4 = 240 diamonds; still running, it is 40 and 180.
                     const int64_t completed = b.level - 1;
                     return Expect("level-up price", kDiamonds - Amount(s, u, "assets", 1001),
                                   10 * (completed + (b.running ? 1 : 0))) +
                            Expect("finish price", kDiamonds * 10 - Amount(s, u, "assets", 3001),
                                   60 * (completed + (b.finished ? 1 : 0)));
                   },
                   [](PlayerStore& s, int64_t u) { return ReadBuilding(s, u).level - 1; },
                   {{static_cast<int>(CGPacketId::CG_BuildingReduceEndTimeReqPacketId),
                     CGPacketId::GC_BuildingReduceEndTimeAnsPacketId},
                    {static_cast<int>(CGPacketId::CG_BuildingCompleteReqPacketId),
                     CGPacketId::GC_BuildingCompleteAnsPacketId}}});
  return kinds;
}

class KilledServer : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    // mkdtemp() replaces the X's in place, so it needs a writable string, and the result is read
    // back from that same string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-killed-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::create_directories(dir / "assets" / "tables");
    // Has to outlive `tables`, which holds only a pointer to its text.
    const std::string levels = BuildingLevels();
    const std::pair<const char*, const char*> tables[] = {{"ItemTable.json", kItemTable},
                                                          {"RewardInfoTable.json", kRewardInfo},
                                                          {"RewardPackageInfoTable.json", kPackages},
                                                          {"ShopTable.json", kShopTable},
                                                          {"ShopGachaTable.json", kGachaTable},
                                                          {"SearchConfigTable.json", kSearchConfig},
                                                          {"CommonConfigTable.json", kCommonConfig},
                                                          {"BuildingTimeReduceTable.json", kTimeReduce},
                                                          {"BuildingLevelTable.json", levels.c_str()}};
    // The temporary stream closes at the end of the statement, so each table is completely on disk
    // before a server reads it.
    for (const auto& [file, text] : tables) std::ofstream(dir / "assets" / "tables" / file) << text;
  }
  void TearDown() override {
    // With an error_code a failed cleanup does not throw out of TearDown().
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

// A round checks the books, issues tickets, prepares the requests, starts a server, logs in every
// account, lets them all send at once and kills the server. The next round's check judges what
// that kill left.
TEST_F(KilledServer, EveryKillLeavesTheBooksOfEachKindOfGrantBalanced) {
  const auto db = dir / "players.db";
  auto kinds = Kinds();
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  {
    // The inner scope closes the store before a server process opens the same database.
    PlayerStore store(db.string());
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    for (auto& k : kinds) {
      // The kind's name is the account's key, and the login in each round uses the same one to
      // find it.
      k.user = store.FindOrCreate(guest, k.name, now).UserId;
      store.Put(Stored::kItemsSeeded, k.user, 0, {});
      k.seed(store, k.user);
    }
  }
  // Each kill comes 30 to 250 ms into a round, drawn from a seeded generator;
  // what is checked after it is the same wherever it lands.
  std::mt19937 random(61);
  for (int round = 0;; ++round) {
    // requests[i] belongs to kinds[i], as links[i] does further down; the threads rely on these
    // matching indexes.
    std::vector<std::vector<PacketPtr>> requests(kinds.size());
    {
      PlayerStore store(db.string());
      for (auto& k : kinds) {
        // EXPECT rather than ASSERT, so one kind out of balance does not hide the state of the
        // others. In round 0 this checks the seeded rows before any kill.
        EXPECT_EQ(k.books(store, k.user), "") << k.name << " after " << round << " kills";
        store.IssueTicket("uuid-" + std::string(k.name) + std::to_string(round), k.user,
                          Engine::DateTime::UtcNow().ToUnixSeconds());
      }
      // The last pass only checks: rounds 0 to 19 each end in a kill, and round 20 looks at the
      // result of the twentieth. Books would also balance if nothing had happened, so each kind
      // must show at least one request that went through.
      if (round == kKills) {
        for (auto& k : kinds) EXPECT_GT(k.done(store, k.user), 0) << k.name << " never went through";
        break;
      }
      // All requests are made while the store is open and before the server starts, in ascending n
      // as the mail and building kinds need. The threads then only have to send them.
      for (size_t i = 0; i < kinds.size(); ++i)
        for (int n = 0; n < kPerRound; ++n) requests[i].push_back(kinds[i].next(store, kinds[i].user, n));
    }
    ServerProcess process(db, dir / "assets", dir / "server.out");
    const int port = process.GamePort();
    ASSERT_GT(port, 0) << "the server printed no game port";
    // Declared after `process`, so when a failed assertion leaves the round, the links are closed
    // before the server is killed.
    std::vector<std::unique_ptr<GameLink>> links;
    for (auto& k : kinds) {
      auto link = std::make_unique<GameLink>(port);
      CG::CGLoginReqPacket login;
      login.DevelopmentVersion = 209;
      login.Key = k.name;
      login.Uuid = "uuid-" + std::string(k.name) + std::to_string(round);
      login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
      link->Send(login);
      auto got = link->Until(CGPacketId::GC_LoginAnsPacketId);
      ASSERT_FALSE(got.empty()) << k.name;
      ASSERT_EQ(dynamic_cast<CG::GCLoginAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS) << k.name;
      links.push_back(std::move(link));
    }
    // Each account asks and waits for its answer on its own thread, so the
    // server is always amid some request when the kill comes.
    std::vector<std::thread> players;
    std::atomic<size_t> answered{0};  // kinds with an answer in this round
    // Every thread uses only the link and requests of its own index. `i` is captured by value
    // because the loop goes on changing it while the threads run.
    for (size_t i = 0; i < kinds.size(); ++i)
      players.emplace_back([&, i] {
        bool first = true;
        for (auto& req : requests[i]) {
          try {
            // A send on a link broken by the kill throws. That is the expected end of a round, and
            // an exception leaving the thread would end the test program.
            links[i]->Send(*req);
          } catch (const std::exception&) {
            return;  // killed
          }
          // Nothing returned means that the expected answer did not come, normally because the
          // server is gone, so the account stops here. Whether the unanswered request took effect
          // is left open; the books must balance either way.
          if (links[i]->Until(kinds[i].AnswerTo(*req)).empty()) return;
          // Counted once per account, so the total reaches kinds.size() only when every kind has
          // had an answer.
          if (first) answered.fetch_add(1);
          first = false;
        }
      });
    // Every kind gets somewhere in every round, however slow the server runs
    // (a sanitized build is several times slower); the kill then lands amid
    // the stream.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // If the 10 s run out, the round goes on to the kill anyway; a kind that never got anywhere is
    // caught by the check after the last round.
    while (answered.load() < kinds.size() && std::chrono::steady_clock::now() < patience)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 250)(random)));
    // The kill comes before the joins because it is what breaks the links and ends the threads.
    // The joins then have to finish before the links and requests they use are destroyed.
    process.Kill();
    for (auto& t : players) t.join();
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
