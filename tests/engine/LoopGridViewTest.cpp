// The recycling grid's placing form: item sizes, the bottom-to-top stack and
// the shown window that follows the content inside the viewport.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;

namespace {

class LoopGridViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::CreateUI("list");
    go->rectTransform()->SetSizeDelta({100, 250});
    scroll = go->AddComponent<ScrollRect>();
    grid = go->AddComponent<LoopGridView>();
    GameObject* content = GameObject::CreateUI("content");
    content->transform()->SetParent(go->transform(), false);
    grid->content = content->rectTransform();
    scroll->content = content->rectTransform();
    grid->scrollRect = scroll;
    GameObject* cell = GameObject::CreateUI("Cell");
    cell->transform()->SetParent(go->transform(), false);
    grid->ItemPrefabList.emplace_back(cell);
    grid->ItemSize = {100, 100};
    grid->arrangeType = LoopGridView::ArrangeType::BottomToTop;
  }
  void Init(int count) {
    grid->InitGridView(count, [this](LoopGridView* g, int index, int, int) {
      asked.push_back(index);
      return g->NewListViewItem("Cell");
    });
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (LoopGridViewItem* item : grid->ShownItems()) out.push_back(item->ItemIndex);
    return out;
  }
  ScrollRect* scroll = nullptr;
  LoopGridView* grid = nullptr;
  std::vector<int> asked;
};

TEST_F(LoopGridViewTest, PlacesItemsBottomToTopAndShowsThoseInTheViewport) {
  grid->SetItemSize(1, {100, 50});
  Init(6);
  // Offsets 0, 100, 150, 250, 350, 450: a viewport of 250 shows items 0-2.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(grid->ItemOffset(3), 250.0f);
  EXPECT_EQ(grid->GetShownItemByItemIndex(1)->gameObject()->rectTransform()->anchoredPosition(), Vector2(0, 125));
  EXPECT_EQ(grid->GetShownItemByItemIndex(2)->gameObject()->rectTransform()->sizeDelta(), Vector2(100, 100));

  // Moving the content down brings higher items in; those still in view are kept, not asked again.
  asked.clear();
  grid->content->SetAnchoredPosition({0, -160});
  Frame();
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(asked, (std::vector<int>{3, 4}));

  grid->MovePanelToItemIndex(5, 0.0f);
  EXPECT_FLOAT_EQ(grid->content->anchoredPosition().y, -450.0f);
  EXPECT_EQ(Shown(), (std::vector<int>{5}));
  // An index past the list stands for the last.
  grid->MovePanelToItemIndex(9, 50.0f);
  EXPECT_FLOAT_EQ(grid->content->anchoredPosition().y, -400.0f);
}

TEST_F(LoopGridViewTest, WithoutSizesTheWindowIsSetByHand) {
  grid->ItemSize = {};
  grid->ShownRowCount = 2;
  Init(5);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  grid->MovePanelToItemIndex(3);
  EXPECT_EQ(Shown(), (std::vector<int>{3, 4}));
}

}  // namespace
