/*
 * Lists the gachas on sale, shows one at a time with its costs and countdown, and turns a tap into
 * a purchase request followed by the card cutscene. Opening asks for the buy counts, joins the
 * server's gachas to the design rows and loads the views one after another; only then does
 * nowPageData hold a page, which the cost, limit and draw methods read. Player state comes from
 * the server-data mirror. An input lock without a time limit covers the requests, so the ways out
 * of them have to cancel it. Callbacks hold the page by Ref, since it may be gone when they run.
 */
#include "shop/gacha/UIGachaPage.h"

#include <algorithm>
#include <memory>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "boot/AdManager.h"
#include "boot/CohortManager.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/OptionSettings.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/UIMaxStack.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "shop/gacha/GachaCutsceneManager.h"
#include "shop/gacha/UIGachaRateInfo.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Shop {

namespace CG = PellowShare::Packet::CGPacket;
using Data::CertifiedShopProductData;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowBase::ShopCostType;
using PellowShare::Packet::CGPacketId;
using Lock = Drovane::UIInputLockManager;

namespace {

// May be null, so each caller picks its own fallback: IsEnough refuses, a buy count reads as 0, a
// product lookup comes back empty.
Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::TryInstance(); }

// Copies the product out of the mirror, so a page keeps its own data instead of a pointer that a
// later answer could change. An unknown id gives an empty optional, which _StartDraw refuses.
std::optional<CertifiedShopProductData> ProductOf(int32_t merchandiseId) {
  auto* mirror = Mirror();
  const CertifiedShopProductData* p = mirror ? mirror->GetShopProductData(merchandiseId) : nullptr;
  if (!p) return std::nullopt;
  return *p;
}

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
  if (Engine::Text* t = ref.Get()) t->SetText(text);
}

void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool on) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(on);
}

// "1d 02:03:04" (days only when any) until `end`; 0 once past.
std::string RemainText(Engine::DateTime end, Engine::DateTime now) {
  // An end already past is clamped to 0 and prints "00:00:00". With 93784 seconds left, days is 1
  // and the other 7384 seconds give 2 hours (7384 / 3600), 3 minutes (123 % 60) and 4 seconds: "1d
  // 02:03:04".
  int64_t left = std::max<int64_t>(0, end.ToUnixSeconds() - now.ToUnixSeconds());
  const int64_t days = left / 86400;
  left %= 86400;
  // The days are taken off first, so the hours stop at 23 and the 8 characters plus terminator
  // fit.
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return (days > 0 ? std::to_string(days) + "d " : std::string()) + clock;
}

// Ids of 0 or less mean no item. _GetItemID returns 0 for a cost that has no item, and the null
// from here then hides the cost widget.
const Data::IItem* ItemOf(int32_t itemId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (itemId <= 0 || !tables || !tables->itemTable) return nullptr;
  return tables->itemTable->TryGetItem(itemId);
}

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

// ---- widgets ----

void GachaAssetItem::SetItemData(const Data::IItem* item, int64_t cost) {
  // Item and cost are kept for IsEnough, so a tap is checked against the same price the widget
  // shows. A null item hides the widget.
  _item = item;
  _cost = cost;
  gameObject()->SetActive(item != nullptr);
  if (Engine::Text* t = itemCount.Get()) t->SetText(Engine::Format::Number(cost, "N0"));
}

bool GachaAssetItem::IsEnough() const {
  // No item means either a free draw or a cost that could not be resolved; the flag given to
  // SetFree tells them apart, so an unresolved cost is refused.
  if (!_item) return _free;
  auto* mirror = Mirror();
  if (!mirror) return false;
  const ItemType type = _item->ItemType();
  // The two diamond types are counted through their own call. Holding exactly the cost is enough:
  // 300 held passes a cost of 300.
  if (type == ItemType::CashDiamond || type == ItemType::FreeDiamond)
    return mirror->GetItemCountForDiamond(type) >= _cost;
  return mirror->GetItemCount(type) >= _cost;
}

// A reference left out here would still point at the original's child after the widget is cloned.
void GachaAssetItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemImage);
  map.Remap(itemCount);
}

// Both arguments are localization keys, not finished text; _OnPageViewLoaded passes the design
// row's name and explanation.
void GachaDetailItem::SetText(const std::string& titleLocal, const std::string& explainLocal) {
  if (Engine::Text* t = title.Get()) t->SetText(Localization::GetLocalString(titleLocal));
  if (Engine::Text* t = explain.Get()) t->SetText(Localization::GetLocalString(explainLocal));
}

void GachaDetailItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(explain);
}

