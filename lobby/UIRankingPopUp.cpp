/*
 * Builds the ranking window and fills it page by page from the server. A tab press starts two
 * independent requests, one for the player's own record and one for page 0 of the list. The
 * answers are stored in the ServerDataContainer, and drawing reads them back from there. Drawing
 * the last loaded row asks for the next page until the server reports the end. The RankingUILockId
 * lock spans each list request, and the grid gets no rows while it is held, so it has to be
 * released before the redraw.
 */
#include "lobby/UIRankingPopUp.h"

#include <cmath>
#include <memory>
#include <string>

#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "data/DefsValue.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/CommonToggleButton.h"
#include "lobby/RankingSlot.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Lobby {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowBase::RankingType;
using PellowShare::Packet::CGPacketId;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Null without a controller or without a session, so both loaders test it before building a
// request.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

ServerDataContainer* Mirror() { return ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr; }

// There are two kinds of nothing here: a null pointer means no container or a type without a list,
// and an empty optional means no list has been stored yet. Callers test both. The pointer leads
// into the container, so fetch it anew for each use.
const std::optional<std::vector<PellowBase::RankingData>>* ListOf(RankingType type) {
  ServerDataContainer* mirror = Mirror();
  if (!mirror) return nullptr;
  if (type == RankingType::Stage) return &mirror->StageRankingList;
  if (type == RankingType::TotalWar) return &mirror->TotalWarRankingList;
  return nullptr;
}

}  // namespace

// The handlers capture a Ref instead of the raw pointer and resolve it at each press, so a press
// that finds the window gone does nothing.
Drovane::BaseUI* UIRankingPopUp::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIRankingPopUp>();
  Engine::Ref<UIRankingPopUp> self(ui);
  Engine::GameObject* tabs = Child(go, "rankingCategoryBtns");
  // The creation order is the tab index: 0 is stage and 1 is total war, as OnClickRankingCategory
  // maps them. Swapping the two here would request the wrong ranking.
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject* tab = Child(tabs, i == 0 ? "tabStage" : "tabTotalWar");
    auto* button = tab->AddComponent<Drovane::ButtonEx>();
    Drovane::ButtonBinding::Bind(button, "OnClickRankingCategory", [self, i] {
      if (UIRankingPopUp* popup = self.Get()) popup->OnClickRankingCategory(i);
    });
    auto* toggle = tab->AddComponent<CommonToggleButton>();
    toggle->_selectTab = Child(tab, "select");
    toggle->_notselectTab = Child(tab, "notselect");
    ui->rankingCategoryBtns.emplace_back(toggle);
  }
  Engine::GameObject* list = Child(go, "listViewRanking");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = ShownRows;
  // The object's name must be RowTemplate, because _GetRow asks the grid for its items by that
  // name. It is switched off below so that the template does not show as a row itself.
  Engine::GameObject* row = Child(list, RowTemplate);
  RankingSlot::Build(row);
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->listViewRanking = grid;
  Engine::GameObject* mine = Child(go, "myRankingSlot");
  ui->myRankingSlot = RankingSlot::Build(mine);
  // The own row is a fixed object, so its button is bound here once; list rows are bound in
  // _GetRow when an item is first used.
  ui->myRankingSlot->BindButton();
  ui->emptyInfoObj = Child(go, "emptyInfoObj");
  ui->emptyInfoObj->SetActive(false);
  Engine::GameObject* rope = Child(go, "RankingPopRope");
  auto* ropes = rope->AddComponent<RankingPopRope>();
  ropes->ropeObj = Child(rope, "ropeObj");
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIRankingPopUp* popup = self.Get()) popup->Close();
  });
  return ui;
}

void UIRankingPopUp::Init(int idx) {
  for (size_t i = 0; i < rankingCategoryBtns.size(); ++i)
    if (CommonToggleButton* tab = rankingCategoryBtns[i].Get()) tab->Init(static_cast<int>(i));
  // These two are page numbers in spite of their names: the next page to ask for, 0 before the
  // first answer. _isListInit is not reset, since the grid keeps its setup from an earlier Init.
  _isTotalWarPage = 0;
  _isStagePage = 0;
  _isLoadTotalWarEnd = false;
  _isLoadStageEnd = false;
  if (Engine::LoopGridView* list = listViewRanking.Get()) list->gameObject()->SetActive(true);
  OnClickRankingCategory(idx);
}

