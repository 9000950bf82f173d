/*
 * Runs conversations, the sequencer and the JSON loader, mostly without mocks: Entry and Db build
 * a small database as text, Load parses it into the controller, and Frames steps the engine world.
 * The fixture turns controller callbacks and log messages into counters and lists, which the tests
 * compare after each step. Probe and Hold are sequencer commands that write into one static list,
 * so a test can tell on which update a command was created, first updated or removed. The loader
 * and parser tests need none of this and call the parse functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "story/facility/ConversationDatabase.h"
#include "story/facility/DialogueInterface.h"
#include "story/facility/DialogueSystemController.h"
#include "story/facility/Sequencer.h"

using namespace VantrelPuzzle::Dialogue::Facility;

namespace {

// A power of two, so frame sums are exact: 8 frames are 0.125 s and 4 frames are 0.0625 s, with no
// rounding near a due time.
constexpr float kFrame = 1.0f / 64.0f;

// Records what each frame did: the sequencer command "Probe(tag)" logs its
// life-cycle steps; "Hold()" runs until its line is left.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

class Probe : public SequencerCommand {
 public:
  void Start() override { Log("create"); }
  void OnFirstUpdate() override {
    Log("first");
    // Stopping in the first update makes a Probe finished after a single Update, which the last
    // test of this file relies on.
    Stop();
  }
  void OnRemoved() override { Log("removed"); }

 private:
  void Log(const char* step) { Events().push_back(std::string(step) + " " + Arg(0).value_or("")); }
};

// Does not stop itself, so its sequence stays unfinished until someone calls Stop on it. It logs
// nothing but its removal.
class Hold : public SequencerCommand {
 public:
  void OnRemoved() override { Events().push_back("hold removed"); }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Events().clear();
    SequencerRegistry::Register("Probe", [] { return std::make_unique<Probe>(); });
    SequencerRegistry::Register("Hold", [] { return std::make_unique<Hold>(); });
    // The listener captures this fixture, and gtest makes a new fixture for each test. TearDown
    // must remove it by its token, or a later message would be written into a destroyed list.
    token_ = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view m, std::string_view) { logs.emplace_back(m); });
    auto* go = Engine::GameObject::Create("DialogueSystem");
    system = go->AddComponent<DialogueSystemController>();
    system->onConversationStarted = [this] { ++started; };
    system->onConversationEnded = [this] { ++ended; };
    system->onLineShown = [this](const Subtitle& s) { lines.push_back(s.actorName + ": " + s.text); };
  }
  void TearDown() override {
    Engine::Log::RemoveListener(token_);
    Engine::World::Reset();
  }

  // ASSERT_TRUE returns from Load only, not from the test that called it.
  void Load(const std::string& json) {
    std::string error;
    auto db = ConversationDatabase::Parse(json, "test.dialogue.json", error);
    ASSERT_TRUE(db) << error;
    system->SetDatabase(db);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  DialogueSystemController* system = nullptr;
  int started = 0, ended = 0;
  std::vector<std::string> lines, logs;
  int token_ = 0;
};

// Entry helper: {"id", "actor", "text", extra JSON members, "links"}.
std::string Entry(int id, const std::string& text, const std::string& extra, const std::string& links) {
  std::string e = "{\"id\": " + std::to_string(id) + ", \"actor\": 1";
  if (!text.empty()) e += ", \"text\": {\"ko\": \"" + text + "\"}";
  if (!extra.empty()) e += ", " + extra;
  return e + ", \"links\": [" + links + "]}";
}

std::string Db(const std::string& entries) {
  return R"({"languages": ["ko", "en"], "actors": [{"id": 1, "name": "Chloe"}],
             "conversations": [{"title": "T", "description": "Skip/T", "actor": 1, "entries": [)" +
         entries + "]}]}";
}

}  // namespace

using DialogueRunner = Fixture;

// Entry 0 is the root and its links are tried in order. With "c" both conditions fail, so the
// start is refused and no start callback comes; with "b" entry 1 is passed over and entry 2 is
// shown.
TEST_F(DialogueRunner, StartsAtTheFirstRootLinkWhoseConditionHolds) {
  Load(Db(Entry(0, "", "", "1, 2") + "," + Entry(1, "one", R"("condition": "$TriggerId == \"a\"")", "") + "," +
          Entry(2, "two", R"("condition": "$TriggerId == \"b\"")", "")));
  system->SetVariable("TriggerId", std::string("c"));
  EXPECT_FALSE(system->StartConversation("T"));
  EXPECT_FALSE(system->StartConversation("unknown"));
  EXPECT_EQ(started, 0);
  system->SetVariable("TriggerId", std::string("b"));
  ASSERT_TRUE(system->StartConversation("T"));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(lines, std::vector<std::string>{"Chloe: two"});
  // Entry 2 has no links, so continuing ends the conversation inside this call, without a frame.
  system->ContinueLine();
  EXPECT_FALSE(system->IsConversationActive());
  EXPECT_EQ(ended, 1);
  system->StopConversation();  // nothing runs: no second end
  EXPECT_EQ(ended, 1);
}

TEST_F(DialogueRunner, ButtonAutoAndWhenLinesEndAsWritten) {
  Load(Db(Entry(0, "", "", "1") + "," + Entry(1, "button", "", "2") + "," +
          Entry(2, "auto", R"x("advance": "auto", "sequence": "Delay(0.25)")x", "3") + "," +
          Entry(3, "when", R"("advance": {"when": "$TriggerId == \"go\""})", "4") + "," +
          Entry(4, "quick", R"("advance": "auto")", "")));
  ASSERT_TRUE(system->StartConversation("T"));
  Frames(10);
  ASSERT_EQ(lines.size(), 1u);  // a button line waits
  // Continuing shows the next line at once, so the 0.25 s delay of entry 2 is counted from here.
  system->ContinueLine();
  ASSERT_EQ(lines.size(), 2u);
  Frames(8);  // 0.125 s: the delay still runs
  EXPECT_EQ(lines.size(), 2u);
  // 8 + 12 frames are 0.3125 s, past the delay of 0.25 s.
  Frames(12);
  ASSERT_EQ(lines.size(), 3u);
  // A key that holds for a moment still ends the line at the next update.
  system->SetVariable("TriggerId", std::string("go"));
  system->SetVariable("TriggerId", std::string("later"));
  // The next line is not shown from inside SetVariable; that waits for the update.
  EXPECT_EQ(lines.size(), 3u);
  Frames(1);
  ASSERT_EQ(lines.size(), 4u);
  // An "auto" line without commands ends on its second frame, not its first.
  EXPECT_TRUE(system->IsConversationActive());
  Frames(1);
  EXPECT_FALSE(system->IsConversationActive());
  EXPECT_EQ(ended, 1);
}

// Entries 1 and 2 have no text, so they are passed through without waiting, and they link to each
// other. The limit of 64 ends this loop. Step reaches 65 because the script of the entry that goes
// over the limit has already run. StartConversation still returns true, although the conversation
// is over by then.
TEST_F(DialogueRunner, ScriptsRunOnEntryAndPassThroughCyclesEnd) {
  Load(Db(Entry(0, "", "", "1") + "," + Entry(1, "", R"("script": "$Step = $Step + 1")", "2") + "," +
          Entry(2, "", R"("script": "$Step = $Step + 1")", "1")));
  system->SetVariable("Step", static_cast<int64_t>(0));
  ASSERT_TRUE(system->StartConversation("T"));
  EXPECT_FALSE(system->IsConversationActive());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(system->GetVariableAsInt("Step"), 65);
  EXPECT_TRUE(Logged("over 64 entries"));
}

TEST_F(DialogueRunner, PanelsAreFocusedShownAndClosed) {
  Load(Db(Entry(0, "", "", "1") + "," + Entry(1, "left", "", "2") + "," + Entry(2, "right", R"("panel": 1)", "")));
  auto* uiGo = Engine::GameObject::Create("UI");
  auto* ui = uiGo->AddComponent<DialogueInterface>();
  // The order matters: "panel": 1 in entry 2 picks ui->panels[1], and entry 1, which names no
  // panel, goes to index 0.
  for (int i = 0; i < 2; ++i) {
    auto* p = Engine::GameObject::Create("Panel");
    p->transform()->SetParent(uiGo->transform(), false);
    ui->panels.emplace_back(p->AddComponent<SubtitlePanel>());
  }
  auto* actorGo = Engine::GameObject::Create("Chloe");
  actorGo->AddComponent<DialogueActor>();
  EXPECT_NE(system->ActorTransform("Chloe"), nullptr);
  // Must come before the start, because the first line reaches its panel inside StartConversation;
  // no frame is run before the checks.
  system->SetCurrentInterface(ui);
  ASSERT_TRUE(system->StartConversation("T"));
  EXPECT_TRUE(ui->panels[0]->focused);
  EXPECT_FALSE(ui->panels[1]->focused);
  EXPECT_EQ(ui->panels[0]->textLabel, "left");
  EXPECT_TRUE(ui->continueInteractable);
  ui->Continue();
  EXPECT_TRUE(ui->panels[1]->focused);
  EXPECT_EQ(ui->panels[1]->textLabel, "right");
  EXPECT_EQ(ui->panels[1]->nameLabel, "Chloe");
  system->StopConversation();
  EXPECT_FALSE(ui->panels[0]->open);
  EXPECT_FALSE(ui->panels[1]->open);
  actorGo->SetActive(false);
  EXPECT_EQ(system->ActorTransform("Chloe"), nullptr);
}

// Only the integer is read as a number. The bool true gives 0, not 1, and is named in the log; a
// missing variable gives 0 as well.
TEST_F(DialogueRunner, VariablesReadAsIntegers) {
  system->SetVariable("i", static_cast<int64_t>(12));
  system->SetVariable("b", true);
  EXPECT_EQ(system->GetVariableAsInt("i"), 12);
  EXPECT_EQ(system->GetVariableAsInt("b"), 0);
  EXPECT_EQ(system->GetVariableAsInt("missing"), 0);
  EXPECT_TRUE(Logged("variable b"));
}

TEST(ConversationLoader, NamesEachMalformedInput) {
  struct Case {
    std::string json;
    const char* reason;
  };
  const std::string ok = R"("languages": ["ko"], "actors": [])";
  // Each reason is a part of the expected error text. The last case is nothing but blanks, which
  // is not valid JSON either, so its reason shows that the size is checked before the text is
  // parsed.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not an object"},
      {R"({"actors": [], "conversations": []})", "missing \"languages\""},
      {R"({"languages": [], "actors": [], "conversations": []})", "no languages"},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": 1}]}]})", "root (id 0)"},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": 0, "links": [5]}]}]})", "unknown entry 5"},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": 0}, {"id": 0}]}]})", "id twice"},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": 0, "advance": "soon"}]}]})", "\"advance\""},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": "0"}]}]})", "not an integer"},
      {"{" + ok + R"(, "conversations": [{"title": "T", "entries": [{"id": 0, "text": {"ko": "x"}}]}]})",
       "root entry has text"},
      {std::string(70, '[') + std::string(70, ']'), "deeper than 64"},
      {std::string(ConversationDatabase::MaxBytes + 1, ' '), "larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ConversationDatabase::Parse(c.json, "db", error), nullptr) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "wanted " << c.reason << ", got " << error;
  }
}

// A faulty condition or script does not fail the load. Each is reported in the optional problems
// list with conversation, entry and column, the condition first.
TEST(ConversationLoader, BadConditionsAndScriptsStillLoadAndAreReported) {
  std::string error;
  std::vector<std::string> problems;
  auto db = ConversationDatabase::Parse(
      R"({"languages": ["ko", "en"], "actors": [{"id": 1, "name": "A"}], "conversations": [{"title": "T",
          "entries": [{"id": 0, "links": [1]}, {"id": 1, "condition": "$x ==", "script": "x = 1",
          "text": {"en": "hello"}}]}]})",
      "db", error, &problems);
  ASSERT_TRUE(db) << error;
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("T: entry 1: condition column"), std::string::npos) << problems[0];
  const auto* entry = db->Find("T")->Entry(1);
  DialogueValue v;
  ScriptError e;
  // A condition that could not be parsed evaluates without error to a false value, so its entry is
  // not chosen. An absent condition, by contrast, holds.
  ASSERT_TRUE(entry->condition.Evaluate({}, v, e));
  EXPECT_FALSE(v.Truthy());
  EXPECT_TRUE(entry->script.Empty());
  EXPECT_EQ(db->TextOf(*entry, "ko"), "");  // neither the language nor the first one
  EXPECT_EQ(db->TextOf(*entry, "en"), "hello");
}

// Semicolons and line breaks part the commands, except inside quotes, and blank pieces are
// dropped. Arguments come back raw, with their spaces and quotes, so "a;b" keeps both its quotes
// and its semicolon.
TEST(SequenceParser, SplitsCommandsOutsideQuotes) {
  std::vector<std::string> problems;
  auto cmds = ParseSequence("Delay(1)@0.5; ShowDeco(  \"a;b\"  )\nNext()@1;  ;Trigger(x, \"y,z\")", &problems);
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].name, "Delay");
  EXPECT_FLOAT_EQ(cmds[0].at, 0.5f);
  EXPECT_EQ(cmds[1].args, std::vector<std::string>{"  \"a;b\"  "});
  EXPECT_TRUE(cmds[2].args.empty());
  EXPECT_FLOAT_EQ(cmds[2].at, 1.0f);
  EXPECT_EQ(cmds[3].args, (std::vector<std::string>{"x", " \"y,z\""}));
  EXPECT_TRUE(problems.empty());

  // Each text breaks one rule: no brackets, an open bracket, no name, text after the call, a
  // negative time, an open quote, a space in the name. Each gives no command and exactly one
  // problem.
  for (const char* bad : {"Delay", "Delay(1", "(1)", "Delay(1) later", "Delay(1)@-1", "Show(\"x)", "Del ay(1)"}) {
    problems.clear();
    EXPECT_TRUE(ParseSequence(bad, &problems).empty()) << bad;
    EXPECT_EQ(problems.size(), 1u) << bad;
  }
}

using SequencerLife = Fixture;

// The command b is due at 0.05 s. Three updates reach 0.046875 s, so it is created on the fourth,
// at 0.0625 s, and gets its first update only on the fifth. The unknown command is logged and does
// not keep the others from running.
TEST_F(SequencerLife, EachStepComesOnItsFrame) {
  Sequencer s;
  auto id = s.Play("Probe(a); Probe(b)@0.05; Hold(); Nope(1)", "T entry 1");
  EXPECT_EQ(Events(), (std::vector<std::string>{"create a"}));  // created at once, before the line goes on
  EXPECT_TRUE(Logged("unknown sequencer command Nope"));
  s.Update(kFrame);  // a's first update; b not due yet
  EXPECT_EQ(Events().back(), "first a");
  s.Update(kFrame);
  s.Update(kFrame);
  EXPECT_EQ(Events().back(), "first a");
  s.Update(kFrame);  // 0.0625 s: b is created
  EXPECT_EQ(Events().back(), "create b");
  s.Update(kFrame);
  EXPECT_EQ(Events().back(), "first b");
  EXPECT_FALSE(s.IsFinished(id));  // Hold still runs
  s.Stop(id);
  EXPECT_EQ(Events().back(), "first b");  // removal waits one frame
  s.Update(kFrame);
  EXPECT_EQ(Events().back(), "hold removed");
  EXPECT_TRUE(s.Idle());
}

TEST_F(SequencerLife, StopDropsCommandsNotYetCreatedAndFinishedNeedsAll) {
  Sequencer s;
  auto id = s.Play("Probe(a)@1", "T");
  s.Update(kFrame);
  // A command still waiting for its time keeps the sequence unfinished.
  EXPECT_FALSE(s.IsFinished(id));
  s.Stop(id);
  // Two seconds is well past the due time of 1 s, so an empty list means that Stop dropped the
  // waiting command.
  s.Update(2.0f);
  EXPECT_TRUE(Events().empty());
  auto done = s.Play("Probe(c)", "T");
  EXPECT_FALSE(s.IsFinished(done));
  s.Update(kFrame);
  EXPECT_TRUE(s.IsFinished(done));
}