// Makes the plainest view the page accepts: _OnPageViewLoaded looks for a GachaDetailItem on the
// root object and releases a view without one.
Engine::GameObject* GachaDetailItem::Build(const std::string& name) {
  Engine::GameObject* view = Engine::GameObject::CreateUI(name);
  auto* detail = view->AddComponent<GachaDetailItem>();
  detail->title = Child(view, "title")->AddComponent<Engine::Text>();
  detail->explain = Child(view, "explain")->AddComponent<Engine::Text>();
  return view;
}

void GachaDetailItem::RegisterTemplate() {
  // Make calls this for each page it lays out, so later calls find the kind registered and leave
  // it alone.
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
    // The template's address names the view unless params carry a string "name"; a "name" of
    // another type is ignored.
    std::string name = spec.address;
    if (spec.params.is_object() && spec.params.contains("name") && spec.params["name"].is_string())
      name = spec.params["name"].get<std::string>();
    return Build(name);
  });
}

// ---- the page's rules ----

std::vector<GachaPageData> UIGachaPage::ListPages(const std::vector<PellowBase::ShopGachaData>& serverGachas,
                                                  Data::ShopGachaTable& designRows, Engine::DateTime now) {
  // The pages keep the server's order, and its product ids and sale dates win over the design
  // row's.
  std::vector<GachaPageData> out;
  for (const PellowBase::ShopGachaData& server : serverGachas) {
    auto row = std::find_if(designRows.datas.begin(), designRows.datas.end(),
                            [&](const Data::ShopGachaData& d) { return d.GachaId == server.GachaId; });
    // No design row to write the server's products into: the gacha is left out rather than a missing row read.
    if (row == designRows.datas.end()) {
      Engine::Log::Warningf("gacha: the server's gacha {} has no design row; it is not listed", server.GachaId);
      continue;
    }
    // Later readers of the row (the rate popup) see the server's products.
    row->Gacha1MerchandiseId = server.Gacha1MerchandiseId;
    row->Gacha10MerchandiseId = server.Gacha10MerchandiseId;
    GachaPageData page;
    // Points into designRows.datas, so that vector must not be resized while the pages are in use.
    page.tableData = &*row;
    page.SaleStartDate = server.SaleStartDate;
    page.SaleEndDate = server.SaleEndDate;
    if (row->Gacha1FreeMerchandiseId > 0) page.freeProductData = ProductOf(row->Gacha1FreeMerchandiseId);
    page.productdata = ProductOf(row->Gacha1MerchandiseId);
    page.tenProductdata = ProductOf(row->Gacha10MerchandiseId);
    // An end equal to now already counts as over. The page is dropped, but its design row has been
    // given the server's products all the same.
    if (page.HasTimeLimit() && !(page.SaleEndDate > now)) continue;
    page.checkSell = true;
    out.push_back(std::move(page));
  }
  return out;
}

int UIGachaPage::ChangedPage(int nowPage, int totalPages, bool isNext) {
  // Guards the modulo below against a division by zero.
  if (totalPages <= 0) return 0;
  const int next = nowPage + (isNext ? 1 : -1);
  // Wraps at both ends. Going back from page 0 of 3 gives -1, whose remainder in C++ is -1; adding
  // 3 makes it 2, the last page. Going on from page 2 gives 3, which wraps to 0.
  return (next % totalPages + totalPages) % totalPages;
}

UIGachaPage::TicketUse UIGachaPage::TicketsFor(int32_t ticketId, int64_t held) {
  // A ticket id below 1 means the gacha takes no ticket. With 9 held only the one-draw uses
  // tickets; from 10 on both draws do.
  if (ticketId < 1 || held < 1) return {};
  return {true, held >= 10};
}

// ---- opening ----

void UIGachaPage::OnOpen() { InitPage(); }

void UIGachaPage::InitPage() {
  // Blocks input until the buy counts arrive. The answer, the failure handler and the offline path
  // each cancel it.
  Lock::StartLock(_LockKey, -1.0f, true, {}, {});
  SetActive(adFreeBtn, false);
  autoOpen = OptionSettings::Settings().gachaAutoOpen;
  // Set without notifying, because the toggle's listener would otherwise save and apply the
  // settings again each time the page opens.
  if (Engine::Toggle* toggle = autoOpenToggleBtn.Get()) toggle->SetIsOnWithoutNotify(autoOpen);
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  Engine::Ref<UIGachaPage> self(this);
  // Without the buy counts the page cannot price its draws: it closes.
  auto fail = [self](ContentsErrorCode code) {
    Engine::Log::Warningf("gacha: the buy counts were not answered ({}); the page closes", static_cast<int>(code));
    Lock::CancelLock(_LockKey);
    if (UIGachaPage* page = self.Get()) page->Close();
  };
  // Shared by the offline and the online path, so the dialogue trigger fires in both; online it
  // does not wait for the answer.
  auto storyKey = [] {
    if (Dialogue::DialogueManager* dialogue = Dialogue::DialogueManager::TryInstance())
      dialogue->Trigger("시작_장비가챠");
  };
  // Offline is not treated as a failure: the failure handler closes the page, while this path
  // still fills it.
  if (!session) {
    // Offline (no game session at all): the page shows the mirror's last state.
    Engine::Log::Warning("gacha: no game session; the page shows the last known buy counts");
    Lock::CancelLock(_LockKey);
    storyKey();
    return _InitShopData();
  }
  session->SendPacket<CG::GCShopMainUserStateAnsPacket>(
      std::make_unique<CG::CGShopMainUserStateReqPacket>(), CGPacketId::GC_ShopMainUserStateAnsPacketId,
      std::function<void(CG::GCShopMainUserStateAnsPacket&)>([self](CG::GCShopMainUserStateAnsPacket& ans) {
        Lock::CancelLock(_LockKey);
        // Stored before _InitShopData runs, because the page reads its buy counts from the mirror
        // and not from the answer. An answer without a state leaves the mirror as it was.
        if (auto* mirror = Mirror(); mirror && ans.UserState) mirror->SetShopState(&*ans.UserState);
        if (UIGachaPage* page = self.Get()) page->_InitShopData();
      }),
      fail);
  storyKey();
}

