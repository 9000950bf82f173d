#pragma once
// Runs a console script in a booted run's process, as `./run --scripts` does
// with the two executables: the script hears every packet, every window that
// opens and the gacha's steps; lines it fails on collect in `failures`.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PellowTypes.h"
#include "battle/testing/BattleRun.h"
#include "devtools/LobbyScript.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "shop/gacha/GachaCutsceneManager.h"

namespace testing_scripts {

using PacketHook = std::function<void(const PellowBase::PacketBase&)>;

inline VantrelPuzzle::DevTools::LobbyScript::Status RunScript(VantrelPuzzle::Battle::Testing::BattleRun& run,
                                                              const char* source, std::vector<std::string>& failures,
                                                              const PacketHook& onPacket = nullptr) {
  using VantrelPuzzle::Battle::Testing::BattleRun;
  using VantrelPuzzle::DevTools::LobbyScript;
  LobbyScript script;
  std::vector<LobbyScript::Command> commands;
  std::string error;
  if (!LobbyScript::Parse(source, commands, error)) {
    failures.push_back("parse: " + error);
    return LobbyScript::Status::Failed;
  }
  script.Add(std::move(commands));
  script.err = [&failures](const std::string& line) { failures.push_back(line); };
  VantrelPuzzle::Network::BaseSession::OnPacket = [&script, &onPacket](const char*, bool,
                                                                      const PellowBase::PacketBase& p) {
    script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    if (onPacket) onPacket(p);
  };
  VantrelPuzzle::Shop::GachaCutsceneManager::OnPresent() = [&script](const std::string& line) {
    script.Heard("gacha: " + line);
  };
  Engine::Ref<Drovane::UIManager> windows(Drovane::UIManager::Instance());
  const int token = windows->OnUIOpen.AddListener(
      [&script](Drovane::BaseUI* ui) { script.Heard("window open " + ui->ClassName()); });
  std::optional<std::chrono::steady_clock::time_point> last;
  run.StepUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = last ? std::chrono::duration<double>(now - *last).count() : 0.0;
        last = now;
        return script.Step(std::max<double>(seconds, BattleRun::kFrame)) != LobbyScript::Status::Running;
      },
      64 * 600);
  if (Drovane::UIManager* manager = windows.Get()) manager->OnUIOpen.RemoveListener(token);
  VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
  VantrelPuzzle::Shop::GachaCutsceneManager::OnPresent() = nullptr;
  return script.status();
}

}  // namespace testing_scripts
