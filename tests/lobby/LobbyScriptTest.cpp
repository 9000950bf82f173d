// The lobby script: parsing, and its commands over the lobby window.
#include <gtest/gtest.h>

#include <algorithm>

#include "LobbyFixture.h"
#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/PassTable.h"
#include "devtools/LobbyScript.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/DontDestroyOnLoad.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIMessageBox.h"
#include "lobby/AutoActiveObj.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/HeartBeatWait.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "quest/UISeasonPass.h"
#include "story/trigger/TriggerManager.h"

using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Lobby::DotALARM_TYPE;
using VantrelPuzzle::Lobby::VantrelLobbyUI;

namespace {

// Runs a LobbyScript over the real lobby window. Progress and results gather in outLines and
// failures in errLines; Load queues a parsed text and Run steps it. A script that is done can be
// loaded and run again, as the tutorial test does, and line numbers then start from 1 once more.
class LobbyScriptTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Comes after the base SetUp, which empties the localisation; the first row is the text the
    // OnClickNotGoto toast shows.
    Sheet({{"SystemInfo/GoToMove_Not", "You cannot go there yet"},
           {"SystemInfo/EventAttendance_Nothing", "No attendance event"}});
    script.out = [this](const std::string& l) { outLines.push_back(l); };
    script.err = [this](const std::string& l) { errLines.push_back(l); };
    // Passes each toast on to the script as a heard line. "expect cannot go there" then finds its
    // words inside "toast: You cannot go there yet".
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { script.Heard("toast: " + t); };
  }
  void TearDown() override {
    // The hook is static and captures this, so it is cleared before the fixture and its script are
    // gone.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    LobbyTest::TearDown();
  }
  VantrelLobbyUI* OpenLobby() {
    UI()->Show<VantrelLobbyUI>();
    // The window is looked up only after a few frames, to let it open. A null return means that it
    // did not, which the callers assert on.
    Frame(3);
    return Newest<VantrelLobbyUI>();
  }
  void Load(const std::string& text) {
    std::vector<LobbyScript::Command> commands;
    std::string error;
    // A fatal assertion here leaves Load only: the calling test carries on, with nothing added to
    // the script.
    ASSERT_TRUE(LobbyScript::Parse(text, commands, error)) << error;
    script.Add(std::move(commands));
  }
  // Steps script and world together, a frame at a time, until it stops.
  LobbyScript::Status Run(int maxFrames = 64 * 12) {
    // The script steps before the world, so a command sees the results of earlier frames, and no
    // frame follows the step that ends the script. The default of 768 frames is 12 s, too short to
    // reach the script's 30 s limit; tests of that limit pass a larger count.
    for (int i = 0; i < maxFrames && script.Step(kFrame) == LobbyScript::Status::Running; ++i) Frame();
    // Still Running if the frames ran out first, which makes a comparison with Done or Failed
    // fail.
    return script.status();
  }

  LobbyScript script;
  std::vector<std::string> outLines;
  std::vector<std::string> errLines;
};