void UIGachaPage::_InitShopData() {
  // Comes first, so that a load started for the previous list cannot add its view to the lists
  // cleared below.
  _DropPendingView();
  for (auto& view : _GaChaPagePres)
    if (GachaDetailItem* item = view.Get()) Engine::Object::Destroy(item->gameObject());
  _GaChaPagePres.clear();
  _GaChaPageDatas.clear();
  // Until every view is built the draws refuse: no page is shown yet.
  nowPageData = {};
  totalPageCount = 0;
  Data::DataTable* tables = Data::DataTable::Instance();
  auto* mirror = Mirror();
  // With the tables or the server's list missing, the page list stays empty and _LoadPageView(0)
  // goes straight to _OnPageViewsBuilt.
  if (tables && tables->shopGachaTable && mirror && mirror->ShopGachas)
    _GaChaPageDatas = ListPages(*mirror->ShopGachas, *tables->shopGachaTable, Engine::DateTime::UtcNow());
  _LoadPageView(0);
}

GachaDetailItem* UIGachaPage::PageView(int page) const {
  // Null also comes back for a valid page whose view failed to load, as its slot holds an empty
  // Ref.
  if (page < 0 || page >= static_cast<int>(_GaChaPagePres.size())) return nullptr;
  return _GaChaPagePres[static_cast<size_t>(page)].Get();
}

void UIGachaPage::_DropPendingView() {
  // Makes the callbacks of earlier loads stale. A load started at generation 3 finds 4 here when
  // it completes, and gives its view back instead of adding it.
  ++_viewGeneration;
  // Released before it completes, the load gives its template back unbuilt.
  if (_viewLoad.IsValid() && !_viewLoad.IsDone()) _viewLoad.Release();
  _viewLoad = {};
}

void UIGachaPage::_LoadPageView(size_t page) {
  // The end of the chain: each finished load asks for the next index, and the index after the last
  // page lands here. An empty list arrives at once.
  if (page >= _GaChaPageDatas.size()) return _OnPageViewsBuilt();
  const Data::ShopGachaData* row = _GaChaPageDatas[page].tableData;
  // Without an itemPos the views hang directly under the page.
  Engine::GameObject* parent = itemPos.Get() ? itemPos.Get() : gameObject();
  auto load = Engine::Assets::InstantiateAsync(row->GachaPrefab, parent->transform());
  // Kept before the callback is attached, because _OnPageViewLoaded clears it; the other way
  // round, a callback that ran at once would leave a finished handle behind.
  _viewLoad = load;
  Engine::Ref<UIGachaPage> self(this);
  const uint32_t generation = _viewGeneration;
  load.Completed([self, generation, page](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
    UIGachaPage* ui = self.Get();
    // Either the page is gone or _DropPendingView has run since. The chain stops here, so a
    // dropped load does not start the next one.
    if (!ui || ui->_viewGeneration != generation) {
      if (Engine::GameObject* stale = done.Result()) Engine::Assets::ReleaseInstance(stale);
      return;
    }
    ui->_OnPageViewLoaded(page, done);
    // Started only after the view is stored. Loading one by one keeps _GaChaPagePres in the order
    // of _GaChaPageDatas, whatever time each load takes.
    ui->_LoadPageView(page + 1);
  });
}

