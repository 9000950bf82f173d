/*
 * Runs the main quest window, an expandable grid of chapter headers and step rows, and the popup
 * that details one step. Opening the window copies the main quest record from the mirror, builds
 * the chapter data from it and gives a tree manager one entry per chapter, which turns a flat grid
 * index into a header or a step. A tapped header flips its chapter and recounts the grid; a tapped
 * step opens the popup, which can request the reward or move the player on. Callbacks that touch a
 * row or window hold a Ref and resolve it first, because that object may be gone by then.
 */
#include "quest/UIMainQuest.h"

#include <cmath>

#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/ItemViewSupport.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestMoveToPage.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Quest {

using Data::QuestProgressState;
using Network::ServerDataContainer;
using WindowParts::AddImage;
using WindowParts::AddText;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

namespace {

// Checks that the container is assigned before asking for it, so the result is null when there is
// none. Callers have to test it before use.
ServerDataContainer* Mirror() { return ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr; }

// Hidden parts start inactive; each fill shows what it needs.
Engine::GameObject* HiddenChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  go->SetActive(false);
  return go;
}

}  // namespace

// ---- chapter header ----

void MainQuestItemChapter::Init() {
  // Clears the event that reaches the window, then wires the button to OnClick. The window adds
  // its own listener after this call; running Init later would drop that listener.
  CallClickEvent.RemoveAllListeners();
  if (auto* button = gameObject()->GetComponent<Engine::Button>()) {
    Engine::Ref<MainQuestItemChapter> self(this);
    Drovane::ButtonBinding::Bind(button, "OnClickChapter", [self] {
      if (MainQuestItemChapter* header = self.Get()) header->OnClick();
    });
  }
}

// Headers are reused for different chapters, so a fill has to overwrite what the previous chapter
// left behind. Null data clears myinfo and stops there: the old texts stay, but OnClick then
// ignores taps.
void MainQuestItemChapter::SetItemData(std::shared_ptr<MainQuestListItemData> data) {
  myinfo = std::move(data);
  if (!myinfo) return;
  ItemDataIndex = myinfo->index;
  if (const Data::MainQuestTableData* row = myinfo->mainTData) {
    SetText(tmpTitleOder, Localization::GetLocalString(row->ChapterTitle));
    SetText(tmpTitle, Localization::GetLocalString(row->ChapterTitleOrder));
    SetText(tmpDec, Localization::GetLocalString(row->ChapterMainExplain));
  }
  // Hidden before the state is looked at, so a header last used for a locked chapter does not
  // carry its lock mark over to an open one.
  SetShown(lockObject, false);
  SetShown(checkClear, false);
  SetImage();
  _CheckProgressCount();
  if (myinfo->questState == QuestProgressState::LOCK) SetShown(lockObject, true);
  SetOpenState(myinfo->expandState);
}

void MainQuestItemChapter::SetImage() {
  // Numbers each icon request so a late load can be told from the current one. If chapter A takes
  // number 1 and the header is refilled for chapter B with number 2, A's sprite arriving last
  // finds 1 against 2 and is dropped. The count rises before the early return, so a fill without
  // table data also cancels a pending load.
  const uint64_t generation = ++_iconGeneration;
  if (!myinfo || !myinfo->mainTData) return;
  _LoadIcon(Engine::Ref<MainQuestItemChapter>(this), myinfo->mainTData->ChapterIconName(), generation).Forget();
}

// Static and by value on purpose of lifetime: a coroutine copies such parameters into its own
// frame, so the address and the handle stay valid across the wait. A plain this pointer could
// dangle once the header is destroyed.
Engine::Task<> MainQuestItemChapter::_LoadIcon(Engine::Ref<MainQuestItemChapter> self, std::string address,
                                               uint64_t generation) {
  auto load = GameItem::ItemViewSupport::LoadSprite(address, Drovane::AssetCacheType::OutGame);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  MainQuestItemChapter* header = self.Get();
  // Both checks belong after the wait, since the header can be destroyed or refilled while the
  // sprite loads.
  if (!header || header->_iconGeneration != generation) co_return;
  if (!sprite) {
    Engine::Log::Warningf("quest: chapter icon {} did not load", address);
    co_return;
  }
  if (Engine::Image* icon = header->mainIcon.Get()) icon->sprite = std::move(sprite);
}

