/*
 * Checks an assets folder by really loading it and returns the problems as text lines. Run
 * registers the scenes and track kinds, parses the controller and timeline files, then builds the
 * catalog's templates of the chosen kinds one at a time while a log listener gathers error lines.
 * One bad file or entry doesn't end the run, since exceptions from parsing and building become
 * problems and the loop goes on.
 */
#include "root/StagingAssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "battle/staging/StagingTrackKinds.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/timeline/Director.h"
#include "root/BattleScenes.h"

namespace VantrelPuzzle {

namespace {

// Files of that ending in one folder, in name order.
std::vector<std::filesystem::path> FilesEnding(const std::filesystem::path& dir, const std::string& ending) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // With the error code passed in, a folder that can't be opened gives an empty range instead of
  // an exception, and so no files.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // The name must be longer than the ending: "a.timeline.json" has 15 characters against 14 and
    // is compared from position 1, while a file named just ".timeline.json" is left out.
    if (entry.is_regular_file() && name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      out.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the problem list in the same order from run
  // to run.
  std::sort(out.begin(), out.end());
  return out;
}

std::string Where(const std::filesystem::path& file) {
  return file.parent_path().filename().string() + "/" + file.filename().string();
}

template <typename Parse>
void CheckFiles(const std::filesystem::path& dir, const std::string& ending, Parse parse,
                std::vector<std::string>& problems) {
  for (const auto& file : FilesEnding(dir, ending)) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
      problems.push_back(Where(file) + ": not JSON");
      continue;
    }
    try {
      parse(doc, file.filename().string());
    } catch (const std::exception& e) {
      problems.push_back(Where(file) + ": " + e.what());
    }
  }
}

}  // namespace

std::vector<std::string> StagingAssetCheck::Run(const std::string& assetsDir) {
  std::vector<std::string> problems;
  // Both registrations come before parsing, because timelines are read with the game's track
  // kinds.
  Battle::BattleScenes::Register();
  Battle::RegisterStagingTrackKinds();
  const std::filesystem::path root(assetsDir);
  CheckFiles(
      root / "animation", ".controller.json",
      [](const nlohmann::json& doc, const std::string&) { Engine::AnimatorController::FromJson(doc); }, problems);
  CheckFiles(
      root / "timeline", ".timeline.json",
      [](const nlohmann::json& doc, const std::string& name) { Engine::TimelineAsset::FromJson(doc, name); }, problems);

  // Every model and staging template builds; its builder's error lines are the problems.
  static const std::set<std::string, std::less<>> kinds = {"Character",   "WinnerPose",     "CaptureTimeline",
                                                           "CaptureCage", "MountCaptureUI", "Prologue"};
  Engine::AssetCatalog::SetRoot(assetsDir);
  Engine::AssetCatalog::Load();
  std::vector<std::string> lines;
  // The listener holds a reference to the local lines vector, so it has to be removed before Run
  // returns.
  const int token = Engine::Log::AddListener([&lines](Engine::LogType type, std::string_view msg, std::string_view) {
    if (type == Engine::LogType::Error || type == Engine::LogType::Exception) lines.emplace_back(msg);
  });
  for (const std::string& address : Engine::AssetCatalog::Addresses()) {
    auto entry = Engine::AssetCatalog::Find(address);
    if (!entry || entry->type != Engine::AssetType::Template || !kinds.count(entry->kind)) continue;
    if (!Engine::TemplateBuilders::Has(entry->kind)) continue;
    // Emptied for each entry, so that an error line is charged to the address that caused it.
    lines.clear();
    Engine::GameObject* built = nullptr;
    try {
      built = Engine::TemplateBuilders::Build(entry->kind, {address, entry->params});
    } catch (const std::exception& e) {
      lines.emplace_back(e.what());
    }
    // Catches a builder that returns null without logging or throwing. The reverse also counts: a
    // template that was built but logged an error is still a problem.
    if (!built && lines.empty()) lines.emplace_back("the " + entry->kind + " template did not build");
    for (const std::string& line : lines) problems.push_back("catalog.json: " + address + ": " + line);
    // Removed at once so built templates don't pile up. The lines were copied above, so errors
    // logged during destruction are not reported.
    if (built) Engine::Object::DestroyImmediate(built);
  }
  Engine::Log::RemoveListener(token);
  return problems;
}

}  // namespace VantrelPuzzle