// The console answers help, and an unknown command, with every command a line
// each; every verb the list names parses, and every verb that parses is listed.
TEST(LobbyScriptConsole, HelpAndAnUnknownCommandListTheCommands) {
  LobbyScript script;
  std::vector<std::string> outLines, errLines;
  script.out = [&](const std::string& l) { outLines.push_back(l); };
  script.err = [&](const std::string& l) { errLines.push_back(l); };
  const std::vector<std::string>& help = LobbyScript::CommandHelp();
  auto listed = [&](const std::vector<std::string>& lines) {
    // Each help line is expected with two spaces in front and otherwise unchanged, in any order.
    return std::ranges::all_of(help,
                               [&](const std::string& h) { return std::ranges::find(lines, "  " + h) != lines.end(); });
  };

  script.Typed("help");
  EXPECT_TRUE(errLines.empty());
  // One line more than the list has, for a line that is not a command.
  ASSERT_EQ(outLines.size(), help.size() + 1);
  EXPECT_TRUE(listed(outLines));
  EXPECT_EQ(script.status(), LobbyScript::Status::Running);

  outLines.clear();
  script.Typed("jump 3");
  EXPECT_TRUE(outLines.empty());
  ASSERT_FALSE(errLines.empty());
  EXPECT_EQ(errLines.front(), "script: line 1 jump 3: unknown command jump");
  EXPECT_TRUE(listed(errLines));

  // A known command with a bad argument names only its own fault.
  errLines.clear();
  script.Typed("scroll x");
  // Comparing the whole vector also shows that the command list is not printed for a known verb.
  EXPECT_EQ(errLines, std::vector<std::string>{"script: line 1 scroll x: scroll needs an item index from 0"});

  const std::vector<std::string> verbs = {
      "press",    "back",        "scroll",        "wait",         "expect",        "type",         "windows",
      "stats",    "pause",       "resume",        "focus",        "heartbeat",     "buildings",    "tap",
      "hud",      "touch",       "continue",      "skip",         "wait-dialogue", "wait-trigger", "triggers",
      "autoplay", "result-exit", "search-battle", "revive-offer", "revive",        "give-up",      "wait-fight",
      "pick",     "cheat",       "wait-clock"};
  for (const std::string& verb : verbs) {
    SCOPED_TRACE(verb);
    // The space after the verb keeps "revive" from being satisfied by the line for "revive-offer",
    // or "wait" by "wait-fight". rfind from position 0 tests for a prefix.
    EXPECT_TRUE(std::ranges::any_of(help, [&](const std::string& h) { return h.rfind(verb + " ", 0) == 0; }));
  }
  for (const std::string& h : help) {
    const std::string verb = h.substr(0, h.find(' '));
    SCOPED_TRACE(verb);
    if (verb == "boxes") continue;  // the client's own, registered by it
    std::vector<LobbyScript::Command> parsed;
    std::string error;
    // The return value is ignored on purpose: many verbs fail here for want of an argument, and
    // only an unknown verb counts as a fault.
    LobbyScript::Parse(verb + "\n", parsed, error);
    EXPECT_EQ(error.find("unknown command"), std::string::npos) << error;
  }
}

