// The retained-mode element tree (events along the tree, the column layout
// and its geometry events, documents and their element types), the panel
// component and screen capture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ScreenCapture.h"
#include "engine/device/Screen.h"
#include "engine/ui/elements/Controls.h"
#include "engine/ui/elements/UIDocument.h"
#include "engine/ui/elements/VisualTreeAsset.h"

namespace {

using namespace Engine::UIElements;
using Engine::Rect;

class UIElementsTest : public EngineTest {};

TEST_F(UIElementsTest, KeyUpTricklesDownThenBubblesAndStopsWhereAsked) {
  struct Case {
    const char* stopAt;  // "" lets it run through
    // The names in the order they must be heard. An event stopped at the field has already
    // trickled down through root and row, so only the two "up" entries are missing.
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"", {"root down", "row down", "field", "row up", "root up"}},
      {"root down", {"root down"}},
      {"field", {"root down", "row down", "field"}},
  };
  for (const Case& c : cases) {
    VisualElement root;
    auto* row = root.AddNew<VisualElement>();
    auto* field = row->AddNew<TextField>();
    std::vector<std::string> heard;
    // The callback outlives this call, so it copies the name; the list and the case outlive the
    // tree's use and are held by reference.
    auto listen = [&](VisualElement* e, const std::string& what, TrickleDown t) {
      e->RegisterCallback<KeyUpEvent>(
          [&heard, &c, what](KeyUpEvent& ev) {
            EXPECT_EQ(ev.keyCode, 97);
            heard.push_back(what);
            if (what == c.stopAt) ev.StopPropagation();
          },
          t);
    };
    listen(&root, "root down", TrickleDown::TrickleDown);
    listen(&root, "root up", TrickleDown::NoTrickleDown);
    listen(row, "row down", TrickleDown::TrickleDown);
    listen(row, "row up", TrickleDown::NoTrickleDown);
    listen(field, "field", TrickleDown::NoTrickleDown);
    // A listener for another event type on the same element. An "x" in the list would show that
    // the key event had reached it.
    int other = field->RegisterCallback<GeometryChangedEvent>([&](GeometryChangedEvent&) { heard.push_back("x"); });
    KeyUpEvent e;
    e.keyCode = 97;
    field->SendEvent(e);
    EXPECT_EQ(heard, c.heard) << "stop at '" << c.stopAt << "'";
    field->UnregisterCallback(other);
  }
}

TEST_F(UIElementsTest, ColumnLayoutResolvesPercentsMarginsAndPaddingAndReportsOnlyChanges) {
  VisualElement root;
  std::vector<VisualElement*> rows;
  for (int i = 0; i < 2; ++i) {
    auto* row = root.AddNew<VisualElement>();
    // Percentages resolve against the parent's content box: 100 % of 1000 and, for the height, 10
    // % of 500 = 50.
    row->style.width = Length::Percent(100);
    row->style.height = Length::Percent(10);
    row->style.margin = Edges::All(3);
    row->style.padding = Edges::All(3);
    rows.push_back(row);
  }
  auto* title = rows[0]->AddNew<Label>();
  title->style.height = Length::Px(20);
  auto* hidden = root.AddNew<VisualElement>();
  // An element that is not displayed takes no part in the column, whatever height it asks for.
  hidden->style.display = false;
  hidden->style.height = Length::Px(999);

  std::vector<Rect> changes;
  // Registered before the first layout, so going from no rectangle to the first one counts as a
  // change.
  title->RegisterCallback<GeometryChangedEvent>([&](GeometryChangedEvent& e) { changes.push_back(e.newRect); });
  root.Layout(Rect(0, 0, 1000, 500));
  EXPECT_EQ(rows[0]->layout(), Rect(3, 3, 1000, 50)) << "100 % of the content width, margins outside";
  // Margins add up and do not overlap: 3 + 50 + 3 for the first row, then 3 more, puts the second
  // at y = 59.
  EXPECT_EQ(rows[1]->layout(), Rect(3, 59, 1000, 50));
  // The row starts at 3 and its padding adds 3, giving 6. The automatic width is 1000 - 3 - 3 =
  // 994.
  EXPECT_EQ(title->layout(), Rect(6, 6, 994, 20)) << "automatic width: the row's content box";
  root.Layout(Rect(0, 0, 1000, 500));
  // Only the width shrinks, so the title is now 500 - 6 = 494 wide. Of the three layouts, the
  // first and this one report a change.
  root.Layout(Rect(0, 0, 500, 500));
  ASSERT_EQ(changes.size(), 2u) << "the same rectangle again is no change";
  EXPECT_EQ(changes[1].width, 494.0f);
}

