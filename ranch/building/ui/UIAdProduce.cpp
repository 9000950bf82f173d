/*
 * Builds a window that shows how much a building has produced and offers two ways to collect it,
 * one of them after an advert. SetData copies the building's production records from the server
 * mirror, fills the texts and keeps the two actions passed in. The buttons only run those actions;
 * the advert one waits for the advert service to call back. ReadyAmount does the arithmetic,
 * turning stored amount, rate and end time into the amount ready at a given moment.
 */
#include "ranch/building/ui/UIAdProduce.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "PellowEnums.h"
#include "boot/AdManager.h"
#include "boot/CohortManager.h"
#include "data/BuildingTables.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/item/ComplexItemComponent.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

Drovane::BaseUI* UIAdProduce::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIAdProduce>();
  // The button handlers capture this Ref and resolve it per click, so none of them touches a
  // window that is gone.
  Engine::Ref<UIAdProduce> self(ui);
  ui->complexItemComponent = Child(go, "complexItemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  ui->adBtnDesc = Child(go, "adBtnDesc")->AddComponent<Engine::Text>();
  ui->buildingName = Child(go, "buildingName")->AddComponent<Engine::Text>();
  ui->infoDesc = Child(go, "infoDesc")->AddComponent<Engine::Text>();
  Drovane::ButtonBinding::Bind(Child(go, "adButton")->AddComponent<Engine::Button>(), "OnClickAdReward", [self] {
    if (UIAdProduce* w = self.Get()) w->OnClickAdReward();
  });
  Drovane::ButtonBinding::Bind(Child(go, "normalButton")->AddComponent<Engine::Button>(), "OnClickNormalReward",
                               [self] {
                                 if (UIAdProduce* w = self.Get()) w->OnClickNormalReward();
                               });
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIAdProduce* w = self.Get()) w->Close();
  });
  return ui;
}

bool UIAdProduce::SetData(int buildingTableId, std::function<void()> adAction, std::function<void()> normalAction) {
  _buildingTableId = buildingTableId;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Both records are needed, since the amount comes from storage and rate together. On failure the
  // window hides, and the new actions are not kept.
  if (!mirror || !mirror->BuildingProduceMap.contains(buildingTableId) ||
      !mirror->BuildingProduceUnitMap.contains(buildingTableId)) {
    gameObject()->SetActive(false);
    return false;
  }
  // These are copies, and they must be set before _GetAmount is called below. Later changes in the
  // mirror do not reach this window until SetData runs again.
  _serverProduceData = mirror->BuildingProduceMap.at(buildingTableId);
  _serverProduceUnitData = mirror->BuildingProduceUnitMap.at(buildingTableId);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::BuildingProduceTableData* row =
      tables && tables->buildingProduceTable ? tables->buildingProduceTable->GetData(buildingTableId) : nullptr;
  if (GameItem::ComplexItemComponent* view = complexItemComponent.Get(); view && row)
    view->SetItem(row->ProduceItemID, _GetAmount());
  adRewardAction = std::move(adAction);
  normalRewardAction = std::move(normalAction);
  const int32_t bonus = tables && tables->commonConfigTable
                            ? tables->commonConfigTable->GetConfigData(
                                  PellowBase::CommonConfigType::IncreaseBuildingGainBonusRateThroughAd)
                            : 0;
  const Network::BuildingDataContainer* record = mirror->FindBuilding(buildingTableId);
  // A building without a record gets an empty name; the window still opens.
  const std::string name =
      record && record->BuildingTableData ? record->BuildingTableData->LocalizedName() : std::string();
  if (Engine::Text* t = adBtnDesc.Get()) t->SetText(Localization::GetLocalString("Ranch/UI_AD_Reward", bonus));
  if (Engine::Text* t = buildingName.Get()) t->SetText(name);
  if (Engine::Text* t = infoDesc.Get()) t->SetText(Localization::GetLocalString("Ranch/UI_AD_Reward_Desc", name));
  return true;
}