TEST(LobbyScriptParse, CommandsCommentsAndErrorsNamingTheLine) {
  std::vector<LobbyScript::Command> commands;
  std::string error;
  ASSERT_TRUE(
      LobbyScript::Parse("# the ranking\n\npress OnClickShowStageRanking\n  press OnClickTab 1  # second tab\n"
                         "scroll 20\nwait UIRankingPopUp\nexpect Stage 3\nback\nwindows\n",
                         commands, error))
      << error;
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].argument, "OnClickShowStageRanking");
  // Without a number after the handler the index is 0, the first matching button.
  EXPECT_EQ(commands[0].index, 0);
  EXPECT_EQ(commands[1].argument, "OnClickTab");
  EXPECT_EQ(commands[1].index, 1);
  // The stored text has lost the indent and the trailing comment, and it is this text that the ok
  // and failed lines repeat.
  EXPECT_EQ(commands[1].text, "press OnClickTab 1");
  EXPECT_EQ(commands[2].index, 20);
  EXPECT_EQ(commands[4].argument, "Stage 3") << "expect keeps its spaces";
  commands.clear();
  ASSERT_TRUE(LobbyScript::Parse("press OnClick_AreaItem \"Area 1\"\n", commands, error)) << error;
  EXPECT_EQ(commands[0].argument, "OnClick_AreaItem");
  EXPECT_TRUE(commands[0].hasLabel);
  EXPECT_EQ(commands[0].label, "Area 1") << "a quoted label keeps its spaces";

  struct Case {
    const char* source;
    const char* error;
  };
  const Case bad[] = {{"back\njump 3\n", "line 2 jump 3: unknown command jump"},
                      {"press\n", "line 1 press: press needs a handler name"},
                      {"press OnClickTab -1\n", "the index must be a whole number from 0"},
                      {"scroll x\n", "line 1 scroll x: scroll needs an item index from 0"},
                      {"wait\n", "wait needs an argument"},
                      {"back now\n", "back takes no argument"},
                      {"tap 0\n", "tap needs a building id from 1"},
                      {"tap 9 Btn_LevelUp\n", "tap takes only a building id"},
                      {"hud 9 Btn_Fly\n", "unknown HUD button Btn_Fly"},
                      {"press OnClick_AreaItem \"Area 1\n", "the label needs its closing quote"},
                      {"focus\n", "focus takes on or off"},
                      {"focus lost\n", "focus takes on or off"},
                      {"heartbeat 0\n", "heartbeat needs whole seconds from 1"},
                      {"heartbeat soon\n", "heartbeat needs whole seconds from 1"},
                      {"revive-offer now\n", "revive-offer takes no argument"},
                      {"revive 2\n", "revive takes no argument"},
                      {"give-up now\n", "give-up takes no argument"},
                      {"wait-fight 5\n", "wait-fight takes no argument"},
                      {"wait-clock\n", "wait-clock needs a UTC moment"},
                      {"wait-clock midnight\n", "wait-clock needs a UTC moment"}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.source);
    commands.clear();
    EXPECT_FALSE(LobbyScript::Parse(c.source, commands, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(LobbyScriptTest, PressFindsTheBoundButtonAndExpectHearsItsToast) {
  ASSERT_NE(OpenLobby(), nullptr);
  // The toast is raised by the press, before expect becomes the current command, so this also
  // relies on the script keeping the lines it has heard.
  Load("wait VantrelLobbyUI\npress OnClickNotGoto\nexpect cannot go there\n");
  EXPECT_EQ(Run(), LobbyScript::Status::Done);
  // One ok line per command, with its line number and text, and a single closing line once the
  // queue is empty.
  EXPECT_EQ(outLines, (std::vector<std::string>{"script: ok 1 wait VantrelLobbyUI", "script: ok 2 press OnClickNotGoto",
                                                "script: ok 3 expect cannot go there", "script: done"}));
  EXPECT_TRUE(errLines.empty());
}

TEST_F(LobbyScriptTest, OnlyActiveInteractableButtonsCountAndTheNewestWindowWins) {
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  auto bound = Drovane::ButtonBinding::Find(lobby->gameObject(), "OnClickNotGoto");
  ASSERT_EQ(bound.size(), 1u);
  int pressed = 0;
  // A second button of the same handler, first disabled, then the one asked for.
  auto* extra = Engine::GameObject::CreateUI("extra");
  // Placed under the lobby window because the press looks for its buttons within a window.
  extra->transform()->SetParent(lobby->gameObject()->transform(), false);
  Drovane::ButtonBinding::Bind(extra->AddComponent<Engine::Button>(), "OnClickNotGoto", [&] { ++pressed; });
  // With the lobby's own button disabled, index 0 falls to the extra one, since the index counts
  // only buttons that can be pressed.
  bound[0]->SetInteractable(false);
  Load("press OnClickNotGoto 0\n");
  EXPECT_EQ(Run(), LobbyScript::Status::Done);
  EXPECT_EQ(pressed, 1) << "the disabled one does not count";
}

// A quoted label picks the button whose own or inner text equals it, not one
// whose text only holds it.
TEST_F(LobbyScriptTest, PressByLabelPicksTheButtonShowingExactlyThatText) {
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  std::vector<std::string> pressed;
  // "Area 10" is created first, so a search by substring, or one that took the first button of the
  // handler, would press the wrong one.
  for (const char* name : {"Area 10", "Area 1"}) {
    auto* button = Engine::GameObject::CreateUI(name);
    button->transform()->SetParent(lobby->gameObject()->transform(), false);
    auto* label = Engine::GameObject::CreateUI("label");
    label->transform()->SetParent(button->transform(), false);
    label->AddComponent<Engine::Text>()->SetText(name);
    // Copied into the listener by value, as the listener runs long after this loop has ended.
    const std::string shown = name;
    Drovane::ButtonBinding::Bind(button->AddComponent<Engine::Button>(), "OnClickArea",
                                 [&pressed, shown] { pressed.push_back(shown); });
  }
  Load("press OnClickArea \"Area 1\"\n");
  EXPECT_EQ(Run(), LobbyScript::Status::Done);
  EXPECT_EQ(pressed, std::vector<std::string>{"Area 1"});
}

// A disabled-state button is given time to turn enabled (its window may
// refresh a few frames late); one that stays disabled takes its disabled click.
TEST_F(LobbyScriptTest, APressWaitsForADisabledStateButtonBeforeTakingItsDisabledClick) {
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  std::vector<std::string> clicks;
  // Builds a button that starts disabled and records which of its two clicks arrived. The two
  // listeners do the recording.
  auto make = [&](const std::string& handler) {
    auto* go = Engine::GameObject::CreateUI(handler);
    go->transform()->SetParent(lobby->gameObject()->transform(), false);
    auto* button = go->AddComponent<Drovane::DisableStateButton>();
    button->OnClickNoraml().AddListener([&clicks, handler] { clicks.push_back(handler + " normal"); });
    button->OnClickDisable().AddListener([&clicks, handler] { clicks.push_back(handler + " disabled"); });
    // An empty handler is enough: the binding is there only so that the press can find the button
    // by name.
    Drovane::ButtonBinding::Bind(button, handler, [] {});
    button->SetDisableState(true);
    return button;
  };
  Drovane::DisableStateButton* late = make("OnClickLate");
  make("OnClickNever");
  Load("press OnClickLate\npress OnClickNever\n");
  // Stepped by hand because the button has to change state in mid-run. The late button still gets
  // its normal click after 32 frames, 0.5 s, and the other one takes its disabled click within the
  // 384 frames, so the grace period lies between half a second and six seconds.
  for (int i = 0; i < 64 * 6 && script.Step(kFrame) == LobbyScript::Status::Running; ++i) {
    if (i == 32) late->SetDisableState(false);  // the refresh, half a second late
    Frame();
  }
  EXPECT_EQ(script.status(), LobbyScript::Status::Done);
  EXPECT_EQ(clicks, (std::vector<std::string>{"OnClickLate normal", "OnClickNever disabled"}));
}

TEST_F(LobbyScriptTest, AFailureNamesItsLineAfterThirtySecondsOfWaiting) {
  ASSERT_NE(OpenLobby(), nullptr);
  Load("windows\nwait UIRankingPopUp\npress OnClickNotGoto\n");
  // 64 * 32 frames are 32 s, two more than the limit, so the script fails by itself before the
  // loop gives up.
  EXPECT_EQ(Run(64 * 32), LobbyScript::Status::Failed);
  ASSERT_EQ(errLines.size(), 1u);
  EXPECT_EQ(errLines[0], "script: failed 2 wait UIRankingPopUp: nothing after 30 s");
  ASSERT_FALSE(outLines.empty());
  EXPECT_NE(outLines[0].find("script: window VantrelLobbyUI"), std::string::npos);
  // The window listing comes before the command's own ok line, and nothing is reported as done
  // after the failure.
  EXPECT_EQ(outLines.back(), "script: ok 1 windows");

  // A separate script, because the first has already failed. It shows that a press with no
  // matching button is waited for and then fails as well.
  LobbyScript other;
  std::vector<std::string> err;
  other.err = [&](const std::string& l) { err.push_back(l); };
  std::vector<LobbyScript::Command> commands;
  std::string error;
  ASSERT_TRUE(LobbyScript::Parse("press OnClickNothing\n", commands, error));
  other.Add(std::move(commands));
  for (int i = 0; i < 64 * 32 && other.Step(kFrame) == LobbyScript::Status::Running; ++i) Frame();
  ASSERT_EQ(err.size(), 1u);
  // Only the start of the message is compared, which leaves the wording of the reason open.
  EXPECT_EQ(err[0].rfind("script: failed 1 press OnClickNothing", 0), 0u);
}

// A clock the game's time has reached ends the wait at once; what was heard meanwhile stays heard.
TEST_F(LobbyScriptTest, AReachedClockEndsItsWaitAndKeepsTheLinesHeardMeanwhile) {
  // One second past the moment the script waits for, so the clock wait is over at its first check.
  const Engine::DateTime now = *Engine::DateTime::TryParse("2035-06-04T00:00:01Z");
  Engine::DateTime::SetClocks([now] { return now; }, [now] { return now; });
  ASSERT_NE(OpenLobby(), nullptr);
  Load("wait-clock 2035-06-04T00:00:00Z\nwait \"day changed\"\n");
  // Heard before the first step, while the clock wait is still the current command. The second
  // wait can succeed only if finishing the first does not discard this line.
  script.Heard("box: day changed");
  // Four steps are far too few for any timeout, so both waits have to end almost at once.
  EXPECT_EQ(Run(4), LobbyScript::Status::Done);
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(errLines.empty()) << errLines.front();
}

TEST_F(LobbyScriptTest, TheReviveOffersButtonsAndTheFightWaitFailNamingTheMissingBattle) {
  ASSERT_NE(OpenLobby(), nullptr);
  struct Case {
    const char* source;
    const char* failure;
  };
  // Each message ends with what was missing, here the battle, and not just with the fact that time
  // ran out.
  const Case cases[] = {{"revive\n", "script: failed 1 revive: no revive offer after 30 s: no battle"},
                        {"give-up\n", "script: failed 1 give-up: no revive offer after 30 s: no battle"},
                        {"wait-fight\n", "script: failed 1 wait-fight: no fight after 30 s: no battle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new script for each case, as a failure ends the one it happens in.
    LobbyScript one;
    std::vector<std::string> err;
    one.err = [&](const std::string& l) { err.push_back(l); };
    std::vector<LobbyScript::Command> commands;
    std::string error;
    ASSERT_TRUE(LobbyScript::Parse(c.source, commands, error)) << error;
    one.Add(std::move(commands));
    for (int i = 0; i < 64 * 32 && one.Step(kFrame) == LobbyScript::Status::Running; ++i) Frame();
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0], c.failure);
  }
  // The offer and the fight are waited for frame after frame: stepped back to back.
  for (const char* longWait : {"revive-offer\n", "wait-fight\n"}) {
    LobbyScript one;
    std::vector<LobbyScript::Command> commands;
    std::string error;
    ASSERT_TRUE(LobbyScript::Parse(longWait, commands, error)) << error;
    one.Add(std::move(commands));
    // Asked before the first step: the queued command alone is enough for the script to want lock
    // step.
    EXPECT_TRUE(one.WantsLockStep()) << longWait;
  }
}

TEST_F(LobbyScriptTest, TheLobbyWindowSummarisesItsRedDotsAndDrawsTheHeroLevel) {
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  auto* dots = VantrelPuzzle::Lobby::DotAlarmController::Instance();
  if (!dots)
    dots = Engine::GameObject::Create("DotAlarmController")->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();
  // Alarms 46 and 28 are set before the lobby opens. Opening it works out 28 afresh, which clears
  // it, and makes 999 active with a count of 1, although the test sets neither result itself.
  dots->UpdateAlarm(static_cast<DotALARM_TYPE>(46), 1);
  dots->UpdateAlarm(static_cast<DotALARM_TYPE>(28), 1);  // set earlier by a producer
  auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
  tables->heroLevelTable = std::make_shared<VantrelPuzzle::Data::HeroLevelTable>();
  // Levels 3 to 9 have no row, which the hero level of 7 uses, and two rows need 0 exp, which must
  // not lead to a division by zero.
  tables->heroLevelTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "Level": 1, "NeedExp": 100},
      {"Id": 2, "Level": 2, "NeedExp": 0}, {"Id": 3, "Level": 10, "NeedExp": 0}]})"),
                               "HeroLevelTable");
  mirror->HeroLevel = 7;  // no level row: a full gauge and one error line
  mirror->HeroExp = 50;
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(dots->IsAlarmActive(static_cast<DotALARM_TYPE>(28))) << "22 and 20 are clear";
  EXPECT_FALSE(dots->IsAlarmActive(static_cast<DotALARM_TYPE>(99999)));
  EXPECT_TRUE(dots->IsAlarmActive(static_cast<DotALARM_TYPE>(999)));
  EXPECT_EQ(dots->GetAlarm(static_cast<DotALARM_TYPE>(999)).Count(), 1);
  EXPECT_FLOAT_EQ(lobby->heroExpGauge->fillAmount(), 1.0f);
  // A second redraw at the same missing level, to show that the error is not logged again.
  mirror->OnHeroLevelOrExpChanged.Fire();
  EXPECT_EQ(ErrorsWith("hero level 7 has no level row"), 1u) << "logged once";
  struct Case {
    int32_t level;
    int64_t exp;
    float fill;
  };
  // Level 1 needs 100 exp, so 50 fills half the gauge and 250 is capped at 1. Levels 2 and 10 need
  // 0 and show a full gauge whatever the exp.
  for (const Case& c : {Case{1, 50, 0.5f}, Case{1, 250, 1.0f}, Case{2, 5, 1.0f}, Case{10, 0, 1.0f}}) {
    mirror->HeroLevel = c.level;
    mirror->HeroExp = c.exp;
    mirror->OnHeroLevelOrExpChanged.Fire();
    EXPECT_FLOAT_EQ(lobby->heroExpGauge->fillAmount(), c.fill) << "level " << c.level << ", exp " << c.exp;
  }
  lobby->gameObject()->SetActive(false);
  // Would draw 0.25 if the event were still heard; the gauge keeps the 1.0 of the last case
  // instead.
  mirror->HeroLevel = 1;
  mirror->HeroExp = 25;
  mirror->OnHeroLevelOrExpChanged.Fire();
  EXPECT_FLOAT_EQ(lobby->heroExpGauge->fillAmount(), 1.0f) << "disabled, it no longer listens";
  EXPECT_FALSE(lobby->OnBackButton()) << "the back key is not the lobby's";
  lobby->gameObject()->SetActive(true);
  // Invoked directly, in place of a back key that no window has consumed.
  UI()->CallExitGameUI.Invoke();
  Frame(3);
  EXPECT_NE(Newest<VantrelPuzzle::UIMessageBox>(), nullptr) << "an unconsumed back key asks to quit";

  lobby->OnClickOpenSeasonPass();
  Frame(3);
  EXPECT_EQ(UI()->GetUI<VantrelPuzzle::Quest::UISeasonPass>(), nullptr) << "no season pass open: nothing happens";
}

}  // namespace

