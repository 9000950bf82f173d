// The script's battle commands without a battle: what they accept, that they
// ask for lock-step frames while they run, and how each fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/LobbyScript.h"

namespace {

using VantrelPuzzle::DevTools::LobbyScript;

TEST(BattleVerbs, TakeNoArgument) {
  std::vector<LobbyScript::Command> commands;
  std::string error;
  ASSERT_TRUE(LobbyScript::Parse("autoplay\nresult-exit\n", commands, error)) << error;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_FALSE(LobbyScript::Parse("autoplay now\n", commands, error));
  EXPECT_EQ(error, "line 1 autoplay now: autoplay takes no argument");
  ASSERT_TRUE(LobbyScript::Parse("search-battle\n", commands, error)) << error;
  EXPECT_FALSE(LobbyScript::Parse("search-battle 1\n", commands, error));
  EXPECT_EQ(error, "line 1 search-battle 1: search-battle takes no argument");
}

TEST(BattleVerbs, FailNamingWhatIsMissingAndStopAskingForLockStep) {
  struct Case {
    const char* script;
    double secondsPerStep;
    const char* failure;
  };
  const Case cases[] = {
      // An exit before any battle was played fails at once.
      {"result-exit\n", 0.0, "script: failed 1 result-exit: no battle result is shown (autoplay first)"},
      // A start the server refused never brings a battle: 30 s, not the battle's ten minutes.
      {"autoplay\n", 1.0, "script: failed 1 autoplay: no total-war battle began within 30 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    LobbyScript script;
    std::vector<std::string> err;
    script.err = [&](const std::string& l) { err.push_back(l); };
    std::vector<LobbyScript::Command> commands;
    std::string error;
    ASSERT_TRUE(LobbyScript::Parse(c.script, commands, error)) << error;
    script.Add(std::move(commands));
    EXPECT_TRUE(script.WantsLockStep());
    for (int i = 0; i < 40 && script.Step(c.secondsPerStep) == LobbyScript::Status::Running; ++i) {
    }
    EXPECT_EQ(script.status(), LobbyScript::Status::Failed);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0], c.failure);
    EXPECT_FALSE(script.WantsLockStep());
  }
}

}  // namespace