// Completed and locked chapters show fixed values, 100% and 0%, whatever their step counts say.
// The remaining states show the share of finished steps.
void MainQuestItemChapter::_CheckProgressCount() {
  if (!myinfo) return;
  float fill = 0.0f;
  std::string text = "0%";
  switch (myinfo->questState) {
    case QuestProgressState::COMPLET:
      fill = 1.0f;
      text = "100%";
      break;
    case QuestProgressState::LOCK:
      break;
    default: {
      const int32_t steps = myinfo->ChildCount();
      // The float cast forces a fractional division, and the test avoids dividing by zero for a
      // chapter without steps. With 2 of 3 steps done, fill is about 0.667, and rounding 66.7
      // gives the text "67%".
      fill = steps > 0 ? myinfo->progressCount / static_cast<float>(steps) : 0.0f;
      text = std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%";
      break;
    }
  }
  if (Engine::Image* icon = progressIcon.Get()) icon->SetFillAmount(fill);
  SetText(progressText, text);
}

// Sets both groups from one flag, so exactly one of them is visible after each call.
void MainQuestItemChapter::SetOpenState(bool isOpen) {
  SetShown(openGroup, isOpen);
  SetShown(closeGroup, !isOpen);
}

void MainQuestItemChapter::OnClick() {
  if (!myinfo || myinfo->questState == QuestProgressState::LOCK) return;
  // Keeps the tapped chapter in a local pointer. The listener refreshes the grid, which can refill
  // this very header and replace myinfo before the sound is chosen.
  std::shared_ptr<MainQuestListItemData> chapter = myinfo;
  CallClickEvent.Invoke(chapter);
  // Played after the event because the window's listener has flipped expandState by then. A
  // collapsed chapter goes from false to true and so gets OpenSound.
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(chapter->expandState ? OpenSound : CloseSound, Drovane::AssetCacheType::Overall, 0.0f, 1.0f,
                     false);
}

// Assembles the header that serves as the grid's template. The button has to be on the same object
// because Init looks it up there, and the initial visibility matches a collapsed, unlocked
// chapter.
MainQuestItemChapter* MainQuestItemChapter::Build(Engine::GameObject* go) {
  go->AddComponent<Engine::Button>();
  auto* header = go->AddComponent<MainQuestItemChapter>();
  header->tmpTitleOder = AddText(go, "tmpTitleOder");
  header->tmpTitle = AddText(go, "tmpTitle");
  header->tmpDec = AddText(go, "tmpDec");
  header->progressText = AddText(go, "progressText");
  header->progressIcon = AddImage(go, "progressIcon");
  header->mainIcon = AddImage(go, "mainIcon");
  header->openGroup = HiddenChild(go, "openGroup");
  header->closeGroup = Child(go, "closeGroup");
  header->lockObject = HiddenChild(go, "lockObject");
  header->checkClear = HiddenChild(go, "checkClear");
  return header;
}

// A cloned header starts with references to the template's children; remapping points them at the
// clone's own. A new Ref field filled in Build needs a line here too, or the clones would write
// into the template's part.
void MainQuestItemChapter::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(tmpTitleOder);
  map.Remap(tmpTitle);
  map.Remap(tmpDec);
  map.Remap(progressText);
  map.Remap(openGroup);
  map.Remap(closeGroup);
  map.Remap(lockObject);
  map.Remap(checkClear);
  map.Remap(progressIcon);
  map.Remap(mainIcon);
}

// ---- step row ----