namespace {

// The season-pass button follows the pass: hidden while none is open, and
// checked again as the lobby is enabled and as the pass window closes.
TEST_F(LobbyScriptTest, TheSeasonPassButtonIsShownOnlyWhileAPassIsOpen) {
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
  tables->seasonPassTable = std::make_shared<VantrelPuzzle::Data::PassTable>();
  // The end date is far ahead so that the pass counts as running, and group 10 links this row to
  // its level row below. Both tables are in place before the lobby opens.
  tables->seasonPassTable->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 1, "PassLevelGroupId": 10, "PassEndDate": "2099-01-01 00:00:00"}]})"),
                                "PassTable");
  tables->seasonPassLevelTable = std::make_shared<VantrelPuzzle::Data::PassLevelTable>();
  tables->seasonPassLevelTable->Load(
      nlohmann::json::parse(R"({"datas": [{"Id": 101, "PassLevelGroupId": 10, "PassLevel": 1}]})"), "PassLevelTable");
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->seasonPassActiveObj.Get(), nullptr);
  Engine::GameObject* button = lobby->seasonPassActiveObj->targetObj.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf()) << "no pass: no button";

  PellowBase::PassEventData pass;
  pass.PassTableId = 1;
  pass.PassLevel = 1;
  // Only the data changes here; the button is checked again when the lobby is enabled or the pass
  // window closes.
  mirror->SetSeasonPassEventData(&pass);
  Frame(2);
  EXPECT_FALSE(button->activeSelf()) << "it does not follow the pass by itself";
  lobby->gameObject()->SetActive(false);
  lobby->gameObject()->SetActive(true);
  Frame(2);
  EXPECT_TRUE(button->activeSelf()) << "enabled again, it checks one frame later";

  lobby->OnClickOpenSeasonPass();
  Frame(3);
  auto* window = UI()->GetUI<VantrelPuzzle::Quest::UISeasonPass>();
  ASSERT_NE(window, nullptr) << "an open pass opens its window";
  mirror->SetSeasonPassEventData(nullptr);  // the pass ended while it was shown
  // Closed after the data is cleared, since the closing triggers the check. In the other order the
  // check would still find an open pass and leave the button shown.
  window->Close();
  Frame(3);
  EXPECT_FALSE(button->activeSelf()) << "closing the pass window checks the button again";
}

