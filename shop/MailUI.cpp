/*
 * Runs the mailbox: a paged list of mails, a detail panel for one mail, and the requests that take
 * or delete mails singly or a page at a time. ServerDataContainer holds the cached mails; MailUI
 * copies one page of them into pageMailList, and the grid fills MailElement rows from that copy.
 * Clicks on a row or in the panel go back to MailUI, which sends the packet. An answer changes the
 * cache first and then redraws the page from it. Callbacks hold weak references, as the box may
 * close before they run, and input locks span the waits, so each path must release them.
 */
#include "shop/MailUI.h"

#include <algorithm>
#include <memory>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/OtherTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/NetworkController.h"
#include "network/state/MailListRequest.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Mail {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Null when there is no controller or no session. Senders check for it before they take an input
// lock.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

// Null stands for "no texts": either the table is not loaded or it has no such row, which GetData
// reports by throwing. Callers then show empty strings and carry on. The pointer leads into the
// table and is not the caller's to free.
const Data::MailTableData* RowOf(int32_t tableId) {
  auto* tables = Data::DataTable::Instance();
  if (!tables || !tables->mailTable) return nullptr;
  try {
    return &tables->mailTable->GetData(tableId);
  } catch (const std::exception&) {
    Engine::Log::Warningf("mail: mail table has no row {}; the mail shows no texts", tableId);
    return nullptr;
  }
}

// Needs all three: the mail may expire, it has an expiry time, and that time is strictly past. At
// the very tick of ExpireTime the mail still counts as valid.
bool Expired(const PellowBase::MailData& mail) {
  return mail.NoExpire == 0 && mail.ExpireTime.Ticks() != 0 && mail.ExpireTime < Engine::DateTime::UtcNow();
}

// A countdown label under `parent`.
UITimeCounterComponent* ExpiryCounter(Engine::GameObject* parent) {
  Engine::GameObject* go = Engine::GameObject::CreateUI("expireTimeComponentAction");
  go->transform()->SetParent(parent->transform(), false);
  auto* counter = go->AddComponent<UITimeCounterComponent>();
  counter->timeText = Engine::GameObject::CreateUI("timeText")->AddComponent<Engine::Text>();
  counter->timeText->transform()->SetParent(go->transform(), false);
  return counter;
}

// An expiry without ticks is none: the count runs 99 years past it.
Engine::DateTime ExpiryEnd(const PellowBase::MailData& mail) {
  return mail.ExpireTime.Ticks() == 0 ? mail.ExpireTime + Engine::TimeSpan::FromDays(99 * 365.25) : mail.ExpireTime;
}

std::vector<Network::SimpleRewardItem> Rewards(const std::vector<PellowBase::SimpleRewardItem>& items) {
  std::vector<Network::SimpleRewardItem> out;
  // The braces fill the network struct by position, amount first and table id second. Keep that
  // order.
  for (const auto& item : items) out.push_back(Network::SimpleRewardItem{item.ItemAmount, item.ItemTableId});
  return out;
}

void ShowRewards(const std::vector<PellowBase::SimpleRewardItem>& items) {
  const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
  GameItem::RewardUI::ShowReward(Rewards(items), &title);
}

// A reference that is empty or whose object is gone is skipped, so callers need not check each
// part.
void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool active) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void BindButton(Engine::GameObject* go, const std::string& handler, std::function<void()> onClick) {
  auto* button = go->GetComponent<Engine::Button>();
  // Reuses a button already on the object, so an object gets no second Button component from here.
  if (!button) button = go->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(button, handler, std::move(onClick));
}

}  // namespace

// ---- MailElement ----

MailElement::MailElement(const MailElement& other)
    : Engine::Component(other),
      desc(other.desc),
      numText(other.numText),
      expireTimeComponentAction(other.expireTimeComponentAction),
      timerGroup(other.timerGroup),
      sendBtn(other.sendBtn),
      deleteBtn(other.deleteBtn),
      overTimeBtn(other.overTimeBtn),
      deleteDimmdImg(other.deleteDimmdImg) {}