// An index outside the tabs deselects them all and requests nothing, leaving the rows as they are.
void UIRankingPopUp::OnClickRankingCategory(int idx) {
  for (auto& ref : rankingCategoryBtns)
    if (CommonToggleButton* tab = ref.Get()) tab->SelectTab(false);
  if (idx >= 0 && idx < static_cast<int>(rankingCategoryBtns.size()))
    if (CommonToggleButton* tab = rankingCategoryBtns[static_cast<size_t>(idx)].Get()) tab->SelectTab(true);
  RankingType type = RankingType::None;
  if (idx == 0) type = RankingType::Stage;
  if (idx == 1) type = RankingType::TotalWar;
  if (type == RankingType::None) return;
  Engine::Ref<UIRankingPopUp> self(this);
  _LoadingMyRankingData(self, type).Forget();
  // A tab press starts at page 0 again, so its answer sets the next page to 1, however many pages
  // had been loaded before.
  _LoadingRankingData(self, type, 0).Forget();
}

// The window can go away during the wait, so the coroutine is static, holds a Ref by value and
// resolves it again after the wait. The raw popup pointer is used only before that point.
Engine::Task<> UIRankingPopUp::_LoadingRankingData(Engine::Ref<UIRankingPopUp> self, RankingType type, int32_t page) {
  UIRankingPopUp* popup = self.Get();
  if (!popup) co_return;
  if (Engine::GameObject* empty = popup->emptyInfoObj.Get()) empty->SetActive(false);
  // _ShowList and _GetRow choose their list by this field, so it must name the requested type
  // before the redraw.
  popup->_rankingType = type;
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("lobby: no game session; the ranking is not asked for");
    co_return;
  }
  // Shared ownership lets the answer handlers write these flags even if they outlive this
  // coroutine's frame.
  auto answered = std::make_shared<bool>(false);
  auto failed = std::make_shared<bool>(false);
  // Taken after the session test, so the early return above cannot leave the lock behind.
  Drovane::UIInputLockManager::StartLock(DefsValue::RankingUILockId, -1.0f, true);
  auto request = std::make_unique<CG::CGRankListReqPacket>();
  request->Type = type;
  request->Page = page;
  request->BeforeSeason = false;
  session->SendPacketAutoLockT<CG::GCRankListAnsPacket>(
      std::move(request), CGPacketId::GC_RankListAnsPacketId,
      std::function<void(CG::GCRankListAnsPacket&)>([self, answered, type, page](CG::GCRankListAnsPacket& ans) {
        *answered = true;
        UIRankingPopUp* ui = self.Get();
        ServerDataContainer* mirror = Mirror();
        // The rows live in the mirror only while the window does.
        if (!ui || !mirror) return;
        // Each type keeps its own counter and end flag. The answer to page 0 stores 1, which is
        // the page _AddRankingList then asks for.
        if (type == RankingType::Stage) {
          ui->_isStagePage = page + 1;
          ui->_isLoadStageEnd = ans.End;
          mirror->SetStageRankingList(ans.RankingDataList);
        } else {
          ui->_isTotalWarPage = page + 1;
          ui->_isLoadTotalWarEnd = ans.End;
          mirror->SetTotalWarRankingList(ans.RankingDataList);
        }
      }),
      // An error answer ends the wait too: the list keeps its rows and the lock goes.
      [answered, failed](PellowBase::ContentsErrorCode) {
        *failed = true;
        *answered = true;
      });
  Engine::Task<> wait = Engine::Task<>::WaitUntil([answered] { return *answered; });
  co_await wait;
  // Must come before _ShowList: _GetRow returns null while this lock is held, and the new rows
  // would not be drawn.
  Drovane::UIInputLockManager::CancelLock(DefsValue::RankingUILockId);
  // Redrawing after a failed page would reach the last row and ask again at once.
  if (*failed) co_return;
  if (UIRankingPopUp* ui = self.Get()) ui->_ShowList();
}

void UIRankingPopUp::_ShowList() {
  const auto* list = ListOf(_rankingType);
  const int count = list && *list ? static_cast<int>((*list)->size()) : 0;
  // An empty list counts as none.
  if (count == 0)
    if (Engine::GameObject* empty = emptyInfoObj.Get()) empty->SetActive(true);
  Engine::LoopGridView* grid = listViewRanking.Get();
  if (!grid) return;
  if (_isListInit) {
    // After a tab change the same index stands for another record, so the rows already on screen
    // are refreshed as well as the count.
    grid->SetListItemCount(count, false);
    grid->RefreshAllShownItem();
    return;
  }
  Engine::Ref<UIRankingPopUp> self(this);
  // The grid keeps this callback for later scrolling, so it resolves the window at each call.
  grid->InitGridView(count, [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
    UIRankingPopUp* popup = self.Get();
    return popup ? popup->_GetRow(g, index) : nullptr;
  });
  _isListInit = true;
}

