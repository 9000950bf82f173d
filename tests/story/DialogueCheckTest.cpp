/*
 * Checks the dialogue checker and the dialogue-data reader against small JSON documents written in
 * the test. CheckWith writes a throwaway assets folder around one conversation entry, runs the
 * checker on it and hands back the problem texts, so a case is just an entry and the message it
 * should cause. The reader's cases skip the disk: parsed JSON goes to FromJson, which returns an
 * optional value and adds its complaints to the caller's list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "story/DialogueCheck.h"
#include "story/DialogueData.h"

namespace {

// A one-database assets folder whose single entry carries `entry`.
std::vector<std::string> CheckWith(const std::string& entry) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder. Calls
  // within one process share the path, so leftovers are cleared before writing.
  const fs::path dir = fs::temp_directory_path() / ("vantrel-dialogue-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "story");
  std::ofstream(dir / "catalog.json") << R"({"assets": {
      "D": {"type": "text", "file": "story/D.dialoguedata.json"},
      "DB": {"type": "text", "file": "story/DB.dialogue.json"}}})";
  std::ofstream(dir / "story/D.dialoguedata.json") << R"({"actorData": [], "dialogueData": "DB"})";
  // Entry 0 links to 1, so a case's entry needs id 1, or that link would dangle and add a problem
  // of its own.
  std::ofstream(dir / "story/DB.dialogue.json")
      << R"({"languages": ["ko"], "actors": [{"id": 1, "name": "LEFT"}], "conversations": [{"title": "T",
            "entries": [{"id": 0, "links": [1]}, )"
      << entry << "]}]}";
  auto problems = VantrelPuzzle::Dialogue::DialogueCheck::Run(dir.string());
  // Cleared before the caller asserts, so a failing case leaves no folder behind.
  fs::remove_all(dir);
  return problems;
}

}  // namespace

TEST(DialogueCheck, NamesDanglingLinksUnknownCommandsAndBadConditions) {
  struct Case {
    const char* entry;
    const char* problem;  // empty: none expected
  };
  // `$x ==` is five characters long, so column 6 is the place just past its end, where the right
  // operand is missing.
  const Case cases[] = {
      {R"x({"id": 1, "actor": 1, "text": {"ko": "a"}, "sequence": "Next()"})x", ""},
      {R"({"id": 1, "actor": 1, "text": {"ko": "a"}, "links": [9]})", "T: entry 1: link to unknown entry 9"},
      {R"x({"id": 1, "actor": 1, "text": {"ko": "a"}, "sequence": "RunShell(rm)"})x",
       "T: entry 1: unknown sequencer command RunShell"},
      {R"({"id": 1, "actor": 1, "text": {"ko": "a"}, "condition": "$x =="})", "T: entry 1: condition column 6"},
      {R"({"id": 1, "actor": 5, "text": {"ko": "a"}})", "T: entry 1: unknown actor 5"},
  };
  for (const auto& c : cases) {
    const auto problems = CheckWith(c.entry);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.entry << ": " << (problems.empty() ? "" : problems.front());
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.entry;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    EXPECT_NE(problems.front().find("DB.dialogue.json"), std::string::npos) << problems.front();
  }
}

TEST(DialogueDataFormat, ReadsActorsInOrderAndLeavesOutActorsWithoutASlot) {
  using VantrelPuzzle::Dialogue::DialogueData;
  using Slot = VantrelPuzzle::Dialogue::DialogueManager::ACTOR_TYPE;
  struct Case {
    const char* doc;
    bool read;
    std::vector<Slot> slots;
    size_t problems;
  };
  // Slot 0 is PLAYER, 1 LEFT, 2 RIGHT. In the second document the missing showType, the bare 3 and
  // the text "LEFT" count one problem each, and the last actor alone is kept. An actorData that is
  // no list gives no actors and no problem; a root that is no object gives no value at all.
  const Case cases[] = {
      {R"({"actorData": [{"nameKey": "N/A", "showType": 2, "assetRef": "P"}, {"showType": 0}],
           "bgData": "BG", "dialogueUI": "UI", "dialogueData": "DB"})",
       true,
       {Slot::RIGHT, Slot::PLAYER},
       0},
      {R"({"actorData": [{"nameKey": "N/A"}, 3, {"showType": "LEFT"}, {"showType": 1}]})", true, {Slot::LEFT}, 3},
      {R"({"actorData": {}, "bgData": 7})", true, {}, 0},
      {R"([])", false, {}, 0},
      {R"("text")", false, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const auto data = DialogueData::FromJson(nlohmann::json::parse(c.doc), problems);
    ASSERT_EQ(data.has_value(), c.read) << c.doc;
    EXPECT_EQ(problems.size(), c.problems) << c.doc;
    if (!data) continue;
    std::vector<Slot> slots;
    for (const auto& actor : data->actorData) slots.push_back(actor.showType);
    EXPECT_EQ(slots, c.slots) << c.doc;
  }
  std::vector<std::string> problems;
  const auto full = DialogueData::FromJson(nlohmann::json::parse(cases[0].doc), problems);
  EXPECT_EQ(full->actorData[0].nameKey, "N/A");
  EXPECT_EQ(full->actorData[0].assetRef, "P");
  EXPECT_EQ(full->actorData[1].assetRef, "");
  EXPECT_EQ(full->bgData, "BG");
  EXPECT_EQ(full->dialogueUI, "UI");
  EXPECT_EQ(full->dialogueData, "DB");
  const auto empty = DialogueData::FromJson(nlohmann::json::parse(cases[2].doc), problems);
  EXPECT_EQ(empty->bgData, "") << "a field that is not a text reads as empty";
}
