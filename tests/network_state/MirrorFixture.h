#pragma once
// Shared by the state mirror tests: a fake device clock, the red-dot store,
// small JSON table fixtures and a game session on a loopback stand-in whose
// list answers a test scripts page by page (answer, error, wrong page,
// silence, a throwing page).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/DateTime.h"
#include "gameui/common/UIToastMessage.h"
#include "network/CommonPacketTable.h"
#include "network/LockStep.h"
#include "network/NetworkController.h"
#include "network/NetworkUi.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/testing/RanchRefreshRecorder.h"
#include "root/MirrorSubscriptions.h"
#include "server/StandInServer.h"

class MirrorTest : public DataTest {
 public:
  using DateTime = Engine::DateTime;
  using TimeSpan = Engine::TimeSpan;
  using PacketPtr = std::unique_ptr<PellowBase::PacketBase>;
  using Alarm = VantrelPuzzle::Lobby::DotALARM_TYPE;
  using Mirror = VantrelPuzzle::Network::ServerDataContainer;

  // The device's UTC clock, settable; read from the stand-in's thread too.
  class FakeClock {
   public:
    void Set(DateTime utc) { _ticks.store(utc.Ticks()); }
    void Advance(TimeSpan span) { _ticks.fetch_add(span.Ticks()); }
    DateTime Now() const { return DateTime(_ticks.load(), Engine::DateTimeKind::Utc); }

   private:
    std::atomic<int64_t> _ticks{0};
  };

