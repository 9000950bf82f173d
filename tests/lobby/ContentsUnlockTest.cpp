/*
 * Drives content unlocking from table rows to the buttons and banners that show it. A test writes
 * rows as JSON, sets levels and quests in the mirrored server data, and has PrepareLockedContents
 * build the set of locked types. Changing the mirror notifies nobody, so UpdateUnlockCondition has
 * to follow before a row is checked again. Locked buttons register with the manager and open when
 * it unlocks their type. Banners share one window and show one at a time; outside the lobby they
 * wait as lobby commands.
 */
#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "framework/scene/BaseSceneManager.h"
#include "gameui/common/UIMessageBox.h"
#include "lobby/ContentsButtonLock.h"
#include "lobby/ContentsUnlockManager.h"
#include "lobby/LobbyCommands.h"
#include "lobby/UIContentsUnlock.h"
#include "network/state/ServerDataContainer.h"

using json = nlohmann::json;
using VantrelPuzzle::Data::ContentsType;
using VantrelPuzzle::Data::UnlockConditionType;
using VantrelPuzzle::Lobby::ContentsButtonLock;
using VantrelPuzzle::Lobby::ContentsButtonLockWithCondition;
using VantrelPuzzle::Lobby::ContentsUnlockManager;
using VantrelPuzzle::Lobby::UIContentsUnlock;

namespace {

// Plain integers rather than an enum class, so the names can go straight into the integer lists
// that Row writes to JSON.
enum Cond { kQuest = 0, kStage = 1, kTownHall = 2, kSearchArea = 3 };

// Conditions and values pair up by index: {kQuest, kTownHall} with {5, 3} asks for quest 5 and
// town hall level 3. The name key is built from the type's number, so a type shown in a banner
// needs a matching "Common/Contents_" entry in the sheet from SetUp.
json Row(int id, ContentsType type, std::vector<int> conds, std::vector<int> values) {
  return {{"id", id},
          {"ContentsType", static_cast<int>(type)},
          {"UnlockConditionType_Array", conds},
          {"UnlockConditionValue_Array", values},
          {"LocalKey", "Common/Contents_" + std::to_string(static_cast<int>(type))}};
}

class ContentsUnlockTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the string sheet and the mirror are used on top of
    // it.
    LobbyTest::SetUp();
    Sheet({{"Common/Contents_0", "Shop"},
           {"Common/Contents_1", "Battle"},
           {"Common/Contents_9", "Mail"},
           {"Common/ContentsUnlock_TownHall", "Town hall level {0}"}});
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  }
  void Tables(const json& rows) {
    // The only building in the table. Its BuildingId of 1 is the number TownHall stores as
    // TableId; its own Id is 10.
    json ranch = json::array({{{"Id", 10}, {"BuildingId", 1}, {"Type", 1}, {"Name", "Ranch/TownHall"}}});
    DataTest::MakeRoot({{"ContentsUnlockTable", DataTest::Rows("data", rows)},
                        {"RanchBuildingTable", DataTest::Rows("datas", ranch)}});
  }
  // Replaces the whole building list with a single town hall. The manager does not notice until a
  // test asks it to check again.
  void TownHall(int16_t level) {
    PellowBase::BuildingData d;
    d.TableId = 1;
    d.Level = level;
    std::vector<PellowBase::BuildingData> list{d};
    mirror->OverwriteBuildingData(&list);
  }
  // Sets the current main quest, with the same id in both id fields. As with TownHall, a re-check
  // has to be requested separately.
  void MainQuest(int32_t id, bool lastStep) {
    PellowBase::MainQuestData q;
    q.QuestTableId = id;
    q.MainQuestTableId = id;
    q.IsLastStep = lastStep;
    mirror->MainQuestInfo = q;
  }
  // The lobby as the current scene (its object stays inactive: only the scene test matters here).
  void EnterLobby() {
    auto* go = Engine::GameObject::Create("VantrelLobbyScene");
    go->SetActive(false);
    lobby = go->AddComponent<Drovane::VantrelLobbyScene>();
    Drovane::BaseSceneManager::Instance()->CurrentScene = lobby;
  }
  void LeaveLobby() { Drovane::BaseSceneManager::Instance()->CurrentScene = {}; }
  static UIContentsUnlock* Window() { return UI()->GetUI<UIContentsUnlock>(); }
  // Gives an empty string when there is no window or its content is hidden, so a comparison with a
  // name also proves that the banner is visible.
  static std::string Shown() {
    UIContentsUnlock* w = Window();
    return w && w->contentRoot->activeSelf() ? w->contentsName->text() : std::string();
  }
  ContentsButtonLock* Button(ContentsType type) {
    auto* go = Engine::GameObject::CreateUI("Button");
    // The type and the two looks must be set before activation, because enabling the button checks
    // the lock and registers it with the manager.
    go->SetActive(false);
    auto* b = go->AddComponent<ContentsButtonLock>();
    b->contentsType = type;
    b->contentsUnlock = Engine::GameObject::CreateUI("Open");
    b->contentsLock = Engine::GameObject::CreateUI("Locked");
    go->SetActive(true);
    return b;
  }

  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
  Drovane::VantrelLobbyScene* lobby = nullptr;
};