// Creates the parts of a row but binds no buttons. This row serves as the grid's template, and a
// handler bound here would hold the template instead of the row that is clicked; BindButtons does
// it for each row in use.
MailElement* MailElement::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<MailElement>();
  row->desc = Child(go, "desc")->AddComponent<Engine::Text>();
  row->numText = Child(go, "numText")->AddComponent<Engine::Text>();
  row->timerGroup = Child(go, "timerGroup");
  row->expireTimeComponentAction = ExpiryCounter(row->timerGroup.Get());
  row->sendBtn = Child(go, "sendBtn");
  row->deleteBtn = Child(go, "deleteBtn");
  row->overTimeBtn = Child(go, "overTimeBtn");
  row->deleteDimmdImg = Child(go, "deleteDimmdImg");
  return row;
}

void MailElement::BindButtons() {
  // The grid may ask for the same row many times, and this keeps the binding to once per row. The
  // copy constructor leaves _bound out, so a row cloned from the template binds its own handlers.
  if (_bound) return;
  _bound = true;
  Engine::Ref<MailElement> self(this);
  auto bind = [&](Engine::GameObject* go, const char* name, void (MailElement::*method)()) {
    if (go)
      BindButton(go, name, [self, method] {
        if (MailElement* row = self.Get()) (row->*method)();
      });
  };
  // The row's own object is a button too: a click outside the smaller buttons opens the detail
  // panel.
  bind(gameObject(), "OnClickMail", &MailElement::OnClickMail);
  bind(sendBtn.Get(), "OnClickGetItem", &MailElement::OnClickGetItem);
  bind(deleteBtn.Get(), "OnClickDeleteMail", &MailElement::OnClickDeleteMail);
  bind(overTimeBtn.Get(), "OnClickOverTime", &MailElement::OnClickOverTime);
}

void MailElement::SetMailData(const PellowBase::MailData& mailData, MailUI* mailUI) {
  // The row keeps its own copy of the mail, because pageMailList is replaced at every reload while
  // the click handlers still need the mail that is drawn.
  _mailData = mailData;
  _mailUI = mailUI;
  const Data::MailTableData* row = RowOf(mailData.MailTableId);
  if (Engine::Text* t = desc.Get()) t->SetText(row ? Localization::GetLocalString(row->MailName) : std::string());
  SetActive(timerGroup, mailData.NoExpire == 0);
  // Unread shows the take button; read shows the delete button and the dimmed image. An expired
  // mail overrides all of this through _ShowExpired, so that call has to come after these lines.
  SetActive(sendBtn, !mailData.MailRead);
  SetActive(deleteBtn, mailData.MailRead);
  SetActive(deleteDimmdImg, mailData.MailRead);
  SetActive(overTimeBtn, false);
  if (UITimeCounterComponent* counter = expireTimeComponentAction.Get()) {
    if (mailData.NoExpire == 0) {
      Engine::Ref<MailElement> self(this);
      // The count can end after the row is destroyed, hence the weak reference in the callback.
      counter->SetData(mailData.SendTime, ExpiryEnd(mailData), {}, [self](bool) {
        if (MailElement* row = self.Get()) row->_ShowExpired();
      });
    } else {
      // The row may have shown another mail before, whose countdown must not go on under this one.
      counter->ClearData();
    }
  }
  // Already past: the look at once, not a frame later.
  if (Expired(mailData)) _ShowExpired();
}

// Runs either from SetMailData or when the countdown ends while the row is on screen. Unlike the
// detail panel's method of this name, it also reports to the box through SetDeleteOn.
void MailElement::_ShowExpired() {
  if (MailUI* ui = _mailUI.Get()) ui->SetDeleteOn();
  SetActive(sendBtn, false);
  SetActive(deleteBtn, false);
  SetActive(deleteDimmdImg, false);
  SetActive(overTimeBtn, true);
}

void MailElement::_OnMailUpdated(int64_t, const PellowBase::MailData&) {}

void MailElement::SetIndex(int index) {
  if (Engine::Text* t = numText.Get()) t->SetText(std::to_string(index));
}

