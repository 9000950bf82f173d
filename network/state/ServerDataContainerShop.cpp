/*
 * Keeps the shop side of the server mirror: the merchandise catalogue, the gacha list and the
 * user's purchase state. The catalogue is requested page by page through ReqShopDatas, while
 * gachas and user state come in through packets bound in _BindShopPackets. Free offers are counted
 * from the catalogue when the load's closing callback runs and again after each accepted state
 * change, and the counts become lobby badges. Those badges go through _SetOrRemoveStageShopAlarm,
 * which the season pass and total war code use as well.
 */
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/PagedLoad.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

// Copies the wire record field by field into the type from which the catalogue entry is built. A
// field added to the wire record reaches the catalogue only if it is also copied here.
ShopMerchandiseData ToTerms(const PellowBase::ShopMerchandiseData& d) {
  ShopMerchandiseData t;
  t.MerchandiseId = d.MerchandiseId;
  t.MerchandiseType = d.MerchandiseType;
  t.SaleStartDate = d.SaleStartDate;
  t.SaleEndDate = d.SaleEndDate;
  t.LimitUserType = d.LimitUserType;
  t.LimitQuestCondition = d.LimitQuestCondition;
  t.LimitQuestConditionValue = d.LimitQuestConditionValue;
  t.BuyLimitResetType = d.BuyLimitResetType;
  t.BuyLimitCount = d.BuyLimitCount;
  t.CostType = d.CostType;
  t.CostValue = d.CostValue;
  t.RewardId = d.RewardId;
  t.RewardCount = d.RewardCount;
  return t;
}

}  // namespace

Engine::Task<bool> ServerDataContainer::ReqShopDatas() {
  using Answer = CG::GCShopMainMerchandiseInfoAnsPacket;
  // The load outlasts this call, so the callbacks hold a Ref and ask it for the container each
  // time. If the container is gone, Get gives null and the page is dropped.
  Engine::Ref<ServerDataContainer> self(this);
  auto load = PagedLoad::Run<Answer>(
      "shop",
      [](int32_t page) {
        auto request = std::make_unique<CG::CGShopMainMerchandiseInfoReqPacket>();
        request->Page = page;
        return request;
      },
      CGPacketId::GC_ShopMainMerchandiseInfoAnsPacketId, std::function<void(Answer&)>([self](Answer& answer) {
        if (ServerDataContainer* m = self.Get()) m->_InitShopProducts(&answer.MerchandiseDatas, answer.Page);
      }),
      [self] {
        // The badge count is handed over as a separate callback and not done per page, as a count
        // over part of the catalogue would be too low.
        if (ServerDataContainer* m = self.Get()) m->_CheckShopFreeProductAlarm();
      });
  bool result = co_await load;
  co_return result;
}

void ServerDataContainer::_InitShopProducts(const std::vector<PellowBase::ShopMerchandiseData>* merchandiseList,
                                            int32_t page) {
  // Page 1 starts a new catalogue and later pages add to it, so pages must be applied from 1
  // upwards. This also ends the life of pointers that GetShopProductData gave out earlier.
  if (page == 1 || !ShopProducts) ShopProducts.emplace();
  if (!merchandiseList) return;
  for (const PellowBase::ShopMerchandiseData& d : *merchandiseList) {
    auto [it, added] = ShopProducts->try_emplace(d.MerchandiseId, ToTerms(d));
    // A repeated id, within a page or across pages of one load, is an error and not an overwrite.
    // Entries added before it stay in the catalogue.
    if (!added)
      throw Engine::Error("mirror: merchandise " + std::to_string(d.MerchandiseId) + " twice in the shop catalogue");
  }
}

const Data::CertifiedShopProductData* ServerDataContainer::GetShopProductData(int32_t key) const {
  if (!ShopProducts) return nullptr;
  auto it = ShopProducts->find(key);
  return it == ShopProducts->end() ? nullptr : &it->second;
}

// Replaces the whole list. Only the five fields below are taken from the server; the others keep
// their default values.
void ServerDataContainer::SetShopGachas(const std::vector<PellowBase::ShopGachaData>& gachaDatas) {
  if (!ShopGachas) ShopGachas.emplace();
  ShopGachas->clear();
  for (const PellowBase::ShopGachaData& g : gachaDatas) {
    // Screens take the wish-point and ticket fields from the shop gacha table.
    PellowBase::ShopGachaData copy;
    copy.GachaId = g.GachaId;
    copy.Gacha1MerchandiseId = g.Gacha1MerchandiseId;
    copy.Gacha10MerchandiseId = g.Gacha10MerchandiseId;
    copy.SaleStartDate = g.SaleStartDate;
    copy.SaleEndDate = g.SaleEndDate;
    ShopGachas->push_back(copy);
  }
}

