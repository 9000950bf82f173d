/*
 * Tests the window manager from request to close, using small windows whose templates are
 * registered in the asset catalog under their class names. A Show call takes the input lock, the
 * template builder makes the object some frames later, and the manager gives the window an id, a
 * parent and its open call. The windows write what happens to them into a shared journal, while
 * the fixture counts the manager's events, so tests can check order as well as outcome. Loading
 * needs frames to pass, so most checks follow a Frame call. The last test runs the same path from
 * a catalog-loaded canvas and adds content downloads.
 */
#include <functional>

#include "AddressablesFixture.h"
#include "engine/Input.h"
#include "engine/assets/ContentDelivery.h"
#include "engine/assets/Sha256.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/CommonBubblePop.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISampleWidgets.h"
#include "framework/ui/UITabletResolutionRuleIgnore.h"

using Drovane::BaseUI;
using Drovane::UIInputLockManager;
using Drovane::UILayer;
using Drovane::UIManager;
using Drovane::UITabletResolutionRuleIgnore;

namespace uitest {

// What the test windows saw, in order.
inline std::vector<std::string>& Journal() {
  // One list shared by all tests in the process; SetUp clears it, so entries from an earlier test
  // don't leak into the next.
  static std::vector<std::string> j;
  return j;
}

// The other test windows derive from this one and differ in class name alone, which is what the
// journal entries and the catalog lookup go by.
class PopupWindow : public BaseUI {
 public:
  ENGINE_TYPE_NAME(uitest, PopupWindow)
  ENGINE_COMPONENT(PopupWindow)
  void OnOpen() override { Journal().push_back("open " + ClassName() + " " + std::to_string(UniqueID())); }
  void OnClose() override {
    // Written before the base close runs, while the window still has its id; a closed window can
    // report -1.
    Journal().push_back("close " + ClassName() + " " + std::to_string(UniqueID()));
    BaseUI::OnClose();
  }
  void OnReserve() override { Journal().push_back("reserve"); }
  void SetBlockClose(bool block) { _blockClose = block; }
};
class PageWindow : public PopupWindow {
 public:
  ENGINE_TYPE_NAME(uitest, PageWindow)
  ENGINE_COMPONENT(PageWindow)
};
class BarWindow : public PopupWindow {
 public:
  ENGINE_TYPE_NAME(uitest, BarWindow)
  ENGINE_COMPONENT(BarWindow)
};
class NoWindow : public PopupWindow {  // its asset carries no window
 public:
  ENGINE_TYPE_NAME(uitest, NoWindow)
  ENGINE_COMPONENT(NoWindow)
};
class LostWindow : public PopupWindow {  // no asset at all
 public:
  ENGINE_TYPE_NAME(uitest, LostWindow)
  ENGINE_COMPONENT(LostWindow)
};

}  // namespace uitest

