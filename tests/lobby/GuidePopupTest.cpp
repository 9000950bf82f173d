/*
 * Checks the paging of the guide window, which keeps one group of pages per topic and shows a
 * single page of a single group. Most tests build a small popup by hand with a three-page and a
 * one-page group, call SetPageView to choose a page, then step with OnClickNext and OnClickPrev.
 * The last one opens the real window template through ShowGuide and presses its bound button.
 */
#include "LobbyFixture.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonBinding.h"
#include "lobby/UIGuidePopup.h"

using VantrelPuzzle::Lobby::GuidePage;
using VantrelPuzzle::Lobby::GuidePageGroup;
using VantrelPuzzle::Lobby::UIGuidePopup;

namespace {

class GuidePopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    popup = Engine::GameObject::Create("UIGuidePopup")->AddComponent<UIGuidePopup>();
    Group(GuidePage::캐릭터_종합정보, 3);
    Group(GuidePage::총력전, 1);
  }
  // Builds a group whose pages and parent links resemble a layout, then registers it under the
  // topic. The order of guidePage is the page index that SetPageView takes, starting at 0.
  void Group(GuidePage topic, int pages) {
    auto* go = Engine::GameObject::Create("Group");
    go->transform()->SetParent(popup->transform(), false);
    auto* group = go->AddComponent<GuidePageGroup>();
    for (int i = 0; i < pages; ++i) {
      auto* page = Engine::GameObject::Create("Page");
      page->transform()->SetParent(go->transform(), false);
      group->guidePage.emplace_back(page);
    }
    popup->PageGroups[topic] = group;
  }
  // Lists the pages that can be seen: the group and the page must both be active. Call it only for
  // topics added through Group, since the group is used without a null check.
  std::vector<int> Shown(GuidePage topic) {
    std::vector<int> out;
    GuidePageGroup* group = popup->PageGroups[topic].Get();
    for (size_t i = 0; i < group->guidePage.size(); ++i)
      if (group->gameObject()->activeSelf() && group->guidePage[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  UIGuidePopup* popup = nullptr;
};

}  // namespace

TEST_F(GuidePopupTest, PagingWrapsBothWaysAndATopicChangeHidesTheOtherGroup) {
  popup->SetPageView(GuidePage::캐릭터_종합정보, 2);
  EXPECT_EQ(Shown(GuidePage::캐릭터_종합정보), std::vector<int>{2});
  // From page 2 of three the next one wraps to 0, and going back from 0 wraps to 2.
  popup->OnClickNext();
  EXPECT_EQ(Shown(GuidePage::캐릭터_종합정보), std::vector<int>{0});
  popup->OnClickPrev();
  EXPECT_EQ(Shown(GuidePage::캐릭터_종합정보), std::vector<int>{2});
  popup->SetPageView(GuidePage::총력전, 0);
  EXPECT_TRUE(Shown(GuidePage::캐릭터_종합정보).empty());
  popup->OnClickNext();
  popup->OnClickPrev();
  EXPECT_EQ(Shown(GuidePage::총력전), std::vector<int>{0}) << "one page stays";
}

// The layout stores the groups as key and value lists; loaded back they show the same pages.
TEST_F(GuidePopupTest, TheGroupsSurviveTheLayoutsStoredLists) {
  // Copies the map into the key and value lists. Clearing the map leaves those lists alone, so the
  // load step can rebuild the same groups from them.
  popup->PageGroups.OnBeforeSerialize();
  ASSERT_EQ(popup->PageGroups.keyData.size(), 2u);
  EXPECT_EQ(popup->PageGroups.keyData[1], GuidePage::총력전);
  popup->PageGroups.clear();
  popup->PageGroups.OnAfterDeserialize();
  popup->SetPageView(GuidePage::총력전, 0);
  EXPECT_EQ(Shown(GuidePage::총력전), std::vector<int>{0});
  EXPECT_TRUE(Shown(GuidePage::캐릭터_종합정보).empty());
}

// Two misses: a topic without a group, and index 3 in a group whose pages are 0 to 2. Each logs
// one error, and the second also hides what was there before.
TEST_F(GuidePopupTest, AMissingGroupOrAPageBeyondItShowsNothingAndLogs) {
  popup->SetPageView(GuidePage::도감, 0);
  EXPECT_EQ(ErrorsWith("no page group for topic 3"), 1u);
  popup->OnClickNext();  // nothing to page
  popup->SetPageView(GuidePage::캐릭터_종합정보, 3);
  EXPECT_EQ(ErrorsWith("has no page 3"), 1u);
  EXPECT_TRUE(Shown(GuidePage::캐릭터_종합정보).empty());
  EXPECT_TRUE(Shown(GuidePage::총력전).empty());
}

TEST_F(GuidePopupTest, TheWindowTemplateOpensOnTheAskedPageAndItsButtonsPage) {
  UIGuidePopup::ShowGuide(GuidePage::탐색, 2);
  Frame();
  UIGuidePopup* shown = Newest<UIGuidePopup>();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->PageGroups.size(), 8u) << "one group per topic";
  // Reads only the pages' own flags in the asked group, and is run again after the button press.
  auto page = [&] {
    std::vector<int> out;
    auto& pages = shown->PageGroups[GuidePage::탐색]->guidePage;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  };
  EXPECT_EQ(page(), std::vector<int>{2});
  // Finds the button by the name of the handler bound to it. Pressing it also proves the
  // template's wiring, which calling OnClickNext directly would not.
  auto next = Drovane::ButtonBinding::Find(shown->gameObject(), "OnClickNext");
  ASSERT_EQ(next.size(), 1u);
  next[0]->Press();
  EXPECT_EQ(page(), std::vector<int>{0}) << "past the last page: the first";
  EXPECT_FALSE(shown->PageGroups[GuidePage::도감]->gameObject()->activeSelf());
}