// This and the two handlers after it do nothing until SetMailData has supplied both the mail and
// the box. The row sends no packets itself.
void MailElement::OnClickMail() {
  if (MailUI* ui = _mailUI.Get(); ui && _mailData) ui->ShowMailDetailInfo(*_mailData);
}
void MailElement::OnClickGetItem() {
  if (MailUI* ui = _mailUI.Get(); ui && _mailData) ui->OnGetMailItem(*_mailData);
}
void MailElement::OnClickDeleteMail() {
  if (MailUI* ui = _mailUI.Get(); ui && _mailData) ui->OnDeleteMailItem(*_mailData);
}
void MailElement::OnClickOverTime() { UIToastMessage::Show(Localization::GetLocalString("Mail/Over_Time_Warring")); }

// The copy constructor takes over the template's references, and this passes each through the
// clone map. A new reference field needs an entry in both places, or a cloned row is left without
// its own part.
void MailElement::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(desc);
  map.Remap(numText);
  map.Remap(expireTimeComponentAction);
  map.Remap(timerGroup);
  map.Remap(sendBtn);
  map.Remap(deleteBtn);
  map.Remap(overTimeBtn);
  map.Remap(deleteDimmdImg);
}

// ---- MailDetailInfo ----

void MailDetailInfo::Show(const PellowBase::MailData& mailData) {
  gameObject()->SetActive(true);
  // The popup's take and delete buttons act on this copy. It stays set until
  // OnClickDetailInfoClose resets it.
  MailData = mailData;
  const Data::MailTableData* row = RowOf(mailData.MailTableId);
  // Two lookups: MailSender is itself a text key, and its translation becomes the argument of
  // "Mail/SenderName".
  if (Engine::Text* t = sender.Get())
    t->SetText(row ? Localization::GetLocalString("Mail/SenderName", Localization::GetLocalString(row->MailSender))
                   : std::string());
  if (Engine::Text* t = title.Get()) t->SetText(row ? Localization::GetLocalString(row->MailName) : std::string());
  if (Engine::Text* t = sendTime.Get()) t->SetText(mailData.SendTime.ToString());
  if (Engine::Text* t = desc.Get()) t->SetText(row ? Localization::GetLocalString(row->MailExplain) : std::string());
  // Decides between the two button sets. An unread mail with two items shows SendBtn alone; the
  // same mail once read, or a mail with an empty list, shows DeleteBtn with the dimmed image.
  const bool hasItems = !mailData.ItemList.empty();
  // A mail without items offers only its deletion, read or not.
  SetActive(SendBtn, hasItems && !mailData.MailRead);
  SetActive(DeleteBtn, !hasItems || mailData.MailRead);
  SetActive(DeleteDimmdImg, !hasItems || mailData.MailRead);
  SetActive(overTimeBtn, false);
  UITimeCounterComponent* counter = expireTimeComponentAction.Get();
  if (mailData.NoExpire != 0) {
    if (counter) {
      counter->ClearData();
      counter->gameObject()->SetActive(false);
    }
    return;
  }
  if (counter) {
    // The one panel serves every mail, and an earlier one without expiry may have hidden the
    // counter.
    counter->gameObject()->SetActive(true);
    Engine::Ref<MailDetailInfo> self(this);
    // As on the row: an expiry without ticks is none.
    counter->SetData(mailData.SendTime, ExpiryEnd(mailData), {}, [self](bool) {
      if (MailDetailInfo* detail = self.Get()) detail->_ShowExpired();
    });
  }
  if (Expired(mailData)) _ShowExpired();
}

// Leaves only the button that shows the "over time" message, so an expired mail can be neither
// taken nor deleted from the panel.
void MailDetailInfo::_ShowExpired() {
  SetActive(SendBtn, false);
  SetActive(DeleteBtn, false);
  SetActive(DeleteDimmdImg, false);
  SetActive(overTimeBtn, true);
}

void MailDetailInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(desc);
  map.Remap(expireTimeComponentAction);
  map.Remap(sender);
  map.Remap(title);
  map.Remap(sendTime);
  map.Remap(SendBtn);
  map.Remap(DeleteBtn);
  map.Remap(overTimeBtn);
  map.Remap(DeleteDimmdImg);
}

// ---- MailUI ----

Drovane::BaseUI* MailUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Builds the whole box in code and stores the parts the other methods use. It loads no mails:
  // the grid stays without data until Init.
  auto* ui = go->AddComponent<MailUI>();
  Engine::Ref<MailUI> self(ui);
  // The name serves both as the child object's name and as the handler name of its button.
  auto bind = [&](Engine::GameObject* parent, const std::string& name, void (MailUI::*method)()) {
    BindButton(Child(parent, name), name, [self, method] {
      if (MailUI* box = self.Get()) (box->*method)();
    });
  };
  bind(go, "OnClickPrev", &MailUI::OnClickPrev);
  bind(go, "OnClickNext", &MailUI::OnClickNext);
  bind(go, "OnClickAllGetItem", &MailUI::OnClickAllGetItem);
  bind(go, "OnClickAllDelete", &MailUI::OnClickAllDelete);
  ui->pageNumber = Child(go, "pageNumber")->AddComponent<Engine::Text>();
  ui->textNoMail = Child(go, "textNoMail");
  Engine::GameObject* list = Child(go, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = 6;
  // _OnGetItemByIndex asks the grid for rows by this same RowTemplate name, so the two must agree.
  // The template is switched off so that it is not drawn as a row itself.
  Engine::GameObject* row = Child(list, RowTemplate);
  MailElement::Build(row);
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  Engine::GameObject* panel = Child(go, "detailInfo");
  auto* detail = panel->AddComponent<MailDetailInfo>();
  detail->desc = Child(panel, "desc")->AddComponent<Engine::Text>();
  detail->sender = Child(panel, "sender")->AddComponent<Engine::Text>();
  detail->title = Child(panel, "title")->AddComponent<Engine::Text>();
  detail->sendTime = Child(panel, "sendTime")->AddComponent<Engine::Text>();
  Engine::GameObject* send = Child(panel, "SendBtn");
  // Bound to the box and not to the panel, because the box sends the packets; the panel only holds
  // the mail they concern.
  BindButton(send, "OnClickToPopupGetItem", [self] {
    if (MailUI* box = self.Get()) box->OnClickToPopupGetItem();
  });
  detail->SendBtn = send;
  Engine::GameObject* remove = Child(panel, "DeleteBtn");
  BindButton(remove, "OnClickToPopupDelete", [self] {
    if (MailUI* box = self.Get()) box->OnClickToPopupDelete();
  });
  detail->DeleteBtn = remove;
  Engine::GameObject* over = Child(panel, "overTimeBtn");
  BindButton(over, "OnClickOverTime",
             [] { UIToastMessage::Show(Localization::GetLocalString("Mail/Over_Time_Warring")); });
  detail->overTimeBtn = over;
  detail->expireTimeComponentAction = ExpiryCounter(panel);
  detail->DeleteDimmdImg = Child(panel, "DeleteDimmdImg");
  bind(panel, "OnClickDetailInfoClose", &MailUI::OnClickDetailInfoClose);
  panel->SetActive(false);
  ui->detailInfo = detail;
  BindButton(Child(go, "closeButton"), "Close", [self] {
    if (MailUI* box = self.Get()) box->Close();
  });
  return ui;
}

