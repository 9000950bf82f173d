/*
 * Checks how option and graphics settings move between memory, PlayerPrefs and the engine. The
 * option tests put text under one key, read it through OptionSettings and reset the in-memory
 * copies to imitate a restart. The graphics tests build a settings panel with or without a render
 * pipeline and compare what is stored with what is applied, which can differ. Render scale changes
 * take effect after a delay, so those tests run time forward before they look.
 */
#include <fstream>
#include <sstream>

#include "LobbyFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameui/common/GraphicSettingUI.h"
#include "gameui/common/OptionSettings.h"

using Engine::PlayerPrefs;
using VantrelPuzzle::GraphicQualityChanger;
using VantrelPuzzle::GraphicSettingUI;
using VantrelPuzzle::LocalPushType;
using VantrelPuzzle::OptionSettings;

namespace {

class OptionSettingsTest : public LobbyTest {
 protected:
  // Reads the file from disk rather than asking PlayerPrefs, so a value that is set in memory but
  // not yet saved is not found. A file that cannot be opened gives an empty string.
  std::string StoredFileText() const {
    std::ifstream in(PlayerPrefs::StoragePath());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(OptionSettingsTest, NoStoredRecordStoresTheDefaultAtOnce) {
  EXPECT_FALSE(PlayerPrefs::HasKey(OptionSettings::SaveKey));
  // This first read creates and stores the default record, which is why the key is checked as
  // absent before it and present after it.
  EXPECT_FALSE(OptionSettings::IsActivatedLocalPush(LocalPushType::StationMissionComplete));
  EXPECT_TRUE(OptionSettings::IsActivatedLocalPush(LocalPushType::BuildingLevelUp));
  EXPECT_FALSE(OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow));
  ASSERT_TRUE(PlayerPrefs::HasKey(OptionSettings::SaveKey));
  EXPECT_NE(StoredFileText().find("OptionSettings"), std::string::npos) << "not saved to the settings file";
  // The stored text reads back as the same record after a restart.
  std::string stored = PlayerPrefs::GetString(OptionSettings::SaveKey);
  // Both layers must be dropped: PlayerPrefs has to load its file again and OptionSettings has to
  // parse the text again. With one of them kept, the checks could pass from memory.
  PlayerPrefs::ResetForTests();
  OptionSettings::ResetForTests();
  EXPECT_EQ(PlayerPrefs::GetString(OptionSettings::SaveKey), stored);
  // Compared as a list, so the order of the defaults counts as well as their content.
  EXPECT_EQ(OptionSettings::Settings().pushSettings,
            (std::vector<LocalPushType>{LocalPushType::BuildingLevelUp, LocalPushType::ProduceStorageMax,
                                        LocalPushType::BankDepositMature, LocalPushType::SearchTicketMax}));
}

TEST_F(OptionSettingsTest, AStoredRecordIsUsedAsReadAndNotWrittenBack) {
  // Leaves out the default types, so BuildingLevelUp reading as off shows that a stored list
  // replaces the defaults and is not merged with them.
  const std::string text = R"({"gachaAutoOpen": true, "pushSettings": [3000, 999999]})";
  PlayerPrefs::SetString(OptionSettings::SaveKey, text);
  EXPECT_TRUE(OptionSettings::Settings().gachaAutoOpen);
  EXPECT_TRUE(OptionSettings::IsActivatedLocalPush(LocalPushType::StationMissionComplete));
  EXPECT_TRUE(OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow));
  EXPECT_FALSE(OptionSettings::IsActivatedLocalPush(LocalPushType::BuildingLevelUp));
  // Compared character for character: writing the record back would probably change its spacing
  // even with equal values.
  EXPECT_EQ(PlayerPrefs::GetString(OptionSettings::SaveKey), text);
  EXPECT_TRUE(errors.empty());
}

TEST_F(OptionSettingsTest, CorruptMembersTakeTheirDefaultsLoggedOnceAndTheTextStays) {
  struct Case {
    const char* name;
    const char* text;
    // The expected values show that members fail one by one. A bad push list brings back the
    // default list, with building on and station off, yet gachaAutoOpen stays true; a bad
    // gachaAutoOpen becomes false while the list [3000] is kept. Text that is not a JSON object
    // loses both.
    bool gacha;
    bool building;  // BuildingLevelUp on
    bool station;   // StationMissionComplete on
  } cases[] = {
      {"not JSON", "{pushSettings: [", false, true, false},
      {"not an object", "[3000]", false, true, false},
      {"push missing", R"({"gachaAutoOpen": true})", true, true, false},
      {"push not a list", R"({"pushSettings": 3000, "gachaAutoOpen": true})", true, true, false},
      {"push holds a stranger", R"({"pushSettings": [3000, "x"], "gachaAutoOpen": true})", true, true, false},
      {"gacha not a bool", R"({"pushSettings": [3000], "gachaAutoOpen": "yes"})", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the record parsed for the previous case; without this the new text would not be read.
    // The errors are cleared too, so the count below belongs to one case.
    OptionSettings::ResetForTests();
    errors.clear();
    PlayerPrefs::SetString(OptionSettings::SaveKey, c.text);
    EXPECT_EQ(OptionSettings::Settings().gachaAutoOpen, c.gacha);
    EXPECT_EQ(OptionSettings::IsActivatedLocalPush(LocalPushType::BuildingLevelUp), c.building);
    EXPECT_EQ(OptionSettings::IsActivatedLocalPush(LocalPushType::StationMissionComplete), c.station);
    // Three reads came before this check, so a count of one also shows that the text is parsed
    // once and not on each read.
    EXPECT_EQ(ErrorsWith("OptionSettings"), 1u);
    EXPECT_EQ(PlayerPrefs::GetString(OptionSettings::SaveKey), c.text);
  }
}

TEST_F(OptionSettingsTest, CallersChangeTheRecordThenApply) {
  // Settings() gives access to the live record, so the changes here are in memory until
  // ApplySetting stores them.
  OptionSettings::Settings().pushSettings.push_back(LocalPushType::NightTimeAllow);
  OptionSettings::Settings().gachaAutoOpen = true;
  OptionSettings::ApplySetting();
  PlayerPrefs::ResetForTests();
  OptionSettings::ResetForTests();
  EXPECT_TRUE(OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow));
  EXPECT_TRUE(OptionSettings::Settings().gachaAutoOpen);
}

class GraphicSettingTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Three names make the valid levels 0 to 2, which the wrap-around test relies on.
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
  }
  GraphicSettingUI* Panel(bool initLoad = false) {
    // The panel is also created inactive, so initLoad and qualityText are in place before it first
    // shows. Its start values are read or applied at that moment, and setting initLoad later would
    // come too late.
    Engine::DeferAwake defer;
    auto* go = Engine::GameObject::CreateUI("GraphicSettingUI");
    go->SetActive(false);
    auto* panel = go->AddComponent<GraphicSettingUI>();
    panel->initLoad = initLoad;
    panel->qualityText = Engine::GameObject::CreateUI("Quality")->AddComponent<Engine::Text>();
    go->SetActive(true);
    return panel;
  }
  static std::shared_ptr<Engine::RenderPipelineAsset> Pipeline() {
    auto p = std::make_shared<Engine::RenderPipelineAsset>();
    Engine::GraphicsSettings::SetRenderPipeline(p);
    return p;
  }
};

