// Plays stage battles headless against in-process stand-in servers on a fresh
// state, with the board on auto play, and prints (or writes) the battle log.
//   battle_play --stage 1 --seed 7 [--hero 1] [--log FILE] [--until exit [--exit ranch]]
//   battle_play --stage 1,2 --seed 7   stage 2 after stage 1 was cleared
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <vector>

#include "battle/testing/BattleRun.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Plays stage battles and prints their battle log"};
  std::vector<int> stages{1};
  int hero = 1;
  uint64_t seed = 7;
  std::string logFile;
  bool verbose = false;
  std::string until;
  std::string exitTo;
  app.add_option("--stage", stages, "The stages to play, in turn; each but the last is left through its result window")
      ->delimiter(',');
  app.add_option("--seed", seed, "The battle's seed");
  app.add_option("--hero", hero, "The hero to ride");
  app.add_option("--log", logFile, "Write the battle log here instead of standard output");
  app.add_flag("--verbose", verbose, "Show the client's log lines");
  app.add_option("--until", until, "exit: also leave the last stage through the result window")
      ->check(CLI::IsMember({"exit"}));
  app.add_option("--exit", exitTo, "With --until exit: ranch leaves to the ranch")->check(CLI::IsMember({"ranch"}));
  CLI11_PARSE(app, argc, argv);
  if (stages.empty()) stages.push_back(1);

  Engine::Log::SetQuiet(!verbose);
  using VantrelPuzzle::Battle::Testing::BattleRun;
  using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;
  BattleRun::Options options;
  options.seed = seed;
  BattleRun run(options);
  if (!run.BootToLobby()) {
    std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
    return 1;
  }
  std::string text;
  Outcome outcome = Outcome::Running;
  std::string report;
  bool exited = true;
  for (size_t i = 0; i < stages.size(); ++i) {
    const int stage = stages[i];
    const bool last = i + 1 == stages.size();
    run.log.Clear();
    outcome = run.PlayStage(stage, hero);
    if (outcome != Outcome::Running && (!last || until == "exit"))
      exited = run.ExitToLobby(stage, last && exitTo == "ranch", &report);
    text += run.log.Text();
    if (outcome == Outcome::Running || !exited) break;
    if (!last) std::fprintf(stderr, "battle_play: stage %d %s\n", stage, outcome == Outcome::Won ? "won" : "lost");
  }
  if (!logFile.empty()) {
    if (!VantrelPuzzle::Battle::Testing::BattleLog::WriteText(logFile, text)) {
      std::fprintf(stderr, "battle_play: cannot write %s\n", logFile.c_str());
      return 1;
    }
  } else {
    std::cout << text;
  }
  if (!report.empty()) std::fprintf(stderr, "battle_play: %s\n", report.c_str());
  if (!exited) {
    std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
    return 1;
  }
  const int stage = stages.back();
  switch (outcome) {
    case Outcome::Won:
      std::fprintf(stderr, "battle_play: stage %d won\n", stage);
      return 0;
    case Outcome::Lost:
      std::fprintf(stderr, "battle_play: stage %d lost\n", stage);
      return 0;
    default:
      std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
      return 1;
  }
}
