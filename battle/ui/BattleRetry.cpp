/*
 * Offers a revival, asks the game server for it and reports the outcome through one callback.
 * ShowRetry picks the price from the revivals already used and decides between spending potions
 * and buying them first. The revive and advert buttons both end in _SendRetry, and the server's
 * answer reaches OnRetryAnswer, which updates the shared counts, plays the use animation and then
 * calls back with true. Giving up or running out of time calls back with false and sends nothing.
 * The revival count lives in BattleInfo, so it outlasts the panel.
 */
#include "battle/ui/BattleRetry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/modes/BattleInfo.h"
#include "boot/CohortManager.h"
#include "data/DataTable.h"
#include "data/EnumNames.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "framework/core/TimerManager.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "gameui/common/UIItemCharge.h"
#include "gameui/common/WindowParts.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::InGameUI {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Battle::BattleInfo;
using Data::SearchConfigKey;
using PellowBase::ItemType;

// Without a sound manager the panel works on silently.
void PlaySound(int event) {
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(event, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

// A missing or negative cost reads as 0, logged: the panel still opens.
int32_t SearchConfig(SearchConfigKey key) {
  const Data::DataTable* root = Data::DataTable::Instance();
  const Data::SearchConfigTable* table = root ? root->searchConfigTable.get() : nullptr;
  // Starting from -1 lets a missing table, a missing key and a negative entry share the one error
  // path below.
  int32_t value = -1;
  if (table) {
    auto it = table->keyValues.find(key);
    if (it != table->keyValues.end()) value = it->second;
  }
  if (value < 0) {
    Engine::Log::Errorf("battle: search config {} is missing or negative; the revive panel uses 0",
                        Data::EnumName(key));
    return 0;
  }
  return value;
}

// The clamp keeps the price step and the remaining count in range: a stored count of 5 reads as 3,
// so the panel shows 0 left, not -2.
int UsedRevivals() { return std::clamp(BattleInfo::Instance().retryCount, 0, BattleRetry::MaxRetryCount); }

}  // namespace

void BattleRetry::Awake() { _animator = GetComponent<Engine::Animator>(); }

void BattleRetry::ShowRetry(std::function<void(bool)> callback) {
  PlaySound(ShowSound);
  gameObject()->SetActive(true);
  // An earlier granted revival hid this inner root, so reactivating the panel's own object would
  // not be enough to show it again.
  Drovane::Utils::SetObjectActive(uiRoot, true);
  _callBack = std::move(callback);

  const BattleInfo& info = BattleInfo::Instance();
  auto* mirror = Network::ServerDataContainer::Instance();
  // The advert layout needs a real search battle, a server data mirror and a stored count of at
  // least 1; otherwise the layout without the button is used.
  const bool advert = !info.IsTestBattle && mirror &&
                      mirror->GetServerResetValueCount(Network::ServerResetValueType::SearchBattleRetryCount_Ad) >= 1;
  if (auto* selector = buttonStyleSelector.Get()) selector->Select(advert ? 1 : 0);

  const int used = UsedRevivals();
  // The price follows the revivals used: 0 takes the first key, 1 the second, and 2 or 3 the
  // third.
  const int32_t cost = SearchConfig(used == 0   ? SearchConfigKey::ConsumeRevivalItem1
                                    : used == 1 ? SearchConfigKey::ConsumeRevivalItem2
                                                : SearchConfigKey::ConsumeRevivalItem3);
  const int64_t potions = mirror ? mirror->GetItemCount(ItemType::RevivePotion) : 0;
  if (auto* text = potionCount.Get()) text->SetText(std::to_string(potions));
  if (auto* text = retryCount.Get())
    text->SetText(Localization::GetLocalString("Battle/RetryCount", MaxRetryCount - used, MaxRetryCount));

  // Decides what the revive button will do. With 1 potion and a cost of 2 the panel goes to the
  // buy state; a cost that fell back to 0 is met even by an empty stock, so the revival is then
  // requested directly.
  if (potions >= cost) {
    _isBuyState = false;
    if (auto* text = infoDesc.Get()) text->SetText(Localization::GetLocalString("Battle/RetryPotionUse"));
    for (auto& display : costIndicator)
      if (auto* d = display.Get()) d->SetCost(ItemType::RevivePotion, cost);
    return;
  }
  _isBuyState = true;
  if (auto* text = infoDesc.Get()) text->SetText(Localization::GetLocalString("Battle/RetryPotionBuy"));
  // Written in the buy state only; after a potion offer it still holds the value of an earlier
  // one, which OnClickRevive does not read in that case.
  _retryNeedDiamond = SearchConfig(used == 0   ? SearchConfigKey::ConsumeRevivalDiamond1
                                   : used == 1 ? SearchConfigKey::ConsumeRevivalDiamond2
                                               : SearchConfigKey::ConsumeRevivalDiamond3);
  // The price goes to the indicators of both layouts, so it is right whichever one the selector
  // shows.
  for (auto& display : costIndicator)
    if (auto* d = display.Get()) d->SetCost(ItemType::FreeDiamond, _retryNeedDiamond);
}

void BattleRetry::OnClickRevive() {
  if (!_isBuyState) {
    _SendRetry(false);
    return;
  }
  // The charge dialog answers later, when the panel may be gone; the reference is tested then
  // instead of capturing a bare this.
  Engine::Ref<BattleRetry> self(this);
  UIItemCharge::Show(
      ItemType::RevivePotion, ItemType::FreeDiamond, _retryNeedDiamond,
      [self](bool charged) {
        // A cancelled or failed charge sends nothing and leaves the offer open for another choice.
        if (charged && self) self->_SendRetry(false);
      },
      Engine::TextAnchor::MiddleCenter);
}

void BattleRetry::OnClickReviveAd() {
  if (!showRewardedAd) {
    Engine::Log::Warning("battle: no advert service is connected; the advert revival is not offered");
    return;
  }
  Engine::Ref<BattleRetry> self(this);
  // The revival is requested from the reward callback, not from the click. The cohort event is
  // sent even if the panel has gone meanwhile, since the advert was still watched.
  showRewardedAd(Data::AdPlacementType::BattleRetry, [self] {
    if (self) self->_SendRetry(true);
    if (Boot::CohortManager::IsAssigned()) Boot::CohortManager::Instance()->SendRewardedAd("battle_retry");
  });
}

void BattleRetry::OnClickGiveUp() {
  if (_callBack) _callBack(false);
  _Hide();
}

// Letting the time run out counts as giving up, so the waiting caller still gets its answer.
void BattleRetry::OnTimeOut() { OnClickGiveUp(); }

// Converting a float outside the integer's range, or NaN, is undefined in C++, so those cases are
// settled before the cast. For example 12.9 gives 12, 0.4 gives 0, and 3e9 gives 2147483647.
int32_t BattleRetry::RemainBossHP(float hp) {
  if (std::isnan(hp)) return 0;
  // 2^31 is exact in float; INT32_MAX is not.
  if (hp >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (hp <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(hp);
}

std::unique_ptr<CG::CGRetrySearchReqPacket> BattleRetry::MakeRequest(bool isAd) {
  const BattleInfo& info = BattleInfo::Instance();
  auto request = std::make_unique<CG::CGRetrySearchReqPacket>();
  request->SearchMapId = info.searchMapID;
  request->Index = info.selectedSeachIndex;
  const Battle::BattleManager* manager = Battle::BattleManager::Instance();
  // Without a manager or an enemy team the boss HP is sent as 0.
  request->RemainBossHP = manager && manager->enemyTeam ? RemainBossHP(manager->enemyTeam->HP()) : 0;
  request->IsAd = isAd;
  return request;
}

void BattleRetry::_SendRetry(bool isAd) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  // With no session the callback is not run and the panel stays as it is, so the player can still
  // press again or give up.
  if (!session) {
    Engine::Log::Error("battle: no game session; the revival is not requested");
    return;
  }
  Engine::Ref<BattleRetry> self(this);
  session->SendPacketAutoLockT<CG::GCRetrySearchAnsPacket>(
      MakeRequest(isAd), PellowShare::Packet::CGPacketId::GC_RetrySearchAnsPacketId,
      std::function<void(CG::GCRetrySearchAnsPacket&)>([self](CG::GCRetrySearchAnsPacket& answer) {
        if (self) {
          self->OnRetryAnswer(answer);
        } else {
          // The panel went with its battle; the count and the allowance still hold.
          BattleInfo::Instance().retryCount = answer.CurrentRetryCount;
          if (answer.IsAd)
            if (auto* mirror = Network::ServerDataContainer::Instance())
              mirror->SetServerResetValue(Network::ServerResetValueType::SearchBattleRetryCount_Ad,
                                          answer.RetrySearchAdCount, answer.RetrySearchAdResetTime);
        }
      }));
}

// The server's count replaces the local one instead of being incremented, so both sides agree on
// the next price. The advert allowance is touched only when the answer is for an advert.
void BattleRetry::OnRetryAnswer(const CG::GCRetrySearchAnsPacket& answer) {
  BattleInfo::Instance().retryCount = answer.CurrentRetryCount;
  if (answer.IsAd)
    if (auto* mirror = Network::ServerDataContainer::Instance())
      mirror->SetServerResetValue(Network::ServerResetValueType::SearchBattleRetryCount_Ad, answer.RetrySearchAdCount,
                                  answer.RetrySearchAdResetTime);
  if (auto* animator = _animator.Get()) animator->SetTrigger(_triggerUse);
  PlaySound(UseSound);
  // Only the inner root is hidden; the panel's object stays active so that its animator can play
  // the use animation until the delay ends.
  Drovane::Utils::SetObjectActive(uiRoot, false);
  Engine::Ref<BattleRetry> self(this);
  auto finish = [self] {
    if (!self) return;
    // The callback is copied before anything else runs: it may open the offer again, which
    // replaces _callBack, or bring the panel down, and neither may destroy the function while it
    // executes.
    auto callback = self->_callBack;
    self->_Hide();
    if (callback) callback(true);
  };
  if (auto* timers = Drovane::TimerManager::Instance()) {
    timers->CallAfterDelay(UseSeconds, finish);
  } else {
    // Finishing at once keeps the battle from waiting forever for a revival the server has already
    // granted.
    Engine::Log::Error("battle: no timer manager; the revival ends without its animation");
    finish();
  }
}

void BattleRetry::_Hide() { gameObject()->SetActive(false); }

Engine::GameObject* BattleRetry::Build() {
  using namespace WindowParts;
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI("BattleRetry");
  // Awake looks for the animator on this same object, so it is added ahead of the panel.
  root->AddComponent<Engine::Animator>();
  auto* panel = root->AddComponent<BattleRetry>();
  Engine::GameObject* content = Child(root, "UIRoot");
  panel->uiRoot = content;
  panel->potionCount = AddText(content, "PotionCount");
  panel->retryCount = AddText(content, "RetryCount");
  panel->infoDesc = AddText(content, "InfoDesc");
  Engine::GameObject* buttons = Child(content, "Buttons");
  auto* selector = buttons->AddComponent<Drovane::GameObjectSelector>();
  // The order is the selector's index: WithoutAd must stay 0 and WithAd 1, as ShowRetry selects by
  // number.
  for (const char* layout : {"WithoutAd", "WithAd"}) {
    Engine::GameObject* go = Child(buttons, layout);
    selector->selectObjects.emplace_back(go);
    auto* cost = Child(go, "CostIndicator")->AddComponent<CostIndicator>();
    cost->itemIcon = AddImage(cost->gameObject(), "Icon");
    cost->textCost = AddText(cost->gameObject(), "Cost");
    panel->costIndicator.emplace_back(cost);
  }
  panel->buttonStyleSelector = selector;
  // Hidden until a hero falls.
  root->SetActive(false);
  return root;
}

void BattleRetry::RegisterTemplate() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec&) { return Build(); });
}

// A clone gets its own parts through the map. The animator reference is dropped because Awake
// finds the clone's own, and the callback is cleared so that a copy cannot answer for the panel it
// was made from.
void BattleRetry::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(potionCount);
  map.Remap(retryCount);
  map.Remap(infoDesc);
  for (auto& display : costIndicator) map.Remap(display);
  map.Remap(uiRoot);
  map.Remap(buttonStyleSelector);
  _animator.Reset();
  _callBack = {};
}

}  // namespace VantrelPuzzle::InGameUI