TEST_F(GraphicSettingTest, ShowingWithInitLoadAppliesAndStoresTheStartValues) {
  auto pipeline = Pipeline();
  pipeline->renderScale = 0.5f;
  Engine::QualitySettings::SetQualityLevel(1);
  GraphicSettingUI* panel = Panel(true);
  // 200 and the scale 1.0 are the panel's own start values: the pipeline was set to 0.5 beforehand
  // and is overwritten. The quality level is instead taken from the engine, here 1, and stored.
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 200);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicSettingUI::RenderFrameKey), 200);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicSettingUI::QualityLevelKey, -1), 1);
  EXPECT_EQ(panel->qualityText->text(), "Medium");
  EXPECT_TRUE(panel->RenderScaleChangePending());
  // Longer than the half-second wait for render scale changes, so the pending change has been
  // applied and stored.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(pipeline->renderScale, 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GraphicSettingUI::RenderScaleKey), 1.0f);
}

TEST_F(GraphicSettingTest, ShowingWithoutInitLoadReadsThePipeline) {
  auto pipeline = Pipeline();
  pipeline->renderScale = 0.7f;
  pipeline->shadowDistance = 30.0f;
  GraphicSettingUI* panel = Panel(false);
  // 999 is the panel's value when nothing has been loaded; it is neither applied nor stored, as
  // the missing key shows.
  EXPECT_EQ(panel->targetFrame, 999);
  EXPECT_FLOAT_EQ(panel->renderScaleValue, 0.7f);
  EXPECT_FLOAT_EQ(panel->shadowDistValue, 30.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey(GraphicSettingUI::RenderFrameKey));
}