// Shop needs quest 5 and town hall 3 and starts with neither. It has to stay locked when only the
// quest is met, and also when both are met but the re-check names a condition the row does not
// list.
TEST_F(ContentsUnlockTest, EveryConditionMustHoldAndOnlyItsOwnTypesRecheckARow) {
  Tables(json::array(
      {Row(1, ContentsType::Shop, {kQuest, kTownHall}, {5, 3}), Row(2, ContentsType::Battle, {kSearchArea}, {4})}));
  TownHall(2);
  MainQuest(4, false);
  ContentsUnlockManager::PrepareLockedContents();
  EXPECT_FALSE(ContentsUnlockManager::IsUnlock(ContentsType::Shop));
  EXPECT_TRUE(ContentsUnlockManager::IsUnlock(ContentsType::Battle)) << "search-area levels count as met";
  EXPECT_TRUE(ContentsUnlockManager::IsUnlock(ContentsType::Mail)) << "a type without rows is open";
  ContentsButtonLock* button = Button(ContentsType::Shop);
  EXPECT_TRUE(button->IsLocked());
  EXPECT_EQ(ContentsUnlockManager::RegisteredCount(ContentsType::Shop), 1u);

  // The quest half now holds, but town hall 2 is below 3, so the row stays locked.
  MainQuest(5, true);
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::QuestID);
  EXPECT_FALSE(ContentsUnlockManager::IsUnlock(ContentsType::Shop));
  // From here both conditions hold; what is still missing is a re-check for one of the row's own
  // types.
  TownHall(3);
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::StageClear);
  EXPECT_FALSE(ContentsUnlockManager::IsUnlock(ContentsType::Shop)) << "re-checked for a condition it does not list";
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::TownHallLv);
  EXPECT_TRUE(ContentsUnlockManager::IsUnlock(ContentsType::Shop));
  EXPECT_FALSE(button->IsLocked());
  EXPECT_TRUE(button->contentsUnlock->activeSelf());
  EXPECT_FALSE(button->contentsLock->activeSelf());
  // An opened type drops its registered buttons, so they are not notified again.
  EXPECT_EQ(ContentsUnlockManager::RegisteredCount(ContentsType::Shop), 0u);
}

TEST_F(ContentsUnlockTest, TwoLockedRowsOfOneTypeLogATableErrorAndKeepTheFirst) {
  Tables(json::array({Row(7, ContentsType::Shop, {kTownHall}, {3}), Row(8, ContentsType::Shop, {kTownHall}, {5})}));
  TownHall(1);
  ContentsUnlockManager::PrepareLockedContents();
  ASSERT_NE(ContentsUnlockManager::LockedRow(ContentsType::Shop), nullptr);
  EXPECT_EQ(ContentsUnlockManager::LockedRow(ContentsType::Shop)->id, 7);
  EXPECT_EQ(ErrorsWith("rows 7 and 8"), 1u);
  // Level 3 satisfies row 7 but not row 8, which asks for 5. The type opens, so the second row was
  // dropped and not merely placed behind the first.
  TownHall(3);
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::TownHallLv);
  EXPECT_TRUE(ContentsUnlockManager::IsUnlock(ContentsType::Shop));
}