void MainQuestItemSub::Init() {
  CallClickEvent.RemoveAllListeners();
  if (auto* button = gameObject()->GetComponent<Engine::Button>()) {
    Engine::Ref<MainQuestItemSub> self(this);
    Drovane::ButtonBinding::Bind(button, "OnClickSubItem", [self] {
      if (MainQuestItemSub* row = self.Get()) row->OnClick();
    });
  }
}

void MainQuestItemSub::SetItemData(std::shared_ptr<QuestSubViewItemData> data) {
  myinfo = std::move(data);
  if (!myinfo) return;
  ItemDataIndex = myinfo->index;
  // A step without a table row gets an empty name instead of a null read.
  const std::string name = myinfo->questTData ? myinfo->questTData->QuestMissionNameLocal() : std::string();
  SetText(tmpTitle, QuestCondition::MakeStringDecColor(myinfo->progressState, name, false));
  const char* key = "";
  switch (myinfo->progressState) {
    case QuestProgressState::ONGOING:
      key = "Quest/Quest_SubItem_ONGOING";
      break;
    case QuestProgressState::GETITEMREADY:
      key = "Quest/Quest_SubItem_GETITEMREADY";
      break;
    case QuestProgressState::COMPLET:
      key = "Quest/Quest_SubItem_COMPLET";
      break;
    case QuestProgressState::LOCK:
      break;
  }
  SetText(tmpState, Localization::GetLocalString(key));
  // Set in both directions, so a row reused from a locked step loses its lock mark again.
  SetShown(lockObject, myinfo->progressState == QuestProgressState::LOCK);
}

void MainQuestItemSub::OnClick() {
  // Only locked steps ignore taps; ongoing, ready and completed ones all open the popup.
  if (!myinfo || myinfo->progressState == QuestProgressState::LOCK) return;
  std::shared_ptr<QuestSubViewItemData> step = myinfo;
  CallClickEvent.Invoke(step);
}

MainQuestItemSub* MainQuestItemSub::Build(Engine::GameObject* go) {
  go->AddComponent<Engine::Button>();
  auto* row = go->AddComponent<MainQuestItemSub>();
  row->tmpTitle = AddText(go, "tmpTitle");
  row->tmpDec = AddText(go, "tmpDec");
  row->tmpState = AddText(go, "tmpState");
  row->lockObject = HiddenChild(go, "lockObject");
  return row;
}

void MainQuestItemSub::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(tmpTitle);
  map.Remap(tmpDec);
  map.Remap(tmpState);
  map.Remap(lockObject);
}

// ---- window ----

void UIMainQuest::OnOpen() {
  // Has to come first: it creates the managers and initialises the grid, and the scroll to the top
  // is skipped while the grid is not initialised.
  ListInit();
  if (Engine::LoopGridView* list = questListScroll.Get(); list && list->IsInited()) list->MovePanelToItemIndex(0);
  Engine::Ref<UIMainQuest> self(this);
  // Subscribed after the list exists, so a main quest notice finds a data manager to refill.
  _questNotice.Subscribe(PellowBase::QuestType::Main, [self] {
    if (UIMainQuest* ui = self.Get()) ui->ResetListDatas();
  });
}

void UIMainQuest::OnDestroy() { _questNotice.Unsubscribe(); }