TEST_F(UIElementsTest, DisabledAncestorBlocksClicksAndSetUpsDoNotNotify) {
  VisualElement root;
  auto* box = root.AddNew<VisualElement>();
  auto* button = box->AddNew<Button>();
  auto* toggle = box->AddNew<Toggle>();
  int clicks = 0;
  std::vector<bool> values;
  button->clicked.AddListener([&] { ++clicks; });
  toggle->valueChanged.AddListener([&](bool v) { values.push_back(v); });
  // Sets the toggle to true silently, so the first tap turns it to false and false is the only
  // value recorded. Had this call notified, true would come first.
  toggle->SetValueWithoutNotify(true);
  button->Click();
  toggle->Tap();
  // Only the parent is disabled. The controls look up the tree before they react, so the click and
  // tap below have no effect.
  box->SetEnabled(false);
  button->Click();
  toggle->Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(values, (std::vector<bool>{false}));
  EXPECT_FALSE(toggle->enabledInHierarchy());
}

TEST_F(UIElementsTest, DocumentBuildsFreshNamedTreesAndSkipsWhatItCannotRead) {
  // The text is parsed once into an asset, from which each Instantiate builds a tree of its own.
  // The entry with the unknown type is there to be skipped along with its child.
  const auto asset = VisualTreeAsset::FromJson(R"({
    "name": "panel", "style": {"padding": {"left": 4}},
    "children": [
      {"type": "Label", "name": "TextTitle", "attributes": {"text": "Camera View"},
       "style": {"width": "50%", "height": "10px", "font-size": 18}},
      {"type": "Toggle", "name": "ShowToggle", "attributes": {"value": "true"}},
      {"type": "NoSuchThing", "name": "gone", "children": [{"type": "Button", "name": "lost"}]},
      {"type": "TextField", "name": "groupPartsTextField", "attributes": {"value": "boss"}}
    ]})");
  ASSERT_TRUE(asset.valid());
  auto first = asset.Instantiate();
  auto second = asset.Instantiate();
  ASSERT_TRUE(first && second);
  // The type is looked up while a tree is built, not while the text is parsed, so two trees log
  // two errors. The rest of each tree is built all the same.
  EXPECT_EQ(errors.size(), 2u) << "the unknown type, once per tree";
  auto* title = first->Q<Label>("TextTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Camera View");
  EXPECT_EQ(title->style.width, Length::Percent(50));
  EXPECT_EQ(title->fontSize(), 18.0f);
  EXPECT_TRUE(first->Q<Toggle>("ShowToggle")->value());
  EXPECT_EQ(first->Q<TextField>("groupPartsTextField")->value(), "boss");
  // A skipped element takes its whole subtree with it, even a child whose own type is known.
  EXPECT_EQ(first->Q("lost"), nullptr);
  EXPECT_EQ(first->Q<Button>("TextTitle"), nullptr) << "typed look-ups match the type too";
  // The change stays in the first tree, as the two share no elements.
  title->text = "changed";
  EXPECT_EQ(second->Q<Label>("TextTitle")->text, "Camera View");

  errors.clear();
  // Four ways to fail: broken JSON, a top level that is not an object, a length without a number,
  // and a child that is not an object. None of them throws; each gives an invalid asset whose
  // Instantiate returns null.
  for (const char* bad : {"{", "[1]", R"({"style": {"width": "wide"}})", R"({"children": [3]})"}) {
    EXPECT_FALSE(VisualTreeAsset::FromJson(bad).valid()) << bad;
    EXPECT_EQ(VisualTreeAsset::FromJson(bad).Instantiate(), nullptr);
  }
  EXPECT_FALSE(errors.empty());
}

TEST_F(UIElementsTest, AttributeNumbersOutsideTheirBoundsTakeTheDefault) {
  struct Case {
    const char* text;
    float expected;
  };
  // The lower bound is allowed and the upper is not: 0.0 is kept, 0.9 gives the default 0.1.
  // Values out of range are not clamped, so -0.1 becomes 0.1 instead of 0. Text left over after
  // the number, as in "0.3x", rejects the whole value, and "nan" lies within no bounds.
  for (const Case& c : std::vector<Case>{
           {"0.0", 0.0f}, {"0.5", 0.5f}, {"0.9", 0.1f}, {"-0.1", 0.1f}, {"abc", 0.1f}, {"0.3x", 0.1f}, {"nan", 0.1f}}) {
    AttributeBag bag(std::map<std::string, std::string>{{"ratio", c.text}});
    EXPECT_FLOAT_EQ(bag.Float("ratio", 0.1f, 0.0f, 0.9f), c.expected) << c.text;
  }
  // A missing attribute takes the default as well.
  EXPECT_FLOAT_EQ(AttributeBag().Float("ratio", 0.1f, 0.0f, 0.9f), 0.1f);
}

