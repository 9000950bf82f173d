/*
 * Command-line front end that bakes sprite sets, plays one direction back, draws a contact sheet
 * or runs a sample fight. main parses the options into local variables, calls the function of the
 * chosen subcommand and returns its result as the exit code. Those functions report through Print
 * and return 0 on success and 1 on failure. Play and Sheet load an already baked folder, so a bake
 * has to come before them.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/SkirmishSample.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/baking/SpriteBaker.h"
#include "sprite/baking/SpriteSheet.h"
#include "engine/image/Png.h"

namespace fs = std::filesystem;
using namespace Quill::TwoD;

namespace {

// Flushing after each line lets a reader on a pipe follow a long bake while it runs, since piped
// stdout is normally block-buffered.
void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Bake(const std::string& config, const std::string& assets, const std::string& dump) {
  BakeConfig c;
  std::string error;
  if (!BakeConfig::Load(config, c, error)) {
    Print("bake: " + error);
    return 1;
  }
  // The run prints its log lines with the progress labels.
  SpriteBaker::Result r = SpriteBaker::Run(c, {assets, dump}, Print);
  switch (r) {
    case SpriteBaker::Result::FINISH:
      Print("bake: FINISH");
      return 0;
    case SpriteBaker::Result::VALIDATION_FAILED:
      Print("bake: VALIDATION_FAILED");
      return 1;
    case SpriteBaker::Result::FAILED:
      Print("bake: finished with failures");
      return 1;
  }
  // Reached only if r holds none of the values named above; such a run counts as failed.
  return 1;
}

// Plays one direction in a freshly reset world and writes the frames it passed through as one
// strip. A cell is added only when the shown sprite changes, so the strip grows with frame
// changes, not with steps.
int Play(const std::string& folder, int direction, int steps, float duration, const std::string& out) {
  BakedSpriteSet set = BakedSpriteSet::Load(folder);
  if (set.empty()) {
    Print("play: no baked frames in " + folder);
    return 1;
  }
  // The range tests must stand before the indexing in the last operand; || stops at the first one
  // that holds, so a bad direction never reaches the vector.
  if (direction < 0 || static_cast<size_t>(direction) >= set.directions.size() ||
      set.directions[static_cast<size_t>(direction)].body.empty()) {
    Print("play: direction " + std::to_string(direction) + " is missing or empty in " + folder);
    return 1;
  }
  Engine::World::Reset();
  // 1/64 is exact in binary floating point, so 64 steps add up to exactly one second. The Step
  // calls below pass the same value.
  Engine::Time::SetFixedDeltaTime(1.0f / 64);
  auto* go = Engine::GameObject::Create("Player");
  auto* body = go->AddComponent<Engine::SpriteRenderer>();
  auto* animator = go->AddComponent<SpriteAnimator>();
  // filename() is the last path component: a folder Knight/Idle names the animation Idle.
  animator->m_AnimationName = fs::path(folder).filename().string();
  animator->m_AnimationDuration = duration;
  animator->directionSprites = set.directions;
  animator->SetBodyRenderer(body);
  animator->Init();
  // The first frame starts the update manager; fixed steps reach it from the next.
  Engine::World::Step(1.0f / 64);
  animator->SetDirection(direction);
  animator->Play();
  std::vector<std::pair<int, Engine::Texture2DPtr>> cells;
  // Starting from null means that a renderer without a sprite records nothing until it first shows
  // one.
  const Engine::Sprite* shown = nullptr;
  auto record = [&](int step) {
    if (body->sprite.get() == shown) return;
    shown = body->sprite.get();
    const auto& list = set.directions[static_cast<size_t>(direction)].body;
    // Frames are matched by address, not by content. -1 stays when the shown sprite is not among
    // this direction's body frames, and a sprite listed twice reports its last position.
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == shown) index = static_cast<int>(i);
    Print("play: step " + std::to_string(step) + " frame " + std::to_string(index));
    cells.emplace_back(step, set.PixelsOf(shown));
  };
  // Captures what is shown before the counted steps begin; with --steps 0 this is the only record.
  record(0);
  for (int k = 1; k <= steps; ++k) {
    Engine::World::Step(1.0f / 64);
    record(k);
  }
  std::string error;
  if (!Engine::Png::Write(out, SpriteSheet::Strip(cells), &error)) {
    Print("play: " + error);
    return 1;
  }
  Print("play: wrote " + out);
  return 0;
}

int Sheet(const std::string& folder, const std::string& out, int scale) {
  BakedSpriteSet set = BakedSpriteSet::Load(folder);
  if (set.empty()) {
    Print("sheet: no baked frames in " + folder);
    return 1;
  }
  Engine::Texture2D sheet = SpriteSheet::Sheet(set, scale);
  std::string error;
  if (!Engine::Png::Write(out, sheet, &error)) {
    Print("sheet: " + error);
    return 1;
  }
  Print("sheet: wrote " + out + " (" + std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()) + ")");
  return 0;
}

int Skirmish(const std::string& sprites, int seed) {
  // The limit is 64 * 120 = 7680 steps, which is 120 s at 64 steps per second. The hits are
  // printed only after the whole run has ended.
  SkirmishSample::Outcome o = SkirmishSample::Run(sprites, seed, 64 * 120);
  for (const std::string& line : o.hits) Print("skirmish: " + line);
  // A negative standingTeam means the limit came before a decision; this returns 1, so a script
  // sees a draw as a failure.
  if (o.standingTeam < 0) {
    Print("skirmish: no team fell within 120 s (" + std::to_string(o.standing[0]) + " vs " +
          std::to_string(o.standing[1]) + ")");
    return 1;
  }
  Print("skirmish: team " + std::to_string(o.standingTeam) + " standing after " + std::to_string(o.steps) + " steps");
  return 0;
}

}  // namespace

// spritetool skirmish <sprite folder> [--seed S]
// spritetool bake <config> --assets <dir> [--dump-captures <dir>]
// spritetool play <sprite folder> --direction D --steps N [--duration S] <out.png>
// spritetool sheet <sprite folder> <out.png> [--scale N]
int main(int argc, char** argv) {
  CLI::App app{"Bakes 2D sprite sets and plays them back"};
  // Exactly one subcommand must be given, which is why the selection after parsing can treat sheet
  // as the remaining case.
  app.require_subcommand(1);
  Engine::Log::SetQuiet(true);

  std::string config, assets, dump;
  auto* bake = app.add_subcommand("bake", "bake a *.bake.json config into sprite sets");
  bake->add_option("config", config)->required();
  bake->add_option("--assets", assets, "the asset folder the sets go under")->required();
  bake->add_option("--dump-captures", dump, "save every raw capture in the frames: layout");

  // Several subcommands bind these same variables; as just one is parsed per run, they cannot
  // overwrite each other's values.
  std::string folder, out;
  // The defaults fit together: 64 steps of 1/64 s cover one cycle of 1 s.
  int direction = 0, steps = 64;
  float duration = 1.0f;
  auto* play = app.add_subcommand("play", "play a baked direction through a sprite animator");
  play->add_option("folder", folder)->required();
  play->add_option("out", out)->required();
  // The valid range depends on the set that gets loaded, so Play checks this value, not the
  // parser.
  play->add_option("--direction", direction);
  play->add_option("--steps", steps)->check(CLI::Range(0, 100000));
  play->add_option("--duration", duration, "seconds per cycle")->check(CLI::PositiveNumber);

  int scale = 1;
  auto* sheet = app.add_subcommand("sheet", "draw a baked set as a contact sheet");
  sheet->add_option("folder", folder)->required();
  sheet->add_option("out", out)->required();
  // Sheet passes scale on unchecked, so this range is what bounds it.
  sheet->add_option("--scale", scale)->check(CLI::Range(1, 16));

  int seed = 1;
  auto* skirmish = app.add_subcommand("skirmish", "play the sample skirmish of baked Knights headless");
  skirmish->add_option("folder", folder, "the folder holding Knight/Idle, Move and Attack")->required();
  skirmish->add_option("--seed", seed);

  // The macro returns from main itself on a parse error or --help, so nothing below runs in those
  // cases.
  CLI11_PARSE(app, argc, argv);
  // A dereferenced subcommand converts to true if it was given on the command line.
  const int rc = *skirmish ? Skirmish(folder, seed)
                 : *bake   ? Bake(config, assets, dump)
                 : *play   ? Play(folder, direction, steps, duration, out)
                           : Sheet(folder, out, scale);
  // Scene objects go before the process's statics they are registered in.
  Engine::World::Reset();
  return rc;
}