void UIAdProduce::OnClickAdReward() {
  Boot::AdManager* ads = Boot::AdManager::Instance.Get();
  if (!ads) {
    Engine::Log::Warning("ranch: no advert service; the advert harvest is not offered");
    return;
  }
  // The advert finishes later, when the window may already be closed; in that case neither the
  // action nor the cohort report runs.
  Engine::Ref<UIAdProduce> self(this);
  ads->ShowAd(Boot::AdPlacementType::CharacterGacha, [self] {
    UIAdProduce* me = self.Get();
    if (!me) return;
    // The action is copied before the call because it may close the window, and OnDestroy clears
    // the member; the copy keeps the running function alive. For the same reason nothing reads the
    // window after this line.
    if (auto action = me->adRewardAction) action();
    if (auto* cohort = Boot::CohortManager::TryInstance()) cohort->SendRewardedAd("gacha_townhall_produce");
  });
}

void UIAdProduce::OnClickNormalReward() {
  // Copied first, so the action may destroy this window while it runs.
  if (auto action = normalRewardAction) action();
}

// The two early returns leave only start <= now < end, so the divisor is positive even if a caller
// passes an end at or before the start.
float UIAdProduce::_GetTimeSpanRatio(Engine::DateTime startTime, Engine::DateTime endTime, Engine::DateTime nowTime) {
  if (nowTime < startTime) return 0.0f;
  if (nowTime >= endTime) return 1.0f;
  return static_cast<float>((nowTime - startTime).TotalSeconds()) /
         static_cast<float>((endTime - startTime).TotalSeconds());
}

// Example: 10 units per 60 seconds, 20 stored, maximum 100, EndTime E. Start is E-180 and end is
// E+420, 600 seconds in total. At E+90 the ratio is 0.45, which is 270 seconds or 45 units; 25
// above storage floors to two full batches, giving 40.
int UIAdProduce::ReadyAmount(const PellowBase::BuildingProduceData& produce,
                             const PellowBase::BuildingProduceUnitData& unit, Engine::DateTime now) {
  const int64_t maxStorage = produce.MaxProduceStorage;
  // Without a positive rate nothing accrues: the storage is all there is.
  if (unit.ProduceUnitAmount <= 0 || unit.ProduceUnitTimeSec <= 0)
    return static_cast<int>(std::clamp<int64_t>(produce.ProduceStorage, 0, std::max<int64_t>(maxStorage, 0)));
  const float t = static_cast<float>(unit.ProduceUnitTimeSec);
  const float u = static_cast<float>(unit.ProduceUnitAmount);
  const float s = static_cast<float>(produce.ProduceStorage);
  const float m = static_cast<float>(maxStorage);
  // Places the start where steady production from zero would reach the stored amount one batch
  // before EndTime: 20 stored at 10 per 60 seconds means three batch times back.
  const Engine::DateTime start = produce.EndTime.AddSeconds(-static_cast<double>(s / u * t + t));
  // Counts the batches still needed after the one that finishes at EndTime. With a maximum of 95
  // in the example, 6.5 rounds up to 7, so the end may overshoot the maximum and the cap in the
  // return is needed.
  const Engine::DateTime end = produce.EndTime.AddSeconds(static_cast<double>(t) * std::ceil((m - (u + s)) / u));
  const float r = _GetTimeSpanRatio(start, end, now);
  const double total = (end - start).TotalSeconds();
  // Flooring is done relative to the stored amount, so only full batches are added and an odd
  // remainder survives: 25 stored with batches of 10 goes to 35, not 30.
  const double a = std::floor((total * r * u / t - static_cast<double>(produce.ProduceStorage)) / u) * u +
                   static_cast<double>(produce.ProduceStorage);
  // Converting a non-finite or out-of-range double to int is undefined in C++, so the cast happens
  // only after the range test.
  int amount = INT_MIN;
  if (std::isfinite(a) && a >= static_cast<double>(INT_MIN) && a <= static_cast<double>(INT_MAX))
    amount = static_cast<int>(a);
  return maxStorage < amount ? static_cast<int>(maxStorage) : amount;
}

int UIAdProduce::_GetAmount() const {
  // Uses the current UTC time on each call, but the records as SetData copied them.
  return ReadyAmount(_serverProduceData, _serverProduceUnitData, GameTime::UtcNow());
}

void UIAdProduce::OnDestroy() {
  // Releases whatever the two actions captured.
  adRewardAction = nullptr;
  normalRewardAction = nullptr;
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
