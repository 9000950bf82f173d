/*
 * Declares the data, row, reward box and window types behind the day and week quest screen.
 * DayWeekListDataMgr keeps a day list, a week list and the list of shown rows, and hands rows out
 * as shared pointers that a row component can hold on to. The window owns that manager, the
 * clear-count reward data per tab and references to its child widgets. Rows and reward boxes
 * report back through a std::function given to them when they are filled, so neither type needs to
 * know the window.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "PellowRecords.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "gameui/item/RewardInfo.h"
#include "network/state/MirrorCallbacks.h"
#include "quest/QuestRowParts.h"

namespace Engine {
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle {
class UITimeCounterAutoFillComponent;
}

namespace VantrelPuzzle::Data {
class QuestCompleteRewardTableData;
class QuestTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Lobby {
class DotAlarmComponent;
}

namespace VantrelPuzzle::Quest {

// One quest row of a list screen: a day or week quest, or a season pass quest.
class QuestProgressData {
 public:
  int32_t index = 0;
  Data::QuestProgressState stateType = Data::QuestProgressState::ONGOING;
  // Borrowed pointer to a table row, null until it is set. The quest row does not own it, so the
  // table data has to outlive every QuestProgressData that points at it.
  const Data::QuestTableData* questTableData = nullptr;
  PellowBase::QuestData serverQuestData;
  // Empty by default, so test it before reading; a row without pass event data simply leaves it
  // unset.
  std::optional<PellowBase::PassEventQuestData> passEventQuestData;
};

// One clear-count reward of a tab.
class QuestCompleteRewardInfo {
 public:
  int32_t index = 0;
  PellowBase::QuestCompleteRewardData serverData;
  const Data::QuestCompleteRewardTableData* tableData = nullptr;
};

// The mirror's day and week quests as rows, and the shown rows of one tab.
class DayWeekListDataMgr {
 public:
  using Row = std::shared_ptr<QuestProgressData>;
  void InitData() { _MakeRepeatQuestDatas(); }
  void _MakeRepeatQuestDatas();
  void SelectDayTypeList(::QuestTabDW tab);
  // A raw pointer does not extend the row's life. Code that must keep a row while the lists may be
  // rebuilt should hold a Row shared pointer instead.
  QuestProgressData* GetItemDataByIndex(int index) const;
  QuestProgressData* GetItemDataById(int64_t id) const;
  // Counts the shown list only, not the day and week lists together. The cast is there because
  // size() is unsigned while list indexes here are int.
  int ViewItemCount() const { return static_cast<int>(_viewListDatas.size()); }
  int GetDayClearCount() const;
  int GetWeekClearCount() const;
  int GetDayGetReadyItemCount() const;
  int GetWeekGetReadyItemCount() const;
  // One entry keyed Day on both tabs; empty for any other tab.
  std::map<PellowBase::QuestType, std::vector<int32_t>> GetAllQuestItemList(::QuestTabDW tab) const;
  std::vector<GameItem::RewardInfo> GetAllRewardItemList(::QuestTabDW tab) const;
  // Ready first, received last; equal states by show order, then quest id.
  static int SortQuestProgressData(const QuestProgressData& a, const QuestProgressData& b);
  static void Sort(std::vector<Row>& rows);

  // These three accessors return references to the manager's own vectors, so a change to the lists
  // shows through them at once. Copy the vector when iterating over code that might rebuild or
  // sort it.
  const std::vector<Row>& DayRows() const { return _dayListDatas; }
  const std::vector<Row>& WeekRows() const { return _weekListDatas; }
  const std::vector<Row>& ShownRows() const { return _viewListDatas; }

 private:
  // Only Week selects the week list; any other value, None included, falls back to the day list. A
  // caller that must treat None as empty therefore has to test the tab before calling this.
  const std::vector<Row>& _ListOf(::QuestTabDW tab) const {
    return tab == ::QuestTabDW::Week ? _weekListDatas : _dayListDatas;
  }
  // The elements are shared pointers, so one row object can stand both here and in the day or week
  // list without being copied, and a change to it is seen through either.
  std::vector<Row> _viewListDatas;
  std::vector<Row> _dayListDatas;
  std::vector<Row> _weekListDatas;
};

// One day or week quest row.
class DayWeeListItem : public Engine::Component, public QuestRowParts {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, DayWeeListItem)
  ENGINE_COMPONENT(DayWeeListItem)

  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemDayListItem";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetDayListItem";

  // Starts at -1, which is no valid list position, so a row that was never filled cannot be
  // mistaken for the first one at 0.
  int _index = -1;
  // Shared ownership keeps the data alive for as long as this row shows it, even if the manager
  // drops its own pointer.
  std::shared_ptr<QuestProgressData> _myData;
  // Empty until a callback is assigned. Calling an empty std::function throws
  // std::bad_function_call, so check it before the call.
  std::function<void()> _CallBackAction;
  std::string iconAddress;

  // Wires the row's buttons; once per row, as the list makes it.
  void Init();
  void SetItemData(std::shared_ptr<QuestProgressData> data, int index, std::function<void()> action);
  void SetItemText(int64_t havecount, int64_t completCount = 0);
  void OnClickGoto();
  void OnClickNotGoto();
  void OnClickGetItem();
  void _ReSetListItems();

  static DayWeeListItem* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A clear-count reward box on the bar.
class DayWeekCompleteRewerdItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, DayWeekCompleteRewerdItem)
  ENGINE_COMPONENT(DayWeekCompleteRewerdItem)

  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemCompleteRewerd";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetCompleteRewerd";

  Engine::Ref<Engine::Text> textCount;
  Engine::Ref<Engine::GameObject> boxCloseObj;
  Engine::Ref<Engine::GameObject> boxOpenObj;
  Engine::Ref<Lobby::DotAlarmComponent> rewardAlarm;
  std::function<void()> _ClickAction;
  int _Index = 0;
  // Held by value, so the box keeps its own copy of the server data. The tableData pointer inside
  // the copy is still borrowed.
  QuestCompleteRewardInfo _DataInfo;
  int _NowClearCount = 0;

  void InitItem(::QuestTabDW questType, int index, const QuestCompleteRewardInfo& info, int nowClearCount,
                std::function<void()> action);
  void BtnClick();

  static DayWeekCompleteRewerdItem* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The day and week quests with their clear-count bar and reset countdown.
class UIDayWeekQuest : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UIDayWeekQuest)
  ENGINE_COMPONENT(UIDayWeekQuest)

  static constexpr const char* ItemTemplate = "UIDayWeekQuestItem";
  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemDayWeek";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetItemDayWeek";
  static constexpr int ShownRows = 6;
  static constexpr int BoxCount = 6;
  static constexpr float BarWidth = 600.0f;

  Engine::Ref<Engine::Text> popupTitle;
  std::vector<Engine::Ref<Engine::GameObject>> dayTapImage;
  std::vector<Engine::Ref<Engine::GameObject>> weekTapImage;
  Engine::Ref<Engine::LoopGridView> dayWeekListScroll;
  std::shared_ptr<DayWeekListDataMgr> _dayweekDataMgr;
  Engine::Ref<Engine::Image> questSlider;
  Engine::Ref<UITimeCounterAutoFillComponent> timeCounterAutoFill;
  // Equal to the stand-in's questResetHour and questResetDay.
  int32_t resetQTime = 0;
  Engine::DayOfWeek resetQDay = Engine::DayOfWeek::Monday;
  std::vector<Engine::Ref<DayWeekCompleteRewerdItem>> rewardItemObjects;
  Engine::Ref<DayWeekCompleteRewerdItem> rewardItemFinishObject;
  // Keyed by tab. Reading with operator[] inserts an empty vector for a tab that is not there yet;
  // use find or at where a lookup must leave the map unchanged.
  std::map<::QuestTabDW, std::vector<QuestCompleteRewardInfo>> _DicRewardItemDatas;
  Engine::Ref<Drovane::DisableStateButton> GetAllItemBtn;
  bool _ForceMoveState = false;
  bool _ForceMoveDayTab = true;
  ::QuestTabDW _TapOpenType = ::QuestTabDW::None;
  int _DayMaxClearCount = 0;
  int _WeekMaxClearCount = 0;
  int _DayNowClearCount = 0;
  int _WeekNowClearCount = 0;

  void OnOpen() override;
  void OnDestroy() override;
  void ResetListItems();
  void ForceMoveOpen(bool onDayTab);
  void Close() override;
  void OnClickDayTab();
  void OnClickWeekTab();
  void GetAllItemComplet();
  void OnClickGetAllItemDisable();
  Engine::LoopGridViewItem* OnGetMainItemByIndex(Engine::LoopGridView* listView, int index);
  void EndTimeCallBack(bool alreadyExpired);

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

 private:
  void _PageInit();
  void _OpenTab(::QuestTabDW tab);
  void _ChageTap(::QuestTabDW tab);
  void _ShowRows();
  void _MakeRewardClearData();
  void _SetRewardClearItem(::QuestTabDW tab);
  void _CheckQuestComplete();

  // Declared last, so it is destroyed first, while the fields above that a notice handler could
  // read still exist.
  QuestNoticeSubscription _questNotice;
};

}  // namespace VantrelPuzzle::Quest