  static DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, Engine::DateTimeKind::Utc);
  }
  static constexpr int kDefaultPageSize = 3;

  void SetUp() override {
    DataTest::SetUp();
    clock.Set(Utc(2026, 3, 14, 9, 0, 0));
    Engine::DateTime::SetClocks([this] { return clock.Now(); },
                                [this] { return DateTime(clock.Now().Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
    VantrelPuzzle::Network::CommonPacketTable::Instance().UnbindAll();
    VantrelPuzzle::Ranch::Testing::RecordedRefreshes().clear();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { shownToasts.push_back(t); };
    using VantrelPuzzle::Network::NetworkUi;
    NetworkUi::ShowOK = [this](const std::string& text, const std::string*, std::function<void()>) {
      boxes.push_back(text);
    };
    NetworkUi::ShowToast = [this](const std::string& t) { toasts.push_back(t); };
    NetworkUi::RestartGame = [] {};
    NetworkUi::OpenUrl = [](const std::string&) {};
    // The game's subscribers, as the boot installs them.
    VantrelPuzzle::Boot::MirrorSubscriptions::Install();
    auto* go = Engine::GameObject::Create("DotAlarmController");
    alarms = go->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();
  }

  void TearDown() override {
    Engine::World::Reset();
    if (server) server->Stop();
    server.reset();
    VantrelPuzzle::Network::CommonPacketTable::Instance().UnbindAll();
    VantrelPuzzle::Network::NetworkUi::UseDefaults();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    VantrelPuzzle::GameTime::ResetForTests();
    DataTest::TearDown();
  }

  // ---- the mirror and its red dots ----
  static Mirror* M() { return Mirror::Instance(); }

  int32_t AlarmCount(Alarm type) const { return alarms && alarms->HasEntry(type) ? alarms->GetAlarm(type).Count() : 0; }
  // (type, count) of every write to one of `types`, in order.
  std::vector<std::pair<int32_t, int32_t>> AlarmWrites(std::initializer_list<Alarm> types) const {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (!alarms) return out;
    for (auto& w : alarms->Writes())
      for (Alarm t : types)
        if (w.type == t) out.emplace_back(static_cast<int32_t>(w.type), w.count);
    return out;
  }
  void DropAlarmStore() {
    if (!alarms) return;
    Engine::Object::Destroy(alarms->gameObject());
    Frame();
    alarms = nullptr;
  }

  // ---- one sequence of what subscribers heard and the mirror did ----
  // Appends "what @frame": an event and the effects around it land in one order.
  void Mark(const std::string& what) { trace.push_back(what + " @" + std::to_string(Engine::Time::frameCount())); }
  // The marks expected, all in frame `frame`.
  static std::vector<std::string> InFrame(int frame, std::initializer_list<std::string> whats) {
    std::vector<std::string> out;
    for (const auto& w : whats) out.push_back(w + " @" + std::to_string(frame));
    return out;
  }

  // ---- table fixtures ----
  struct ItemRow {
    int32_t id;
    PellowBase::ItemType type;
  };
  static std::string ItemTableFile(const std::vector<ItemRow>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& r : rows) list.push_back({{"Id", r.id}, {"Type", static_cast<int32_t>(r.type)}});
    return Rows("datas", list);
  }
  // Every required key at 1, then the overrides; a value of nullopt leaves the key out.
  template <class Key>
  static std::string ConfigFile(std::span<const Key> required,
                                const std::map<std::string, std::optional<int32_t>>& overrides) {
    nlohmann::json kv = nlohmann::json::object();
    for (Key k : required) kv[std::string(VantrelPuzzle::Data::EnumName(k))] = 1;
    for (auto& [name, value] : overrides) {
      if (value)
        kv[name] = *value;
      else
        kv.erase(name);
    }
    return nlohmann::json{{"keyValues", kv}}.dump();
  }
  static std::string SearchConfigFile(const std::map<std::string, std::optional<int32_t>>& overrides) {
    return ConfigFile(VantrelPuzzle::Data::SearchConfigTable::RequiredKeys(), overrides);
  }
  static std::string CommonConfigFile(const std::map<std::string, std::optional<int32_t>>& overrides) {
    return ConfigFile(VantrelPuzzle::Data::CommonConfigTable::RequiredKeys(), overrides);
  }
  // DataTest's root, but the config sheets the tests leave out also carry the
  // ticket and allowance keys the login reads (the load does not require them,
  // and the mirror logs each one it misses).
  static VantrelPuzzle::Data::DataTable* MakeRoot(const Files& files) {
    Files all = files;
    all.emplace("SearchConfigTable", SearchConfigFile({{"RetrySearchAdCountPerDay", 1}}));
    all.emplace("CommonConfigTable", CommonConfigFile({{"MaxStageTicketDefault", 1},
                                                       {"StageTicketChargeMinute", 1},
                                                       {"RechargeDiamondStageTicketCountPerDay", 1},
                                                       {"RechargeAdStageTicketCountPerDay", 1}}));
    return DataTest::MakeRoot(all);
  }

  // Replaces one table of the live root, skipping the load-time checks (for sheets a check would refuse).
  static void ReplaceTable(const std::string& tableClass, const std::string& text) {
    auto* root = VantrelPuzzle::Data::DataTable::Instance();
    ASSERT_NE(root, nullptr);
    for (auto& e : VantrelPuzzle::Data::DataTableSet::Tables())
      if (e.tableClass == tableClass) e.load(*root, nlohmann::json::parse(text), "tables/" + tableClass + ".json");
  }

  // A root of `files` whose `unchecked` tables then replace theirs without the load-time checks.
  static VantrelPuzzle::Data::DataTable* MakeRootUnchecked(const Files& files, const Files& unchecked) {
    auto* root = MakeRoot(files);
    for (auto& [tableClass, text] : unchecked) ReplaceTable(tableClass, text);
    return root;
  }

  // ---- the loopback game session ----
  // A stand-in on ephemeral ports and a network controller holding a game session to it.
  void StartServer(int pageSize = kDefaultPageSize) {
    VantrelPuzzle::StandIn::ServerOptions options{0, 0};
    options.pageSize = pageSize;
    server = std::make_unique<VantrelPuzzle::StandIn::StandInServer>(options);
    server->Start();
    auto* go = Engine::GameObject::Create("NetworkController");
    controller = go->AddComponent<VantrelPuzzle::Network::NetworkController>();
    controller->LobbyHosts[5] = "127.0.0.1";
    controller->serverType = VantrelPuzzle::Network::ServerType::LocalHost;
    controller->LobbyPort = server->LobbyPort();
  }
  void ConnectGame() {
    bool done = false, ok = false;
    controller->ConnectToGameServer("127.0.0.1", server->GamePort(), [&](bool r) {
      done = true;
      ok = r;
    });
    ASSERT_TRUE(done && ok);
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  }
  // Lobby entry and game login through the controller; the login answer reaches the mirror.
  bool LoginThroughStandIn(const std::string& key = "mirror-test-key") {
    controller->Login.Key = key;
    controller->Login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    std::optional<bool> entered, logged;
    controller->EnterLobby([&](bool r) { entered = r; });
    if (!Pump([&] { return entered.has_value(); }) || !*entered) return false;
    controller->LoginGame([&](bool r) { logged = r; });
    return Pump([&] { return logged.has_value(); }) && *logged;
  }
  VantrelPuzzle::Network::GameSession* Session() const { return controller ? controller->GetGameSession() : nullptr; }

  // Steps frames until cond holds; false after the wall-time bound. The frames
  // wait for the awaited answers (the stand-in runs on its own thread), so
  // game time never passes a deadline while it still answers.
  template <class Cond>
  bool Pump(Cond cond, int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Engine::World::Step(kFrame);
      VantrelPuzzle::Network::LockStep::WaitForAnswers();
      std::this_thread::yield();
    }
    return true;
  }
  // Runs the task to its end; none when it did not end within the bound.
  template <class T>
  std::optional<T> Await(Engine::Task<T> task, int timeoutMs = 30000) {
    if (!Pump([&] { return task.IsCompleted(); }, timeoutMs)) return std::nullopt;
    return task.GetResult();
  }

  // One page's reply in a scripted list answer.
  struct PageReply {
    enum class Kind { Answer, Error, Silent };
    Kind kind = Kind::Answer;
    PacketPtr answer;  // Answer: sent as it stands (the test sets Page and End)
    PellowBase::ContentsErrorCode code = PellowBase::ContentsErrorCode::UNKNOWN;
  };
  template <class Answer>
  static PageReply Page(int32_t page, bool end, std::function<void(Answer&)> fill = {}) {
    auto a = std::make_unique<Answer>();
    a->Page = page;
    a->End = end;
    if (fill) fill(*a);
    return PageReply{PageReply::Kind::Answer, std::move(a), {}};
  }
  template <class Answer>
  static PageReply ErrorPage(PellowBase::ContentsErrorCode code) {
    return PageReply{PageReply::Kind::Error, std::make_unique<Answer>(), code};
  }
  static PageReply Silent() { return PageReply{PageReply::Kind::Silent, nullptr, {}}; }

  // Answers every request of `requestId` (a class with Page) through `reply(page)`; the pages asked are recorded.
  template <class Request>
  void ScriptPages(int requestId, std::function<PageReply(int32_t page)> reply) {
    server->SetAnswer(requestId, [this, reply](const PellowBase::PacketBase& req) {
      std::vector<PacketPtr> out;
      const auto* typed = dynamic_cast<const Request*>(&req);
      if (!typed) return out;
      {
        std::lock_guard l(_pagesLock);
        _requestedPages.push_back(typed->Page);
      }
      PageReply r = reply(typed->Page);
      if (r.kind == PageReply::Kind::Silent || !r.answer) return out;
      if (r.kind == PageReply::Kind::Error)
        if (auto* e = dynamic_cast<PellowBase::ErrorCodePackeBase*>(r.answer.get())) e->ErrorCode = r.code;
      out.push_back(std::move(r.answer));
      return out;
    });
  }
  std::vector<int32_t> RequestedPages() {
    std::lock_guard l(_pagesLock);
    return _requestedPages;
  }
  int LockCount(const std::string& answerFullName) const {
    auto* s = Session();
    return s ? s->LockCount(answerFullName) : 0;
  }

  FakeClock clock;
  VantrelPuzzle::Lobby::DotAlarmController* alarms = nullptr;
  std::unique_ptr<VantrelPuzzle::StandIn::StandInServer> server;
  VantrelPuzzle::Network::NetworkController* controller = nullptr;
  std::vector<std::string> boxes;
  std::vector<std::string> toasts;
  // The game's own toasts (the toast window's messages), in order.
  std::vector<std::string> shownToasts;
  std::vector<std::string> trace;

 private:
  std::mutex _pagesLock;
  std::vector<int32_t> _requestedPages;
};
