// The customisation scene's parts browser: its rows and their wrapping, what
// each slot shows under the show and random toggles, the group and skin
// filters over part-name tags, changing the character, and screenshots
// (single, by the A key, and in batches that leave the panel usable).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devtools/dev/testscene/PartsMainUI.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ScreenCapture.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/GUIUtility.h"
#include "engine/device/Screen.h"
#include "engine/ui/elements/Controls.h"
#include "engine/ui/elements/UIDocument.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "gameui/character/CharacterScene.h"
#include "gameui/character/RiderBase.h"

namespace {

using namespace VantrelPuzzle::DevTools;
using Engine::UIElements::Button;
using Engine::UIElements::TextField;
using Engine::UIElements::Toggle;
using VantrelPuzzle::GameItem::CHARACTER_PARTS_TYPE;
namespace fs = std::filesystem;

// The names here are the ones the tests look up with Q. SelectListContainer starts empty, and the
// rows appear in it once the panel runs. ClipboardToggle is given no value, so it starts off.
constexpr const char* kPanel = R"({"name": "root", "children": [
  {"name": "SelectListContainer"},
  {"type": "Button", "name": "captureImage"}, {"type": "Button", "name": "captureImage100"},
  {"type": "Button", "name": "captureImage1000"}, {"type": "Button", "name": "randomParts"},
  {"type": "Button", "name": "groupParts"}, {"type": "Toggle", "name": "ClipboardToggle"},
  {"type": "TextField", "name": "groupPartsTextField"}]})";
// Template for one row. Its root has no name, yet the first test reads the row titles from the
// names of the container's children, so the name is set on the finished row and not here.
constexpr const char* kRow = R"({"children": [
  {"type": "Label", "name": "TextTitle"}, {"type": "Label", "name": "TextParts"},
  {"type": "Button", "name": "ButtonLeft"}, {"type": "Button", "name": "ButtonRight"},
  {"type": "Toggle", "name": "RandomToggle"}, {"type": "Toggle", "name": "ShowToggle"}]})";

// Counts restarts of the scene's state machine.
class FsmProbe : public Engine::Component {
 public:
  ENGINE_COMPONENT(FsmProbe)
  int enables = 0;
  // The first activation counts too, so a test has to compare the count before and after a step
  // and not expect an absolute number.
  void OnEnable() override { ++enables; }
};

// Builds a scene of three cameras, a state machine object and two riders, but no panel. A test may
// change the scene first and then call Open, which reads what is there.
class PartsBrowserTest : public ::testing::Test {
 protected:
  using Slots = std::vector<std::pair<CHARACTER_PARTS_TYPE, std::vector<std::string>>>;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    // A fixed seed makes the random looks repeat from run to run.
    Engine::Random::InitState(5);
    // At 4 by 4 pixels even the hundred files of a batch stay small.
    Engine::Screen::SetResolution(4, 4);
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vantrel-parts-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    Engine::ScreenCapture::ResetForTests();
    // Screenshots() later looks in the Screenshot folder below this one.
    Engine::ScreenCapture::SetBaseFolder(dir);

