// The cheat console and the developer panel over sample tables and the state
// mirror: rows, the texts handed to the seam, the super-money batch, the
// information view and the panel's operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "devtools/dev/CheatDataMgr.h"
#include "devtools/dev/CheatItem.h"
#include "devtools/dev/CheatUI.h"
#include "devtools/dev/TestSettingUI.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/core/GlobalVariables.h"
#include "network/state/ServerDataContainer.h"

namespace {

using namespace VantrelPuzzle::DevTools;
using VantrelPuzzle::Network::ServerDataContainer;

// Extra has no matching field and must not stop the load, and the row with Id 3 leaves out
// Parameter, which then stays empty.
constexpr const char* kCommands = R"({"AdminCommandTable": [
    {"Id": 1, "Command": "item", "Parameter": "<id> <amount>", "Desc": "grant", "Extra": true},
    {"Id": 3, "Command": "reset", "Desc": "no argument"}]})";
// Only rows with isOn 1 are sent in the batch; the one with 2 is skipped. The last row also lacks
// desc and is still sent.
constexpr const char* kSuper = R"({"supercheat": [
    {"cheat": "item 1001 100", "desc": "gold", "isOn": 1},
    {"cheat": "item 7001 5", "desc": "off", "isOn": 2},
    {"cheat": "item 2001 9", "isOn": 1}]})";

// Holds a small item table and quest table, and collects in sent what the console hands on as
// commands. Tests swap the tables through Items and MainQuests, before the console call that reads
// them.
class CheatConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    VantrelPuzzle::Localization::ResetForTests();
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { logs.emplace_back(msg); });
    tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    Items({7001, 9001});
    MainQuests(2, 1);
    // The sender is static and holds this, so TearDown has to empty it; otherwise a later console
    // would call into a dead fixture.
    CheatUI::AdminCommandSender = [this](const std::string& text) { sent.push_back(text); };
  }
  void TearDown() override {
    CheatUI::AdminCommandSender = {};
    Engine::Log::RemoveListener(token);
    Engine::World::Reset();
  }
  void Items(std::vector<int32_t> ids) {
    // The item type is the id divided by 1000, so 7001 gets type 7 and 12001 type 12. Each call
    // puts a new table in place of the old one, with no rows carried over.
    nlohmann::json rows = nlohmann::json::array();
    for (int32_t id : ids)
      rows.push_back(
          {{"Id", id}, {"Name", "Item/Name_" + std::to_string(id)}, {"Type", id / 1000}, {"StackLimit", 999}});
    tables->itemTable = std::make_shared<VantrelPuzzle::Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json{{"datas", rows}}, "ItemTable");
  }
  // `count` main quests with ids from `first`, each with quest id 100 + its id.
  void MainQuests(int count, int first) {
    nlohmann::json rows = nlohmann::json::array();
    // With first 1001 and count 40 the last row has Id 1040 and quest id 1140.
    for (int i = 0; i < count; ++i) rows.push_back({{"Id", first + i}, {"QuestTableId", 100 + first + i}});
    tables->mainQuestTable = std::make_shared<VantrelPuzzle::Data::MainQuestTable>();
    tables->mainQuestTable->Load(nlohmann::json{{"mainQuestDatas", rows}}, "MainQuestTable");
  }
  CheatUI* Console(const char* commands = kCommands, const char* super = kSuper) {
    Engine::GameObject* go = CheatUI::Build("none", "none");
    auto* ui = go->GetComponent<CheatUI>();
    // The texts are put in after Build and before InitCheat, which is the call that reads them.
    ui->cheatFile.text = commands;
    ui->superCheatFile.text = super;
    return ui;
  }
  static std::vector<std::string> Titles(CheatUI* ui) {
    std::vector<std::string> out;
    for (Engine::LoopGridViewItem* cell : ui->TestListView->ShownItems())
      out.push_back(cell->gameObject()->GetComponent<CheatItem>()->textTitle->text());
    return out;
  }
  // Presses the shown row with this command. With no match nothing happens, and that shows only in
  // the checks that follow.
  static void Pick(CheatUI* ui, const std::string& command) {
    for (Engine::LoopGridViewItem* cell : ui->TestListView->ShownItems())
      if (cell->gameObject()->GetComponent<CheatItem>()->myComand.Command == command)
        cell->gameObject()->GetComponent<Engine::Button>()->Press();
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
  std::vector<std::string> sent;
  std::vector<std::string> logs;
  int token = 0;
};

