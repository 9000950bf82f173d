/*
 * Declares the main quest list window, the two row components it shows and the pop-up for one
 * step. Chapter headers and step rows each keep the shared record they display and own a signal
 * whose payload is that same kind of record, so a touch hands over the data rather than a row
 * index. The window supplies grid rows by index and takes chapter and step touches in separate
 * handlers. The pop-up is filled from one step record.
 */
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"
#include "quest/MainQuestList.h"
#include "quest/QuestRowParts.h"

namespace Engine {
// These types are named here only through references and pointers, so forward declarations are
// enough. A source file that uses their members has to include the full headers.
class Button;
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace Drovane {
class ButtonEx;
class DisableStateButton;
}  // namespace Drovane

namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Quest {

// The touch of a chapter header, carrying its chapter.
using MainQuestItemChapterEvent = Engine::Signal<std::shared_ptr<MainQuestListItemData>>;
// The touch of a step row, carrying its step.
using MainQuestItemSubEvent = Engine::Signal<std::shared_ptr<QuestSubViewItemData>>;

// A chapter header of the main quest list.
class MainQuestItemChapter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, MainQuestItemChapter)
  ENGINE_COMPONENT(MainQuestItemChapter)

  int32_t ItemDataIndex = -1;
  Engine::Ref<Engine::Text> tmpTitleOder;
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpDec;
  Engine::Ref<Engine::Text> progressText;
  Engine::Ref<Engine::GameObject> openGroup;
  Engine::Ref<Engine::GameObject> closeGroup;
  Engine::Ref<Engine::GameObject> lockObject;
  Engine::Ref<Engine::GameObject> checkClear;
  Engine::Ref<Engine::Image> progressIcon;
  Engine::Ref<Engine::Image> mainIcon;
  MainQuestItemChapterEvent CallClickEvent;
  // Shared ownership keeps the chapter record alive while this header shows it, even if the list
  // that produced it is rebuilt.
  std::shared_ptr<MainQuestListItemData> myinfo;

  static constexpr int OpenSound = 2004;
  static constexpr int CloseSound = 2005;

  void Init();
  void SetItemData(std::shared_ptr<MainQuestListItemData> data);
  void SetImage();
  void _CheckProgressCount();
  void SetOpenState(bool isOpen);
  void OnClick();

  static MainQuestItemChapter* Build(Engine::GameObject* go);
  // Gives a copied header the chance to point its references at its own child objects instead of
  // the template's, so a new reference to a child has to be handled there as well.
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Static, with the row passed as a reference and the address by value: the load can outlast both
  // the row and the caller's string, so the coroutine must not depend on either.
  static Engine::Task<> _LoadIcon(Engine::Ref<MainQuestItemChapter> self, std::string address, uint64_t generation);
  // A recycled header may be filled again before its last icon arrives; only the newest load sets it.
  uint64_t _iconGeneration = 0;
};

// A step row of the main quest list.
class MainQuestItemSub : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, MainQuestItemSub)
  ENGINE_COMPONENT(MainQuestItemSub)

  int32_t ItemDataIndex = -1;
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpDec;
  Engine::Ref<Engine::Text> tmpState;
  Engine::Ref<Engine::GameObject> lockObject;
  MainQuestItemSubEvent CallClickEvent;
  // Shared with the list data, so the step stays valid for a touch that comes after the list has
  // replaced its records.
  std::shared_ptr<QuestSubViewItemData> myinfo;

  void Init();
  void SetItemData(std::shared_ptr<QuestSubViewItemData> data);
  void OnClick();

  static MainQuestItemSub* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The main quest line: collapsible chapters with their steps.
class UIMainQuest : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UIMainQuest)
  ENGINE_COMPONENT(UIMainQuest)

  static constexpr const char* ChapterTemplate = "MainQuestItemChapter";
  // Headers and steps are different components, so each has a template name of its own for the
  // grid to copy rows from.
  static constexpr const char* SubTemplate = "MainQuestItemSub";
  static constexpr int ShownRows = 8;

  Engine::Ref<Engine::LoopGridView> questListScroll;
  std::shared_ptr<MainQuestListDataMgr> _mainQuestDataMgr;
  std::shared_ptr<MainQuestTreeListDataMgr> _mainQuestTreeViewMgr;
  // Optional, so that having no server record stays distinct from a record whose fields hold their
  // default values.
  std::optional<PellowBase::MainQuestData> mainServerQuestData;

  void OnOpen() override;
  void OnDestroy() override;
  void ListInit();
  Engine::LoopGridViewItem* OnGetMainItemByIndex(Engine::LoopGridView* listView, int index);
  void _ClickItemEvent(const std::shared_ptr<MainQuestListItemData>& chapter);
  void _ClickSubItemEvent(const std::shared_ptr<QuestSubViewItemData>& step);
  void Close() override;
  void ResetListDatas();

  // The parameters are only passed by reference, which is why the forward-declaring JSON header
  // suffices here. Reading them needs the full header in the source file.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

 private:
  // Held by value, so the subscription object lives as long as the window does.
  QuestNoticeSubscription _questNotice;
};

// A main quest step: objective, explanation, reward, go-to and collect.
class UIMainQuestPopUp : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UIMainQuestPopUp)
  ENGINE_COMPONENT(UIMainQuestPopUp)

  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItemPopup";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetItemPopup";

  Engine::Ref<Engine::Text> TmpTitle;
  Engine::Ref<Engine::Text> TmpDec;
  Engine::Ref<Engine::Text> TmpExplain;
  Engine::Ref<GameItem::RewardViewer> itemViewer;
  Engine::Ref<Drovane::DisableStateButton> BtnGo;
  Engine::Ref<Drovane::ButtonEx> BtnGet;
  Engine::Ref<Drovane::ButtonEx> BtnComplet;
  // The step the pop-up works on. Shared ownership keeps it usable while the pop-up is open,
  // whatever happens to the row that was touched.
  std::shared_ptr<QuestSubViewItemData> qData;

  void InitData(std::shared_ptr<QuestSubViewItemData> step);
  void ClickGetItem();
  void ClickGoToMove();
  void OnClickNotGoto();
  void _RewardItemOpen(const std::vector<PellowBase::SimpleRewardItem>& rewards);
  void _PacketError(PellowBase::ContentsErrorCode code);
  void ClickComplit() {}
  void DialogueStart() {}
  void DialogueEnd() {}

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
};

}  // namespace VantrelPuzzle::Quest
