// The building character selector over a recording subclass: nothing sorts
// before its init, riders by default, a tab change scrolls back and redraws,
// and a second init replaces the model.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/LoopGridView.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/FilterGroupItem.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingCharacterSelectorComponent.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using VantrelPuzzle::Hero::FilterGroupItem;

namespace {

// Lists the test's mounts in a fixed number of cells and counts the fills.
class RecordingSelector : public BuildingCharacterSelectorComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Testing, RecordingSelector)
  ENGINE_COMPONENT(RecordingSelector)
  void Init() { _Init(); }
  int32_t GetCurrentListItemCount() override { return 4; }
  std::vector<PellowBase::MountData>* GetMountIds() override { return &mounts; }
  void OnGetItem(Engine::LoopGridViewItem*, int, int, int, VantrelPuzzle::Hero::CharacterListItemData*) override {
    ++fills;
  }
  std::vector<PellowBase::MountData> mounts;
  int fills = 0;
};

}  // namespace

class CharacterSelectorTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    MakeRoot({});
    VantrelPuzzle::Network::ServerDataContainer::Instance();
    Engine::GameObject* go = Engine::GameObject::CreateUI("selector");
    selector = go->AddComponent<RecordingSelector>();
    filter = go->AddComponent<FilterGroupItem>();
    selector->filterItem = filter;
    Engine::GameObject* list = Engine::GameObject::CreateUI("grid");
    list->transform()->SetParent(go->transform(), false);
    auto* grid = list->AddComponent<Engine::LoopGridView>();
    grid->ColumnCount = 2;
    Engine::GameObject* cell = Engine::GameObject::CreateUI("cell");
    cell->transform()->SetParent(list->transform(), false);
    cell->SetActive(false);
    grid->ItemPrefabList.emplace_back(cell);
    Engine::GameObject* content = Engine::GameObject::CreateUI("content");
    content->transform()->SetParent(list->transform(), false);
    grid->content = content->rectTransform();
    selector->chrListView = grid;
    selector->characterListItemName = "cell";
  }

  RecordingSelector* selector = nullptr;
  FilterGroupItem* filter = nullptr;
};

TEST_F(CharacterSelectorTest, SortsOnlyAfterInitListsRidersAndReplacesItsModel) {
  EXPECT_EQ(selector->CharacterFilter, VantrelPuzzle::Network::C_CharacterType::Rider);
  selector->GridListItemSort();
  filter->SelectElement(PellowBase::CharacterElementType::Fire);
  EXPECT_FALSE(selector->IsInit());
  EXPECT_EQ(selector->fills, 0) << "nothing before the init";

  selector->Init();
  Frame();
  ASSERT_TRUE(selector->IsInit());
  EXPECT_EQ(filter->filterData.elementType, PellowBase::CharacterElementType::ALL) << "the init resets the group";
  const int drawn = selector->fills;
  EXPECT_GT(drawn, 0);

  filter->SelectElement(PellowBase::CharacterElementType::Ice);
  Frame();
  EXPECT_GT(selector->fills, drawn) << "a tab change redraws the shown cells";

  // A second init disposes the first model (the sanitizers watch the old one).
  selector->Init();
  filter->SelectElement(PellowBase::CharacterElementType::Fire);
  Frame();
  EXPECT_NE(selector->Model(), nullptr);
  EXPECT_TRUE(selector->IsInit());
}
