// Plays stage battles headless against in-process stand-in servers on a fresh
// state, with the board on auto play, and prints (or writes) the battle log.
//   battle_play --stage 1 --seed 7 [--hero 1] [--log FILE] [--until exit [--exit ranch]]
//               [--skills ID[:LEVEL],...] [--enemy-skills ID,...]
//   battle_play --stage 1,2 --seed 7   stage 2 after stage 1 was cleared
//   battle_play --search 1 --spot 1 --seed 7 [--capture success|fail|roll]: a search
//   point's battle through its capture and result window back to the search page
//   battle_play --totalwar 1 --seed 7: a total-war attempt through its result window
//   back to the total-war screen
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <vector>

#include "battle/modes/BattleInfo.h"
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
  int search = 0;
  int spot = 1;
  std::string capture = "roll";
  app.add_option("--search", search, "Play this search map's battle instead of a stage");
  app.add_option("--spot", spot, "With --search: the search point")->check(CLI::Range(0, 255));
  app.add_option("--capture", capture, "With --search: the server's capture decision")
      ->check(CLI::IsMember({"success", "fail", "roll"}));
  int totalWar = 0;
  app.add_option("--totalwar", totalWar, "Play a total-war attempt of this difficulty (1 to 3) instead of a stage")
      ->check(CLI::Range(1, 3));
  std::vector<std::string> skills;
  std::vector<int32_t> enemySkills;
  app.add_option("--skills", skills, "The user's skills for this run, ID[:LEVEL] (level 1 by default)")->delimiter(',');
  app.add_option("--enemy-skills", enemySkills, "The monster's skills for this run")->delimiter(',');
  CLI11_PARSE(app, argc, argv);
  if (stages.empty()) stages.push_back(1);

  auto& loadout = VantrelPuzzle::Battle::BattleInfo::Instance().testSkillLoadout;
  if (app.count("--skills")) {
    loadout.user.emplace();
    for (const std::string& entry : skills) {
      const size_t colon = entry.find(':');
      try {
        const int id = std::stoi(entry.substr(0, colon));
        const int level = colon == std::string::npos ? 1 : std::stoi(entry.substr(colon + 1));
        loadout.user->emplace_back(id, level);
      } catch (const std::exception&) {
        std::fprintf(stderr, "battle_play: --skills %s is not ID[:LEVEL]\n", entry.c_str());
        return 2;
      }
    }
  }
  if (app.count("--enemy-skills")) loadout.enemy = enemySkills;

  Engine::Log::SetQuiet(!verbose);
  using VantrelPuzzle::Battle::Testing::BattleRun;
  using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;
  BattleRun::Options options;
  options.seed = seed;
  if (capture != "roll") options.forceCapture = capture == "success";
  BattleRun run(options);
  if (!run.BootToLobby()) {
    std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
    return 1;
  }
  if (totalWar > 0) {
    VantrelPuzzle::DevTools::TotalWarAutoRun::Options road;
    road.difficult = static_cast<PellowBase::TotalWarDifficult>(totalWar);
    road.heroId = hero;
    std::string report;
    std::string result;
    const bool done = run.PlayTotalWar(road, &report, &result);
    if (!logFile.empty()) {
      if (!run.log.WriteTo(logFile)) {
        std::fprintf(stderr, "battle_play: cannot write %s\n", logFile.c_str());
        return 1;
      }
    } else {
      std::cout << run.log.Text();
    }
    if (!done) {
      std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
      return 1;
    }
    // "total war D: boss HP H -> N, ..." becomes "total war D: time out, boss HP H -> N, ...".
    const size_t colon = report.find(": ");
    if (colon != std::string::npos && !result.empty()) report.insert(colon + 2, result + ", ");
    std::fprintf(stderr, "battle_play: %s\n", report.c_str());
    return 0;
  }
  if (search > 0) {
    VantrelPuzzle::DevTools::SearchAutoRun::Options road;
    road.mapId = search;
    road.spot = static_cast<uint8_t>(spot);
    road.heroId = hero;
    std::string result;
    std::string report;
    const bool done = run.PlaySearch(road, &result, &report);
    if (!logFile.empty()) {
      if (!run.log.WriteTo(logFile)) {
        std::fprintf(stderr, "battle_play: cannot write %s\n", logFile.c_str());
        return 1;
      }
    } else {
      std::cout << run.log.Text();
    }
    if (!done) {
      std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
      return 1;
    }
    std::fprintf(stderr, "battle_play: %s\n", report.c_str());
    std::fprintf(stderr, "battle_play: search %d spot %d: %s\n", search, spot, result.c_str());
    return 0;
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