// Rebuilds both managers on each open, so expansion from an earlier visit is not kept. The grid
// itself is initialised once and afterwards only gets a new count.
void UIMainQuest::ListInit() {
  _mainQuestDataMgr = std::make_shared<MainQuestListDataMgr>();
  _mainQuestTreeViewMgr = std::make_shared<MainQuestTreeListDataMgr>();
  ServerDataContainer* mirror = Mirror();
  // Drops the copy from an earlier open, so a missing mirror record is really seen as missing
  // below.
  mainServerQuestData.reset();
  if (mirror && mirror->MainQuestInfo) mainServerQuestData = *mirror->MainQuestInfo;
  if (!mainServerQuestData) Engine::Log::Warning("quest: the main quest window opened without a main quest record");
  // Without a record the manager is initialised from a default one, so the code that follows works
  // the same way in both cases.
  _mainQuestDataMgr->Init(mainServerQuestData.value_or(PellowBase::MainQuestData{}));
  // Tree entries are added in chapter list order, which makes a tree index equal to the chapter's
  // index. Row lookup and the expand calls both depend on that match.
  for (const auto& chapter : _mainQuestDataMgr->GetMainQuestLists())
    _mainQuestTreeViewMgr->AddTreeItem(chapter->ChildCount(), false);
  // A record naming no chapter finds none to expand, and no missing one is read: every chapter opens collapsed.
  if (mainServerQuestData)
    if (MainQuestListItemData* current = _mainQuestDataMgr->GetItemDataById(mainServerQuestData->MainQuestTableId))
      _mainQuestTreeViewMgr->SetItemExpand(current->index, true);
  Engine::LoopGridView* list = questListScroll.Get();
  if (!list) return;
  Engine::Ref<UIMainQuest> self(this);
  auto onGet = [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
    UIMainQuest* ui = self.Get();
    return ui ? ui->OnGetMainItemByIndex(grid, index) : nullptr;
  };
  // Counts headers plus the steps of expanded chapters. Three chapters of four steps with only the
  // first expanded give 3 + 4 = 7 rows: row 0 is its header, rows 1 to 4 its steps, and row 5 the
  // second header.
  const int total = _mainQuestTreeViewMgr->GetTotalItemAndChildCount();
  if (!list->IsInited())
    list->InitGridView(total, onGet);
  else
    list->SetListItemCount(total, true);
}

// Translates a flat row index into a chapter header or a step, takes an item from the matching
// template and fills it. It returns null when the index, its data or the template item cannot be
// resolved.
Engine::LoopGridViewItem* UIMainQuest::OnGetMainItemByIndex(Engine::LoopGridView* listView, int index) {
  if (index < 0 || !_mainQuestTreeViewMgr || !_mainQuestDataMgr) return nullptr;
  MainQuestTreeItemData* tree = _mainQuestTreeViewMgr->QueryTreeItemByTotalIndex(index);
  if (!tree) return nullptr;
  MainQuestListItemData* chapterData = _mainQuestDataMgr->GetItemDataByIndex(tree->mTreeItemIndex);
  if (!chapterData) return nullptr;
  // Fetches the owning pointer from the list, because the row and its click event keep the data
  // beyond this call and the raw pointer above could not keep it alive. This needs chapter->index
  // to equal the position in the list.
  std::shared_ptr<MainQuestListItemData> chapter = _mainQuestDataMgr->GetMainQuestLists()[chapterData->index];
  Engine::Ref<UIMainQuest> self(this);
  if (!tree->IsChild(index)) {
    Engine::LoopGridViewItem* item = listView->NewListViewItem(ChapterTemplate);
    if (!item) return nullptr;
    // Recycled rows stand in list order under the content, as the layout shows them.
    item->gameObject()->transform()->SetAsLastSibling();
    auto* header = item->gameObject()->GetComponent<MainQuestItemChapter>();
    if (!header) return item;
    // The flag sits on the recycled item, so the button is wired the first time the item is used
    // and not on each refill.
    if (!item->IsInitHandlerCalled) {
      header->Init();
      item->IsInitHandlerCalled = true;
    }
    header->SetItemData(chapter);
    // Cleared on every fill because the same item is filled again and again. With two listeners
    // left on it, one tap would flip the chapter twice and leave it as it was.
    header->CallClickEvent.RemoveAllListeners();
    header->CallClickEvent.AddListener([self](std::shared_ptr<MainQuestListItemData> c) {
      if (UIMainQuest* ui = self.Get()) ui->_ClickItemEvent(c);
    });
    return item;
  }
  // The tree turns the flat index into a position among this chapter's steps; a position the
  // chapter does not know yields no row.
  QuestSubViewItemData* stepData = chapter->GetChild(tree->GetChildIndex(index));
  if (!stepData) return nullptr;
  std::shared_ptr<QuestSubViewItemData> step = chapter->subQuestListDatas[static_cast<size_t>(stepData->index)];
  Engine::LoopGridViewItem* item = listView->NewListViewItem(SubTemplate);
  if (!item) return nullptr;
  item->gameObject()->transform()->SetAsLastSibling();
  auto* row = item->gameObject()->GetComponent<MainQuestItemSub>();
  if (!row) return item;
  if (!item->IsInitHandlerCalled) {
    row->Init();
    item->IsInitHandlerCalled = true;
  }
  row->SetItemData(step);
  row->CallClickEvent.RemoveAllListeners();
  row->CallClickEvent.AddListener([self](std::shared_ptr<QuestSubViewItemData> s) {
    if (UIMainQuest* ui = self.Get()) ui->_ClickSubItemEvent(s);
  });
  return item;
}