void MailUI::ShowMail() {
  // Blocks input from the tap until the box is filled. The open lambda releases the lock on each
  // of its ways out: no UIManager, after Init, and in the last callback given to Show.
  UIInputLockManager::StartLock("MailUI", -1.0f, true);
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  auto open = [] {
    // Opening happens once. Left in place, this listener would open the box again when a later
    // batch arrives.
    if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->OnMailLoaded.Clear();
    Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
    if (!manager) {
      UIInputLockManager::CancelLock("MailUI");
      return;
    }
    manager->Show<MailUI>(
        [](MailUI* box) {
          box->Init();
          UIInputLockManager::CancelLock("MailUI");
        },
        {}, false, [] { UIInputLockManager::CancelLock("MailUI"); });
  };
  Network::GameSession* session = Session();
  // With 20 or more mails cached the box opens at once; with 19 or fewer a batch is requested
  // first. Without a mirror or a session nothing can be requested, so it opens on what there is.
  if (!mirror || mirror->GetMailListNowCount() > 19 || !session) return open();
  mirror->OnMailLoaded.Clear();
  mirror->OnMailLoaded.Add(Network::CallbackId::Make(), open);
  // A lost or refused answer still opens the box, on the cache: the lock "MailUI" has no time limit and would hold
  // every touch for ever.
  Network::RequestMailList([open](PellowBase::ContentsErrorCode) { open(); });
}

// Resets what belongs to one showing. _NowPage is left alone, and _SetPageCount lowers it if that
// page no longer exists.
void MailUI::Init() {
  if (MailDetailInfo* detail = detailInfo.Get()) detail->gameObject()->SetActive(false);
  pageMailList.clear();
  deleteOn = false;
  _batchesInFlight = 0;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (mirror && mirror->MailList) {
    pageMailList = mirror->GetPageNumMailList(_NowPage, PageSize);
    if (Engine::LoopGridView* grid = listView.Get()) {
      Engine::Ref<MailUI> self(this);
      grid->InitGridView(static_cast<int>(pageMailList.size()),
                         [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
                           MailUI* box = self.Get();
                           return box ? box->_OnGetItemByIndex(g, index) : nullptr;
                         });
      // _ReLoadMailList touches the grid only once this is set. It must precede _SetPageCount,
      // which may change the page and reload.
      _listInited = true;
    }
    _SetPageCount();
  }
  SetActive(textNoMail, pageMailList.empty());
  _SetPageNumber();
}

int MailUI::PageCountOf(int32_t total) {
  // Rounds up, then keeps the result within 1 to 5. If PageSize were 20, 41 mails would give (41 +
  // 19) / 20 = 3 pages, 0 mails 1 page, and 200 mails 10, cut to 5.
  const int pages = std::max(1, (std::max(total, 0) + PageSize - 1) / PageSize);
  return std::min(pages, 5);
}

void MailUI::_SetPageNumber() {
  if (Engine::Text* t = pageNumber.Get()) t->SetText(std::to_string(_NowPage));
}

void MailUI::_SetPageCount() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  _PageMaxCount = std::min(PageCountOf(mirror ? mirror->MaxServerMailCount() : 0), _PageConstMaxNum);
  // Deleting can remove the page being shown. On page 3 of 3, when the count falls to 2, the box
  // steps back to page 2 and redraws it.
  if (_NowPage > _PageMaxCount) {
    _NowPage = _PageMaxCount;
    _SetPageNumber();
    _ReLoadMailList(true);
  }
  SetActive(textNoMail, pageMailList.empty());
}

// Copies the current page from the cache again and redraws it. repos scrolls back to the first
// row, as after a page turn or a new batch; after taking items it is false, so the player keeps
// their place.
void MailUI::_ReLoadMailList(bool repos) {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  pageMailList = mirror ? mirror->GetPageNumMailList(_NowPage, PageSize) : std::vector<PellowBase::MailData>{};
  Engine::LoopGridView* grid = listView.Get();
  if (grid && _listInited) {
    grid->SetListItemCount(static_cast<int>(pageMailList.size()), true);
    grid->RefreshAllShownItem();
    if (repos && !pageMailList.empty()) grid->MovePanelToItemIndex(0);
  }
  SetActive(textNoMail, pageMailList.empty());
}

Engine::LoopGridViewItem* MailUI::_OnGetItemByIndex(Engine::LoopGridView* grid, int index) {
  // The page can shrink between two calls of the grid, so the index is checked against the present
  // list. Null means no row.
  if (index < 0 || index >= static_cast<int>(pageMailList.size())) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  item->IsInitHandlerCalled = true;
  if (auto* row = item->gameObject()->GetComponent<MailElement>()) {
    row->BindButtons();
    row->SetMailData(pageMailList[static_cast<size_t>(index)], this);
    row->SetIndex(index);
  }
  return item;
}