// Converts the wire record and passes it to the overload below, which stores it. Null is ignored
// here and there, so the last known state stays, whereas a null season pass clears the stored one.
void ServerDataContainer::SetShopState(const PellowBase::ShopUserStateData* userStateData) {
  if (!userStateData) return;
  ShopUserStateData state;
  state.BuyLImitDay = userStateData->BuyLImitDay;
  state.BuyLImitWeek = userStateData->BuyLImitWeek;
  state.BuyLImitMonth = userStateData->BuyLImitMonth;
  state.BuyLImitInfinite = userStateData->BuyLImitInfinite;
  state.GachaLimitedWishPoint = userStateData->GachaLimitedWishPoint;
  SetShopState(&state);
}

void ServerDataContainer::SetShopState(const ShopUserStateData* userStateData) {
  if (!userStateData) return;
  ShopState = *userStateData;
  // Listeners run after the new state is stored but before the badges are recounted, so they can
  // read new buy counts while the badges still show the old ones.
  OnShopStateChanged.Fire();
  _CheckShopFreeProductAlarm();
}

int32_t ServerDataContainer::GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const {
  return ShopState ? ShopState->BuyLImitCount(merchandiseID, resetType) : 0;
}

// Answers -1 when there is no state, no point map or no entry for the key, which keeps "unknown"
// apart from a stored 0.
int32_t ServerDataContainer::GetGachaLimitedWishPoint(int32_t keyID) const {
  if (!ShopState || !ShopState->GachaLimitedWishPoint) return -1;
  auto it = ShopState->GachaLimitedWishPoint->find(keyID);
  return it == ShopState->GachaLimitedWishPoint->end() ? -1 : it->second;
}

void ServerDataContainer::GachaTotalWishPoinPacket() {
  NetworkController* controller = NetworkController::Instance();
  GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Warning("mirror: no game session; the wish-point total is not asked");
    return;
  }
  // Nothing waits for the total, so a silent server holds no frame.
  session->SendPacketInBackground<CG::GCShopMainTotalGachaLimitedWishPointAnsPacket>(
      std::make_unique<CG::CGShopMainTotalGachaLimitedWishPointReqPacket>(),
      CGPacketId::GC_ShopMainTotalGachaLimitedWishPointAnsPacketId,
      std::function<void(CG::GCShopMainTotalGachaLimitedWishPointAnsPacket&)>(
          [](CG::GCShopMainTotalGachaLimitedWishPointAnsPacket& ans) {
            // The answer may come after the container has gone, so it is looked up again here and
            // not captured.
            if (ServerDataContainer::IsAssigned())
              ServerDataContainer::Instance()->_AnsGachaTotalWishPoinPacket(ans.TotalGachaPoint);
          }));
}

void ServerDataContainer::_CheckShopFreeProductAlarm() const {
  using Lobby::DotALARM_TYPE;
  if (!Lobby::DotAlarmController::Instance()) return;
  // With no catalogue both badges are removed, so none is left over from earlier data.
  if (!ShopProducts) {
    _SetOrRemoveStageShopAlarm(static_cast<int32_t>(DotALARM_TYPE::상점_무료_상품_구매_가능), 0);
    _SetOrRemoveStageShopAlarm(static_cast<int32_t>(DotALARM_TYPE::캐릭터_광고_가챠_가능), 0);
    return;
  }
  int32_t mainFree = 0;
  int32_t gachaFree = 0;
  for (const auto& [id, product] : *ShopProducts) {
    // The two tests are independent: one product can add to both counts.
    if (product.IsPurchasableAndFree()) ++mainFree;
    if (product.IsFreeAdShopDataOn()) ++gachaFree;
  }
  _SetOrRemoveStageShopAlarm(static_cast<int32_t>(DotALARM_TYPE::상점_무료_상품_구매_가능), mainFree);
  _SetOrRemoveStageShopAlarm(static_cast<int32_t>(DotALARM_TYPE::캐릭터_광고_가챠_가능), gachaFree);
}

// Shared way to the badge controller: a positive count shows a red badge with that number, while
// zero or less removes it. Does nothing when there is no controller, so callers may skip that
// check.
void ServerDataContainer::_SetOrRemoveStageShopAlarm(int32_t alarmType, int32_t count) {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  if (!alarms) return;
  auto type = static_cast<Lobby::DotALARM_TYPE>(alarmType);
  if (count > 0)
    alarms->UpdateAlarm(type, count, Lobby::DotALARM_COLOR::Red);
  else
    alarms->RemoveAlarm(type);
}

void ServerDataContainer::_BindShopPackets() {
  CommonPacketTable::Instance().Bind<CG::GCShopMainInfoAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCShopMainInfoAnsPacket& p) { m.SetShopGachas(p.ShopGachaDatas); });
  CommonPacketTable::Instance().Bind<CG::GCShopMainUserStateAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCShopMainUserStateAnsPacket& p) {
        m.SetShopState(p.UserState ? &*p.UserState : nullptr);
      });
}

}  // namespace VantrelPuzzle::Network