// Expansion is stored twice: the tree uses it to count and locate rows, and the header draws
// expandState. Both must change together, or the arrow state and the rows would disagree.
void UIMainQuest::_ClickItemEvent(const std::shared_ptr<MainQuestListItemData>& chapter) {
  if (!chapter || !_mainQuestTreeViewMgr) return;
  MainQuestTreeItemData* tree = _mainQuestTreeViewMgr->GetTreeItem(chapter->index);
  // The new state is taken from the tree, and a chapter without a tree entry counts as collapsed,
  // so the tap expands it.
  const bool expand = tree ? !tree->mIsExpand : true;
  chapter->expandState = expand;
  _mainQuestTreeViewMgr->SetItemExpand(chapter->index, expand);
  if (Engine::LoopGridView* list = questListScroll.Get()) {
    // The count goes first, since expanding a four-step chapter among three collapsed ones raises
    // it from 3 to 7. The refresh then refills the visible rows, whose indexes may now mean other
    // chapters or steps.
    list->SetListItemCount(_mainQuestTreeViewMgr->GetTotalItemAndChildCount(), false);
    list->RefreshAllShownItem();
  }
}

void UIMainQuest::_ClickSubItemEvent(const std::shared_ptr<QuestSubViewItemData>& step) {
  if (!step) return;
  // The lambda owns a copy of the step pointer, so the data is still there whenever the popup is
  // ready to take it.
  if (auto* manager = Drovane::UIManager::Instance())
    manager->Show<UIMainQuestPopUp>([step](UIMainQuestPopUp* popup) { popup->InitData(step); });
}

// After closing, makes sure the player lands somewhere: the lobby is opened only if it is not
// already present.
void UIMainQuest::Close() {
  Drovane::BaseUI::Close();
  if (auto* manager = Drovane::UIManager::Instance())
    if (!manager->GetUI<Lobby::VantrelLobbyUI>()) manager->Show<Lobby::VantrelLobbyUI>();
}

// Handles a main quest notice by refilling the existing data manager from the mirror. The tree is
// left alone, so the row count and the expanded rows stay; this relies on Init producing the same
// chapters and step counts. Without a record the current display is kept.
void UIMainQuest::ResetListDatas() {
  ServerDataContainer* mirror = Mirror();
  if (!mirror || !mirror->MainQuestInfo || !_mainQuestDataMgr) return;
  mainServerQuestData = *mirror->MainQuestInfo;
  _mainQuestDataMgr->Init(*mainServerQuestData);
  if (Engine::LoopGridView* list = questListScroll.Get(); list && list->IsInited()) list->RefreshAllShownItem();
  if (Ranch::BuildingManager::IsAssigned()) Ranch::BuildingManager::Instance()->RefreshOpenUIs();
}