TEST_F(CheatConsoleTest, ListShowsTheSuperMoneyRowFirstAndTheFileInOrderOnce) {
  CheatUI* ui = Console();
  ui->InitCheat();
  EXPECT_EQ(Titles(ui), (std::vector<std::string>{"9999. 슈퍼 머니", "1. item", "3. reset"}));
  EXPECT_FALSE(ui->popui->activeSelf());
  EXPECT_FALSE(ui->popItemlist->activeSelf());
  ui->cheatFile.text = "not read again";
  ui->InitCheat();
  EXPECT_EQ(ui->cheatMgr->ItemCount(), 3) << "a second opening adds no second super-money row";
  // Valid indices run from 0 to 2; both neighbours give an empty result instead of reading outside
  // the list.
  EXPECT_FALSE(ui->cheatMgr->GetItemByIndex(-1));
  EXPECT_FALSE(ui->cheatMgr->GetItemByIndex(3));
  EXPECT_EQ(ui->OnGetListItem(ui->TestListView.Get(), 3), nullptr);
  EXPECT_EQ(ui->cheatMgr->GetItemByIndex(2)->Parameter, "") << "a missing key keeps the default";
}

TEST_F(CheatConsoleTest, BrokenAssetsLeaveTheirListEmptyWithALogLine) {
  struct Case {
    const char* name;
    const char* commands;
  };
  const Case cases[] = {
      {"malformed", "{\"AdminCommandTable\": ["},
      {"wrong type", R"({"AdminCommandTable": [{"Id": "one", "Command": "item"}]})"},
      {"not a list", R"({"AdminCommandTable": 5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    // The super cheat text is valid JSON but a bare list, not an object with a supercheat member,
    // so it fails too and adds to the log. The super-money row remains because it does not come
    // from the file.
    CheatUI* ui = Console(c.commands, "[]");
    ui->InitCheat();
    EXPECT_EQ(Titles(ui), std::vector<std::string>{"9999. 슈퍼 머니"});
    EXPECT_TRUE(ui->superCheat.supercheat.empty());
    EXPECT_GE(logs.size(), 2u) << "both assets are named in the log";
  }
}

TEST_F(CheatConsoleTest, SendingBuildsTheCommandTextAsTyped) {
  CheatUI* ui = Console();
  ui->InitCheat();
  // A command without a parameter text shows a fixed hint in place of the example.
  Pick(ui, "reset");
  EXPECT_TRUE(ui->popui->activeSelf());
  EXPECT_EQ(ui->cheatTitle->text(), "reset");
  EXPECT_EQ(ui->cheatExDec->text(), "입력 내용 없이 보내기만 하는 용도");
  Pick(ui, "item");
  EXPECT_EQ(ui->cheatExDec->text(), "<id> <amount>");
  EXPECT_EQ(ui->cheatInputField->text(), "");
  struct Case {
    const char* input;
    const char* text;
  };
  // Text is joined to the command with one space and is not trimmed: two blanks give item and
  // three spaces. Empty input adds no space at all.
  const Case cases[] = {{"100", "item 100"}, {"  ", "item   "}, {"", "item"}, {"7001 10", "item 7001 10"}};
  for (const Case& c : cases) {
    sent.clear();
    ui->cheatInputField->SetText(c.input);
    ui->sendButton->Press();
    EXPECT_EQ(sent, std::vector<std::string>{c.text}) << "input '" << c.input << "'";
  }
}

TEST_F(CheatConsoleTest, SuperMoneyBatchEndsWithTheLastMainQuest) {
  struct Case {
    const char* name;
    int count;
    int first;
    const char* last;
  };
  // The batch ends with the quest of the last row, sent as its Id, its quest id and a 1: with 40
  // rows from 1 that is 40 and 140.
  const Case cases[] = {
      {"ids 1 to 40", 40, 1, "mainquest 40 140 1"},
      {"ids 1001 to 1040", 40, 1001, "mainquest 1040 1140 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainQuests(c.count, c.first);
    sent.clear();
    CheatUI* ui = Console();
    ui->InitCheat();
    // Picking this row sends the batch at once, without the send button.
    Pick(ui, "슈퍼 머니");
    EXPECT_EQ(sent, (std::vector<std::string>{"item 1001 100", "item 2001 9", c.last}));
  }
  // "supermoney" runs the batch whatever was typed, and is never sent itself.
  MainQuests(0, 1);
  sent.clear();
  CheatUI* ui = Console(R"({"AdminCommandTable": [{"Id": 5, "Command": "supermoney"}]})");
  ui->InitCheat();
  Pick(ui, "supermoney");
  ui->cheatInputField->SetText("anything");
  ui->sendButton->Press();
  EXPECT_EQ(sent, (std::vector<std::string>{"item 1001 100", "item 2001 9"})) << "no main quest: no command";
}

TEST_F(CheatConsoleTest, InformationViewListsMainQuestsItemsAndMounts) {
  // 12001 is in the table while the mirror is filled and gone afterwards. The view then has an id
  // without a row and prints a question mark for its name and type, but still its amount.
  Items({7001, 9001, 12001});
  ServerDataContainer* mirror = ServerDataContainer::Instance();
  PellowBase::MainQuestData quest;
  quest.MainQuestTableId = 2;
  mirror->MainQuestInfo = quest;
  for (auto [id, amount] : std::vector<std::pair<int32_t, int64_t>>{{7001, 15}, {9001, 3}, {12001, 4}}) {
    PellowBase::Item item;
    item.Id = id;
    item.TableId = id;
    item.Amount = amount;
    mirror->UpdateItem(item);
  }
  // The dictionary has to be created first; indexing then adds a default entry for each id. Two
  // entries give Mount : 2 in the view.
  mirror->MountDataDictionary.emplace();
  (*mirror->MountDataDictionary)[1];
  (*mirror->MountDataDictionary)[2];
  Items({7001, 9001});  // 12001 is held but no longer in the table
  CheatUI* ui = Console();
  ui->InitCheat();
  ui->infoButton->Press();
  EXPECT_FALSE(ui->popui->activeSelf());
  EXPECT_TRUE(ui->popItemlist->activeSelf());
  EXPECT_EQ(ui->itemTexts->text(),
            "클라 테이블 메인 퀘스트 마지막 번호 : 2\n현재 서버 메인 퀘스트 번호 : 2\n\n"
            "7001 : Item/Name_7001 : " +
                PellowBase::ToString(PellowBase::ItemType(7)) +
                " : 15\n\n9001 : Item/Name_9001 : " + PellowBase::ToString(PellowBase::ItemType(9)) +
                " : 3\n\n"
                "12001 : ? : ? : 4\n\nMount : 2\n\n");
}

TEST_F(CheatConsoleTest, NameFieldNeverShowsTheWholeKey) {
  // The last four characters are shown after an ellipsis. A key of just four gives the ellipsis
  // alone, because its last four would be the whole key; an empty one stays empty.
  EXPECT_EQ(CheatUI::MaskedKey(""), "");
  EXPECT_EQ(CheatUI::MaskedKey("device-1234abcd"), "…abcd");
  EXPECT_EQ(CheatUI::MaskedKey("abcd"), "…");
}

TEST_F(CheatConsoleTest, PanelDestroysItselfWhenCreated) {
  Engine::GameObject* view = Engine::GameObject::Create("goView");
  Engine::Ref<Engine::GameObject> ref;
  {
    // Waking is held back until the block closes, so goView is already assigned when the panel
    // wakes.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("TestSettingUI");
    ref = go;
    go->AddComponent<TestSettingUI>()->goView = view;
  }
  Engine::World::Step(1.0f / 64);
  Engine::World::Step(1.0f / 64);
  EXPECT_FALSE(ref.Get());
  EXPECT_FALSE(view->activeSelf()) << "its start, which hides the views, ran before the destroy";
}

TEST_F(CheatConsoleTest, PanelOpensTheConsoleAndShowsOnlyRandomRewards) {
  Engine::GameObject* go = Engine::GameObject::Create("TestSettingUI");
  // The panel destroys itself once it wakes, so the object is switched off before the component is
  // added and the methods are called on a sleeping panel.
  go->SetActive(false);
  auto* panel = go->AddComponent<TestSettingUI>();
  panel->goView = Engine::GameObject::Create("goView");
  panel->goView2 = Engine::GameObject::Create("goView2");
  CheatUI* ui = Console();
  ui->gameObject()->SetActive(false);
  panel->CheatUI = ui;
  panel->OnOpen();
  EXPECT_TRUE(panel->isOn);
  EXPECT_TRUE(panel->goView->activeSelf());
  panel->OnCheat();
  EXPECT_FALSE(panel->goView2->activeSelf());
  EXPECT_TRUE(ui->isInit);
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  panel->CloseCheat();
  EXPECT_TRUE(panel->goView2->activeSelf());
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  panel->OnClose();
  EXPECT_FALSE(panel->isOn);
  EXPECT_FALSE(panel->goView->activeSelf());

  // A fixed seed makes the 200 draws repeat from run to run; the checks below test the range and
  // the id list, not exact values.
  Engine::Random::InitState(3);
  panel->보상창띄우기();
  ASSERT_EQ(panel->rewards.size(), 200u);
  for (const auto& r : panel->rewards) {
    EXPECT_NE(std::find(panel->ids.begin(), panel->ids.end(), r.ItemTableId), panel->ids.end());
    EXPECT_GE(r.ItemAmount, 0);
    EXPECT_LE(r.ItemAmount, 99998);
  }
  EXPECT_EQ(std::count(panel->ids.begin(), panel->ids.end(), 2), 2);
  EXPECT_TRUE(sent.empty()) << "nothing is granted";

  // The flag is global and outlives the test, so it is put back by hand. EXPECT lets that line run
  // even when the check fails.
  panel->OnRestartGame(true);
  EXPECT_TRUE(Drovane::GlobalVariables::start_random_user_on);
  Drovane::GlobalVariables::start_random_user_on = false;
}

}  // namespace