void UIGachaPage::_OnPageViewLoaded(size_t page, const Engine::AsyncOperationHandle<Engine::GameObject>& load) {
  _viewLoad = {};
  const Data::ShopGachaData* row = _GaChaPageDatas[page].tableData;
  Engine::GameObject* view = load.Result();
  GachaDetailItem* detail = view ? view->GetComponent<GachaDetailItem>() : nullptr;
  if (!detail) {
    // A view that is not there would be read when the page shows: the page shows none, its draws still work.
    Engine::Log::Warningf("gacha: the view \"{}\" of gacha {} {}; the page shows none", row->GachaPrefab, row->GachaId,
                          view ? "is no page view" : "did not load: " + load.ErrorText());
    if (view) Engine::Assets::ReleaseInstance(view);
    // The empty slot keeps the indexes aligned; without it the views of later pages would show one
    // page too early.
    _GaChaPagePres.emplace_back();
    return;
  }
  Engine::Transform* t = view->transform();
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalScale(Engine::Vector3::one());
  detail->SetText(row->GachaName, row->GachaExplain);
  _GaChaPagePres.emplace_back(detail);
}

void UIGachaPage::_OnPageViewsBuilt() {
  totalPageCount = static_cast<int>(_GaChaPageDatas.size());
  nowPageNum = 0;
  // The arrows are of use only with two or more pages.
  SetActive(selectButtonRoot, totalPageCount > 1);
  // The dots are rebuilt from nothing, as a reopened page may have a different number of gachas.
  for (auto& dot : dotImgs)
    if (Engine::Image* d = dot.Get()) Engine::Object::Destroy(d->gameObject());
  dotImgs.clear();
  // The model dot stays inactive as a template, which is why each copy has to be switched on.
  if (Engine::Image* model = imgDot.Get(); model && gridDot.Get())
    for (int i = 0; i < totalPageCount; ++i) {
      Engine::GameObject* copy = Engine::GameObject::Instantiate(model->gameObject(), gridDot->transform());
      copy->SetActive(true);
      dotImgs.emplace_back(copy->GetComponent<Engine::Image>());
    }
  if (totalPageCount == 0) {
    // Nothing on sale: the draws refuse with the sale-ended toast.
    Engine::Log::Info("gacha: no gacha is on sale");
    return;
  }
  _ChagePageViewDataSet();
  // InitPage switched this off. It comes back only when a page is in place, since the free draw
  // reads nowPageData.
  SetActive(adFreeBtn, true);
}

void UIGachaPage::_ChagePageViewDataSet() {
  // Has to run first: it sets nowPageData, and the three calls after it read their ticket, cost
  // and limit from there.
  _OnDotPage(nowPageNum);
  _ButtonSetting();
  _SetGachaLimitCount();
  _ButtonGroupSelect();
}

void UIGachaPage::_OnDotPage(int page) {
  // A page needs its data, a view slot and a dot to be shown. If one is missing nothing changes,
  // nowPageData included.
  if (page < 0 || page >= static_cast<int>(_GaChaPageDatas.size()) || page >= static_cast<int>(_GaChaPagePres.size()) ||
      page >= static_cast<int>(dotImgs.size()))
    return;
  for (size_t i = 0; i < dotImgs.size(); ++i)
    if (Engine::Image* dot = dotImgs[i].Get())
      dot->color = static_cast<int>(i) == page ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.5f, 0.5f, 0.5f, 1);
  for (size_t i = 0; i < _GaChaPagePres.size(); ++i)
    if (GachaDetailItem* view = _GaChaPagePres[i].Get()) view->gameObject()->SetActive(static_cast<int>(i) == page);
  // A copy, so when Update clears checkSell the list entry keeps its own value. Paging away and
  // back brings that value in again until the next Update compares the dates.
  nowPageData = _GaChaPageDatas[static_cast<size_t>(page)];
  if (!nowPageData.HasTimeLimit())
    SetText(textTime, Localization::GetLocalString("Shop/SaleDateNoLimit"));
  else  // the remaining time is the text's {0}, as in the pop-up store's countdown
    SetText(textTime, Localization::GetLocalString("Menu/Gacha_Sell_DDay",
                                                   RemainText(nowPageData.SaleEndDate, Engine::DateTime::UtcNow())));
}

// Maps a cost type to the item shown beside the price. Types other than diamonds and gold, free
// ones included, give 0.
int32_t UIGachaPage::_GetItemID(ShopCostType costType) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->itemTable) return 0;
  const Data::IItem* item = nullptr;
  if (costType == ShopCostType::CostDia) item = tables->itemTable->GetItem(ItemType::CashDiamond);
  if (costType == ShopCostType::CostGold) item = tables->itemTable->GetItem(ItemType::Gold);
  return item ? item->ItemID() : 0;
}

void UIGachaPage::_TicketCount() {
  const Data::ShopGachaData* row = nowPageData.tableData;
  GachaAssetItem* top = topMenuAsset.Get();
  if (!row || !top) return;
  const Data::IItem* ticket = row->GachaTicketId >= 1 ? ItemOf(row->GachaTicketId) : nullptr;
  auto* mirror = Mirror();
  // Shows the number of tickets held, not a price; without the mirror it reads 0.
  if (ticket) top->SetItemData(ticket, mirror ? mirror->GetItemCount(row->GachaTicketId) : 0);
  // A gacha with no ticket, or with a ticket id that has no item, hides the counter.
  top->gameObject()->SetActive(ticket != nullptr);
}