    auto* sceneGo = Engine::GameObject::Create("Scene");
    scene = sceneGo->AddComponent<Drovane::CharaterCustomizationSceneData>();
    // The order matters: VC_Front is the starting view, and a step left from it wraps to VC_Back.
    for (const char* point : {"VC_Front", "VC_Side", "VC_Back"})
      scene->VCPoints.emplace_back(Engine::GameObject::Create(point));
    auto* fsmGo = Engine::GameObject::Create("Fsm");
    fsm = fsmGo->AddComponent<FsmProbe>();
    // The scene refers to the object and not to the probe, so the probe notices a restart through
    // its own OnEnable.
    scene->fsm = fsmGo;
    // Needs scene to be set, as AddCharacter appends to its list. hair01 comes in white, yellow
    // and all but not in black, and hair02 in black alone, which lets the skin tests tell a
    // variant of the same base from a mere colour match.
    AddCharacter("Rider_A", {{CHARACTER_PARTS_TYPE::_1_BODY, {"body01", "body02", "body03"}},
                             {CHARACTER_PARTS_TYPE::_2_HAIR,
                              {"hair01_#white", "hair01_#yellow", "hair01_#all", "hair02_#black"}}});
    // No hair slot here, so changing to this rider must make the hair row disappear.
    AddCharacter("Rider_B", {{CHARACTER_PARTS_TYPE::_1_BODY, {"robe01", "robe02"}}});
  }
  // Undoes the process-wide state that SetUp changed. The world goes first and the folder is
  // removed after the capture state has been reset.
  void TearDown() override {
    Engine::World::Reset();
    Engine::ScreenCapture::ResetForTests();
    Engine::Screen::ResetForTests();
    fs::remove_all(dir);
    Engine::Log::SetQuiet(false);
  }

  // Creates one object per part under the character and fills a preset per slot, keeping the order
  // given, which is also the order in which a row steps. RiderBase is added last, when the holder
  // already has its presets.
  void AddCharacter(const std::string& name, const Slots& slots) {
    auto* go = Engine::GameObject::Create(name);
    auto* holder = go->AddComponent<VantrelPuzzle::GameItem::CharacterPartsHolder>();
    for (const auto& [type, names] : slots) {
      VantrelPuzzle::GameItem::PartsPresetData preset;
      preset.type = type;
      for (const std::string& n : names) {
        Engine::GameObject* mesh = Engine::GameObject::Create(n);
        mesh->transform()->SetParent(go->transform());
        // The character's name is part of the key, so two characters may use the same part name
        // without one replacing the other.
        meshes[name + "/" + n] = mesh;
        // A part has exactly one mesh here, so the active flag of that mesh tells whether the part
        // is shown.
        preset.partsData.push_back({n, {Engine::Ref<Engine::GameObject>(mesh)}});
      }
      holder->partsPreset.push_back(preset);
    }
    scene->characters.emplace_back(go->AddComponent<VantrelPuzzle::GameItem::RiderBase>());
  }

  // Starts the panel with its fields already set. A test may call it again: document and panel
  // then point to the new panel, which begins with no filter and the first selections, while the
  // scene and the meshes stay the same.
  void Open() {
    auto* go = Engine::GameObject::Create("PartsPanel");
    document = go->AddComponent<Engine::UIElements::UIDocument>();
    document->visualTreeAsset = Engine::UIElements::VisualTreeAsset::FromJson(kPanel);
    auto* panelSetUp = Engine::GameObject::Create("Inactive");
    panelSetUp->SetActive(false);
    // Under an inactive parent the panel component added next is not enabled yet, which leaves
    // time to set _selectUI and CCSO. Added to an active object, it would start without them.
    go->transform()->SetParent(panelSetUp->transform());
    panel = go->AddComponent<PartsMainUI>();
    panel->_selectUI = Engine::UIElements::VisualTreeAsset::FromJson(kRow);
    panel->CCSO = scene;
    // This enables the panel, and the controller exists from here on.
    panelSetUp->SetActive(true);
    ASSERT_NE(browser(), nullptr);
  }
  PartSelectListController* browser() const { return panel->controller(); }
  // Searches again on each call. Changing the character rebuilds the rows, so a reference kept
  // from before such a press must not be used after it.
  PartSelectItemController& Row(const std::string& title) {
    PartSelectItemController* row = browser()->FindRow(title);
    EXPECT_NE(row, nullptr) << title;
    return *row;
  }
  void Press(const std::string& title, const char* button) {
    Button* b = Row(title).row->Q<Button>(button);
    ASSERT_NE(b, nullptr);
    b->Click();
  }
  void PressPanel(const char* button) { document->rootVisualElement()->Q<Button>(button)->Click(); }
  // The meshes of one character and slot shown now.
  std::vector<std::string> Shown(const std::string& character, const std::vector<std::string>& names) {
    // The result follows the order of names, not the order of activation. An unknown name makes
    // at() throw, so a misspelt part cannot pass as a hidden one.
    std::vector<std::string> shown;
    for (const auto& n : names)
      if (meshes.at(character + "/" + n)->activeSelf()) shown.push_back(n);
    return shown;
  }
  // Returns bare file names in a sorted set, so comparisons do not depend on the order in which
  // the directory lists them.
  std::set<std::string> Screenshots() const {
    std::set<std::string> files;
    // The folder is missing until a first shot is written, and iterating over a missing directory
    // would throw.
    if (fs::exists(dir + "/Screenshot"))
      for (const auto& f : fs::directory_iterator(dir + "/Screenshot")) files.insert(f.path().filename().string());
    return files;
  }
  // A frame lasts 1/64 s, about 15.6 ms. The value is exact in binary, so summed frame times do
  // not drift.
  void Frame(int n = 1) { Engine::World::StepFrames(n, 1.0f / 64); }

  std::string dir;
  // These pointers refer to objects of the world and are not owned by the fixture. They end with
  // World::Reset.
  Drovane::CharaterCustomizationSceneData* scene = nullptr;
  FsmProbe* fsm = nullptr;
  Engine::UIElements::UIDocument* document = nullptr;
  PartsMainUI* panel = nullptr;
  std::map<std::string, Engine::GameObject*> meshes;
  // Must list the same names as Rider_A in SetUp, since Shown looks them up in meshes.
  const std::vector<std::string> hair{"hair01_#white", "hair01_#yellow", "hair01_#all", "hair02_#black"};
  const std::vector<std::string> body{"body01", "body02", "body03"};
};

