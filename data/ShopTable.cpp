/*
 * Serves the shop's design rows and turns server sale terms into products that can be shown and
 * bought. ShopTable filters and sorts rows into recycled lists, while CertifiedShopProductData
 * copies the server terms and adds text and icons from the matching row. A purchase goes through a
 * stack check first, then branches on the cost type to a server request or a store payment. The
 * player state and the purchase services are fetched through their Current functions at the moment
 * of use, and both may be null. The gacha and pop-up tables at the end are plain look-ups by id.
 */
#include "data/ShopTable.h"

#include <algorithm>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/IPlayerState.h"
#include "data/IShopPurchaseServices.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

using PellowBase::ShopCostType;
using PellowBase::ShopMerchandiseType;

// Marks a date that was not set; a start date equal to it switches off the sale window checks.
const Engine::DateTime ShopTable::EmptyDateTime(1900, 1, 1);

namespace {

// Lists handed out by GetShopDatas wait here for the next caller (main thread only).
std::vector<std::unique_ptr<std::vector<const ShopData*>>>& FreeLists() {
  // Built on first call, so it is ready whichever static object asks first. It holds idle lists
  // only; a list that is lent out belongs to its caller.
  static std::vector<std::unique_ptr<std::vector<const ShopData*>>> lists;
  return lists;
}

// Fetched anew at each use and possibly null, so callers test it.
IPlayerState* Mirror() { return IPlayerState::Current(); }

}  // namespace

// Both ends of the window count as on sale: with an end of 12:00:00, a row is still in date at
// exactly 12:00:00. The server terms in IsVisibleProduct are stricter and close at the end instant
// itself.
bool ShopData::IsOutOfDate() const {
  Engine::DateTime start = SaleStartDateTime();
  // Must come before the window test, because a row without a start date is never out of date
  // here, whatever its end date says.
  if (start == ShopTable::EmptyDateTime) return false;
  Engine::DateTime now = Engine::DateTime::UtcNow();
  return start > now || SaleEndDateTime() < now;
}

// The deleter of the lists from GetShopDatas: instead of freeing the list, it empties it and puts
// it back for reuse. Clearing keeps the vector's capacity, which is what makes the reuse
// worthwhile, and guarantees the next borrower starts with an empty list.
void ShopTable::ReturnToPool::operator()(std::vector<const ShopData*>* list) const {
  list->clear();
  FreeLists().emplace_back(list);
}

// Counts lists waiting for reuse, not those still held by callers.
size_t ShopTable::PooledListsForTests() { return FreeLists().size(); }

// Rows are indexed by MerchandiseId, the id that the server terms also carry. Lists handed out
// earlier point at the replaced rows and must not be read after this.
void ShopTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ShopData>(root, file, "datas");
  IndexFirst(datas, _byMerchandise, [](const ShopData& r) { return r.MerchandiseId; });
}

const ShopData* ShopTable::GetShopData(int32_t merchandiseId) const {
  auto it = _byMerchandise.find(merchandiseId);
  return it == _byMerchandise.end() ? nullptr : &datas[it->second];
}

// Borrows an idle list or makes one, fills it with the rows of the type that are in date now, and
// sorts it. The result is a snapshot: a row whose sale ends later stays in it until the caller
// asks again. The row pointers are valid only until the next Load.
ShopTable::PooledList ShopTable::GetShopDatas(ShopMerchandiseType merchandiseType) const {
  std::unique_ptr<std::vector<const ShopData*>> list;
  if (FreeLists().empty()) {
    list = std::make_unique<std::vector<const ShopData*>>();
  } else {
    // The pointer is moved out before pop_back removes the slot; the other order would destroy the
    // list.
    list = std::move(FreeLists().back());
    FreeLists().pop_back();
  }
  for (const ShopData& r : datas)
    if (r.MerchandiseType == merchandiseType && !r.IsOutOfDate()) list->push_back(&r);
  // Sorts by MainOrder, then SubOrder: (2,1), (1,5), (1,2) becomes (1,2), (1,5), (2,1). The stable
  // sort keeps sheet order for rows equal in both.
  std::stable_sort(list->begin(), list->end(), [](const ShopData* a, const ShopData* b) {
    if (a->MainOrder() != b->MainOrder()) return a->MainOrder() < b->MainOrder();
    return a->SubOrder() < b->SubOrder();
  });
  // Ownership passes from the ordinary pointer, which would free the list, to the one that returns
  // it to the pool.
  return PooledList(list.release());
}