namespace {

using namespace uitest;

// Window templates of the kind "TestWindow": params.class picks the window
// component, params.layer its layer.
void RegisterWindow(const std::string& cls, int layer) {
  // The address equals the class name, since Show finds a window's asset by its class. Registering
  // the same address again replaces the entry, which the layer 7 test relies on.
  Engine::CatalogEntry e;
  e.address = cls;
  e.type = Engine::AssetType::Template;
  e.kind = "TestWindow";
  e.params = {{"class", cls}, {"layer", layer}};
  Engine::AssetCatalog::Register(e);
}

// Turns a catalog entry into a window object. A class not named in the chain, such as NoWindow,
// gets a plain object without a window component, and that is how the failure tests produce an
// asset that loads but can't be shown.
Engine::GameObject* BuildWindow(const Engine::TemplateSpec& spec) {
  std::string cls = spec.params.value("class", "");
  Engine::GameObject* go = Engine::GameObject::CreateUI(spec.address);
  BaseUI* ui = nullptr;
  if (cls == "PopupWindow")
    ui = go->AddComponent<PopupWindow>();
  else if (cls == "PageWindow")
    ui = go->AddComponent<PageWindow>();
  else if (cls == "BarWindow")
    ui = go->AddComponent<BarWindow>();
  // The number is cast without a range check, so a test can pass a layer outside the enum on
  // purpose.
  if (ui) ui->layer = static_cast<UILayer>(spec.params.value("layer", 0));
  return go;
}

class UIManagerTest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    Journal().clear();
    Engine::TemplateBuilders::Register("TestWindow", &BuildWindow);
    RegisterWindow("PopupWindow", 0);
    RegisterWindow("PageWindow", 1);
    RegisterWindow("BarWindow", 2);
    RegisterWindow("NoWindow", 0);
    // The manager sits on the canvas object, so the canvas has to exist before Instance() is read
    // and the listeners are added.
    Drovane::UICanvasTemplate::Build({});
    ui = UIManager::Instance();
    ui->CallExitGameUI.AddListener([this] { ++exits; });
    ui->CallCloseUI.AddListener([this] { ++closeCalls; });
    ui->OnUIClose.AddListener([this](BaseUI*) { ++uiCloses; });
  }
  // Shows a window and steps one frame, returning null if it hasn't arrived by then. Use it for
  // windows without an injected delay, because the callback writes to a local of this call.
  template <typename T>
  T* ShowNow() {
    T* got = nullptr;
    ui->Show<T>([&](T* w) { got = w; });
    Frame();
    return got;
  }
  static void BackKey() {
    Engine::Input::InjectBackKey();
    Frame(2);
  }

  UIManager* ui = nullptr;
  int exits = 0, closeCalls = 0, uiCloses = 0;
};

TEST_F(UIManagerTest, ShowHoldsTheLockUntilTheWindowArrivesThenOpensItUnderItsLayer) {
  int closedBy = 0;
  std::function<Drovane::UIOpenClose> opened = [&](BaseUI* uiInstance) {
    Journal().push_back("OnUIOpen " + uiInstance->ClassName());
  };
  ui->OnUIOpen.AddListener(opened);
  ui->Show<PageWindow>([&](PageWindow* w) { Journal().push_back("callBack " + std::to_string(w->UniqueID())); },
                       [&](BaseUI*) { ++closedBy; });
  EXPECT_TRUE(UIInputLockManager::IsLock(UIManager::InputLockKey));
  EXPECT_TRUE(UIInputLockManager::IsLock());
  // While the asset loads, the window isn't registered yet; the lock is the one visible sign of
  // the request.
  EXPECT_EQ(ui->GetUI<PageWindow>(), nullptr);
  Frame();
  PageWindow* page = ui->GetUI<PageWindow>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock());
  EXPECT_EQ(page->UniqueID(), 0);
  // PageWindow is registered with layer 1, which maps to uiBase; layer 0 windows go under uiRoot.
  EXPECT_EQ(page->transform()->parent(), ui->uiBase.Get());
  EXPECT_TRUE(page->NowShowing());
  // The caller's callback runs first and already sees the id, then the window's own OnOpen, then
  // the manager's event. Code in the callback can therefore prepare the window before it opens.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"callBack 0", "open PageWindow 0", "OnUIOpen PageWindow"}));
  EXPECT_TRUE(ui->IsManagedUI(page));
  page->Close();
  Frame();
  EXPECT_EQ(closedBy, 1);
  EXPECT_EQ(ui->GetUI<PageWindow>(), nullptr);
  EXPECT_EQ(uiCloses, 1);
  EXPECT_EQ(closeCalls, 1);
}

TEST_F(UIManagerTest, IdsGrowWhileWindowsStayOpenAndRestartWhenAllAreClosed) {
  PopupWindow* a = ShowNow<PopupWindow>();
  PopupWindow* b = ShowNow<PopupWindow>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->UniqueID(), 0);
  EXPECT_EQ(b->UniqueID(), 1);
  // Closing id 0 while id 1 is still open doesn't free the number: the next window gets 2. Once b
  // and c are closed too, the count starts again at 0.
  ui->CloseUI(a);
  PopupWindow* c = ShowNow<PopupWindow>();
  EXPECT_EQ(c->UniqueID(), 2);
  auto all = ui->GetUIAll<PopupWindow>();
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 2u);
  ui->CloseUI(b);
  ui->CloseUI(c);
  EXPECT_FALSE(ui->GetUIAll<PopupWindow>().has_value());
  EXPECT_EQ(ShowNow<PopupWindow>()->UniqueID(), 0);
}

