/*
 * Declares the achievement window, its tab buttons, its list items and the data manager behind
 * them. The manager keeps two lists of shared rows, the full one and the shown one; both start
 * empty, so InitData has to run before a count or lookup can find anything. The window holds the
 * manager in _achievDataMgr and hands out list items by index in OnGetMainItemByIndex. A list item
 * takes its row, its index and a callback through SetItemData, while a tab button takes its click
 * action through InitTab.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowRecords.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/BaseUI.h"
#include "gameui/item/RewardInfo.h"
#include "network/state/MirrorCallbacks.h"
#include "quest/QuestRowParts.h"

namespace Engine {
// Forward declarations are enough here because the header uses these types through pointers and
// Engine::Ref; a source file that calls into them needs the full headers.
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Data {
class AchievementTableData;
class QuestTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Quest {

// One row of the achievement list: the achievement, its current step and the server's entry.
class ItemDataAchievement {
 public:
  int32_t index = 0;
  // A new row counts as ongoing until the code that fills it sets another state.
  Data::QuestProgressState stateType = Data::QuestProgressState::ONGOING;
  // Both table pointers are borrowed and stay null until filled, so test them before reading
  // through them.
  const Data::AchievementTableData* achivTData = nullptr;
  const Data::QuestTableData* myQuestTData = nullptr;
  // Held by value: the row has its own copy of the entry, and a later change to the mirror does
  // not reach it until the row is built again.
  PellowBase::AchievementData serverData;
};

// The mirror's achievements as rows, and the shown rows of one tab.
class AchievementListDataMgr {
 public:
  using Row = std::shared_ptr<ItemDataAchievement>;
  void InitData() { _MakeAchievementDatas(); }
  void _MakeAchievementDatas();
  void SelectAchievementTypeList(Data::AchievementTabType tabtype);
  // The returned pointer is borrowed from a shared row. To keep a row beyond a rebuild of the
  // lists, hold the Row itself.
  ItemDataAchievement* GetItemDataByIndex(int index) const;
  ItemDataAchievement* GetItemDataById(int itemId) const;
  int GetItemCount() const { return static_cast<int>(_ViewListDatas.size()); }
  // Gives the same figure as GetItemCount, the number of shown rows. With 40 rows in all and 12
  // shown it returns 12; AllRows().size() gives the 40.
  int TotalItemCount() const { return GetItemCount(); }
  int GetItemReadyCount(Data::AchievementTabType tabType) const;
  int GetItemReadyCount() const;
  std::map<PellowBase::QuestType, std::vector<int32_t>> GetAllQuestItemList(Data::AchievementTabType tabType) const;
  std::map<PellowBase::QuestType, std::vector<int32_t>> GetAllQuestItemList() const;
  std::vector<GameItem::RewardInfo> GetAllRewardItemList() const;
  // Ready first, then ongoing, then done; then by show order and quest id.
  static int _Sort(const ItemDataAchievement& a, const ItemDataAchievement& b);

  const std::vector<Row>& AllRows() const { return _mAchievListDatas; }

 private:
  std::map<PellowBase::QuestType, std::vector<int32_t>> _ReadyIds(const Data::AchievementTabType* tab) const;
  std::vector<Row> _mAchievListDatas;
  std::vector<Row> _ViewListDatas;
};

// A tab button of the achievement window.
class AchievementTabItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, AchievementTabItem)
  ENGINE_COMPONENT(AchievementTabItem)

  Data::AchievementTabType type = Data::AchievementTabType::None;
  std::map<Data::AchievementTabType, Engine::SpritePtr> tabimgs;
  std::function<void(Data::AchievementTabType)> _ClickAction;
  Engine::Ref<Engine::GameObject> selectGO;
  Engine::Ref<Engine::GameObject> noSelectGO;
  std::vector<Engine::Ref<Engine::Image>> icons;
  Engine::Ref<Engine::Text> tmpName;

  void InitTab(std::function<void(Data::AchievementTabType)> action);
  void OnClick();
  void ChageTabOn(Data::AchievementTabType selecttype);

  static AchievementTabItem* Build(Engine::GameObject* parent, Data::AchievementTabType type);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One shown row of the achievement list.
class AchievementListItem : public Engine::Component, public QuestRowParts {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, AchievementListItem)
  ENGINE_COMPONENT(AchievementListItem)

  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemAchievementItem";
  // The row's two lock names differ from the window's, so a lock started under one is cancelled
  // under that same name.
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetAchievementItem";

  // -1 is no list position; it marks an item that has not been given a row yet.
  int _index = -1;
  // Shared with the manager, so the item's data stays alive even if the manager drops the row from
  // its lists.
  std::shared_ptr<ItemDataAchievement> _myData;
  std::function<void()> _CallBackAction;
  // The icon's sprite address, set when the row is filled.
  std::string iconAddress;

  // Wires the row's buttons; once per row, as the list makes it.
  void Init();
  void SetItemData(std::shared_ptr<ItemDataAchievement> data, int index, std::function<void()> action);
  void SetItemText(int64_t havecount, int64_t completCount = 0);
  void OnClickGoto();
  void OnClickNotGoto();
  void OnClickGetItem();
  void _ReSetListItems();

  static AchievementListItem* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The achievements by tab, with collect, go-to and receive-all.
class UIAchievement : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UIAchievement)
  ENGINE_COMPONENT(UIAchievement)

  static constexpr const char* ItemTemplate = "UIAchievementItem";
  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemAchievement";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetAchievement";
  static constexpr int ShownRows = 6;

  Engine::Ref<Engine::LoopGridView> achievementListScroll;
  // Null until a manager is made, so code that can run earlier has to test it.
  std::shared_ptr<AchievementListDataMgr> _achievDataMgr;
  Data::AchievementTabType _nowTabState = Data::AchievementTabType::None;
  std::vector<Engine::Ref<AchievementTabItem>> achievementTabItems;
  Engine::Ref<Drovane::DisableStateButton> GetAllItemBtn;
  Engine::Ref<Engine::Text> selectText;
  Engine::Ref<Engine::Image> selectImg;
  std::map<Data::AchievementTabType, Engine::SpritePtr> tabimgs;

  void OnOpen() override;
  void OnDestroy() override;
  void ResetListItems();
  void Close() override;
  void GetAllItemComplet();
  void OnClickGetAllItemDisable();
  Engine::LoopGridViewItem* OnGetMainItemByIndex(Engine::LoopGridView* listView, int index);
  void _ClickChageTab(Data::AchievementTabType tab);

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  // The title key of a tab; null above Common.
  static const char* TabTitleKey(Data::AchievementTabType tab);

 private:
  void _PageInit();
  void _ListMakeInit();
  void _SortList();
  void _CheckQuestComplet();
  void _RewardItemOpen(const std::vector<PellowBase::SimpleRewardItem>& rewards);
  void _PacketError(PellowBase::ContentsErrorCode code);

  // Held as a member, so the subscription object lasts as long as the window does.
  QuestNoticeSubscription _questNotice;
};

}  // namespace VantrelPuzzle::Quest
