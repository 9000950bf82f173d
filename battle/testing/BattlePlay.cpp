// Plays stage battles headless against in-process stand-in servers on a fresh
// state, with the board on auto play, and prints (or writes) the battle log.
//   battle_play --stage 1 --seed 7 [--hero 1] [--log FILE] [--until exit [--exit ranch]]
//               [--skills ID[:LEVEL],...] [--enemy-skills ID,...]
//   battle_play --stage 1,2 --seed 7   stage 2 after stage 1 was cleared
//   battle_play --search 1 --spot 1 --seed 7 [--capture success|fail|roll]: a search
//   point's battle through its capture and result window back to the search page
//   battle_play --totalwar 1 --seed 7: a total-war attempt through its result window
//   back to the total-war screen
//   battle_play --repeat 1000 --stage 1 [--expect-flat]: the stage played again and again
//   in this one process (lobby, battle, result window, back on the stage page), each
//   result on its own line, then memory, live objects and time per battle of the first
//   and the last ten
#include <time.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "battle/modes/BattleInfo.h"
#include "battle/testing/BattleRun.h"
#include "engine/Census.h"
#include "engine/core/Log.h"
#include "platform/StandInServices.h"

namespace {

using VantrelPuzzle::Battle::Testing::BattleRun;
using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;

// Resident memory of this process in MB (0 when /proc cannot be read).
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Snapshot {
  int battle = 0;
  double megabytes = 0.0;
  Engine::Census census;
};

Snapshot Take(int battle) { return {battle, ResidentMegabytes(), Engine::TakeCensus()}; }

// CPU time of the whole process (the client and the stand-ins' threads): on a
// shared machine it holds still where the wall clock does not.
double ProcessMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Span {
  double wall = 0.0;  // mean wall-clock ms per battle
  double cpu = 0.0;   // median CPU ms per battle
};

void PrintSnapshot(const Snapshot& s, const char* which, const Span& span) {
  const auto& c = s.census;
  std::fprintf(stderr,
               "battle_play: after battle %d: memory %.1f MB, %zu objects, %zu components, %zu update hooks "
               "(fixed %zu, update %zu, late %zu); %s ten: %.1f ms CPU (%.1f ms wall) per battle\n",
               s.battle, s.megabytes, c.objects, c.components, c.HookTotal(), c.hooks[0], c.hooks[1], c.hooks[2], which,
               span.cpu, span.wall);
}

// The stage played `count` times in a row, each left through its result window
// back to the stage page. With `expectFlat`, exit 1 unless memory after the last
// battle is within 5 MB of memory after the tenth and the live objects,
// components and update hooks are back where they were then.
int Repeat(BattleRun& run, int stage, int hero, int count, bool expectFlat) {
  constexpr int kSpan = 10;
  std::vector<double> ms;
  std::vector<double> cpu;
  ms.reserve(static_cast<size_t>(count));
  cpu.reserve(static_cast<size_t>(count));
  Snapshot early;
  for (int i = 1; i <= count; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = ProcessMilliseconds();
    run.log.Clear();
    const Outcome outcome = run.PlayStage(stage, hero);
    std::string report;
    const bool exited =
        outcome != Outcome::Running && outcome != Outcome::Failed && run.ExitToLobby(stage, false, &report);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    cpu.push_back(ProcessMilliseconds() - cpuBegin);
    if (!exited) {
      std::fprintf(stderr, "battle_play: battle %d: %s\n", i, run.failure.c_str());
      return 1;
    }
    auto& platform = run.platform();
    platform.analytics.events.clear();
    platform.attribution.events.clear();
    platform.attribution.logs.clear();
    std::printf("battle %d: stage %d %s\n", i, stage, outcome == Outcome::Won ? "won" : "lost");
    std::fflush(stdout);
    if (i == std::min(kSpan, count)) early = Take(i);
  }
  const Snapshot late = Take(count);
  auto over = [&](size_t from, size_t to) {
    Span out;
    if (to <= from) return out;
    for (size_t i = from; i < to; ++i) out.wall += ms[i];
    out.wall /= static_cast<double>(to - from);
    std::vector<double> part(cpu.begin() + static_cast<std::ptrdiff_t>(from),
                             cpu.begin() + static_cast<std::ptrdiff_t>(to));
    std::sort(part.begin(), part.end());
    out.cpu = part[part.size() / 2];
    return out;
  };
  const size_t span = std::min<size_t>(kSpan, ms.size());
  const Span first = over(0, span);
  const Span last = over(ms.size() - span, ms.size());
  PrintSnapshot(early, "first", first);
  PrintSnapshot(late, "last", last);
  const double grown = late.megabytes - early.megabytes;
  const bool flat = grown <= 5.0 && late.census == early.census;
  std::fprintf(stderr,
               "battle_play: %d battles: memory %+.1f MB, objects %+lld, update hooks %+lld, CPU time x%.2f: %s\n",
               count, grown, static_cast<long long>(late.census.objects) - static_cast<long long>(early.census.objects),
               static_cast<long long>(late.census.HookTotal()) - static_cast<long long>(early.census.HookTotal()),
               first.cpu > 0.0 ? last.cpu / first.cpu : 0.0, flat ? "flat" : "grew");
  return expectFlat && !flat ? 1 : 0;
}

}  // namespace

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
  int repeat = 0;
  bool expectFlat = false;
  app.add_option("--repeat", repeat, "Play the one stage this many times in this process")
      ->check(CLI::Range(1, 1000000));
  app.add_flag("--expect-flat", expectFlat,
               "With --repeat: exit 1 unless memory, live objects and update hooks after the last battle are where "
               "they were after the tenth");
  CLI11_PARSE(app, argc, argv);
  if (stages.empty()) stages.push_back(1);
  if (repeat > 0 && (stages.size() != 1 || search > 0 || totalWar > 0)) {
    std::fprintf(stderr, "battle_play: --repeat plays one stage (--stage N), not a list, a search or a total war\n");
    return 2;
  }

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
  BattleRun::Options options;
  options.seed = seed;
  if (capture != "roll") options.forceCapture = capture == "success";
  options.replayStages = repeat > 0;
  BattleRun run(options);
  if (!run.BootToLobby()) {
    std::fprintf(stderr, "battle_play: %s\n", run.failure.c_str());
    return 1;
  }
  if (repeat > 0) return Repeat(run, stages.front(), hero, repeat, expectFlat);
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