TEST_F(UIManagerTest, TwoLoadingWindowsShareOneLockReleasedByTheFirstArrival) {
  // The popup arrives in the first frame and releases the shared key although the page is still
  // loading, so input is free again before the last window is there.
  Engine::Assets::InjectDelay("PageWindow", 3);
  ui->Show<PopupWindow>();
  ui->Show<PageWindow>();
  Frame();
  EXPECT_NE(ui->GetUI<PopupWindow>(), nullptr);
  EXPECT_EQ(ui->GetUI<PageWindow>(), nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock());
  Frame(3);
  EXPECT_NE(ui->GetUI<PageWindow>(), nullptr);
}

TEST_F(UIManagerTest, WindowThatCannotBeMadeReleasesTheLockAndReportsIt) {
  struct Case {
    const char* name;
    std::function<void(UIManager*, std::function<void()>)> show;
    const char* log;
  };
  const Case cases[] = {
      {"asset without a window", [](UIManager* m, auto fail) { m->Show<NoWindow>({}, {}, false, fail); },
       "_RegistInstance UI instance 가 Null 입니다. - NoWindow"},
      {"no asset", [](UIManager* m, auto fail) { m->Show<LostWindow>({}, {}, false, fail); }, "LostWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's log lines, so each case has to produce its own error.
    lines.clear();
    int failures = 0;
    c.show(ui, [&] { ++failures; });
    Frame(2);
    EXPECT_FALSE(UIInputLockManager::IsLock());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Logged(c.log, Engine::LogType::Error));
    // The object built for NoWindow must be destroyed and its asset handle released, or both
    // counts would stay above zero.
    EXPECT_EQ(CountNamed("NoWindow(Clone)"), 0);
    EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
  }
  // The awaitable form has no failure callback; the same error text arrives as the task's fault,
  // and the asset's reference count must return to 0.
  auto task = ui->ShowAsync<NoWindow>();
  Frame(2);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_EQ(FaultText(task), "_RegistInstance UI instance 가 Null 입니다. - NoWindow");
  EXPECT_EQ(CountNamed("NoWindow(Clone)"), 0);
  EXPECT_EQ(Engine::Assets::ReferenceCount("NoWindow"), 0);
}

TEST_F(UIManagerTest, ShowAsyncOpensAndDelayShowWaits) {
  auto task = ui->ShowAsync<PopupWindow>();
  Frame();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.GetResult(), ui->GetUI<PopupWindow>());
  EXPECT_EQ(task.GetResult()->transform()->parent(), ui->uiRoot.Get());
  // The 0.25 second delay ends between frame 10 and frame 20, so the first check finds nothing and
  // the second finds the window.
  ui->DelayShow<PageWindow>(0.25f).Forget();
  Frame(10);
  EXPECT_EQ(ui->GetUI<PageWindow>(), nullptr);
  Frame(10);
  EXPECT_NE(ui->GetUI<PageWindow>(), nullptr);
}