void UIGachaPage::_ButtonSetting() {
  const Data::ShopGachaData* row = nowPageData.tableData;
  if (!row) return;
  auto* mirror = Mirror();
  _TicketCount();
  const Data::IItem* ticket = row->GachaTicketId >= 1 ? ItemOf(row->GachaTicketId) : nullptr;
  const int64_t held = mirror && row->GachaTicketId >= 1 ? mirror->GetItemCount(row->GachaTicketId) : 0;
  // Tickets are offered only if their item exists, however many the mirror counts.
  const TicketUse use = ticket ? TicketsFor(row->GachaTicketId, held) : TicketUse{};
  // Tickets take the place of the currency price, separately for each button. With 4 held, the
  // one-draw widgets show 1 ticket while the ten-draw widgets fall through to the normal cost.
  if (use.one)
    for (auto& w : oneBuyAssets)
      if (GachaAssetItem* a = w.Get()) a->SetItemData(ticket, 1);
  if (use.ten)
    for (auto& w : tenBuyAssets)
      if (GachaAssetItem* a = w.Get()) a->SetItemData(ticket, 10);
  // Fills just the buttons that tickets did not cover; passing true for a covered one would
  // overwrite its ticket price.
  _DefultButtonCost(!use.one, !use.ten);
}

void UIGachaPage::_DefultButtonCost(bool oneBtn, bool tenBtn) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  auto apply = [&](const std::optional<CertifiedShopProductData>& product,
                   std::vector<Engine::Ref<GachaAssetItem>>& widgets) {
    ShopCostType type = ShopCostType::None;
    int64_t cost = 0;
    if (product) {
      const Data::ShopData* shop =
          tables && tables->shopTable ? tables->shopTable->GetShopData(product->MerchandiseId) : nullptr;
      // The cost type comes from the local shop table and the amount from the server's product.
      // Without a shop row the type is None, so the widget is hidden and the draw refused.
      type = shop ? shop->CostType : ShopCostType::None;
      cost = product->CostValue;
    }
    const Data::IItem* item = ItemOf(_GetItemID(type));
    for (auto& w : widgets)
      if (GachaAssetItem* a = w.Get()) {
        // Set on each pass, false included, so a page with a price clears the flag left by a free
        // one.
        a->SetFree(type == ShopCostType::CostFree);
        a->SetItemData(item, cost);
      }
  };
  if (oneBtn) apply(nowPageData.productdata, oneBuyAssets);
  if (tenBtn) apply(nowPageData.tenProductdata, tenBuyAssets);
}

void UIGachaPage::_SetGachaLimitCount() {
  if (!nowPageData.tableData) return;
  auto* mirror = Mirror();
  // Passes -1 when there is no mirror, which keeps an unknown count distinct from a real 0.
  const int32_t points = mirror ? mirror->GetGachaLimitedWishPoint(nowPageData.tableData->GachaId) : -1;
  SetText(limitText, std::to_string(WishPointsLeft(nowPageData.tableData->LimitedWishPointMax, points)));
}

void UIGachaPage::_ButtonGroupSelect() {
  if (!nowPageData.tableData) return;
  // Having a free product is what chooses the group; whether a free draw is still left changes
  // only the text.
  const bool normal = nowPageData.tableData->Gacha1FreeMerchandiseId == 0;
  SetActive(NomalGroupBtns, normal);
  SetActive(freeGroupBtns, !normal);
  // When the free draws are used up the text is emptied here, and Update fills it with the
  // countdown.
  SetText(freeResetText, _CheckBuyFreeAdCount() ? Localization::GetLocalString("Menu/Gacha_Free_Ad_Get") : "");
}

bool UIGachaPage::_CheckBuyFreeAdCount() const {
  if (!nowPageData.tableData || nowPageData.tableData->Gacha1FreeMerchandiseId <= 0 || !nowPageData.freeProductData)
    return false;
  auto* mirror = Mirror();
  const auto& free = *nowPageData.freeProductData;
  // Without the mirror nothing counts as bought. With a limit of 2, one earlier buy still allows a
  // draw and two do not.
  const int32_t bought = mirror ? mirror->GetShopBuyCount(free.MerchandiseId, free.BuyLimitResetType) : 0;
  return bought < free.BuyLimitCount;
}