Engine::LoopGridViewItem* UIRankingPopUp::_GetRow(Engine::LoopGridView* grid, int index) {
  // A page is on its way: its rows are drawn once it is merged.
  if (Drovane::UIInputLockManager::IsLock(DefsValue::RankingUILockId)) return nullptr;
  const RankingType type = _rankingType;
  const auto* list = ListOf(type);
  if (!list || !*list || index < 0 || index >= static_cast<int>((*list)->size())) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  RankingSlot* slot = item->gameObject()->GetComponent<RankingSlot>();
  if (!slot) return item;
  // The flag belongs to the item, so the button is bound once even when the item is handed out
  // again for another index.
  if (!item->IsInitHandlerCalled) {
    slot->BindButton();
    item->IsInitHandlerCalled = true;
  }
  // With 20 rows loaded, index 19 is the last; drawing it requests the next page unless the server
  // has reported the end.
  const bool last = index == static_cast<int>((*list)->size()) - 1;
  slot->SetRankingSlot(type, &(**list)[static_cast<size_t>(index)], false);
  if (!loadEnded(type) && last) _AddRankingList(type);
  return item;
}

void UIRankingPopUp::_AddRankingList(RankingType type) {
  _LoadingRankingData(Engine::Ref<UIRankingPopUp>(this), type, nextPage(type)).Forget();
}

// Takes no RankingUILockId lock, so the list can be drawn before or after this answer. Without a
// session the own row stays as it was.
Engine::Task<> UIRankingPopUp::_LoadingMyRankingData(Engine::Ref<UIRankingPopUp> self, RankingType type) {
  Network::GameSession* session = Session();
  if (!session) co_return;
  auto answered = std::make_shared<bool>(false);
  auto failed = std::make_shared<bool>(false);
  auto request = std::make_unique<CG::CGMyRankReqPacket>();
  request->Type = type;
  session->SendPacketAutoLockT<CG::GCMyRankAnsPacket>(
      std::move(request), CGPacketId::GC_MyRankAnsPacketId,
      std::function<void(CG::GCMyRankAnsPacket&)>([answered, type](CG::GCMyRankAnsPacket& ans) {
        *answered = true;
        ServerDataContainer* mirror = Mirror();
        if (!mirror) return;
        // An empty record clears the own row.
        const PellowBase::RankingData* mine =
            ans.MyRankingData && ans.MyRankingData->UserData ? &*ans.MyRankingData : nullptr;
        // Stored under the type that was asked for, while the drawing below follows the tab shown
        // by then. If stage was asked for and total war is now open, the answer goes to
        // StageMyData and the row is drawn from TotalWarMyRankData.
        if (type == RankingType::Stage)
          mirror->SetStageMyData(mine);
        else
          mirror->SetTotalWarMyRank(mine);
      }),
      [answered, failed](PellowBase::ContentsErrorCode) {
        *failed = true;
        *answered = true;
      });
  Engine::Task<> wait = Engine::Task<>::WaitUntil([answered] { return *answered; });
  co_await wait;
  UIRankingPopUp* popup = self.Get();
  RankingSlot* slot = popup ? popup->myRankingSlot.Get() : nullptr;
  if (!slot) co_return;
  const RankingType shown = popup->_rankingType;
  ServerDataContainer* mirror = Mirror();
  const std::optional<PellowBase::RankingData>* mine = nullptr;
  if (mirror) mine = shown == RankingType::Stage ? &mirror->StageMyData : &mirror->TotalWarMyRankData;
  // A failed request, an absent container and a record without UserData all lead to the same row
  // without data.
  if (!*failed && mine && *mine && (*mine)->UserData)
    slot->SetRankingSlot(shown, &**mine, false);
  else
    slot->SetRankingSlot(shown, nullptr, true);
}

// The rows are kept for this window only, so they are dropped with it.
void UIRankingPopUp::OnDestroy() {
  if (ServerDataContainer* mirror = Mirror()) mirror->ClearRankingData();
}

// Hides the segment, which serves as the template; the copies made in Start are switched on one by
// one.
void RankingPopRope::Awake() {
  if (Engine::GameObject* rope = ropeObj.Get()) rope->SetActive(false);
}

void RankingPopRope::Start() {
  Engine::GameObject* rope = ropeObj.Get();
  if (!rope || ropeHeight <= 0.0f) return;
  // Rounded up so the remainder is covered too: a height of 1920 with segments of 393 gives 4.89,
  // hence 5 copies. The test above keeps a zero height out of the division.
  const int copies = static_cast<int>(std::ceil(static_cast<float>(Engine::Screen::Height()) / ropeHeight));
  for (int i = 0; i < copies; ++i) Engine::GameObject::Instantiate(rope, transform())->SetActive(true);
}

void RankingPopRope::RemapReferences(const Engine::CloneMap& map) { map.Remap(ropeObj); }

}  // namespace VantrelPuzzle::Lobby
