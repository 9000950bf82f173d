#pragma once
// A stand-in server over a temporary assets folder, and guest logins on bare
// game connections, for the server tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GameLink.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::Testing {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(true); }
  void TearDown() override {
    if (server) server->Stop();
    std::error_code ec;
    if (!assets.empty()) std::filesystem::remove_all(assets, ec);
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // A new empty folder `<prefix>-XXXXXX` in the temporary directory; it becomes
  // `dir` and goes at tear-down.
  void MakeDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }

  // A new folder `<prefix>-XXXXXX` in the temporary directory holding the
  // given tables (file name, text) under tables/; it becomes `assets`.
  void WriteAssets(const std::string& prefix, std::initializer_list<std::pair<const char*, const char*>> tables) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    assets = pattern;
    std::filesystem::create_directories(assets / "tables");
    for (const auto& [file, text] : tables) std::ofstream(assets / "tables" / file) << text;
  }
  void StartServer(const std::string& assetsPath, std::optional<bool> forceCapture = {},
                   const std::string& dbPath = ":memory:") {
    ServerOptions options{0, 0};
    options.assetsPath = assetsPath;
    options.forceCapture = forceCapture;
    options.dbPath = dbPath;
    server = std::make_unique<StandInServer>(options);
    server->Start();
  }

  // The guest account of `key` with a login ticket; its user id becomes `user`.
  void CreateAccount(const std::string& key) {
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
    user = server->Store().FindOrCreate(guest, key, now).UserId;
    server->Store().IssueTicket("uuid-" + key, user, now);
  }
  // Logs the account of `key` in on a new connection; the answer is kept in `lastLogin`.
  std::unique_ptr<GameLink> Connect(const std::string& key) {
    auto link = std::make_unique<GameLink>(server->GamePort());
    CG::CGLoginReqPacket login;
    login.DevelopmentVersion = 209;
    login.Key = key;
    login.Uuid = "uuid-" + key;
    login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    link->Send(login);
    auto got = link->Until(CGPacketId::GC_LoginAnsPacketId);
    EXPECT_FALSE(got.empty());
    if (!got.empty()) {
      lastLogin = dynamic_cast<CG::GCLoginAnsPacket&>(*got.back());
      EXPECT_EQ(lastLogin.ErrorCode, ContentsErrorCode::SUCCESS);
    }
    return link;
  }
  // A fresh account logged in on its own connection, starting the server over
  // `assets` if none runs yet.
  std::unique_ptr<GameLink> Login(const std::string& key) {
    if (!server) StartServer(assets.string());
    CreateAccount(key);
    return Connect(key);
  }

  // Sends `req` on `link` and waits for the answer `answer`, which it returns
  // (empty, with a test failure, when none comes); packets before the answer
  // are added to `strays` when given.
  template <class Ans, class Req>
  static Ans Ask(GameLink& link, const Req& req, CGPacketId answer, size_t* strays = nullptr) {
    link.Send(req);
    auto got = link.Until(answer);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answer);
      return Ans{};
    }
    if (strays) *strays += got.size() - 1;
    return dynamic_cast<Ans&>(*got.back());
  }

  std::filesystem::path assets;
  std::filesystem::path dir;

  std::unique_ptr<StandInServer> server;
  int64_t user = 0;
  CG::GCLoginAnsPacket lastLogin;
};

}  // namespace VantrelPuzzle::StandIn::Testing