void UIGachaPage::Update() {
  if (!nowPageData.tableData) return;
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  if (nowPageData.HasTimeLimit()) {
    SetText(textTime, Localization::GetLocalString("Menu/Gacha_Sell_DDay", RemainText(nowPageData.SaleEndDate, now)));
    // Closes the sale while the page is open: _StartDraw then answers with the sale-ended toast
    // instead of sending a request.
    if (!(nowPageData.SaleEndDate > now)) nowPageData.checkSell = false;
  }
  // Counts down to the next UTC midnight, not the player's local one: at 22:30:00 UTC it shows
  // "01:30:00".
  if (nowPageData.tableData->Gacha1FreeMerchandiseId > 0 && !_CheckBuyFreeAdCount())
    SetText(freeResetText, RemainText(now.Date().AddDays(1), now));
}

// ---- paging and draws ----

void UIGachaPage::OnClickChagePgae(bool isNext) {
  if (totalPageCount == 0) return;
  nowPageNum = ChangedPage(nowPageNum, totalPageCount, isNext);
  _ChagePageViewDataSet();
}

void UIGachaPage::OnClickOneBtn() {
  // Taken before the checks, so a second tap cannot start another draw. It has no time limit, and
  // each refusal below cancels it.
  Lock::StartLock(_LockKey, -1.0f, true, {}, {});
  if (GameItem::UIMaxStack::IsCharacterMaxStack(GameItem::MaxStackType::Rider, 1)) {
    _ShowMaxStackPopup();
    Lock::CancelLock(_LockKey);
    return;
  }
  _StartOneGacha();
}

void UIGachaPage::OnClickTenBtn() {
  Lock::StartLock(_LockKey, -1.0f, true, {}, {});
  // Asks for room for all ten at once, so a player with space for fewer is stopped before paying.
  if (GameItem::UIMaxStack::IsCharacterMaxStack(GameItem::MaxStackType::Rider, 10)) {
    _ShowMaxStackPopup();
    Lock::CancelLock(_LockKey);
    return;
  }
  _StartDraw(true);
}

void UIGachaPage::_StartDraw(bool ten) {
  const auto& widgets = ten ? tenBuyAssets : oneBuyAssets;
  const auto& product = ten ? nowPageData.tenProductdata : nowPageData.productdata;
  // Also covers a tap before the views are built. ListPages fills the product and tableData
  // together, so a product being present makes the tableData read below valid.
  if (!nowPageData.checkSell || !product) {
    UIToastMessage::Show(Localization::GetLocalString("Menu/Gacha_End_Time_Item"));
    Lock::CancelLock(_LockKey);
    return;
  }
  // One widget is enough for the check, since _ButtonSetting gives the widgets of both groups the
  // same item and cost. With no widget the request goes out unchecked.
  const GachaAssetItem* first = widgets.empty() ? nullptr : widgets.front().Get();
  if (first && !first->IsEnough()) {
    UIMessageBox::ShowOK(Localization::GetLocalString("Asset/Not_Enough_Asset"));
    Lock::CancelLock(_LockKey);
    return;
  }
  _PurchaseMerchandise(nowPageData.tableData->GachaId, *product, ten);
}

void UIGachaPage::_ShowMaxStackPopup() {
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  manager->Show<GameItem::UIMaxStack>(
      [](GameItem::UIMaxStack* popup) { popup->ShowMaxStackBlockMode({GameItem::MaxStackType::Rider}); });
}

void UIGachaPage::OnClickFreeAd() {
  // Besides the limit, this proves that tableData and freeProductData are set, which _StartAdGacha
  // reads without checking.
  if (!_CheckBuyFreeAdCount()) return;
  if (GameItem::UIMaxStack::IsCharacterMaxStack(GameItem::MaxStackType::Rider, 1)) return _ShowMaxStackPopup();
  _StartAdGacha();
}

void UIGachaPage::_StartAdGacha() {
  Boot::AdManager* ads = Boot::AdManager::Instance.Get();
  // Checked before the lock is taken, so this way out has nothing to cancel.
  if (!ads || !ads->IsLoaded()) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/AD_Loading"));
    return;
  }
  Lock::StartLock(_LockKey, -1.0f, true, {}, {});
  Engine::Ref<UIGachaPage> self(this);
  // Gacha and product are copied now, so the reward buys what was on the page when the advert
  // started, even if nowPageData changes meanwhile.
  const int32_t gachaId = nowPageData.tableData->GachaId;
  const CertifiedShopProductData product = *nowPageData.freeProductData;
  ads->ShowAd(
      Boot::AdPlacementType::CharacterGacha,
      [self, gachaId, product] {
        // The lock is still held here and passes to the purchase, whose success and failure
        // handlers release it.
        if (UIGachaPage* page = self.Get()) page->_PurchaseMerchandise(gachaId, product, false);
        if (auto* mirror = Mirror()) mirror->CheckFreeRiderGachaDotAlarm();
        if (auto* cohort = Boot::CohortManager::TryInstance()) cohort->SendRewardedAd("gacha_equip_basic");
      },
      // An advert that ends without its reward releases the draw's lock, which has no time limit and would hold every
      // touch for ever.
      [](bool rewarded) {
        if (!rewarded) Lock::CancelLock(_LockKey);
      });
}