// Builds the window in code. The two row templates are named after the constants that
// OnGetMainItemByIndex asks for, and stay inactive so they do not appear as rows themselves.
Drovane::BaseUI* UIMainQuest::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIMainQuest>();
  Engine::GameObject* list = Child(go, "questListScroll");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = ShownRows;
  Engine::GameObject* chapter = Child(list, ChapterTemplate);
  MainQuestItemChapter::Build(chapter);
  chapter->SetActive(false);
  Engine::GameObject* sub = Child(list, SubTemplate);
  MainQuestItemSub::Build(sub);
  sub->SetActive(false);
  grid->ItemPrefabList.emplace_back(chapter);
  grid->ItemPrefabList.emplace_back(sub);
  grid->content = Child(list, "content")->rectTransform();
  ui->questListScroll = grid;
  Engine::Ref<UIMainQuest> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIMainQuest* window = self.Get()) window->Close();
  });
  return ui;
}

// ---- step popup ----

void UIMainQuestPopUp::InitData(std::shared_ptr<QuestSubViewItemData> step) {
  qData = std::move(step);
  // Without a table row nothing is filled, and the reward and move handlers make the same test, so
  // their taps do nothing.
  if (!qData || !qData->questTData) return;
  const Data::QuestTableData& row = *qData->questTData;
  SetText(TmpTitle, row.QuestMissionNameLocal());
  const QuestProgressState state = qData->progressState;
  // Ongoing and ready steps show text that includes the current count; locked and completed steps
  // show the plain quest text.
  if (state == QuestProgressState::ONGOING || state == QuestProgressState::GETITEMREADY)
    SetText(TmpDec, QuestCondition::MakeStringDecColor(
                        state, QuestCondition::QuestDecString(row.Id, qData->succesCount), false));
  else
    SetText(TmpDec, QuestCondition::MakeQuestString(row));
  SetText(TmpExplain, Localization::GetLocalString(row.ChapterSubExplain));
  // All three buttons are hidden first, so a popup filled again for another step shows just the
  // one its state calls for, and a locked or completed step shows none.
  SetShown(BtnGo, false);
  SetShown(BtnGet, false);
  SetShown(BtnComplet, false);
  if (state == QuestProgressState::GETITEMREADY) SetShown(BtnGet, true);
  if (state == QuestProgressState::ONGOING) {
    SetShown(BtnGo, true);
    // A quest without an available destination keeps its button but in the disabled state, where a
    // tap leads to OnClickNotGoto and its toast.
    if (Drovane::DisableStateButton* go = BtnGo.Get()) go->SetDisableState(!QuestMoveToPage::CheckMoveToFunsOn(row.Id));
  }
  if (row.RewardId > 0) {
    if (GameItem::RewardViewer* viewer = itemViewer.Get()) viewer->SetReward(row.RewardId, row.RewardCount).Forget();
  } else if (state == QuestProgressState::GETITEMREADY) {
    SetShown(BtnGet, false);
    SetShown(BtnComplet, true);
  }
}

// Checks the stack limit first and sends the reward request from that check's callback. The ids
// are copied out beforehand, because the popup may be closed or hold another step when the
// callback runs.
void UIMainQuestPopUp::ClickGetItem() {
  if (!qData || !qData->questTData || !qData->mainQuestData) return;
  const int32_t chapterId = qData->mainQuestData->Id;
  const Data::QuestTableData& row = *qData->questTData;
  const int32_t stepId = row.Id;
  Drovane::UIInputLockManager::StartLock(TouchLockMaxItem, -1.0f, true);
  Engine::Ref<UIMainQuestPopUp> self(this);
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, row.RewardId, row.RewardCount,
                                      [self, chapterId, stepId] {
                                        ServerDataContainer* mirror = Mirror();
                                        // Tested before the second lock starts; otherwise the lock
                                        // would be held with no reply coming to cancel it.
                                        if (!mirror) return;
                                        Drovane::UIInputLockManager::StartLock(TouchLockQuestGetItem, -1.0f, true);
                                        mirror->MainQuestRewardPacketSend(
                                            chapterId, stepId,
                                            [self](const std::vector<PellowBase::SimpleRewardItem>& rewards) {
                                              // Cancelled before the popup is looked up, here and
                                              // in the error callback, so input is released even
                                              // if the popup has been closed in the meantime.
                                              Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
                                              if (UIMainQuestPopUp* popup = self.Get()) popup->_RewardItemOpen(rewards);
                                            },
                                            [self](PellowBase::ContentsErrorCode code) {
                                              Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
                                              if (UIMainQuestPopUp* popup = self.Get()) popup->_PacketError(code);
                                            });
                                      });
  // This lock covers just the call to CheckMaxStack. If the callback runs inside that call, the
  // request's own lock is already held, so there is no gap between the two.
  Drovane::UIInputLockManager::CancelLock(TouchLockMaxItem);
}

