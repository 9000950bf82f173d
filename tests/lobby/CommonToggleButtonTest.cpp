// The tab button: its looks, its lock and the replay of its tweens.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/anim/TweenAnimation.h"
#include "gameui/common/CommonToggleButton.h"

using VantrelPuzzle::CommonToggleButton;

namespace {

// Builds a tab by hand and keeps pointers to its parts, so that the tests can look at the button
// and tweens directly.
class CommonToggleButtonTest : public LobbyTest {
 protected:
  Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  // A tab with both looks, optionally a lock object, a "Show" tween on the
  // selected look (hidden at first, so found while inactive) and a "Hide" one.
  CommonToggleButton* MakeTab(bool withLock) {
    // The fixture's pointers are overwritten on each call, so they refer to the newest tab only.
    root = Engine::GameObject::Create("Tab");
    button = root->AddComponent<Drovane::ButtonEx>();
    auto* tab = root->AddComponent<CommonToggleButton>();
    tab->_selectTab = Engine::Ref<Engine::GameObject>(Child("Select", root));
    tab->_notselectTab = Engine::Ref<Engine::GameObject>(Child("NotSelect", root));
    if (withLock) tab->_lockObj = Engine::Ref<Engine::GameObject>(Child("Lock", root));
    tab->_selectTab->SetActive(false);
    show = tab->_selectTab->AddComponent<Engine::TweenAnimation>();
    show->id = "Show";
    show->from = {0.5f, 0.5f, 0.5f};
    show->to = {1, 1, 1};
    show->delay = 0.25f;
    hide = tab->_notselectTab->AddComponent<Engine::TweenAnimation>();
    hide->id = "Hide";
    tab->Init(3);
    return tab;
  }

  // An unset reference counts as not shown, which lets tabs without a lock object go through the
  // same checks.
  bool Shown(const Engine::Ref<Engine::GameObject>& go) const { return go && go->activeSelf(); }

  Engine::GameObject* root = nullptr;
  Drovane::ButtonEx* button = nullptr;
  Engine::TweenAnimation* show = nullptr;
  Engine::TweenAnimation* hide = nullptr;
};

// The lock object is created active, so its being hidden here is the work of Init.
TEST_F(CommonToggleButtonTest, InitStoresTheIndexAndLeavesItUnlockedAndPressable) {
  CommonToggleButton* tab = MakeTab(true);
  EXPECT_EQ(tab->Index(), 3);
  EXPECT_FALSE(tab->IsLock());
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(Shown(tab->_notselectTab));
  EXPECT_FALSE(Shown(tab->_lockObj));
}

TEST_F(CommonToggleButtonTest, SelectingShowsTheSelectedLookAndReplaysShowEachTimeWithItsDelay) {
  CommonToggleButton* tab = MakeTab(false);
  tab->SelectTab(true);
  EXPECT_TRUE(Shown(tab->_selectTab));
  EXPECT_FALSE(Shown(tab->_notselectTab));
  EXPECT_FALSE(button->interactable()) << "a selected tab cannot be pressed again";
  // Restarts counts replays, which tells a fresh start from a tween that merely kept running.
  EXPECT_EQ(show->Restarts(), 1);
  EXPECT_EQ(tab->_selectTab->transform()->localScale().x, 0.5f) << "reset to its start values";
  Frame(8);
  EXPECT_EQ(tab->_selectTab->transform()->localScale().x, 0.5f) << "still within its delay";
  // Together with the 8 frames before, this is long enough to pass both the delay and the tween
  // itself.
  Frame(80);
  EXPECT_EQ(tab->_selectTab->transform()->localScale().x, 1.0f);

  // Selection from code still works on a selected tab; only the press is blocked.
  tab->SelectTab(true);
  EXPECT_EQ(show->Restarts(), 2) << "re-selecting replays Show";
  EXPECT_EQ(tab->_selectTab->transform()->localScale().x, 0.5f);
  EXPECT_EQ(hide->Restarts(), 0);

  tab->SelectTab(false);
  EXPECT_FALSE(Shown(tab->_selectTab));
  EXPECT_TRUE(Shown(tab->_notselectTab));
  EXPECT_EQ(hide->Restarts(), 1);
  EXPECT_TRUE(button->interactable());
}

// Locking hides the selected look in both setups. What differs is the unselected look, which
// stands in for the lock picture when there is none.
TEST_F(CommonToggleButtonTest, LockedLooksAndALockedTabIgnoresSelection) {
  struct Case {
    bool withLock;
    bool unselectedShown;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    CommonToggleButton* tab = MakeTab(c.withLock);
    tab->SelectTab(true);
    // Hidden before locking, so if it shows afterwards, SetLock must have turned it on.
    tab->_notselectTab->SetActive(false);
    tab->SetLock(true);
    EXPECT_FALSE(Shown(tab->_selectTab)) << "lock object: " << c.withLock;
    EXPECT_EQ(Shown(tab->_notselectTab), c.unselectedShown)
        << "without a lock object the unselected look shows; with one it stays as it was";
    if (c.withLock) {
      EXPECT_TRUE(Shown(tab->_lockObj));
    }
    EXPECT_FALSE(button->interactable());

    tab->SelectTab(true);
    EXPECT_FALSE(Shown(tab->_selectTab)) << "selecting a locked tab does nothing";
    // Still 1, from the selection made before the lock; the ignored call did not replay the tween.
    EXPECT_EQ(show->Restarts(), 1);

    // Unlocking goes to the unselected look and does not bring back the selection held before the
    // lock.
    tab->SetLock(false);
    EXPECT_TRUE(Shown(tab->_notselectTab));
    EXPECT_FALSE(Shown(tab->_lockObj));
    EXPECT_TRUE(button->interactable());
    // The frame lets the destruction take effect before the next case builds its own tab and
    // overwrites root.
    Engine::Object::Destroy(root);
    Frame();
  }
}

// TouchLock switches off only the button. IsLock stays false, so SelectTab is still obeyed, and
// deselecting is what makes the button pressable again.
TEST_F(CommonToggleButtonTest, TouchLockKeepsTheLookAndDeselectingMakesItPressableAgain) {
  CommonToggleButton* tab = MakeTab(true);
  tab->SelectTab(false);
  tab->TouchLock();
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(Shown(tab->_notselectTab));
  EXPECT_FALSE(Shown(tab->_lockObj));
  EXPECT_FALSE(tab->IsLock());
  tab->SelectTab(false);
  EXPECT_TRUE(button->interactable());
}

TEST_F(CommonToggleButtonTest, ACopyDrivesItsOwnLooksAndTweens) {
  MakeTab(false);
  // The tab is cloned after the original's Init, so any link still pointing at the original's
  // children would show up here: the wrong look would change, or the original's tween would
  // restart.
  auto* copy = Engine::GameObject::Instantiate(root);
  auto* tab = copy->GetComponent<CommonToggleButton>();
  tab->Init(1);
  tab->SelectTab(true);
  EXPECT_TRUE(tab->_selectTab->activeSelf());
  EXPECT_NE(tab->_selectTab.Get(), root->GetComponent<CommonToggleButton>()->_selectTab.Get());
  EXPECT_EQ(show->Restarts(), 0) << "the original's tween is not the copy's";
  EXPECT_FALSE(copy->GetComponent<Drovane::ButtonEx>()->interactable());
  EXPECT_TRUE(button->interactable());
}

}  // namespace