void UIGachaPage::_PurchaseMerchandise(int32_t gachaid, const CertifiedShopProductData& productData, bool ten) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  Engine::Ref<UIGachaPage> self(this);
  // Used both for a missing session and for a refused request. The lock is released even when the
  // page no longer exists.
  auto failure = [self](ContentsErrorCode code) {
    if (UIGachaPage* page = self.Get())
      page->_OnPurchaseFailure(code);
    else
      Lock::CancelLock(_LockKey);
  };
  if (!session) return failure(ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  auto req = std::make_unique<CG::CGShopMainPurchaseReqPacket>();
  // The request names just the merchandise and the gacha; it does not say whether the page showed
  // tickets or currency as the price.
  req->MerchandiseId = productData.MerchandiseId;
  req->GachaId = gachaid;
  session->SendPacket<CG::GCShopMainPurchaseAnsPacket>(
      std::move(req), CGPacketId::GC_ShopMainPurchaseAnsPacketId,
      std::function<void(CG::GCShopMainPurchaseAnsPacket&)>([self, ten](CG::GCShopMainPurchaseAnsPacket& ans) {
        // Goes into the mirror before the page handles the rewards, because the limit and the
        // costs are read from there again. It is stored even if the page is gone.
        if (auto* mirror = Mirror(); mirror && ans.UserState) mirror->SetShopState(&*ans.UserState);
        if (UIGachaPage* page = self.Get()) {
          if (ten)
            page->_OnPurchaseSuccessTen(ans.RewardItems);
          else
            page->_OnPurchaseSuccessOne(ans.RewardItems);
        } else
          Lock::CancelLock(_LockKey);
      }),
      failure);
}

void UIGachaPage::_OnPurchaseSuccessOne(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  _OnPurchaseSuccess(rewards, false);
}

void UIGachaPage::_OnPurchaseSuccessTen(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  _OnPurchaseSuccess(rewards, true);
}

void UIGachaPage::_OnPurchaseSuccess(const std::vector<PellowBase::SimpleRewardItem>& rewards, bool ten) {
  // Released before the cutscene, where the player taps cards, open-all and skip.
  Lock::CancelLock(_LockKey);
  // The page is hidden, not closed, so that _OnCompleteGachaPlay can show it again when the reward
  // window closes.
  PageViewChage(false);
  Engine::Ref<UIGachaPage> self(this);
  GachaCutsceneManager::GetOrBuild()->SetGachaData(
      rewards, ten ? GachaCutsceneManager::CutsceneType::CARD10 : GachaCutsceneManager::CutsceneType::CARD1, [self] {
        if (UIGachaPage* page = self.Get()) page->_OnCompleteGachaPlay();
      });
  // Refreshed while hidden, so the page does not come back with the limit and prices from before
  // the draw.
  _SetGachaLimitCount();
  _ButtonSetting();
}

void UIGachaPage::_OnPurchaseFailure(ContentsErrorCode error) {
  Engine::Log::Infof("gacha: the draw was refused ({})", static_cast<int>(error));
  // The player stays on the page, and this lets them tap again.
  Lock::CancelLock(_LockKey);
}

void UIGachaPage::_OnCompleteGachaPlay() {
  if (auto* mirror = Mirror()) mirror->GachaTotalWishPoinPacket();
  PageViewChage(true);
  // A draw may have used the last free buy, so the group and its text are chosen again.
  _ButtonGroupSelect();
  Lock::CancelLock(_LockKey);
}

void UIGachaPage::PageViewChage(bool isOn) { gameObject()->SetActive(isOn); }

void UIGachaPage::OnClickAutoClickEnable(bool isOn) {
  autoOpen = isOn;
  // Written to the shared settings and applied at once, so InitPage finds the choice the next time
  // the page opens.
  OptionSettings::Settings().gachaAutoOpen = isOn;
  OptionSettings::ApplySetting();
}

void UIGachaPage::ClickGachaInfo() {
  // With nothing on sale nowPageNum is 0 and the list is empty, so the tap does nothing.
  if (nowPageNum < 0 || nowPageNum >= static_cast<int>(_GaChaPageDatas.size())) return;
  const Data::ShopGachaData* row = _GaChaPageDatas[static_cast<size_t>(nowPageNum)].tableData;
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager || !row) return;
  // The popup's setup gets its own copy of the row, so it does not depend on the table or the page
  // when it runs.
  const Data::ShopGachaData copy = *row;
  manager->Show<UIGachaRateInfo>([copy](UIGachaRateInfo* info) { info->SetGachaData(copy); });
}

void UIGachaPage::Close() {
  // Done before the page goes away, so a view still loading is given back. Closing then leaves for
  // the ranch, also when InitPage's request fails.
  _DropPendingView();
  BaseUI::Close();
  ExitGacha();
}

