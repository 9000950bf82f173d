/*
 * Opens the options window, the name popup and the language window and checks what they show,
 * store and send. SetUp gives the player a name and ID in the shared data container and redirects
 * toast requests into a list, which is how refusals are observed. Stored settings are written
 * before a window opens, since it reads them on opening; switches and tabs are then operated as a
 * user would.
 */
#include "LobbyFixture.h"
#include "boot/GraphicOptionSetting.h"
#include "boot/PushNotificationManager.h"
#include "boot/UIChangeLanguage.h"
#include "boot/UINameChagePopup.h"
#include "boot/UIOption.h"
#include "engine/device/SystemInfo.h"
#include "network/state/ServerDataContainer.h"

using VantrelPuzzle::LocalPushType;
using VantrelPuzzle::OptionSettings;
using VantrelPuzzle::Boot::GraphicOptionSetting;
using VantrelPuzzle::Boot::UIChangeLanguage;
using VantrelPuzzle::Boot::UINameChagePopup;
using VantrelPuzzle::Boot::UIOption;

namespace {

class OptionsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The hook is shared by the whole program and captures this fixture, so TearDown must clear it
    // before the fixture is destroyed.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    mirror->Name = "Rider";
    mirror->PublicUserId = "P-123";
    Engine::GameObject::Create("PushNotificationManager")->AddComponent<VantrelPuzzle::Boot::PushNotificationManager>();
  }
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    LobbyTest::TearDown();
  }
  UIOption* OpenOptions() {
    UI()->Show<UIOption>();
    Frame(2);
    return Newest<UIOption>();
  }
  std::vector<std::string> toasts;
  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
};

}  // namespace

TEST_F(OptionsTest, OpeningShowsTheStoredStateWithoutFiringTheSwitchHandlers) {
  // Set and stored before the window opens. Two types are on, and if setting up the switches ran
  // their handlers, the list or its stored text would change.
  OptionSettings::Settings().pushSettings = {LocalPushType::ForgeCraftComplete, LocalPushType::NightTimeAllow};
  OptionSettings::ApplySetting();
  Engine::PlayerPrefs::SetInt("sound_bgm_onoff", 0);
  const std::string stored = Engine::PlayerPrefs::GetString(OptionSettings::SaveKey);
  UIOption* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->userName->text(), "Rider");
  EXPECT_FALSE(options->userName->richText()) << "a name is shown as typed";
  EXPECT_EQ(options->userID->text(), "P-123");
  EXPECT_TRUE(options->tglForgeCraft->isOn());
  EXPECT_TRUE(options->tglNightMode->isOn());
  // Holds pointers to the members, so the loop reads the window's own switches and copies none.
  for (auto* t : {&options->tglBuildingLevelup, &options->tglStationMission, &options->tglProduceStorage,
                  &options->tglBankDepositMature, &options->tglSearchTicket})
    EXPECT_FALSE((*t)->isOn());
  // Index 0 is the picture for on and 1 for off. The music key was stored as 0, while the effect
  // sound has no stored value and starts on.
  EXPECT_FALSE(options->bgSound[0]->activeSelf());
  EXPECT_TRUE(options->bgSound[1]->activeSelf());
  EXPECT_TRUE(options->effectSound[0]->activeSelf());
  EXPECT_EQ(Engine::PlayerPrefs::GetString(OptionSettings::SaveKey), stored);
  EXPECT_EQ(OptionSettings::Settings().pushSettings.size(), 2u);

  // A switch stores at once.
  options->tglStationMission->SetIsOn(true);
  options->tglNightMode->SetIsOn(false);
  // Reads the record again from the stored text, so the two checks below do not rest on the copy
  // in memory.
  OptionSettings::Reload();
  EXPECT_TRUE(OptionSettings::IsActivatedLocalPush(LocalPushType::StationMissionComplete));
  EXPECT_FALSE(OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow));
  options->tglBgSound->SetIsOn(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("sound_bgm_onoff", 0), 1);
  EXPECT_TRUE(options->bgSound[0]->activeSelf());
}