// The base copy runs first, so MerchandiseId is already set when the row is looked up.
CertifiedShopProductData::CertifiedShopProductData(const Network::ShopMerchandiseData& serverShopData)
    : Network::ShopMerchandiseData(serverShopData) {
  const DataTable* root = DataTable::Instance();
  const ShopData* row = root && root->shopTable ? root->shopTable->GetShopData(MerchandiseId) : nullptr;
  // Without a table or a matching row the product still carries the server terms; only the display
  // fields and ProductID keep their defaults.
  if (!row) return;
  // Text is translated here once, so a product built before a language change keeps its old
  // wording.
  LocalizedName = Localization::GetLocalString(row->Name);
  LocalizedExplainSimple = Localization::GetLocalString(row->ExplainSimple);
  ExplainSimpleIcon = row->ExplainSimpleIcon;
  LocalizedDescription = Localization::GetLocalString(row->Explain);
  MainShopTab = row->MainShopTab;
  SlotType = row->SlotType;
  IconPath = row->ProductIcon;
  BandType = row->BandType;
  ShowOrder = row->ShowOrder;
  IsMainKeyMerchandise = row->IsMainKeyMerchandise;
  ProductID = row->Pid_AOS;
}

bool CertifiedShopProductData::IsVisibleProduct() const {
  if (BuyLimitResetType != PellowBase::ShopResetType::None) return true;
  auto* mirror = Mirror();
  const Network::ShopUserStateData* shopState = mirror ? mirror->GetShopState() : nullptr;
  // A lifetime limit: with BuyLimitCount 1 and a recorded count of 1 the product is hidden, while
  // a product absent from the record counts as not bought. This is reached only for products whose
  // limit does not reset.
  if (BuyLimitCount >= 1 && shopState && shopState->BuyLImitInfinite) {
    auto it = shopState->BuyLImitInfinite->find(MerchandiseId);
    if (it != shopState->BuyLImitInfinite->end() && it->second >= BuyLimitCount) return false;
  }
  if (SaleStartDate != ShopTable::EmptyDateTime) {
    Engine::DateTime now = Engine::DateTime::UtcNow();
    // The start instant is included and the end instant is not: a sale from 10:00 to 12:00 shows
    // at 10:00 and is gone at 12:00.
    if (SaleStartDate > now || SaleEndDate <= now) return false;
  }
  if (LimitUserType != PellowBase::ShopLimitUserType::All) return false;
  if (LimitQuestCondition == PellowBase::ShopLimitQuestType::None) return true;
  // With no player state the quest cannot be confirmed, so the product stays hidden.
  return mirror && mirror->CheckMainQuestClearID(LimitQuestConditionValue, QuestProgressState::COMPLET);
}

// Shared test behind the two public checks, which differ only in the merchandise type they ask
// for.
bool CertifiedShopProductData::_IsFreeOffer(ShopMerchandiseType type) const {
  if (CostType != ShopCostType::CostFree || !IsVisibleProduct() || MerchandiseType != type) return false;
  if (BuyLimitCount == 0) return true;
  auto* mirror = Mirror();
  // Counts purchases within the product's own reset period. With a limit of 3, two purchases leave
  // the offer open and three close it; without player state the count is taken as 0.
  int32_t bought = mirror ? mirror->GetShopBuyCount(MerchandiseId, BuyLimitResetType) : 0;
  return bought < BuyLimitCount;
}

bool CertifiedShopProductData::IsPurchasableAndFree() const { return _IsFreeOffer(ShopMerchandiseType::Main); }
bool CertifiedShopProductData::IsFreeAdShopDataOn() const { return _IsFreeOffer(ShopMerchandiseType::Gacha); }

void CertifiedShopProductData::ShowProductInfoUI() const {
  if (auto* services = IShopPurchaseServices::Current()) services->ShowProductInfo(*this);
}

