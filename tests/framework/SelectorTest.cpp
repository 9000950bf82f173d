/*
 * Drives the two selectors, which activate the chosen entry of their list and deactivate the
 * others. SelectObject also returns the entry that is selected afterwards, and an index outside
 * the list changes no entry and calls no handler.
 */
#include <vector>

#include "WidgetFixture.h"
#include "framework/ui/ComponentSelector.h"
#include "framework/ui/GameObjectSelector.h"

using namespace Drovane;
using Engine::GameObject;

namespace {

class Selectors : public WidgetTest {};

std::vector<bool> Shown(const std::vector<Engine::Ref<GameObject>>& list) {
  std::vector<bool> out;
  // Reads the entry's own flag, so an inactive parent would not show up here.
  for (auto& g : list) out.push_back(g->activeSelf());
  return out;
}

}  // namespace

TEST_F(Selectors, SelectShowsOneAndIgnoresIndexesOutsideTheList) {
  GameObject* root = UIChild(nullptr, "selector");
  auto* s = root->AddComponent<GameObjectSelector>();
  for (const char* n : {"a", "b", "c"}) s->selectObjects.emplace_back(UIChild(root, n));

  EXPECT_EQ(s->SelectObject(5), s->selectObjects[0].Get()) << "nothing selected yet: entry 0";
  EXPECT_EQ(Shown(s->selectObjects), (std::vector<bool>{true, true, true})) << "an ignored index hides nothing";

  s->Select(2);
  EXPECT_EQ(Shown(s->selectObjects), (std::vector<bool>{false, false, true}));
  for (int index : {-1, 3}) {
    EXPECT_EQ(s->SelectObject(index), s->selectObjects[2].Get()) << index;
    EXPECT_EQ(s->SelectedIndex, 2);
    EXPECT_EQ(Shown(s->selectObjects), (std::vector<bool>{false, false, true}));
  }

  // With an empty list there is no entry 0 to fall back on, so the result is null.
  GameObjectSelector empty;
  EXPECT_EQ(empty.SelectObject(0), nullptr);
}

TEST_F(Selectors, HandlerHearsEverySelectionIncludingTheSameIndexAgain) {
  GameObject* root = UIChild(nullptr, "selector");
  auto* s = root->AddComponent<TransformSelectHandler>();
  for (const char* n : {"a", "b"}) s->selectObjects.emplace_back(UIChild(root, n)->transform());
  std::vector<int> heard;
  s->SetSelectHandler([&](int i) { heard.push_back(i); });
  s->Select(1);
  // Hidden without the selector knowing, so the second Select(1) has to apply the states again
  // instead of stopping at an unchanged index.
  s->selectObjects[1]->gameObject()->SetActive(false);
  s->Select(1);
  s->Select(7);
  EXPECT_EQ(heard, (std::vector<int>{1, 1}));
  EXPECT_TRUE(s->selectObjects[1]->gameObject()->activeSelf()) << "selecting again shows the entry again";
  EXPECT_FALSE(s->selectObjects[0]->gameObject()->activeSelf());
  EXPECT_EQ(s->SelectObject(0), s->selectObjects[0].Get());
}