// Asks the server for more mails. Success comes back through OnMailLoaded to _OnBatchLoaded,
// failure through the callback of RequestMailList; each lowers _batchesInFlight by one. Without a
// mirror or session nothing is counted, as no answer would lower the count again.
void MailUI::_RequestBatch() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  Network::GameSession* session = Session();
  if (!mirror || !session) return;
  Engine::Ref<MailUI> self(this);
  // A page turn can ask while the previous batch is still coming (a delete's reload, say); every answer redraws:
  // cleared at the first, the page would stay drawn without the later batch's mails.
  ++_batchesInFlight;
  auto loaded = [self] {
    if (MailUI* box = self.Get())
      box->_OnBatchLoaded();
    else if (ServerDataContainer* m = ServerDataContainer::TryInstance())
      m->OnMailLoaded.Clear();
  };
  // One listener serves all batches under way. With two in flight, the first answer lowers the
  // count to 1, redraws and keeps the listener; the second brings it to 0 and clears it.
  mirror->OnMailLoaded.Clear();
  mirror->OnMailLoaded.Add(Network::CallbackId::Make(), loaded);
  // On an error the page stays as it is.
  Network::RequestMailList([self](PellowBase::ContentsErrorCode) {
    MailUI* box = self.Get();
    if (box && box->_batchesInFlight > 0) --box->_batchesInFlight;
    if (!box || box->_batchesInFlight == 0)
      if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->OnMailLoaded.Clear();
  });
}

void MailUI::_OnBatchLoaded() {
  // Init sets the count to 0, so an answer to a request made before it may still arrive. The test
  // keeps the count from going negative.
  if (_batchesInFlight > 0) --_batchesInFlight;
  if (_batchesInFlight == 0)
    if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->OnMailLoaded.Clear();
  // The page count comes first because it may lower _NowPage, which decides the mails that the
  // reload copies.
  _SetPageCount();
  _ReLoadMailList(true);
}

// True when the cache can fill every page up to the current one, so the caller may redraw at once.
// Otherwise it requests a batch, whose arrival redraws the page. If PageSize were 20, page 2 would
// need 40 mails: 35 cached leads to a request.
bool MailUI::_NextMailLoad() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (mirror && mirror->GetMailListNowCount() >= _NowPage * PageSize) return true;
  _RequestBatch();
  return false;
}

void MailUI::OnClickNext() {
  // Raised before the checks, since _NextMailLoad measures the cache against the new page. Past
  // the last page it falls back to that page and redraws it.
  ++_NowPage;
  if (_NowPage > _PageMaxCount) {
    _NowPage = _PageMaxCount;
    _SetPageNumber();
    _ReLoadMailList(true);
  } else {
    const bool cached = _NextMailLoad();
    _SetPageNumber();
    if (cached) _ReLoadMailList(true);
  }
  // Asks for a fresh batch on the first page turn after deleteOn was set, and only on that one.
  // _NextMailLoad may have asked already in this click; _batchesInFlight allows for both answers.
  if (deleteOn) _RequestBatch();
  deleteOn = false;
}

void MailUI::OnClickPrev() {
  _NowPage = std::max(_NowPage - 1, 1);
  _SetPageNumber();
  _ReLoadMailList(true);
  if (deleteOn) _RequestBatch();
  deleteOn = false;
}

void MailUI::OnGetMailItem(const PellowBase::MailData& mail) { _SendPacketGetMailItem(mail); }
void MailUI::OnDeleteMailItem(const PellowBase::MailData& mail) { _SendPacketDeleteMailItem(mail); }