TEST_F(UIManagerTest, BackKeyGoesToTheFrontMostWindowThatTakesIt) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int closedWindows;  // by the key
    int exitsRaised;
    bool bubbleHidden;
  };
  Drovane::CommonBubblePop* bubble = Drovane::CommonBubblePop::Instance();
  Engine::GameObject* target = Engine::GameObject::CreateUI("target");
  // Each case starts with a page, a bar and a popup open, the popup being first in line for the
  // key. Hiding the popup makes the page close instead, giving 1 closed window. With popup and
  // page both gone, the bar refuses the key and the exit event is raised once.
  const Case cases[] = {
      {"front-most closes", [] {}, 1, 0, false},
      {"a lock shows", [] { UIInputLockManager::StartLock("busy"); }, 0, 0, false},
      {"bubble shows", [&] { bubble->ShowBubblePop(target->transform(), nullptr, "t", "", "", "d"); }, 0, 0, true},
      {"blocked close consumes it", [&] { ui->GetUI<PopupWindow>()->SetBlockClose(true); }, 0, 0, false},
      {"hidden window passes it on", [&] { ui->Hide<PopupWindow>(); }, 1, 0, false},
      {"bottom bar never takes it",
       [&] {
         ui->CloseUI<PopupWindow>();
         ui->CloseUI<PageWindow>();
       },
       0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left behind; the "busy" lock, for one, would otherwise swallow
    // the key in the cases after it.
    ui->CloseAllUI();
    UIInputLockManager::CancelLockAll();
    bubble->Hide();
    ShowNow<PageWindow>();
    ShowNow<BarWindow>();
    ShowNow<PopupWindow>();
    c.arrange();
    Frame(12);  // past the bubble's grace
    // Counted after arrange, so windows the case closes itself don't count as closed by the key.
    // In the bottom bar case both totals are 1 and the difference is 0.
    int before =
        static_cast<int>(ui->OpenCount("PopupWindow") + ui->OpenCount("PageWindow") + ui->OpenCount("BarWindow"));
    int exitsBefore = exits;
    BackKey();
    int after =
        static_cast<int>(ui->OpenCount("PopupWindow") + ui->OpenCount("PageWindow") + ui->OpenCount("BarWindow"));
    EXPECT_EQ(before - after, c.closedWindows);
    EXPECT_EQ(exits - exitsBefore, c.exitsRaised);
    if (c.bubbleHidden) {
      EXPECT_FALSE(bubble->IsShowing());
    }
    EXPECT_EQ(ui->OpenCount("BarWindow"), 1u);
  }
}

TEST_F(UIManagerTest, ReservedWindowIsReusedAndKeptWhenClosed) {
  ui->ReserveUI<PopupWindow>();
  Frame();
  EXPECT_TRUE(ui->IsReserved<PopupWindow>());
  // Reserving loads the window without opening it: there is no open entry.
  EXPECT_EQ(Journal(), std::vector<std::string>{"reserve"});
  EXPECT_EQ(CountNamed("PopupWindow"), 1);  // the clone suffix is gone
  int kept = 0;
  // The reserved instance is used straight away, so the window is there without a frame step and
  // no lock is left behind.
  ui->Show<PopupWindow>({}, [&](BaseUI*) { ++kept; });
  PopupWindow* w = ui->GetUI<PopupWindow>();  // no load: at once
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->UniqueID(), 0);
  EXPECT_FALSE(UIInputLockManager::IsLock());
  // Replaces the close callback passed to Show; were both kept, the count after closing would be 2
  // instead of 1.
  w->CloseAction = [&](BaseUI*) { ++kept; };
  ui->CloseUI(w);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(uiCloses, 1);
  // Closing a reserved window raises OnUIClose but not CallCloseUI. Closing null, at the end of
  // this test, does the reverse.
  EXPECT_EQ(closeCalls, 0);
  EXPECT_EQ(w->UniqueID(), -1);
  EXPECT_FALSE(w->NowShowing());
  Frame();
  ui->Show<PopupWindow>();
  EXPECT_EQ(ui->GetUI<PopupWindow>(), w);
  ui->CloseUI(w);
  EXPECT_EQ(kept, 2);  // the reserved window kept its CloseAction

  ui->CloseUI(nullptr);
  EXPECT_EQ(closeCalls, 1);
  EXPECT_EQ(uiCloses, 2);
}