// Records what the engine tells components of the window's focus.
class FocusProbe : public Engine::Component {
 public:
  ENGINE_COMPONENT(FocusProbe)
  std::vector<bool> told;
  void OnApplicationFocus(bool hasFocus) override { told.push_back(hasFocus); }
};

TEST_F(LobbyScriptTest, FocusGoesThroughTheEngineAndHeartbeatSetsTheSessionsWait) {
  // The heartbeat wait is static and would carry over into later tests. A destructor puts it and
  // the focus back however the test is left.
  struct Restore {
    ~Restore() {
      VantrelPuzzle::Network::HeartBeatWait::seconds = VantrelPuzzle::Network::GameSession::_HeartBeatSeconds;
      Engine::World::SetApplicationFocused(true);
    }
  } restore;
  auto* probe = Engine::GameObject::Create("probe")->AddComponent<FocusProbe>();
  Load("focus off\nfocus off\nfocus on\nheartbeat 5\n");
  EXPECT_EQ(Run(), LobbyScript::Status::Done);
  // The world starts focused, so the first "focus off" is a change, the second is not, and "focus
  // on" is one again: three commands, two calls.
  EXPECT_EQ(probe->told, (std::vector<bool>{false, true})) << "a repeated state is no change";
  EXPECT_TRUE(Engine::World::IsApplicationFocused());
  EXPECT_EQ(VantrelPuzzle::Network::HeartBeatWait::seconds, 5.0f);
}