void MailUI::_SendPacketGetMailItem(const PellowBase::MailData& mail) {
  Engine::Ref<MailUI> self(this);
  // Copied out because the caller's mail may be gone when the callback runs: OnClickToPopupGetItem
  // resets the panel's mail right after this call.
  const int64_t mailId = mail.MailId;
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, mail.ItemList, [self, mailId] {
    // Fetched when the callback runs and not before the stack check, so that no earlier session
    // pointer is kept.
    Network::GameSession* session = Session();
    if (!session) return;
    // Taken only once the request is about to go out. The answer and the error callback both
    // release it.
    UIInputLockManager::StartLock(Lobby::DefsValue::MailUILockId, -1.0f, true);
    auto req = std::make_unique<CG::CGReadMailReqPacket>();
    req->MailId = mailId;
    session->SendPacket<CG::GCReadMailAnsPacket>(
        std::move(req), CGPacketId::GC_ReadMailAnsPacketId,
        std::function<void(CG::GCReadMailAnsPacket&)>([self](CG::GCReadMailAnsPacket& ans) {
          // The cache is marked first, because _ReLoadMailList copies the page from it. This
          // happens even if the box has closed meanwhile.
          if (ServerDataContainer* m = ServerDataContainer::TryInstance()) {
            m->ChageReadMail(ans.MailId);
            m->CheckNotReadMailDotAlarm();
          }
          // Shows the items listed in the answer, not those of the mail as it was drawn.
          ShowRewards(ans.ItemList);
          if (MailUI* box = self.Get()) box->_ReLoadMailList(false);
          UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId);
        }),
        [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId); });
  });
}

void MailUI::_AfterDelete() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  _SetPageCount();
  const int cached = mirror ? mirror->GetMailListNowCount() : 0;
  // Tops up the cache when the server holds more mails than are cached. If PageSize were 20, with
  // 39 of 45 cached on page 2, _NextMailLoad would need 40 and ask for a batch; on page 1, 20
  // would be enough and nothing would be sent.
  if (cached < PageSize || (mirror && cached < mirror->MaxServerMailCount()))
    _NextMailLoad();
  else
    _ReLoadMailList(false);
  // Removes the deleted mail from the screen at once, without waiting for a batch that may have
  // been requested above.
  _ReLoadMailList(true);
}

void MailUI::_SendPacketDeleteMailItem(const PellowBase::MailData& mail) {
  Network::GameSession* session = Session();
  // Tested before the lock is taken: a return after it would leave input locked with no answer to
  // come.
  if (!session) return;
  Engine::Ref<MailUI> self(this);
  UIInputLockManager::StartLock(Lobby::DefsValue::MailUILockId, -1.0f, true);
  auto req = std::make_unique<CG::CGDeleteMailReqPacket>();
  req->MailId = mail.MailId;
  session->SendPacket<CG::GCDeleteMailAnsPacket>(
      std::move(req), CGPacketId::GC_DeleteMailAnsPacketId,
      std::function<void(CG::GCDeleteMailAnsPacket&)>([self](CG::GCDeleteMailAnsPacket& ans) {
        if (ServerDataContainer* m = ServerDataContainer::TryInstance()) {
          m->UpdateMail(ans.MailId, true);
          m->CheckNotReadMailDotAlarm();
        }
        if (MailUI* box = self.Get()) box->_AfterDelete();
        UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId);
      }),
      [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId); });
}

// Covers only the page on show. Of four mails, one read, one expired, one without items and one
// unread with three items, only the last is requested, and its three items go into the stack
// check.
void MailUI::OnClickAllGetItem() {
  std::set<int64_t> ids;
  std::vector<PellowBase::SimpleRewardItem> rewards;
  for (const auto& mail : pageMailList)
    if (!mail.MailRead && !Expired(mail) && !mail.ItemList.empty()) {
      ids.insert(mail.MailId);
      rewards.insert(rewards.end(), mail.ItemList.begin(), mail.ItemList.end());
    }
  if (ids.empty()) {
    UIToastMessage::Show(Localization::GetLocalString("Mail/No_Get_All_Mail"));
    return;
  }
  Engine::Ref<MailUI> self(this);
  // The ids are copied into the callback, which can run after this method has returned.
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, rewards, [self, ids] {
    Network::GameSession* session = Session();
    if (!session) return;
    UIInputLockManager::StartLock(Lobby::DefsValue::MailUILockId, -1.0f, true);
    auto req = std::make_unique<CG::CGReadMailListReqPacket>();
    req->MailIdList = ids;
    session->SendPacket<CG::GCReadMailListAnsPacket>(
        std::move(req), CGPacketId::GC_ReadMailListAnsPacketId,
        std::function<void(CG::GCReadMailListAnsPacket&)>([self](CG::GCReadMailListAnsPacket& ans) {
          if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->ChageReadMailList(ans.MailIdList);
          ShowRewards(ans.ItemList);
          if (MailUI* box = self.Get()) box->_ReLoadMailList(false);
          UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId);
        }),
        [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId); });
  });
}

