#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "story/DialogueCheck.h"

namespace {

// A one-database assets folder whose single entry carries `entry`.
std::vector<std::string> CheckWith(const std::string& entry) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vantrel-dialogue-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "story");
  std::ofstream(dir / "catalog.json") << R"({"assets": {
      "D": {"type": "text", "file": "story/D.dialoguedata.json"},
      "DB": {"type": "text", "file": "story/DB.dialogue.json"}}})";
  std::ofstream(dir / "story/D.dialoguedata.json") << R"({"actorData": [], "dialogueData": "DB"})";
  std::ofstream(dir / "story/DB.dialogue.json")
      << R"({"languages": ["ko"], "actors": [{"id": 1, "name": "LEFT"}], "conversations": [{"title": "T",
            "entries": [{"id": 0, "links": [1]}, )"
      << entry << "]}]}";
  auto problems = VantrelPuzzle::Dialogue::DialogueCheck::Run(dir.string());
  fs::remove_all(dir);
  return problems;
}

}  // namespace

TEST(DialogueCheck, NamesDanglingLinksUnknownCommandsAndBadConditions) {
  struct Case {
    const char* entry;
    const char* problem;  // empty: none expected
  };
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
