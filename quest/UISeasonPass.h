/*
 * Declares the season pass window with the rows, cells and pop-ups it is built from. UISeasonPass
 * holds the season's state: the pass data, its table rows, the shop product and the lists of ids
 * that can be received. Its list callback supplies SeasonPassSlot rows, and a level's table row
 * goes down through the slot's Init to the free and gold cells. The quest panel and the level-up
 * panel are components of their own that the window refers to, and the quest panel refers back to
 * the window. Requests from the window and its pop-ups share one lock id, so a new request belongs
 * under that id too. The sale margin is 86400 seconds, which is 24 hours.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/ShopTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "quest/QuestRowParts.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"
#include "quest/UIDayWeekQuest.h"

namespace Engine {
// Names are enough here because the header uses these types through Ref and pointers. Source that
// calls into them has to include their full definitions.
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace Engine

namespace Drovane {
class ButtonEx;
class DisableStateButton;
}  // namespace Drovane

namespace VantrelPuzzle {
class CommonToggleButton;
class UITimeCounterAutoFillComponent;
}  // namespace VantrelPuzzle

namespace VantrelPuzzle::Data {
class IItem;
class PassLevelTableData;
class PassTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class ItemComponent;
class RewardViewer;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Quest {

// Declared ahead of its definition because SeasonPassQuestPop keeps a Ref to the window, while the
// window keeps a Ref to that panel.
class UISeasonPass;

// Every request of the pass window and its pop-ups holds this lock.
inline constexpr const char* SeasonPassQuestLockId = "SeasonPassQuestLockId";
// Selling the pass stops this long before the season ends.
inline constexpr int64_t SeasonPassShopAdjTimeSec = 86400;

// One reward cell of a level row.
class SeasonPassItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::OutGameUI, SeasonPassItem)
  ENGINE_COMPONENT(SeasonPassItem)

  Engine::Ref<GameItem::ItemComponent> item;
  Engine::Ref<Engine::GameObject> canGetFxObj;
  Engine::Ref<Engine::GameObject> endGetObj;
  Engine::Ref<Engine::GameObject> lockObj;
  Engine::Ref<Engine::GameObject> touchGraphic;
  Engine::Ref<Drovane::ButtonEx> showInfoBtn;
  // A plain pointer that owns nothing and starts null, so a cell that was never given an item has
  // nothing to show information about.
  const Data::IItem* ItemData = nullptr;
  int64_t _Amount = 0;

  void SetItem(int32_t itemId, int64_t amount);
  void SetEmpty();
  // Takes the wanted state, as do SetLock and SetEndMark, so a cell used again for another level
  // can have an old mark switched off as well as a new one switched on.
  void SetCanGetFX(bool on);
  void SetLock(bool on);
  void SetEndMark(bool on);
  void ShowItemInfo();

  static SeasonPassItem* Build(Engine::GameObject* parent, const std::string& name);
  // Takes the clone map so that references copied from a template can be pointed at the copy's own
  // objects. A new Ref member that points inside the cloned hierarchy has to be handled here, or
  // the copy would go on acting on the template's object.
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A level badge.
class SeasonPassLevelSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, SeasonPassLevelSlot)
  ENGINE_COMPONENT(SeasonPassLevelSlot)

  Engine::Ref<Engine::Text> levelTxt;
  int32_t _passLevel = 0;
  int32_t PassLevel() const { return _passLevel; }
  void SetLevel(int32_t level);

  static SeasonPassLevelSlot* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// One row of the level list: the level's free and paid rewards.
class SeasonPassSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, SeasonPassSlot)
  ENGINE_COMPONENT(SeasonPassSlot)

  static constexpr int CellsPerSide = 2;

  // Cells are kept per side, with CellsPerSide giving two for free and two for gold, so a full row
  // has four.
  std::vector<Engine::Ref<SeasonPassItem>> freeRewardItem;
  std::vector<Engine::Ref<SeasonPassItem>> goldRewardItem;
  Engine::Ref<Engine::GameObject> blackCoverObj;
  Engine::Ref<Drovane::ButtonEx> getFreeRewardBtn;
  Engine::Ref<Drovane::ButtonEx> getGoldRewardBtn;
  // Borrowed from the level table and null until a level is assigned. The table row has to outlive
  // this slot's use of it.
  const Data::PassLevelTableData* _passLevelTableData = nullptr;
  // Empty when there is no reward record to hold. It is a value kept in the row, so it does not
  // follow later changes elsewhere until it is assigned again; test it before reading.
  std::optional<PellowBase::PassEventLevelRewardData> _passEventLevelRewardData;
  bool _isCashOn = false;

  int32_t SlotId() const;
  // Binds the row to a level and can run again when the row shows another one. Button handlers
  // belong in Wire, which runs once per copy; adding them here could make one click fire several
  // times.
  void Init(bool isCashOn, bool isBlackCoverOn, const Data::PassLevelTableData* levelTableData);
  void OnClickGetFreeReward();
  void OnClickGetGoldReward();
  // Wires the row's buttons to this copy; once per copy, as the list makes it.
  void Wire();

  static SeasonPassSlot* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetRewardItem();
  // Shared by both reward buttons; the flag picks the side, true for free and false for gold.
  void _Receive(bool free);
};

// One pass quest row.
class SeasonPassQuestSlot : public Engine::Component, public QuestRowParts {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, SeasonPassQuestSlot)
  ENGINE_COMPONENT(SeasonPassQuestSlot)

  int _index = -1;
  // Shared with the panel's category lists, so the record stays alive while this row holds it,
  // even if those lists are rebuilt.
  std::shared_ptr<QuestProgressData> _passQuestData;
  // Supplied through Init. An empty std::function throws when called, so it needs a target before
  // it is invoked.
  std::function<void()> _CallBackAction;
  std::string iconAddress;

  void Init(std::shared_ptr<QuestProgressData> data, int index, std::function<void()> action);
  void SetItemText(int64_t havecount, int64_t completCount = 0);
  void OnClickGoto();
  void OnClickNotGoto();
  void OnClickGetItem();

  static SeasonPassQuestSlot* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The pass quests by category, on a panel of the pass window.
class SeasonPassQuestPop : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, SeasonPassQuestPop)
  ENGINE_COMPONENT(SeasonPassQuestPop)

  static constexpr const char* ItemTemplate = "SeasonPassQuestSlot";
  // Separate from the window's own ShownRows, which is 5; changing one list leaves the other as it
  // is.
  static constexpr int ShownRows = 6;

  Engine::Ref<UISeasonPass> seasonPassUI;
  Engine::Ref<UITimeCounterAutoFillComponent> timeCounterAutoFill;
  // Equal to the stand-in's questResetHour.
  int32_t resetQTime = 0;
  std::vector<Engine::Ref<CommonToggleButton>> categoryBtns;
  Engine::Ref<Engine::LoopGridView> seasonPassQuestSlotList;
  Engine::Ref<Drovane::DisableStateButton> allReceiveQuestRewardBtn;
  // Day is the starting category, before a choice is made or the quest data is read.
  PellowBase::ResetType _currentQuestResetType = PellowBase::ResetType::Day;
  // Categories in the order the mirror first names them.
  std::vector<std::pair<PellowBase::ResetType, std::vector<std::shared_ptr<QuestProgressData>>>> _passEventQuestDic;
  bool _isInit = false;
  std::vector<int32_t> _questCanReciveTableIds;

  void Init();
  void ResetQuestPanel();
  // Takes a position, not a ResetType. The categories follow the order of the mirror's data, so a
  // position must not be cast straight to the enum.
  void OnClickChangeCategory(int idx);
  // Called by the grid with a row index, and hands back the list item that shows it. The index is
  // relative to the category on display, so the grid has to be refreshed when the category or its
  // rows change.
  Engine::LoopGridViewItem* OnSeasonPassSlotByIndex(Engine::LoopGridView* listView, int index);
  void OnClickGetAllQuestReward();
  void OnClickNotGetQuestReward();
  // The flag separates a time that had already run out when the counter was started from one that
  // ran out while it was counting.
  void EndTimeCallBack(bool alreadyExpired);
  // The rows of a category; empty when it has none.
  const std::vector<std::shared_ptr<QuestProgressData>>& Rows(PellowBase::ResetType type) const;

  static SeasonPassQuestPop* Build(Engine::GameObject* go, UISeasonPass* owner);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetPassEventQuestInfo();
  void _ChangeCategory(PellowBase::ResetType type);
};

// The price of the next level, kept current while the diamonds change.
class SeasonPassLevelUpPop : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, SeasonPassLevelUpPop)
  ENGINE_COMPONENT(SeasonPassLevelUpPop)

  Engine::Ref<Engine::Text> priceText;
  Engine::Ref<Drovane::DisableStateButton> purchaseForceLevelUpButton;
  int64_t _costValue = 0;

  void Init(int64_t costValue);
  // The place to end the subscription, since a callback left registered could reach a component
  // that no longer exists.
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Subscribe();
  void _Unsubscribe();
  void _ResetCost();
  // Made once per constructed component and kept for its lifetime, so that subscribing and
  // unsubscribing can name the same registration.
  Network::CallbackId _callback = Network::CallbackId::Make();
};

// The season pass: level rows with free and paid rewards, the next key reward,
// the time left, receive-all, the level bought with diamonds, the pass quests
// and the pass itself for sale.
class UISeasonPass : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UISeasonPass)
  ENGINE_COMPONENT(UISeasonPass)

  static constexpr const char* ItemTemplate = "SeasonPassSlot";
  static constexpr int ShownRows = 5;
  static constexpr int BottomCells = 2;
  // Tied to the two constants around it: five shown rows of 200 fill the view height of 1000.
  // Change them together, or the rows and the view no longer match.
  static constexpr float RowHeight = 200.0f;
  static constexpr float ViewHeight = 1000.0f;

  Engine::Ref<Engine::RectTransform> topBgRectTr;
  Engine::Ref<Engine::Text> titleTxt;
  Engine::Ref<Engine::Text> seasonTxt;
  Engine::Ref<Engine::Image> seasonPassLevelGaugeBarImg;
  Engine::Ref<Engine::Text> seasonPassCurrentExpTxt;
  Engine::Ref<SeasonPassLevelSlot> currentSeasonPassLevel;
  std::vector<Engine::Ref<GameItem::ItemComponent>> freeBottomLastRewardItem;
  std::vector<Engine::Ref<GameItem::ItemComponent>> goldBottomLastRewardItem;
  Engine::Ref<Engine::Text> remainSeasonPassTimeTxt;
  float _passedRemainTimeChecker = 0.0f;
  Engine::DateTime _seasonPassShopCanBuyTime;
  Engine::Ref<SeasonPassLevelSlot> keyRewardPassLevel;
  Engine::Ref<Engine::LoopGridView> seasonPassSlotList;
  Engine::Ref<Engine::ScrollRect> seasonPassSlotScroll;
  Engine::Ref<Engine::Slider> currentLevelExpGaugeBarSlider;
  Engine::Ref<Engine::RectTransform> levelSlotGridRectTr;
  Engine::Ref<SeasonPassLevelSlot> originLevelSlot;
  std::vector<Engine::Ref<SeasonPassLevelSlot>> _levelSlotList;
  Engine::Ref<Drovane::DisableStateButton> allReceiveRewardBtn;
  Engine::Ref<Drovane::DisableStateButton> buySeasonPassBtn;
  Engine::Ref<Engine::GameObject> forceLevelUpPopPanel;
  Engine::Ref<SeasonPassLevelUpPop> seasonPassLevelUpPop;
  Engine::Ref<Engine::RectTransform> upgradeNextLevelRectTr;
  Engine::Ref<Engine::Text> nextLevelNeedDiaTxt;
  Engine::Ref<Engine::GameObject> questPopPanel;
  Engine::Ref<SeasonPassQuestPop> seasonPassQuestPop;
  // Empty until pass data has been stored, so code that can run before or after a failed load has
  // to test it.
  std::optional<PellowBase::PassEventData> _passEventData;
  const Data::PassTableData* _passTableData = nullptr;
  // The list and the pointers beside it refer to table rows without owning them. The same row may
  // appear here, in the key reward list and as the current level.
  std::vector<const Data::PassLevelTableData*> _passLevelTableDataList;
  const Data::PassLevelTableData* _currentPassLevelData = nullptr;
  // Starts at -1 to mean that no key reward has been chosen yet.
  int32_t _currentKeyRewardDataId = -1;
  std::vector<const Data::PassLevelTableData*> _keyRewardDataList;
  std::vector<int32_t> _levelRewardCanReciveTableIds;
  // Empty while no product is known, in which case there is nothing to offer for sale.
  std::optional<Data::CertifiedShopProductData> _seasonPassShopData;

  // Set once a close began; later refreshes do nothing.
  bool _closing = false;

  void Init();
  void Close() override;
  void UpdateCurrentPassLeveInfo();
  void FixedUpdate() override;
  Engine::LoopGridViewItem* OnSeasonPassSlotByIndex(Engine::LoopGridView* listView, int index);
  void OnClickGetAllSeasonPassReward();
  void OnClickNotGetSeasonPassReward();
  void OnClickBuySeasonPass();
  void OnClickNoTimeToBuySeasonPass();
  void OnClickOpenImmediatePassEventLevelUpPop();
  void OnClickCloseImmediatePassEventLevelUpPop();
  void OnClickImmediatePassEventLevelUp();
  void OnClickOpenSeasonPassQuestPop();
  void OnClickCloseSeasonPassQuestPop();

  // The highest level in view from the content's anchored y and the viewport's height.
  static int ShownLevel(float y, float h);
  // The list indices the staged scroll passes through to reach the current level.
  static std::vector<int> StagedScrollSteps(int passLevel);

  // A static factory that returns the base type, so a caller can create the window without knowing
  // its class. The JSON type is only forward declared here, which is enough for a reference.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

 private:
  // Reports its outcome as a bool, so a caller should look at the result before going on to use
  // the season's data.
  bool _SetCurrentSeasonPassInfo();
  void _UpdateCurrentPassLevelInfo();
  bool _UpdateRemainTimeText();
  void _CheckSeasonPassButton();
  void _CheckBottomRewards();
  void _ChangeBottomRewardInfo();
  void _StagedScroll();
  void _CloseOnDataError(const std::string& why);
  void _ScaleTop();
};

}  // namespace VantrelPuzzle::Quest