// Picks mails of this page that are read or carry no items. Expiry plays no part here: an unread
// mail that still holds items is left out, expired or not.
void MailUI::OnClickAllDelete() {
  std::set<int64_t> ids;
  for (const auto& mail : pageMailList)
    if (mail.MailRead || mail.ItemList.empty()) ids.insert(mail.MailId);
  if (ids.empty()) {
    UIToastMessage::Show(Localization::GetLocalString("Mail/No_Del_All_Mail"));
    return;
  }
  Network::GameSession* session = Session();
  if (!session) return;
  Engine::Ref<MailUI> self(this);
  UIInputLockManager::StartLock(Lobby::DefsValue::MailUILockId, -1.0f, true);
  auto req = std::make_unique<CG::CGDeleteMailListReqPacket>();
  req->MailIdList = ids;
  session->SendPacket<CG::GCDeleteMailListAnsPacket>(
      std::move(req), CGPacketId::GC_DeleteMailListAnsPacketId,
      std::function<void(CG::GCDeleteMailListAnsPacket&)>([self](CG::GCDeleteMailListAnsPacket& ans) {
        // The cache drops the mails before the page count and the cached total are read below;
        // both must see the new state.
        if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->UpdateMailList(ans.MailIdList, true);
        if (MailUI* box = self.Get()) {
          box->_SetPageCount();
          ServerDataContainer* m = ServerDataContainer::TryInstance();
          const int cached = m ? m->GetMailListNowCount() : 0;
          // When the cache no longer fills the pages up to this one, a batch is requested and its
          // arrival redraws the page. Otherwise the page is redrawn from the cache straight away.
          if (cached < PageSize || cached < box->_NowPage * PageSize)
            box->_NextMailLoad();
          else
            box->_ReLoadMailList(true);
        }
        UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId);
      }),
      [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::MailUILockId); });
}

void MailUI::ShowMailDetailInfo(const PellowBase::MailData& mail) {
  if (MailDetailInfo* detail = detailInfo.Get()) detail->Show(mail);
}

void MailUI::OnClickDetailInfoClose() {
  if (MailDetailInfo* detail = detailInfo.Get()) {
    // With no mail held, the popup's take and delete handlers return at once until Show sets the
    // next one.
    detail->MailData.reset();
    detail->gameObject()->SetActive(false);
  }
}

void MailUI::OnClickToPopupGetItem() {
  MailDetailInfo* detail = detailInfo.Get();
  if (!detail || !detail->MailData) return;
  // Send first, close second: closing resets the very mail that is passed here by reference.
  _SendPacketGetMailItem(*detail->MailData);
  OnClickDetailInfoClose();
}

void MailUI::OnClickToPopupDelete() {
  MailDetailInfo* detail = detailInfo.Get();
  if (!detail || !detail->MailData) return;
  // The same order as for taking items: the mail's id is read during this call, before closing
  // resets the mail.
  _SendPacketDeleteMailItem(*detail->MailData);
  OnClickDetailInfoClose();
}

// Rows and panel parts are not listed, as MailElement and MailDetailInfo remap their own
// references. A new reference field of the box belongs here.
void MailUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(listView);
  map.Remap(detailInfo);
  map.Remap(textNoMail);
  map.Remap(pageNumber);
}

}  // namespace VantrelPuzzle::Mail