// Starts a purchase and returns, with the result reported through the callbacks. Either callback
// may be empty, so each is tested before it is called.
void CertifiedShopProductData::Purchase(std::function<void()> success, std::function<void()> fail) const {
  IShopPurchaseServices* services = IShopPurchaseServices::Current();
  if (!services) {
    Engine::Log::Error("shop: no purchase services registered; merchandise " + std::to_string(MerchandiseId) +
                       " not bought");
    if (fail) fail();
    return;
  }
  // The product may be gone when the stack check answers; keep a copy.
  auto self = std::make_shared<CertifiedShopProductData>(*this);
  // The cost handling sits inside the callback, so no request or payment starts before the stack
  // check answers.
  services->CheckMaxStack(GameItem::MaxStackUIType::Block, RewardId, RewardCount,
                          [self, success = std::move(success), fail = std::move(fail)]() mutable {
                            switch (self->CostType) {
                              case ShopCostType::CostFree:
                                self->_PurchaseMerchandise(std::move(success), std::move(fail));
                                break;
                              case ShopCostType::CostGold:
                              case ShopCostType::CostDia: {
                                auto asset = self->CostType == ShopCostType::CostGold
                                                 ? PellowBase::ItemType::Gold
                                                 : PellowBase::ItemType::CashDiamond;
                                auto* mirror = Mirror();
                                // The amount held must at least equal the price: a cost of 300
                                // passes with 300 and fails with 299. A missing player state takes
                                // the same path as too little.
                                if (mirror && mirror->GetItemCountForDiamond(asset) >= self->CostValue) {
                                  self->_PurchaseMerchandise(std::move(success), std::move(fail));
                                } else {
                                  // Fetched again because the outer pointer was taken before the
                                  // check was answered and is not captured.
                                  if (auto* services = IShopPurchaseServices::Current())
                                    services->ShowOK(Localization::GetLocalString("Asset/Not_Enough_Asset"));
                                  if (fail) fail();
                                }
                                break;
                              }
                              case ShopCostType::CostCash:
                                self->_PurchaseIAP(std::move(success), std::move(fail));
                                break;
                              default:
                                break;
                            }
                          });
}

// Passes ProductID, which the constructor took from the design row, on to the store purchase; the
// callbacks are handed over with it.
void CertifiedShopProductData::_PurchaseIAP(std::function<void()> success, std::function<void()> fail) const {
  if (auto* services = IShopPurchaseServices::Current())
    services->PurchaseProduct(ProductID, std::move(success), std::move(fail));
}

// Used for free, gold and diamond products. The callbacks capture only success and fail, not this
// object, so the product may be destroyed before the answer arrives.
void CertifiedShopProductData::_PurchaseMerchandise(std::function<void()> success, std::function<void()> fail) const {
  IShopPurchaseServices* services = IShopPurchaseServices::Current();
  if (!services) return;
  ShopMainPurchaseRequest request;
  // Only the id is filled in here; price and reward are not put into the request.
  request.MerchandiseId = MerchandiseId;
  services->SendShopMainPurchase(
      request, IShopPurchaseServices::GC_ShopMainPurchaseAnsPacketId, true,
      [success](const ShopMainPurchaseAnswer& answer) {
        if (answer.UserState) {
          // The new shop state is stored before the reward is shown and success runs, so code in
          // those steps comes after the update. The pointer leads into the answer, and an answer
          // without a state leaves the stored one alone.
          if (auto* mirror = Mirror()) mirror->SetShopState(&*answer.UserState);
        }
        if (auto* current = IShopPurchaseServices::Current()) current->ShowReward(answer.RewardItems);
        if (success) success();
      },
      [fail]() {
        if (fail) fail();
      });
}

void ShopGachaTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ShopGachaData>(root, file, "datas");
  IndexFirst(datas, _byGacha, [](const ShopGachaData& r) { return r.GachaId; });
}

// Returns a reference and raises for an unknown id, unlike the null results of the other tables
// here, so callers need no null test but must be sure of the id or catch the error.
const ShopGachaData& ShopGachaTable::GetData(int32_t id) const {
  auto it = _byGacha.find(id);
  if (it == _byGacha.end()) throw KeyNotFoundError("ShopGachaData - 잘못된 ShopGachaData ID : " + std::to_string(id));
  return datas[it->second];
}

void ShopPopUpStoreTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ShopPopUpStoreData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const ShopPopUpStoreData& r) { return r.Id; });
}

// An unknown id gives null; the pointer leads into datas and lasts until the next Load.
const ShopPopUpStoreData* ShopPopUpStoreTable::GetPopupStoreData(int32_t targetId) const {
  auto it = _byId.find(targetId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

void ShopPopUpStoreRestrictTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ShopPopUpStoreRestrictData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const ShopPopUpStoreRestrictData& r) { return r.Id; });
}

// Looks up by the restriction row's own Id, with null for an id that has no row.
const ShopPopUpStoreRestrictData* ShopPopUpStoreRestrictTable::GetData(int32_t targetId) const {
  auto it = _byId.find(targetId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

}  // namespace VantrelPuzzle::Data