// The developer console's verb parses everywhere; without the developer
// tools it fails at once naming the build, and a registered verb runs until done.
TEST_F(LobbyScriptTest, ExtensionVerbsFailWithoutTheirToolsAndRunWhenRegistered) {
  Load("cheat open\n");
  // Run stops after 12 s by default, so reaching Failed here shows that the script did not wait
  // out its 30 s.
  EXPECT_EQ(Run(), LobbyScript::Status::Failed);
  ASSERT_EQ(errLines.size(), 1u);
  EXPECT_EQ(errLines[0], "script: failed 1 cheat open: the cheat console is not in this build");
  std::vector<LobbyScript::Command> commands;
  std::string error;
  EXPECT_FALSE(LobbyScript::Parse("cheat\n", commands, error)) << "the verb needs an argument";

  std::vector<int> attempts;
  // The contract of a registered verb: it is called once per step with an attempt number,
  // returning true finishes the command, and text written to why fails it at once.
  LobbyScript::RegisterVerb("cheat", [&](const LobbyScript::Command& c, int attempt, double, std::string& why) {
    attempts.push_back(attempt);
    if (c.argument == "bad") why = "refused";
    return attempt == 2;
  });
  LobbyScript again;
  std::vector<std::string> err;
  again.err = [&](const std::string& l) { err.push_back(l); };
  ASSERT_TRUE(LobbyScript::Parse("cheat open\ncheat bad\n", commands, error)) << error;
  again.Add(std::move(commands));
  for (int i = 0; i < 64 && again.Step(kFrame) == LobbyScript::Status::Running; ++i) Frame();
  // The registry is static and the handler refers to this test's own vector, so the verb has to go
  // before the test returns.
  LobbyScript::UnregisterVerb("cheat");
  // "cheat open" runs as attempts 0, 1 and 2 and finishes on the last. "cheat bad" starts again
  // from 0 and is refused there, with no second try.
  EXPECT_EQ(attempts, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(err, std::vector<std::string>{"script: failed 2 cheat bad: refused"});
}

}  // namespace
// Follows one touch through three parts: the script's touch command, the trigger it ends, and the
// lobby button underneath, which must still receive its click.
TEST_F(LobbyScriptTest, TheTutorialTouchOnTheCharacterButtonEndsItsTriggerAndPassesTheTouchOn) {
  using VantrelPuzzle::Trigger::TriggerManager;
  // As under the root object: made before the lobby, kept over scene loads.
  TriggerManager::CreateInstance();
  TriggerManager* triggers = TriggerManager::Instance();
  triggers->gameObject()->AddComponent<Drovane::DontDestroyOnLoad>();
  VantrelLobbyUI* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  int characterClicks = 0;
  // Added next to the lobby's own listeners, so the count shows whether the touch reached the real
  // button, and that it did so just once.
  for (Engine::Button* b : Drovane::ButtonBinding::Find(lobby->gameObject(), "OnClickCharacter"))
    b->onClick.AddListener([&] { ++characterClicks; });
  // Registered after the lobby is open, when the objects that carry this trigger are there to be
  // started.
  triggers->RegistTrigger(VantrelPuzzle::Trigger::TriggerEventId::터치_하단바_캐릭터);
  Load("wait-trigger 터치_하단바_캐릭터\ntouch TutorialCharacterTouch\ntriggers\n");
  EXPECT_EQ(Run(), LobbyScript::Status::Done);
  EXPECT_EQ(characterClicks, 1);
  // Searched for by its beginning, because the rest of the line reports other state. "none" shows
  // that the touch has ended the trigger.
  EXPECT_NE(std::find_if(outLines.begin(), outLines.end(),
                         [](const std::string& l) { return l.rfind("script: triggers registered: none;", 0) == 0; }),
            outLines.end());

  // An id no object carries: the wait fails after 30 s, naming what it saw.
  ASSERT_EQ(TriggerManager::TryInstance(), triggers);
  EXPECT_FALSE(triggers->IsAtivateTrigger(VantrelPuzzle::Trigger::TriggerEventId::터치_하단바_캐릭터));
  // Registered but not started, so the script's wait has nothing to find and must run into its
  // limit.
  triggers->RegistTrigger(VantrelPuzzle::Trigger::TriggerEventId::터치_하단바_상점);
  Load("wait-trigger 터치_하단바_상점\n");
  EXPECT_EQ(Run(64 * 32), LobbyScript::Status::Failed);
  ASSERT_EQ(errLines.size(), 1u);
  // The number of enabled objects is read from the manager at this point, so the test does not
  // depend on how many the lobby happens to have.
  EXPECT_EQ(errLines[0], "script: failed 1 wait-trigger 터치_하단바_상점: registered: 터치_하단바_상점; " +
                             std::to_string(triggers->EnabledObjects().size()) +
                             " enabled objects, started: none after 30 s");
}