TEST_F(UIManagerTest, CloseAllSparesAlwaysOpenWindowsAndClosesTheRestLastFirst) {
  PopupWindow* a = ShowNow<PopupWindow>();
  PopupWindow* b = ShowNow<PopupWindow>();
  PageWindow* keep = ShowNow<PageWindow>();
  keep->alwaysIgnoreAllClose = true;
  Journal().clear();
  ui->CloseAllUI();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"close PopupWindow 1", "close PopupWindow 0"}));
  EXPECT_EQ(ui->GetUI<PageWindow>(), keep);
  (void)a;
  (void)b;

  // Reserved twice but closed once: the journal grows from two entries to three. This path also
  // closes a window that CloseAllUI spares.
  ui->ReserveCloseOnLoading(keep);
  ui->ReserveCloseOnLoading(keep);
  ui->CloseUIsReservedCloseOnLoading();
  EXPECT_EQ(ui->GetUI<PageWindow>(), nullptr);
  EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(UIManagerTest, LayerOutsideTheFourLeavesTheParentAndHideKeepsRegistration) {
  // Replaces the layer 0 entry from SetUp. Layer 7 has no root, so the window stays without a
  // parent but is still registered and can be shown and hidden.
  RegisterWindow("PopupWindow", 7);
  PopupWindow* w = ShowNow<PopupWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->transform()->parent(), nullptr);
  ui->HideAllUI(nullptr);
  EXPECT_FALSE(w->NowShowing());
  EXPECT_EQ(ui->GetUI<PopupWindow>(), w);
  ui->UnhideAllUI(w);  // its own class is left alone
  EXPECT_FALSE(w->NowShowing());
  ui->UnHide<PopupWindow>();
  EXPECT_TRUE(w->NowShowing());
}