void UIGachaPage::ExitGacha() { Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::Loading); }

// ---- layout ----

Drovane::BaseUI* UIGachaPage::Make(Engine::GameObject* go, const nlohmann::json&) {
  // The view kind has to be known before InitPage loads the pages, as their prefabs may be
  // templates of that kind.
  GachaDetailItem::RegisterTemplate();
  auto* ui = go->AddComponent<UIGachaPage>();
  Engine::Ref<UIGachaPage> self(ui);
  auto text = [&](Engine::GameObject* parent, const char* name) {
    return Child(parent, name)->AddComponent<Engine::Text>();
  };
  auto asset = [&](Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* w = Child(parent, name);
    auto* a = w->AddComponent<GachaAssetItem>();
    a->itemImage = Child(w, "itemImage");
    a->itemCount = text(w, "itemCount");
    return a;
  };
  // The handler is captured by value, because it outlives this function, and it does nothing once
  // the page is gone.
  auto bind = [&](Engine::GameObject* parent, const std::string& name, std::function<void(UIGachaPage&)> call) {
    Drovane::ButtonBinding::Bind(Child(parent, name)->AddComponent<Engine::Button>(), name, [self, call] {
      if (UIGachaPage* page = self.Get()) call(*page);
    });
  };
  ui->textTime = text(go, "textTime");
  ui->topMenuAsset = asset(go, "topMenuAsset");
  ui->limitText = text(go, "limitText");
  ui->freeResetText = text(go, "freeResetText");
  ui->itemPos = Child(go, "itemPos");
  Engine::GameObject* arrows = Child(go, "selectButtonRoot");
  ui->selectButtonRoot = arrows;
  bind(arrows, "OnClickPrev", [](UIGachaPage& p) { p.OnClickChagePgae(false); });
  bind(arrows, "OnClickNext", [](UIGachaPage& p) { p.OnClickChagePgae(true); });
  // The two groups each hold a one- and a ten-draw button with their costs.
  Engine::GameObject* groups[] = {Child(go, "NomalGroupBtns"), Child(go, "freeGroupBtns")};
  ui->NomalGroupBtns = groups[0];
  ui->freeGroupBtns = groups[1];
  // Both groups add to the same two lists, the normal group first, so a price change reaches both
  // and _StartDraw checks the normal group's widget.
  for (Engine::GameObject* group : groups) {
    bind(group, "OnClickOneBtn", [](UIGachaPage& p) { p.OnClickOneBtn(); });
    bind(group, "OnClickTenBtn", [](UIGachaPage& p) { p.OnClickTenBtn(); });
    ui->oneBuyAssets.emplace_back(asset(group, "oneBuyAsset"));
    ui->tenBuyAssets.emplace_back(asset(group, "tenBuyAsset"));
  }
  Engine::GameObject* ad = Child(groups[1], "adFreeBtn");
  ui->adFreeBtn = ad;
  bind(ad, "OnClickFreeAd", [](UIGachaPage& p) { p.OnClickFreeAd(); });
  bind(go, "ClickGachaInfo", [](UIGachaPage& p) { p.ClickGachaInfo(); });
  Engine::GameObject* dots = Child(go, "gridDot");
  ui->gridDot = dots;
  Engine::GameObject* dot = Child(go, "imgDot");
  ui->imgDot = dot->AddComponent<Engine::Image>();
  // Only a model for _OnPageViewsBuilt to copy; left active it would show as an extra dot.
  dot->SetActive(false);
  auto* toggle = Child(go, "autoOpenToggleBtn")->AddComponent<Engine::Toggle>();
  toggle->onValueChanged.AddPersistentListener([self](bool on) {
    if (UIGachaPage* page = self.Get()) page->OnClickAutoClickEnable(on);
  });
  ui->autoOpenToggleBtn = toggle;
  bind(go, "Close", [](UIGachaPage& p) { p.Close(); });
  return ui;
}

// Widgets added to the page have to be listed here too, including each entry of the lists;
// otherwise a cloned page would go on changing the original's.
void UIGachaPage::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textTime);
  map.Remap(topMenuAsset);
  for (auto& w : oneBuyAssets) map.Remap(w);
  for (auto& w : tenBuyAssets) map.Remap(w);
  for (auto& v : _GaChaPagePres) map.Remap(v);
  map.Remap(limitText);
  map.Remap(freeResetText);
  map.Remap(itemPos);
  map.Remap(freeGroupBtns);
  map.Remap(NomalGroupBtns);
  map.Remap(adFreeBtn);
  map.Remap(selectButtonRoot);
  map.Remap(gridDot);
  map.Remap(imgDot);
  for (auto& d : dotImgs) map.Remap(d);
  map.Remap(autoOpenToggleBtn);
}

}  // namespace VantrelPuzzle::Shop