TEST_F(ContentsUnlockTest, TwoUnlocksShowOneAfterTheOtherInOneWindow) {
  Tables(json::array({Row(1, ContentsType::Shop, {kTownHall}, {3}), Row(2, ContentsType::Mail, {kTownHall}, {2})}));
  TownHall(1);
  ContentsUnlockManager::PrepareLockedContents();
  EnterLobby();
  // Level 3 meets both rows, 3 for Shop and 2 for Mail, so a single update releases two banners.
  TownHall(3);
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::TownHallLv);
  Frame();
  EXPECT_EQ(Shown(), "Shop");
  // The checks at 3.4 and 3.6 seconds bracket the change of banner: Shop is still up at the first
  // and Mail has replaced it at the second.
  Seconds(3.4f);
  EXPECT_EQ(Shown(), "Shop");
  Seconds(0.2f);
  EXPECT_EQ(Shown(), "Mail");
  EXPECT_EQ(Open<UIContentsUnlock>().size(), 1u);
  Seconds(3.5f);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(ContentsUnlockTest, AnUnlockOutsideTheLobbyWaitsForTheLobbyAndIsShownOnce) {
  Tables(json::array({Row(1, ContentsType::Shop, {kStage}, {1})}));
  ContentsUnlockManager::PrepareLockedContents();
  LeaveLobby();
  UIContentsUnlock::ShowContentsUnlock(ContentsType::Shop);
  UIContentsUnlock::ShowContentsUnlock(ContentsType::Shop);
  Frame();
  EXPECT_EQ(Window(), nullptr);
  // Both calls leave a command, so the repeat is not filtered here. It is dropped later, when the
  // commands run and the window queues the content.
  ASSERT_EQ(Drovane::VantrelLobbyScene::LobbyCommands.size(), 2u);
  EnterLobby();
  for (auto& command : Drovane::VantrelLobbyScene::LobbyCommands) {
    Engine::Task<bool> run = command->Execute();
    EXPECT_TRUE(run.IsCompleted() && run.GetResult());
  }
  Frame();
  EXPECT_EQ(Shown(), "Shop");
  // One banner's time is enough for the window to be gone; a second Shop banner would still be
  // showing.
  Seconds(3.6f);
  EXPECT_EQ(Window(), nullptr) << "the same content was queued twice";
}

TEST_F(ContentsUnlockTest, AFreeFormBannerDroppedWhileOpenEndsAtOnce) {
  EnterLobby();
  int firstEnded = 0, secondEnded = 0;
  UIContentsUnlock::ShowContentsUnlock(Engine::Sprite::Create("area", {0, 0, 8, 8}), "Area 2", [&] { ++firstEnded; });
  Frame();
  EXPECT_EQ(Shown(), "Area 2");
  // A free-form banner is not queued behind a running one. Its end callback runs inside this call,
  // so a caller waiting for it is not left hanging.
  UIContentsUnlock::ShowContentsUnlock(nullptr, "Area 3", [&] { ++secondEnded; });
  EXPECT_EQ(secondEnded, 1);
  Seconds(3.4f);
  // The dropped banner must neither end nor shorten the first, whose callback comes only between
  // 3.4 and 3.6 seconds.
  EXPECT_EQ(firstEnded, 0);
  Seconds(0.2f);
  EXPECT_EQ(firstEnded, 1);
  EXPECT_EQ(Window(), nullptr);
}