TEST_F(UIManagerTest, TabletRuleMatchesHeightOnRelativelyWideScreens) {
  struct Case {
    int width, height;
    bool tablet;
    float match;
  };
  // Width divided by height gives 0.75, about 0.46 and 0.5625. Only the first counts as a tablet,
  // so the limit lies above 0.5625, and an ordinary 9:16 screen stays on the phone side.
  for (Case c : {Case{1536, 2048, true, 1.0f}, Case{1080, 2340, false, 0.0f}, Case{1080, 1920, false, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Engine::CanvasScaler* scaler = ui->uiCanvasScalers.front().Get();
    scaler->gameObject()->rectTransform()->SetSizeDelta({static_cast<float>(c.width), static_cast<float>(c.height)});
    ui->ApplyTabletRule();
    EXPECT_EQ(ui->IsTabletResolution(), c.tablet);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  }
}

TEST_F(UIManagerTest, CanvasIgnoringTheTabletRuleAsksTheManagerNotTheScreen) {
  // The screen itself is a phone; only the manager's canvas says tablet.
  Engine::CanvasScaler* scaler = ui->uiCanvasScalers.front().Get();
  scaler->gameObject()->rectTransform()->SetSizeDelta({1536.0f, 2048.0f});
  ui->ApplyTabletRule();
  ASSERT_TRUE(ui->IsTabletResolution());
  ASSERT_FALSE(UITabletResolutionRuleIgnore::DefaultTabletRule());

  Engine::GameObject* canvas = Engine::GameObject::CreateUI("IgnoringCanvas");
  auto* own = canvas->AddComponent<Engine::CanvasScaler>();
  // Starts at 1 so that the 0 expected below has to be written by the component, which does so as
  // soon as it is added.
  own->matchWidthOrHeight = 1.0f;
  canvas->AddComponent<UITabletResolutionRuleIgnore>();
  EXPECT_EQ(own->matchWidthOrHeight, 0.0f);
}

TEST_F(UIManagerTest, SampleWidgetWindowOpensByClassNameAndIsClickedThrough) {
  Drovane::UISampleWidgets::RegisterTemplate();
  auto* window = ShowNow<Drovane::UISampleWidgets>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->UniqueID(), 0);
  EXPECT_EQ(window->transform()->parent(), ui->LayerRoot(window->layer)->transform());
  EXPECT_FALSE(UIInputLockManager::IsLock(UIManager::InputLockKey));
  Frame();
  // A click is handled in the following frame, hence a Frame after each one. One click on the add
  // button brings the value to 10.
  Engine::Input::InjectClick(window->addButton->gameObject());
  Frame();
  Engine::Input::InjectClick(window->tabs->buttons[1]->gameObject());
  Frame();
  EXPECT_EQ(window->value(), 10);
  EXPECT_TRUE(window->pages->selectObjects[1]->activeSelf());
  BackKey();
  EXPECT_EQ(ui->GetUI<Drovane::UISampleWidgets>(), nullptr);
}

// The sample catalog end to end: the canvas template, a window, the back key,
// a failing window, and the content flows over a temporary content folder.
TEST_F(UIManagerTest, SampleCatalogEndToEnd) {
  // The fixture's ui pointer belongs to the world dropped here, so the rest of the test goes
  // through windows instead.
  Engine::World::Reset();  // drop the fixture's canvas: this one comes from the catalog
  Drovane::AddressablesManager* assets = Manager();
  Engine::GameObject* canvas = nullptr;
  assets->LoadInstanceAsync(Drovane::UICanvasTemplate::Address, [&](Engine::GameObject* go) { canvas = go; });
  Frame();
  ASSERT_NE(canvas, nullptr);
  UIManager* windows = UIManager::Instance();
  ASSERT_EQ(windows->gameObject(), canvas);

  windows->Show<PopupWindow>();
  EXPECT_TRUE(UIInputLockManager::IsLock(UIManager::InputLockKey));
  Frame();
  PopupWindow* w = windows->GetUI<PopupWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->UniqueID(), 0);
  EXPECT_EQ(w->transform()->parent(), windows->uiRoot.Get());
  BackKey();
  EXPECT_EQ(windows->GetUI<PopupWindow>(), nullptr);

  int failed = 0;
  windows->Show<NoWindow>({}, {}, false, [&] { ++failed; });
  Frame(2);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(UIInputLockManager::IsLock());

  auto content = temp / "content";
  // The catalog below states this bundle's size and hash, so a change to the content has to be
  // made in all three places.
  WriteFile(content / "a.bundle", std::string(2048, 'a'));
  WriteFile(content / "catalog.json",
            "{\"version\":\"1\",\"bundles\":[{\"name\":\"a.bundle\",\"labels\":[\"label_pre_down\"],\"bytes\":2048,"
            "\"sha256\":\"" +
                Engine::Sha256::OfText(std::string(2048, 'a')) + "\"}]}");
  Engine::ContentDelivery::SetFolder(content.string());
  Engine::ContentDelivery::SetCacheFolder((temp / "bundles").string());
  // At 512 bytes a frame the 2048 bytes need four frames; the ten stepped after Download leave
  // room for the steps around the transfer.
  Engine::ContentDelivery::SetBytesPerFrame(512);
  using Label = Drovane::AddressablesManager::LabelName;
  // A size can't be negative, so -1 shows whether the callback ran at all.
  float size = -1;
  assets->GetDownloadSize(Label::PreDown, [&](bool, float mib) { size = mib; });
  Frame(3);
  EXPECT_FLOAT_EQ(size, 2048 * Drovane::AddressablesManager::ByteToMiB);
  int completes = 0;
  assets->Download(Label::PreDown, [&](auto status, float, float, float) {
    // Progress reports reach this callback too; counting just the Complete status checks that the
    // end is reported exactly once.
    completes += status == Drovane::AddressablesManager::HandleStatus::Complete ? 1 : 0;
  });
  Frame(10);
  EXPECT_EQ(completes, 1);
  // With the bundle in the cache nothing is left to fetch, so the size is 0. Clearing the cache
  // makes it positive again.
  assets->GetDownloadSize(Label::PreDown, [&](bool, float mib) { size = mib; });
  Frame(3);
  EXPECT_EQ(size, 0.0f);
  assets->ClearCache();
  Frame(3);
  assets->GetDownloadSize(Label::PreDown, [&](bool, float mib) { size = mib; });
  Frame(3);
  EXPECT_GT(size, 0.0f);
}

}  // namespace