TEST_F(GraphicSettingTest, RenderScaleIsStoredRoundedAndAppliedClamped) {
  auto pipeline = Pipeline();
  GraphicSettingUI* panel = Panel();
  struct Case {
    // Storing rounds to one decimal and applying then limits to 0.2 to 1.0: 1.26 is stored as 1.3
    // but applied as 1.0. Halves go to the even digit, so 0.25 becomes 0.2 while 0.35 becomes 0.4,
    // and 0.05 becomes 0.0, applied as 0.2.
    float value, stored, applied;
  } cases[] = {{0.05f, 0.0f, 0.2f}, {1.26f, 1.3f, 1.0f}, {0.25f, 0.2f, 0.2f}, {0.35f, 0.4f, 0.4f}, {0.74f, 0.7f, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    panel->OnUpdateRenderScale(c.value);
    Seconds(0.6f);
    // The fallback −9 lies outside all expected values, so a missing key cannot pass as a stored
    // 0.0.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GraphicSettingUI::RenderScaleKey, -9.0f), c.stored);
    EXPECT_FLOAT_EQ(pipeline->renderScale, c.applied);
  }
}

TEST_F(GraphicSettingTest, OnlyTheLastRenderScaleWithinHalfASecondCounts) {
  auto pipeline = Pipeline();
  GraphicSettingUI* panel = Panel();
  panel->OnUpdateRenderScale(0.5f);
  Seconds(0.25f);
  panel->OnUpdateRenderScale(0.6f);
  Seconds(0.25f);
  panel->OnUpdateRenderScale(0.8f);
  // 0.75 s after the first change but 0.25 s after the last: each change restarts the wait, so
  // nothing is stored yet. The next 0.3 s bring it to 0.55 s, past the limit.
  Seconds(0.25f);
  EXPECT_FALSE(PlayerPrefs::HasKey(GraphicSettingUI::RenderScaleKey));
  EXPECT_FLOAT_EQ(pipeline->renderScale, 1.0f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GraphicSettingUI::RenderScaleKey), 0.8f);
  EXPECT_FLOAT_EQ(pipeline->renderScale, 0.8f);
}

TEST_F(GraphicSettingTest, QualityButtonsWrapAround) {
  GraphicSettingUI* panel = Panel();
  // Passing false leaves the expensive changes out here, so the flag checked below must come from
  // the button's own call. The panel keeps its own index, which is set to match.
  Engine::QualitySettings::SetQualityLevel(0, false);
  panel->nowQuailty = 0;
  panel->OnClickButtonGraphicQualityLeft();
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(Engine::QualitySettings::LastAppliedExpensiveChanges()) << "a quality change applies its expensive parts";
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicSettingUI::QualityLevelKey, -1), 2);
  EXPECT_EQ(panel->qualityText->text(), "High");
  panel->OnClickButtonGraphicQualityRight();
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
  Engine::QualitySettings::SetNames({"Only"});
  // With one level, stepping left from 0 wraps back to 0 and must not leave the range.
  panel->OnClickButtonGraphicQualityLeft();
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(GraphicSettingTest, WithoutAPipelineReadsGiveMinusOneAndSetsDoNothing) {
  GraphicSettingUI* panel = Panel();
  EXPECT_EQ(panel->CurrentRenderScale(), -1.0f);
  EXPECT_EQ(panel->CurrentMSAASampleCount(), -1);
  EXPECT_EQ(panel->CurrentVSYNCCount(), -1);
  panel->SetMSAA(4);
  panel->IncreaseRenderScale(0.1f);
  // A pipeline that arrives later is picked up on the next read.
  auto pipeline = Pipeline();
  // Reads 1, the new pipeline's own value: the SetMSAA(4) made before it existed was dropped, not
  // kept for later.
  EXPECT_EQ(panel->CurrentMSAASampleCount(), 1);
  panel->SetMSAA(4);
  panel->DecreaseRenderScale(0.5f);
  EXPECT_EQ(pipeline->msaaSampleCount, 4);
  EXPECT_FLOAT_EQ(pipeline->renderScale, 0.5f);
}

TEST_F(GraphicSettingTest, TargetFrameIsAppliedAndStored) {
  GraphicSettingUI* panel = Panel();
  // The fraction is cut off, not rounded: 59.7 gives 59.
  panel->OnUpdateTargetFrame(59.7f);
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 59);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicSettingUI::RenderFrameKey), 59);
}

TEST_F(GraphicSettingTest, ShadowDistanceChangerRestoresWhenDisabled) {
  auto pipeline = Pipeline();
  pipeline->shadowDistance = 40.0f;
  auto* go = Engine::GameObject::Create("Gacha");
  go->SetActive(false);
  auto* changer = go->AddComponent<GraphicQualityChanger>();
  // Set while the object is inactive, because enabling it saves the current distance, 40, and
  // applies this one; disabling it puts 40 back.
  changer->toShadowDistance = 12.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(pipeline->shadowDistance, 12.0f);
  go->SetActive(false);
  EXPECT_FLOAT_EQ(pipeline->shadowDistance, 40.0f);
}

}  // namespace
