/*
 * Makes a condition list window on a bare UI object and checks what its rows show after SetData.
 * The fixture builds the viewer before each test, and Rows() reads the row components back through
 * the list view. The tests then compare texts, active flags and shortcut calls, for a first list,
 * a shorter second one, a refused empty one and a row filled without a window.
 */
#include <memory>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "gameui/common/ConditionViewer.h"

using VantrelPuzzle::Condition::ConditionViewer;
using VantrelPuzzle::Condition::ConditionViewerListItem;
using VantrelPuzzle::Lobby::RanchUIConditionCommon;

namespace {

class ConditionViewerTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    auto* go = Engine::GameObject::CreateUI("ConditionViewer");
    viewer = static_cast<ConditionViewer*>(ConditionViewer::Make(go, nlohmann::json::object()));
  }
  std::vector<ConditionViewerListItem*> Rows() const {
    std::vector<ConditionViewerListItem*> out;
    for (auto* item : viewer->listView->ShownItems())
      out.push_back(item->gameObject()->GetComponent<ConditionViewerListItem>());
    return out;
  }
  ConditionViewer* viewer = nullptr;
};

}  // namespace

TEST_F(ConditionViewerTest, RowsShowTextsCompletionAndTheirOwnShortcut) {
  int shortcuts = 0;
  std::vector<int> hooked;
  viewer->SetOnGetHandler([&](int index, ConditionViewerListItem* row) {
    EXPECT_NE(row, nullptr);
    hooked.push_back(index);
  });
  viewer->SetTitleText("Stage open");
  // Only the first condition is completed and has a callback; the second leaves the callback
  // empty, so its shortcut button must hide.
  viewer->SetData(std::vector<RanchUIConditionCommon>{{"Clear stage 1", "1/1", true, [&] { ++shortcuts; }},
                                                      {"Town hall level 2", "1/2", false}});
  EXPECT_EQ(viewer->titleText->text(), "Stage open");
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(hooked, (std::vector<int>{0, 1}));
  EXPECT_EQ(rows[0]->descText->text(), "Clear stage 1");
  EXPECT_EQ(rows[0]->progressText->text(), "1/1");
  EXPECT_TRUE(rows[0]->activeBg->activeSelf());
  EXPECT_TRUE(rows[0]->shotcutButton->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->activeBg->activeSelf());
  EXPECT_FALSE(rows[1]->shotcutButton->gameObject()->activeSelf());
  rows[0]->shotcutButton->onClick.Invoke();
  // Calling the click directly on a row without a callback must do nothing: the button above gives
  // the one count expected below.
  rows[1]->ClickShotcut();
  EXPECT_EQ(shortcuts, 1);

  // A second list restarts the view; the recycled first row loses its shortcut.
  viewer->SetData(std::vector<RanchUIConditionCommon>{{"Own a mount", "0/1", false}});
  EXPECT_EQ(viewer->RowCount(), 1);
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->descText->text(), "Own a mount");
  EXPECT_FALSE(rows[0]->shotcutButton->gameObject()->activeSelf());
  EXPECT_FALSE(rows[0]->HasShotcut());
}

TEST_F(ConditionViewerTest, AnEmptyListIsAnErrorAndKeepsTheShownList) {
  viewer->SetData(std::vector<RanchUIConditionCommon>{{"Clear stage 1", "0/1", false}});
  // The refusal must come before the view is changed, since the single row of the earlier call is
  // still expected after it.
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { viewer->SetData(ConditionViewer::ConditionList{}); }), "컨디션 없음.");
  EXPECT_EQ(viewer->RowCount(), 1);
  ASSERT_EQ(Rows().size(), 1u);

  // A row without a completed look or shortcut button shows its texts alone.
  auto* bare = Engine::GameObject::CreateUI("bare")->AddComponent<ConditionViewerListItem>();
  // Only descText is set, so filling the row must skip its other parts, though the data is
  // completed and carries a callback.
  bare->descText = Engine::GameObject::CreateUI("d")->AddComponent<Engine::Text>();
  bare->SetData(RanchUIConditionCommon{"Own a mount", "0/1", true, [] {}});
  EXPECT_EQ(bare->descText->text(), "Own a mount");
  EXPECT_FALSE(bare->HasShotcut());
}
