#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LoopGridView.h"
#include "gameui/common/WindowParts.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class CloneMap;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {
class BaseUI;
class DisableStateButton;
}  // namespace Drovane

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Quest {

// The parts every quest list row (day and week, achievement, pass quest) has,
// built and remapped in one place; each row adds what is its own.
struct QuestRowParts {
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> dec;
  Engine::Ref<Drovane::DisableStateButton> gotoBtn;
  Engine::Ref<Drovane::DisableStateButton> getItemBtn;
  Engine::Ref<Engine::GameObject> completImg;
  Engine::Ref<GameItem::RewardViewer> itemViewer;

  // Makes the parts under the row's object: the buttons bound by handler
  // ("OnClickGoto", "OnClickGetItem") for scripts, both hidden, the done mark hidden.
  void BuildParts(Engine::GameObject* row);
  void RemapParts(const Engine::CloneMap& map);
};

// A quest window's subscription to the mirror's quest notices of one kind:
// taken on the first open (later calls keep the first), given back when the
// window goes; a window without a mirror subscribes at a later open.
class QuestNoticeSubscription {
 public:
  void Subscribe(PellowBase::QuestType type, std::function<void()> onNotice);
  void Unsubscribe();

 private:
  Network::CallbackId _id = Network::CallbackId::Make();
  PellowBase::QuestType _type = PellowBase::QuestType::None;
  bool _subscribed = false;
};

// The quest windows' reward window ("Quest/Get_Item_Complit") for what an
// answer paid; `onClose` runs when it closes.
void ShowQuestRewards(const std::vector<PellowBase::SimpleRewardItem>& rewards,
                      std::function<void(Drovane::BaseUI*)> onClose = nullptr);

// One list row's claim: input locked under `maxItemLock` while the storage
// check for the row's reward runs, then the claim (3331) under `getItemLock`
// until its answer; the reward window shows what it paid, if anything.
void ClaimQuestReward(PellowBase::QuestType type, int32_t id, int32_t rewardId, int64_t rewardCount,
                      const char* maxItemLock, const char* getItemLock);

// A quest window's list: one column of `shownRows` rows under `listName`,
// copied from the hidden row template `itemTemplate` that `Row::Build` makes,
// placed in the list's "content".
template <class Row>
Engine::LoopGridView* BuildQuestList(Engine::GameObject* window, const std::string& listName,
                                     const std::string& itemTemplate, int shownRows) {
  Engine::GameObject* list = WindowParts::Child(window, listName);
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = shownRows;
  Engine::GameObject* item = WindowParts::Child(list, itemTemplate);
  Row::Build(item);
  item->SetActive(false);
  grid->ItemPrefabList.emplace_back(item);
  grid->content = WindowParts::Child(list, "content")->rectTransform();
  return grid;
}

}  // namespace VantrelPuzzle::Quest