TEST_F(OptionsTest, TheNameIsCountedInUtf16UnitsAndCheckedBeforeItIsSent) {
  struct Unit {
    const char* text;
    int units;
  };
  // Bytes and characters both give wrong counts here: three Hangul letters take nine bytes but
  // three units, and the four-byte emoji is one character but a surrogate pair, two units. A byte
  // that is not valid UTF-8 counts as one.
  for (const Unit& u : {Unit{"ab", 2}, Unit{"가나다", 3}, Unit{"\xF0\x9F\x98\x80", 2}, Unit{"", 0}, Unit{"\xFF", 1}})
    EXPECT_EQ(UINameChagePopup::NameLength(u.text), u.units) << u.text;

  std::vector<std::string> sent;
  UI()->Show<UINameChagePopup>(
      [&](UINameChagePopup* p) { p->SetInit([&](const std::string& n) { sent.push_back(n); }); });
  Frame(2);
  UINameChagePopup* popup = Newest<UINameChagePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->NameInputField->text(), "Rider");
  EXPECT_TRUE(popup->NameInputField->isFocused());
  struct Case {
    std::string name;
    const char* toast;  // null: sent
  };
  // Length 1 and 16 are refused and 15 is accepted; the current name gets its own message. The
  // accepted name must come last, because it closes the popup and the cases before it expect
  // nothing sent.
  const Case cases[] = {{"a", "SystemInfo/Name_Chage_Length_Warring"},
                        {std::string(16, 'x'), "SystemInfo/Name_Chage_Length_Warring"},
                        {"Rider", "SystemInfo/Name_Change_Same"},
                        {std::string(15, 'x'), nullptr}};
  for (const Case& c : cases) {
    toasts.clear();
    popup->NameInputField->SetText(c.name);
    popup->OnClickChage();
    if (c.toast) {
      EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.name;
      EXPECT_TRUE(sent.empty()) << c.name;
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.name});
    }
  }
  Frame(2);
  EXPECT_TRUE(Open<UINameChagePopup>().empty()) << "closed once sent";
}

TEST_F(OptionsTest, NoNameTicketToastsAndOpensNoPopup) {
  UIOption* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  // The player data set up here holds no name ticket, so the check stops before the popup is
  // shown.
  options->OnClickNameChage();
  Frame(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"SystemInfo/Name_ChageItem_No_Have"});
  EXPECT_TRUE(Open<UINameChagePopup>().empty());
}

TEST_F(OptionsTest, QualityStartsFromMemoryUnlessStoredAndAChoiceIsStored) {
  struct Case {
    int memory;
    int stored;  // -1: none
    int level;
  };
  // Without a stored level 4096 gives level 1 and 4095 gives 0, so the border lies exactly there.
  // With 2 stored, the 1024 of memory is ignored.
  for (const Case& c : {Case{4096, -1, 1}, Case{4095, -1, 0}, Case{1024, 2, 2}}) {
    // Removes the level stored by the previous case, which would otherwise win over the memory
    // size.
    Engine::PlayerPrefs::DeleteAll();
    if (c.stored >= 0) Engine::PlayerPrefs::SetInt(GraphicOptionSetting::GraphicLevelSaveName, c.stored);
    Engine::SystemInfo::SetSystemMemorySize(c.memory);
    GraphicOptionSetting::ApplySetting();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.level) << c.memory;
    EXPECT_TRUE(Engine::QualitySettings::LastAppliedExpensiveChanges());
    EXPECT_EQ(Engine::PlayerPrefs::HasKey(GraphicOptionSetting::GraphicLevelSaveName), c.stored >= 0)
        << "the default is not stored";
  }
  EXPECT_TRUE(Logged("시스템 메모리 크기 : 1024"));
  EXPECT_TRUE(Logged("그래픽 퀄리티 : 2"));

  // Set on the engine directly, not through the options, so the window must take its selected tab
  // from the current level.
  Engine::QualitySettings::SetQualityLevel(1);
  UIOption* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  auto& tabs = options->graphicOption->qualityTabButton->buttons;
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_TRUE(tabs[1]->Disabled()) << "the current level's tab is selected";
  // A selected tab is Disabled, but a forced click still reaches its handler, which answers with a
  // toast and changes nothing.
  tabs[1]->OnClickForce();
  EXPECT_EQ(toasts, std::vector<std::string>{"Menu/Same_GraphicQuality"});
  tabs[2]->OnClickForce();
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(GraphicOptionSetting::GraphicLevelSaveName, -1), 2);
  EXPECT_TRUE(tabs[2]->Disabled());
}

TEST_F(OptionsTest, TheLanguageWindowSelectsTheCurrentCodeOrNone) {
  UI()->Show<UIChangeLanguage>();
  Frame(2);
  UIChangeLanguage* window = Newest<UIChangeLanguage>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Buttons().size(), window->languageData.size());
  // The buttons are made from this template, one for each language entry; the template itself must
  // stay hidden or it would show as an extra entry.
  EXPECT_FALSE(window->buttonTemplate->activeSelf());
  EXPECT_EQ(window->Buttons()[0]->languageName->text(), window->languageData[0].languageName);
  // The empty sheet of the fixture has no language code: no tab is selected.
  for (const auto& b : window->Buttons()) EXPECT_FALSE(b->Button->Disabled());
  EXPECT_TRUE(Logged("no language entry for the current code"));
}