TEST_F(UIElementsTest, PanelLaysOutOnScreenAndSendsTheFramesKeyReleases) {
  auto* go = Engine::GameObject::Create("Panel");
  auto* doc = go->AddComponent<UIDocument>();
  doc->visualTreeAsset = VisualTreeAsset::FromJson(R"({"children": [{"name": "row", "style": {"height": "10%"}}]})");
  std::vector<int> keys;
  // Listening on the way down lets the root hear keys meant for any element below it, including
  // the text field focused later.
  doc->rootVisualElement()->RegisterCallback<KeyUpEvent>([&](KeyUpEvent& e) { keys.push_back(e.keyCode); },
                                                         TrickleDown::TrickleDown);
  Engine::Input::InjectKeyDown(Engine::KeyCode::A);
  Frame();
  EXPECT_TRUE(keys.empty()) << "a press is not a release";
  Engine::Input::InjectKeyUp(Engine::KeyCode::A);
  Frame();
  // The release injected as KeyCode::A reaches the listener as the number 97.
  EXPECT_EQ(keys, (std::vector<int>{97}));
  EXPECT_EQ(doc->rootVisualElement()->Q("row")->layout().height, Engine::Screen::Height() / 10.0f);

  auto* field = doc->rootVisualElement()->AddNew<TextField>();
  doc->Focus(field);
  std::vector<int> atField;
  field->RegisterCallback<KeyUpEvent>([&](KeyUpEvent& e) { atField.push_back(e.keyCode); });
  // Sent directly, so no frame is needed. It goes to the focused field, passing the root's
  // listener on the way down, which is why 13 appears in both lists.
  doc->SendKeyUp(13);
  // The field leaves the tree while it still has the focus, so 27 is heard at the root alone. The
  // field pointer is not to be used after this.
  doc->rootVisualElement()->Clear();
  doc->SendKeyUp(27);
  EXPECT_EQ(atField, (std::vector<int>{13}));
  EXPECT_EQ(keys, (std::vector<int>{97, 13, 27})) << "a focused element that left the tree hands keys to the root";
}

class ScreenCaptureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A writable array is needed because mkdtemp replaces the X characters in place with the name
    // it has chosen.
    char pattern[] = "/tmp/vantrel-capture-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    Engine::ScreenCapture::ResetForTests();
    Engine::ScreenCapture::SetBaseFolder(dir);
    // Small and unequal sides: the image stays tiny, and swapped width and height would show in
    // its header.
    Engine::Screen::SetResolution(7, 3);
  }
  void TearDown() override {
    Engine::ScreenCapture::ResetForTests();
    Engine::Screen::ResetForTests();
    // Removes the folder with whatever a test wrote into it. The base tear-down follows last,
    // mirroring the order of SetUp.
    std::filesystem::remove_all(dir);
    EngineTest::TearDown();
  }
  std::string dir;
};

// Reads the four bytes at the given place, highest first, as PNG stores its integers: 00 00 00 07
// gives 7. The caller must make sure that all four exist.
uint32_t BigEndian(const std::string& s, size_t at) {
  uint32_t v = 0;
  // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended, which would
  // overwrite the higher bits already gathered.
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

TEST_F(ScreenCaptureTest, WritesAScreenSizedPngIntoAFolderItMakesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(Engine::ScreenCapture::CaptureScreenshot("Screenshot/image_12.png"));
  std::ifstream in(dir + "/Screenshot/image_12.png", std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4. A
  // longer file therefore has the width at 16 and the height at 20 in reach.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 7u);
  EXPECT_EQ(BigEndian(png, 20), 3u);
  // The closing chunk has no data, so it is 12 bytes long: length, type, checksum. Its type starts
  // 8 bytes before the end.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  int files = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir + "/Screenshot")) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Engine::ScreenCapture::Requests(), (std::vector<std::string>{"Screenshot/image_12.png"}));
  EXPECT_TRUE(errors.empty());

  // The unnamed stream writes and closes within this statement. A plain file now has the folder's
  // name, so the folder cannot be made and the capture fails.
  std::ofstream(dir + "/blocked") << "a file where the folder should be";
  EXPECT_FALSE(Engine::ScreenCapture::CaptureScreenshot("blocked/image_13.png"));
  EXPECT_EQ(errors.size(), 1u);
  // Failed captures are listed among the requests too.
  EXPECT_EQ(Engine::ScreenCapture::Requests().size(), 2u);
}

}  // namespace