// An empty reward list shows nothing and leaves the popup open.
void UIMainQuestPopUp::_RewardItemOpen(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  if (rewards.empty()) return;
  std::vector<Network::SimpleRewardItem> shown;
  // Converts between two reward types by position, amount before table id, so this order must
  // follow the target type's field order.
  for (const auto& r : rewards) shown.push_back({r.ItemAmount, r.ItemTableId});
  const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
  GameItem::RewardUI::ShowReward(shown, &title);
  Close();
}

void UIMainQuestPopUp::_PacketError(PellowBase::ContentsErrorCode code) {
  // The session's common handling shows the error; the popup stays.
  Engine::Log::Infof("quest: the main quest reward was refused ({})", static_cast<int>(code));
}

void UIMainQuestPopUp::ClickGoToMove() {
  if (!qData || !qData->questTData) return;
  // Windows are closed only after the move was accepted; if it was refused, both the list and this
  // popup stay open.
  if (!QuestMoveToPage::FromQuestMoveToPage(*qData->questTData)) return;
  if (auto* manager = Drovane::UIManager::Instance()) manager->CloseUI<UIMainQuest>();
  Close();
}

void UIMainQuestPopUp::OnClickNotGoto() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not"));
}

Drovane::BaseUI* UIMainQuestPopUp::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIMainQuestPopUp>();
  ui->TmpTitle = AddText(go, "TmpTitle");
  ui->TmpDec = AddText(go, "TmpDec");
  ui->TmpExplain = AddText(go, "TmpExplain");
  ui->itemViewer = GameItem::RewardViewer::Build(go, "itemViewer");
  Engine::Ref<UIMainQuestPopUp> self(ui);
  auto* goButton = Child(go, "BtnGo")->AddComponent<Drovane::DisableStateButton>();
  // The bound action is empty because the work is done by the two listeners below, one for the
  // normal and one for the disabled state.
  Drovane::ButtonBinding::Bind(goButton, "ClickGoToMove", [] {});
  goButton->OnClickNoraml().AddPersistentListener([self] {
    if (UIMainQuestPopUp* p = self.Get()) p->ClickGoToMove();
  });
  goButton->OnClickDisable().AddPersistentListener([self] {
    if (UIMainQuestPopUp* p = self.Get()) p->OnClickNotGoto();
  });
  goButton->gameObject()->SetActive(false);
  ui->BtnGo = goButton;
  // Creates a hidden button tied to one popup method. The outer lambda captures by reference and
  // is used only inside Make, while the click lambda copies the handle and the method pointer
  // because it lives on with the button.
  auto bind = [&](const std::string& name, const std::string& handler, void (UIMainQuestPopUp::*method)()) {
    auto* button = Child(go, name)->AddComponent<Drovane::ButtonEx>();
    Drovane::ButtonBinding::Bind(button, handler, [self, method] {
      if (UIMainQuestPopUp* p = self.Get()) (p->*method)();
    });
    button->gameObject()->SetActive(false);
    return button;
  };
  ui->BtnGet = bind("BtnGet", "ClickGetItem", &UIMainQuestPopUp::ClickGetItem);
  ui->BtnComplet = bind("BtnComplet", "ClickComplit", &UIMainQuestPopUp::ClickComplit);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIMainQuestPopUp* p = self.Get()) p->Close();
  });
  return ui;
}

}  // namespace VantrelPuzzle::Quest