// Unlike a second free-form banner, a table unlock that arrives while one is showing is kept and
// follows in its turn.
TEST_F(ContentsUnlockTest, AnUnlockDuringAFreeFormBannerIsShownAfterIt) {
  Tables(json::array({Row(1, ContentsType::Shop, {kTownHall}, {3})}));
  TownHall(1);
  ContentsUnlockManager::PrepareLockedContents();
  EnterLobby();
  UIContentsUnlock::ShowContentsUnlock(nullptr, "Area 2", {});
  Frame();
  TownHall(3);
  ContentsUnlockManager::UpdateUnlockCondition(UnlockConditionType::TownHallLv);
  Seconds(3.6f);
  EXPECT_EQ(Shown(), "Shop");
}

TEST_F(ContentsUnlockTest, LockedButtonsReCheckWhenEnabledAndWhenClicked) {
  Tables(json::array({Row(1, ContentsType::Shop, {kTownHall}, {3})}));
  TownHall(1);
  ContentsUnlockManager::PrepareLockedContents();
  ContentsButtonLock* button = Button(ContentsType::Shop);
  // The click checks the lock again. Town hall 1 is still below 3, so it explains the condition in
  // a message box.
  button->OnClickLockButton();
  Frame();
  auto* box = Newest<VantrelPuzzle::UIMessageBox>();
  ASSERT_NE(box, nullptr);
  // The {0} of the sheet text is filled with the row's value, 3, and the line ends with a newline.
  EXPECT_EQ(box->description->text(), "Town hall level 3\n");
  box->Close();

  // A rebuild opens the content without telling any button.
  TownHall(3);
  ContentsUnlockManager::PrepareLockedContents();
  EXPECT_TRUE(button->IsLocked());
  // The button still shows its old locked state. Clicking finds the content open, so it unlocks
  // the button and shows no box.
  button->OnClickLockButton();
  Frame();
  EXPECT_FALSE(button->IsLocked());
  EXPECT_TRUE(Open<VantrelPuzzle::UIMessageBox>().empty());

  ContentsButtonLock* hidden = Button(ContentsType::Shop);
  hidden->gameObject()->SetActive(false);
  hidden->gameObject()->SetActive(true);
  EXPECT_FALSE(hidden->IsLocked());
}

TEST_F(ContentsUnlockTest, ConditionButtonTellsWhatOpensIt) {
  Tables(json::array({Row(1, ContentsType::Shop, {kTownHall}, {4})}));
  // No town hall has been set, so the level 4 condition is unmet and the row stays locked.
  ContentsUnlockManager::PrepareLockedContents();
  auto* go = Engine::GameObject::CreateUI("Button");
  go->SetActive(false);
  auto* b = go->AddComponent<ContentsButtonLockWithCondition>();
  b->contentsType = ContentsType::Shop;
  // The text must be assigned before activation, since enabling the button writes the condition
  // into it; no click is needed.
  b->conditionText = Engine::GameObject::CreateUI("Condition")->AddComponent<Engine::Text>();
  go->SetActive(true);
  EXPECT_EQ(b->conditionText->text(), "Town hall level 4\n");
}

}  // namespace

namespace {

TEST_F(ContentsUnlockTest, ARowNamingAMissingStageLogsInsteadOfCrashing) {
  // Tables writes no stage data, so stage 999 cannot be found and the condition has no text to
  // show.
  Tables(json::array({Row(1, ContentsType::Shop, {kStage}, {999})}));
  ContentsUnlockManager::PrepareLockedContents();
  ContentsUnlockManager::ShowContentsUnlockInfo(ContentsType::Shop);
  ContentsUnlockManager::ShowContentsUnlockInfo(ContentsType::Mail);  // no row at all
  Frame();
  EXPECT_TRUE(Open<VantrelPuzzle::UIMessageBox>().empty());
  // Both requests end in a log entry that names the row or the type at fault, and neither opens an
  // empty message box.
  EXPECT_EQ(ErrorsWith("row 1 has no description"), 1u);
  EXPECT_EQ(ErrorsWith("no ContentsUnlockTable row for contents type 9"), 1u);
}

}  // namespace
