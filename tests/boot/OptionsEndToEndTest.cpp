/*
 * Plays the options window from end to end on a booted lobby: rename, graphics quality, owned
 * items, pausing and account deletion. Scripted button presses run through a frame loop while
 * toasts and platform calls are fed back to the script as things it can wait for. The steps build
 * on each other: the first rename uses up the ticket that the second one lacks, and the deletion
 * at the end is judged against the user id and the stored keys from before.
 */
#include "BootFixture.h"
#include "boot/OptionMyItemsView.h"
#include "boot/UILogin.h"
#include "boot/UIOption.h"
#include "data/localization/Localization.h"
#include "devtools/LobbyScript.h"
#include "engine/ui/Text.h"
#include "gameui/common/UIToastMessage.h"
#include "network/state/ServerDataContainer.h"

using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// Adds a script runner to the boot fixture, which supplies the frame loop, the platform and the
// recorded states.
class OptionsRoadTest : public BootTest {
 protected:
  // Runs the script frame by frame; toasts and platform calls are what it hears.
  bool RunScript(const std::string& text) {
    std::vector<LobbyScript::Command> commands;
    std::string error;
    // A script that does not parse fails the test here, before any listener is installed, so this
    // early return has nothing to undo.
    if (!LobbyScript::Parse(text, commands, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    LobbyScript script;
    script.err = [](const std::string& line) { ADD_FAILURE() << line; };
    // Both listeners capture the local script by reference, so they must be removed before this
    // function returns.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [&](const std::string& t) { script.Heard("toast: " + t); };
    VantrelPuzzle::Platform::PlatformCalls::SetListener([&](const std::string& c) { script.Heard("platform: " + c); });
    script.Add(std::move(commands));
    lastStep.reset();
    // Steps the script until it leaves Running. Success needs both that and a final status of
    // Done, so a script that stops with an error and one that outlasts the limit both give false.
    const bool ok = Until([&] { return script.Step(RealSecondsSinceLastStep()) != LobbyScript::Status::Running; },
                          60000) &&
                    script.status() == LobbyScript::Status::Done;
    // Clearing the listeners on success and on failure keeps later toasts and platform calls from
    // reaching a destroyed script.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    VantrelPuzzle::Platform::PlatformCalls::SetListener({});
    return ok;
  }
};

}  // namespace

TEST_F(OptionsRoadTest, RenameSwitchesQualityPauseAndDeletionFromTheLobby) {
  BeginRun();
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  Settle(300);
  // Kept so that the end of the test can tell the new account from this one.
  const int64_t firstUser = ServerDataContainer::Instance()->UserId;
  // The expected toasts are looked up in the localization tables, so the test follows the wording
  // and does not copy it.
  const std::string done = VantrelPuzzle::Localization::GetLocalString("SystemInfo/Name_Change_Complete");
  const std::string same = VantrelPuzzle::Localization::GetLocalString("Menu/Same_GraphicQuality");
  // Low quality is pressed twice on purpose: the second press picks the level already set and must
  // answer with the same-quality toast.
  ASSERT_TRUE(RunScript("press OnClickOption\nwait UIOption\npress OnClickNameChage\nwait UINameChagePopup\n"
                        "type Rider Vantrel\npress OnClickChage\nexpect " +
                        done + "\npress ClickQualityLow\npress ClickQualityLow\nexpect toast: " + same + "\n"));
  EXPECT_EQ(ServerDataContainer::Instance()->Name, "Rider Vantrel");
  EXPECT_EQ(ServerDataContainer::Instance()->GetItemCount(PellowBase::ItemType::ChangeNickNameItem), 0)
      << "the ticket was used";
  auto* options = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Boot::UIOption>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->userName->text(), "Rider Vantrel");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("graphic_quality_level", -1), 0);
  // Owned amounts with separators: the new account's 1,000 gold.
  options->OnClickMyDia();
  EXPECT_TRUE(Until([&] {
    for (Engine::Text* t : options->myitemview->gameObject()->GetComponentsInChildren<Engine::Text>(false))
      if (t->text() == "1,000") return true;
    return false;
  }));

  // A second rename without a ticket: the toast, no window.
  ASSERT_TRUE(RunScript("press OnClickNameChage\nexpect toast: " +
                        VantrelPuzzle::Localization::GetLocalString("SystemInfo/Name_ChageItem_No_Have") + "\n"));

  // The background and back: ten reminders and the town hall's full storage, then none.
  options->tglStationMission->SetIsOn(true);
  // Night pushes allowed: the storage reminder's time may fall after 21:00,
  // and the count must not depend on the hour the suite runs.
  options->tglNightMode->SetIsOn(true);
  // Pausing stands for going to the background and is what schedules the reminders; the 11 are the
  // ten reminders plus the one for full storage.
  Engine::World::SetApplicationPaused(true);
  EXPECT_EQ(platform->notifications.scheduled.size(), 11u);
  Engine::World::SetApplicationPaused(false);
  EXPECT_TRUE(platform->notifications.scheduled.empty());

  // Deletion: every stored key goes, the restart shows the login window, a
  // guest login makes a new account.
  ASSERT_TRUE(Engine::PlayerPrefs::HasKey("LastLoginInfo"));
  // The test has to press Yes itself, so the fixture's automatic answers are off until the login
  // window has been seen.
  autoAnswer = false;
  options->OnClickAccountDelete();
  ASSERT_TRUE(Until([] {
    auto* box = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>();
    return box && box->NowShowing();
  }));
  Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>()->OnClickYes();
  ASSERT_TRUE(Until([] {
    // The restart can leave a moment with no UI manager, so IsAssigned is asked before Instance is
    // used.
    auto* login = Drovane::UIManager::IsAssigned()
                      ? Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Boot::UILogin>()
                      : nullptr;
    return login && login->NowShowing();
  }));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("LastLoginInfo"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("graphic_quality_level"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PrivacyPolicyState"));
  // From here the fixture answers the windows again, which carries the boot through the login to
  // the lobby.
  autoAnswer = true;
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  EXPECT_NE(ServerDataContainer::Instance()->UserId, firstUser);
  EXPECT_NE(ServerDataContainer::Instance()->Name, "Rider Vantrel");
  // The count was 0 after the rename, so 1 shows a fresh account's ticket and not the old
  // inventory.
  EXPECT_EQ(ServerDataContainer::Instance()->GetItemCount(PellowBase::ItemType::ChangeNickNameItem), 1);
}