// Covers the order of the rows, the first selections, and stepping in both directions past the
// ends.
TEST_F(PartsBrowserTest, RowsStepAndWrapAndOnlySlotRowsHaveWorkingToggles) {
  Open();
  std::vector<std::string> titles;
  for (const auto& child : document->rootVisualElement()->Q("SelectListContainer")->Children()) {
    titles.push_back(child->name);
    EXPECT_EQ(child->style.height, Engine::UIElements::Length::Percent(10));
    EXPECT_EQ(child->style.margin.left, 3.0f);
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Camera View", "CharacterController", "SkinController", "_1_BODY", "_2_HAIR"}));
  EXPECT_FALSE(Row("SkinController").showToggle->enabledInHierarchy());
  EXPECT_TRUE(Row("_2_HAIR").showToggle->enabledInHierarchy());
  EXPECT_EQ(Row("_1_BODY").partsName(), "body01");
  EXPECT_EQ(Shown("Rider_A", body), (std::vector<std::string>{"body01"}));
  EXPECT_FALSE(scene->characters[1]->gameObject()->activeSelf()) << "only the loaded character is shown";

  struct Case {
    const char* row;
    const char* button;
    const char* shows;
  };
  // Each step starts where the one before left its row. For the body: left from body01 wraps to
  // body03, right wraps back to body01, and right again gives body02.
  const std::vector<Case> steps = {
      {"Camera View", "ButtonLeft", "VC_Back"}, {"Camera View", "ButtonRight", "VC_Front"},
      {"_1_BODY", "ButtonLeft", "body03"},      {"_1_BODY", "ButtonRight", "body01"},
      {"_1_BODY", "ButtonRight", "body02"},     {"SkinController", "ButtonLeft", "black"},
      {"SkinController", "ButtonRight", "All"},
  };
  for (const Case& c : steps) {
    Press(c.row, c.button);
    EXPECT_EQ(Row(c.row).partsName(), c.shows) << c.row << " " << c.button;
  }
  // The camera row went to VC_Back and on to VC_Front, so the point at index 2 was switched on and
  // must be off again.
  EXPECT_FALSE(scene->VCPoints[2]->activeSelf());
  EXPECT_TRUE(scene->VCPoints[0]->activeSelf());
  // The two skin steps came after body02 was chosen. Body names carry no skin tag, so the
  // selection is untouched by them.
  EXPECT_EQ(Shown("Rider_A", body), (std::vector<std::string>{"body02"}));
}

TEST_F(PartsBrowserTest, HiddenSlotsStayHiddenAndLockedSlotsKeepTheirPartThroughRandomLooksAndBatches) {
  Open();
  // Tap flips the toggle, so the hair is hidden from here until the second tap at the end.
  Row("_2_HAIR").showToggle->Tap();
  // Stepping a hidden slot still moves its selection: the row names the new part while no mesh is
  // active.
  Press("_2_HAIR", "ButtonRight");
  EXPECT_TRUE(Shown("Rider_A", hair).empty());
  EXPECT_EQ(Row("_2_HAIR").partsName(), "hair01_#yellow");
  Press("_1_BODY", "ButtonRight");
  // Switching the random toggle off locks the slot at body02, the part chosen just before.
  Row("_1_BODY").randomToggle->Tap();

  std::set<std::string> hairSeen;
  for (int i = 0; i < 20; ++i) {
    PressPanel("randomParts");
    // Taken from the row and not from the meshes, because the hidden slot shows none.
    hairSeen.insert(Row("_2_HAIR").partsName());
    EXPECT_TRUE(Shown("Rider_A", hair).empty());
    EXPECT_EQ(Shown("Rider_A", body), (std::vector<std::string>{"body02"}));
  }
  EXPECT_GT(hairSeen.size(), 1u) << "unlocked slots do change";

  PressPanel("captureImage100");
  Frame();
  Press("Camera View", "ButtonRight");  // the panel stays usable while a batch runs
  EXPECT_EQ(Row("Camera View").partsName(), "VC_Side");
  // The limit of 400 frames lets a batch that never ends fail the next check instead of hanging
  // the test.
  for (int i = 0; i < 400 && panel->runningBatches() > 0; ++i) Frame();
  EXPECT_EQ(panel->runningBatches(), 0);
  EXPECT_EQ(Screenshots().size(), 100u) << "one shot a frame, each named by its frame";
  EXPECT_EQ(Row("_1_BODY").partsName(), "body02");
  // The batch leaves the hair on a random part, so the expected mesh is read from the row and not
  // written out.
  Row("_2_HAIR").showToggle->Tap();
  EXPECT_EQ(Shown("Rider_A", hair), (std::vector<std::string>{Row("_2_HAIR").partsName()}));
}

TEST_F(PartsBrowserTest, SkinAndGroupTagsFilterAndChooseVariants) {
  // Must come before Open. The two riders stay in the world but are no longer listed, which makes
  // Boss the first character.
  scene->characters.clear();
  AddCharacter("Boss", {{CHARACTER_PARTS_TYPE::_2_HAIR,
                         {"cap_#all", "horn_#boss_#white", "horn_#boss_#black", "wing_#bird_#white", "plain"}},
                        {CHARACTER_PARTS_TYPE::_1_BODY, {"robe_#white", "robe_#all"}}});
  Open();
  Press("SkinController", "ButtonRight");
  EXPECT_EQ(Row("SkinController").partsName(), "White");
  // The row shows a display name, while filtering uses the lower-case tag with its number sign.
  EXPECT_EQ(browser()->skinTag(), "#white");
  // Typed without the number sign, although the part names carry the tag as #boss.
  document->rootVisualElement()->Q<TextField>("groupPartsTextField")->SetValue("boss");
  PressPanel("groupParts");
  // With #white and #boss in force, horn_#boss_#black has the wrong skin and wing_#bird_#white the
  // wrong group. cap_#all stays through its all tag and plain because it has no tags.
  EXPECT_EQ(browser()->FindSlot(CHARACTER_PARTS_TYPE::_2_HAIR)->itemNames,
            (std::vector<std::string>{"cap_#all", "horn_#boss_#white", "plain"}));
  // The count must shrink with the list, from 5 names to 3, or stepping would run past its end.
  EXPECT_EQ(browser()->FindSlot(CHARACTER_PARTS_TYPE::_2_HAIR)->maxCount, 3);
  EXPECT_EQ(browser()->FindSlot(CHARACTER_PARTS_TYPE::_1_BODY)->itemNames, (std::vector<std::string>{"robe_#all"}))
      << "a skin tag without the group tag is dropped";
  EXPECT_EQ(Shown("Boss", {"cap_#all", "horn_#boss_#white", "plain"}), (std::vector<std::string>{"cap_#all"}));

  // Back to "All": each slot's base + "_#all" where there is one.
  Open();
  // The second panel starts from the full preset again, so the first part is back although the
  // earlier filter had dropped it.
  EXPECT_EQ(Row("_1_BODY").partsName(), "robe_#white");
  Press("SkinController", "ButtonRight");
  // Going to White kept robe_#white. The step back to All is what moves the selection to
  // robe_#all.
  Press("SkinController", "ButtonLeft");
  EXPECT_EQ(Row("_1_BODY").partsName(), "robe_#all");
  EXPECT_EQ(Shown("Boss", {"robe_#white", "robe_#all"}), (std::vector<std::string>{"robe_#all"}));
  EXPECT_EQ(Row("_2_HAIR").partsName(), "cap_#all") << "no variant of the base: the selection stays";
}

// Variants are matched by the part of the name before the tag, so a change of colour never jumps
// from hair01 to hair02.
TEST_F(PartsBrowserTest, SkinVariantsOfTheSelectedPartFollowTheColour) {
  Open();
  struct Case {
    int presses;
    const char* hair;
  };
  // From hair01_#white: yellow gives its variant; black has none for hair01
  // and takes the one for every colour.
  for (const Case& c : std::vector<Case>{{2, "hair01_#yellow"}, {1, "hair01_#all"}, {1, "hair01_#all"}}) {
    // The panel is opened once, so the presses add up: 2, then 3, then 4 steps from the starting
    // skin.
    for (int i = 0; i < c.presses; ++i) Press("SkinController", "ButtonRight");
    EXPECT_EQ(Row("_2_HAIR").partsName(), c.hair) << Row("SkinController").partsName();
    // Comparing the whole list also proves that the mesh of the previous variant was switched off.
    EXPECT_EQ(Shown("Rider_A", hair), (std::vector<std::string>{c.hair}));
  }
}

TEST_F(PartsBrowserTest, ChangingTheCharacterResetsSlotsAndCameraAndRestartsTheStateMachine) {
  Open();
  Press("_1_BODY", "ButtonRight");
  Press("Camera View", "ButtonRight");
  // Read just before the press, so earlier activations do not count towards the single restart
  // expected.
  const int enables = fsm->enables;
  Press("CharacterController", "ButtonRight");  // rebuilds the row it was pressed in
  EXPECT_EQ(browser()->selectedCharacter(), 1);
  EXPECT_EQ(browser()->loadedCharacter(), scene->characters[1].Get());
  EXPECT_EQ(fsm->enables, enables + 1);
  EXPECT_EQ(Row("Camera View").partsName(), "VC_Front");
  EXPECT_EQ(Row("CharacterController").partsName(), "Rider_B");
  EXPECT_EQ(browser()->FindRow("_2_HAIR"), nullptr);
  EXPECT_FALSE(scene->characters[0]->gameObject()->activeSelf());
  // With two characters, a step right from the second wraps to the first.
  Press("CharacterController", "ButtonRight");
  // Rider_A was left on body02. Loading it again starts at the first part, so selections are not
  // remembered per character.
  EXPECT_EQ(Row("_1_BODY").partsName(), "body01");
  EXPECT_EQ(Shown("Rider_A", body), (std::vector<std::string>{"body01"}));
}

TEST_F(PartsBrowserTest, ScreenshotsByButtonKeyAndTheSlowBatch) {
  Open();
  Frame();
  PressPanel("captureImage");
  // No frame is stepped between the press and this line, so the counter still has the value used
  // in the file name.
  const std::string first = "image_" + std::to_string(Engine::Time::frameCount()) + ".png";
  EXPECT_EQ(Screenshots(), (std::set<std::string>{first}));
  Engine::Input::InjectKeyUp(Engine::KeyCode::A);  // a release of a key held down
  Engine::Input::InjectKeyDown(Engine::KeyCode::A);
  Frame();
  Engine::Input::InjectKeyUp(Engine::KeyCode::A);
  Frame();
  // One key press adds one file. A second shot in the following frame would carry another number
  // and show up here.
  EXPECT_EQ(Screenshots().size(), 2u);

  Frame();
  PressPanel("captureImage1000");
  EXPECT_EQ(Screenshots().size(), 3u) << "the first shot at once";
  // Two frames make 31.25 ms, which is short of the 50 ms pause.
  Frame(2);
  EXPECT_EQ(Screenshots().size(), 3u) << "then 50 ms and a frame between shots";
  // Now five frames have passed, or 78 ms. The pause is over after the fourth, at 62.5 ms, and the
  // shot follows one frame later.
  Frame(3);
  EXPECT_EQ(Screenshots().size(), 4u);
  panel->SetEnabled(false);
  // Twenty frames are about 312 ms, time for several more shots if the batch were still running.
  Frame(20);
  EXPECT_EQ(Screenshots().size(), 4u) << "hiding the panel ends its batches";
}

TEST_F(PartsBrowserTest, WithTheClipboardToggleOnAScreenshotCopiesItsFileAndLook) {
  EXPECT_EQ(VantrelPuzzle::GameItem::PartsData{}.name, "-") << "an unnamed part";
  Open();
  // A known text in the buffer makes an unwanted copy visible.
  Engine::GUIUtility::SetSystemCopyBuffer("kept");
  Frame();
  PressPanel("captureImage");
  EXPECT_EQ(Engine::GUIUtility::SystemCopyBuffer(), "kept") << "the toggle starts off";

  document->rootVisualElement()->Q<Toggle>("ClipboardToggle")->SetValue(true);
  // The index counts from 0, so 2 is body03.
  browser()->SelectParts(CHARACTER_PARTS_TYPE::_1_BODY, 2);
  browser()->SetShow(CHARACTER_PARTS_TYPE::_2_HAIR, false);
  // Shots are named by frame, so a new frame gives the second one its own file.
  Frame();
  PressPanel("captureImage");
  // The copied line holds the path relative to the base folder, the character, and then slot=part
  // in row order. A hidden slot is written as a dash, the same name an unnamed part has.
  EXPECT_EQ(Engine::GUIUtility::SystemCopyBuffer(),
            "Screenshot/image_" + std::to_string(Engine::Time::frameCount()) + ".png Rider_A _1_BODY=body03 _2_HAIR=-");
  // The copy buffer outlives the test and TearDown does not reset it.
  Engine::GUIUtility::ResetForTests();
}

}  // namespace
