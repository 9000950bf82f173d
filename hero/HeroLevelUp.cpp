/*
 * Fills a hero's level-up box from the hero data and the player's level and experience in
 * ServerDataContainer, then sends the level-up request. SetInitData is the entry point: it writes
 * both stat columns, and the price check it calls decides whether the button is enabled. It reads
 * DefsValue::heroUIEnterRoute, so the route must be set before it runs. A click either sends the
 * request or shows a toast with the reason, depending on the button's state. The answer goes into
 * the container, not into this box, whose labels change when SetInitData runs again.
 */
#include "hero/HeroLevelUp.h"

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/HeroTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/ui/ButtonBinding.h"
#include "engine/ui/Image.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelUtils.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/GetGameStringMaker.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowBase::StatType;

// The order here is the label order: entry 2 of a stat group shows Hp because Hp is third in this
// list. Create builds five labels per group to match its length.
constexpr StatType kShownStats[] = {StatType::Attack, StatType::Defense, StatType::Hp, StatType::CriticalRate,
                                    StatType::CriticalDamage};

// Accepts null, so a box with an unassigned label still fills its other ones; SetShown does the
// same for objects.
void SetText(Engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// Fills one column, for the current or the next level. The loop stops at the shorter of the label
// list and kShownStats, so extra labels keep their text and missing ones are skipped. Without a
// stat total each stat shows the text for 0, while power is computed separately and is still
// written.
void HeroLevelUp::_FillLevel(const PellowBase::HeroData& heroData, int32_t level, Engine::Text* levelTxt,
                             Engine::Text* powerTxt, const std::vector<Engine::Ref<Engine::Text>>& stats) {
  std::shared_ptr<HeroBattleInfo> total = VantrelUtils::GetHeroTotalStat(heroData, level);
  // Comes before the loop, so the labels read the totals as this call leaves them.
  if (total) total->CalcBaseStatPercent();
  SetText(levelTxt, Engine::Format::Composite("{0}", level));
  for (size_t i = 0; i < stats.size() && i < std::size(kShownStats); ++i)
    SetText(stats[i].Get(), GetGameStringMaker::GetStatValueString(
                                kShownStats[i], total ? static_cast<float>((*total)[kShownStats[i]]) : 0.0f));
  SetText(powerTxt,
          Engine::Format::Number(static_cast<double>(VantrelUtils::GetTotalHeroPower(heroData, level)), "N0"));
}

// Later steps override earlier ones here: the price check sets the button by material, the
// experience check can then only disable it, and the ranking route hides it last.
void HeroLevelUp::SetInitData(int32_t heroId, const PellowBase::HeroData& heroData, int32_t heroMaxLevel) {
  _selectedHeroId = heroId;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without a container the box falls back to level 1 with no experience.
  const int32_t level = mirror ? mirror->HeroLevel : 1;
  const int64_t exp = mirror ? mirror->HeroExp : 0;
  _FillLevel(heroData, level, beforeLevel.Get(), beforePower.Get(), beforeStatGroup);
  const bool atMax = level == heroMaxLevel;
  SetShown(nextLevelInfoGroupObj.Get(), !atMax);
  if (priceGroup.IsAssigned()) SetShown(priceGroup->gameObject(), !atMax);
  Drovane::DisableStateButton* button = disableStateButton.Get();
  if (button) SetShown(button->gameObject(), !atMax);
  if (!atMax) {
    const Data::DataTable* tables = Data::DataTable::Instance();
    // The row of the current level holds the cost of leaving it: at level 7, row 7 gives the price
    // and the experience need, while the right column shows level 8.
    const Data::HeroLevelTableData* row =
        tables && tables->heroLevelTable ? tables->heroLevelTable->FindHeroLevelTableData(level) : nullptr;
    _FillLevel(heroData, level + 1, afterLevel.Get(), afterPower.Get(), afterStatGroup);
    if (!row || row->NeedExp <= 0) {
      // Nothing to compare against: no row is the top of the table, and a
      // need of zero or less is already met.
      if (!_loggedNoRow)
        Engine::Log::Errorf("hero: level {} has no level row with a positive NeedExp; level-up needs no experience",
                            level);
      // Limits the error to one per component, since SetInitData can run many times on the same
      // box.
      _loggedNoRow = true;
      // A missing row passes item 0 and count 0; if the item table has no such item, _CheckPrice
      // counts the price as met.
      _CheckPriceGroup(row ? row->NeedItemId : 0, row ? row->NeedItemCount : 0);
      _notEnoughExp = false;
    } else {
      // Must precede the experience check, because it sets the disable state both ways and would
      // otherwise enable the button again for a player who has the material but lacks experience.
      _CheckPriceGroup(row->NeedItemId, row->NeedItemCount);
      // Compares as a ratio: 50 of 200 gives 0.25 and is too little, 200 of 200 gives 1.0 and is
      // enough. NeedExp is above zero in this branch, so the division is defined.
      _notEnoughExp = static_cast<double>(exp) / static_cast<double>(row->NeedExp) < 1.0;
      if (_notEnoughExp && button) button->SetDisableState(true);
    }
  }
  SetShown(maxLevelInfoBarObj.Get(), atMax);
  // Stays after the level logic, which may just have shown the button or the bar; a hero opened
  // from the ranking shows neither.
  if (Lobby::DefsValue::heroUIEnterRoute == Lobby::HeroUIRoute::FromRanking) {
    if (button) SetShown(button->gameObject(), false);
    SetShown(maxLevelInfoBarObj.Get(), false);
  }
}

// Keeps the shown price, the button state and the trigger object in step, all from one _CheckPrice
// result.
void HeroLevelUp::_CheckPriceGroup(int32_t requireItemId, int64_t requireItemCount) {
  if (Shop::PriceGroupObject* price = priceGroup.Get()) price->SetItemPrice(requireItemId, requireItemCount, 0, 0);
  const bool enough = _CheckPrice(requireItemId, requireItemCount);
  if (Drovane::DisableStateButton* button = disableStateButton.Get()) button->SetDisableState(!enough);
  SetShown(triggerBtn_levelUp.Get(), enough);
}

bool HeroLevelUp::_CheckPrice(int32_t requireItemId, int64_t requireItemCount) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(requireItemId) : nullptr;
  // An id without an item row means there is nothing to pay, so the price counts as met. A missing
  // container below gives false instead, because the player's stock is then unknown.
  if (!item) return true;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!mirror) return false;
  // The material itself, not any item of its kind; both diamond kinds pay alike.
  const PellowBase::ItemType type = item->ItemType();
  if (type == PellowBase::ItemType::CashDiamond || type == PellowBase::ItemType::FreeDiamond)
    return mirror->IsEnoughAssetForDiamond(type, requireItemCount);
  return mirror->IsEnoughAsset(requireItemId, requireItemCount);
}

// The request carries no hero id or level. Both handlers are static, so they need no reference to
// this box while the answer is pending.
void HeroLevelUp::OnClickDoLevelUp() {
  SendHeroRequest<CG::GCUpdateHeroLevelAnsPacket>(
      std::make_unique<CG::CGUpdateHeroLevelReqPacket>(),
      PellowShare::Packet::CGPacketId::GC_UpdateHeroLevelAnsPacketId,
      std::function<void(CG::GCUpdateHeroLevelAnsPacket&)>(&HeroLevelUp::_ReceiveLevelUpPacket),
      &HeroLevelUp::_PacketError);
}

void HeroLevelUp::_ReceiveLevelUpPacket(CG::GCUpdateHeroLevelAnsPacket& recvPacket) {
  if (CharacterRenderWindowContoller* view = CharacterRenderWindowContoller::Instance())
    view->ShowEffect(CHARACTER_EFFECT_TYPE::레벨업);
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!mirror) return;
  // Stored before UpdateHeroUI, so that whatever reads the container during that call finds the
  // new level and experience.
  mirror->SetHeroLevelInfo(recvPacket.HeroLevel, recvPacket.HeroExp);
  mirror->UpdateHeroUI();
}

// The flag dates from the last SetInitData. When both material and experience are short, the
// experience text wins.
void HeroLevelUp::OnClickDisableStateClick() {
  UIToastMessage::Show(
      Localization::GetLocalString(_notEnoughExp ? "Character/UI_Hero_Need_Exp_Desc" : "Asset/UI_Asset_002"));
}

// Covers each Ref field of the class, including the entries of both stat groups; a new Ref field
// needs its line here, or a clone would keep pointing at the source's object.
void HeroLevelUp::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(maxLevelInfoBarObj);
  map.Remap(nextLevelInfoGroupObj);
  map.Remap(beforeLevel);
  map.Remap(afterLevel);
  map.Remap(beforePower);
  map.Remap(afterPower);
  for (auto& t : beforeStatGroup) map.Remap(t);
  for (auto& t : afterStatGroup) map.Remap(t);
  map.Remap(disableStateButton);
  map.Remap(priceGroup);
  map.Remap(triggerBtn_levelUp);
}

HeroLevelUp* HeroLevelUp::Create(Engine::GameObject* parent) {
  Engine::GameObject* go = UIChild(parent, "HeroLevelUp");
  auto* box = go->AddComponent<HeroLevelUp>();
  box->maxLevelInfoBarObj = UIChild(go, "MaxLevelBar");
  box->nextLevelInfoGroupObj = UIChild(go, "NextLevel");
  box->beforeLevel = UIChild(go, "BeforeLevel")->AddComponent<Engine::Text>();
  box->beforePower = UIChild(go, "BeforePower")->AddComponent<Engine::Text>();
  for (int i = 0; i < 5; ++i)
    box->beforeStatGroup.emplace_back(UIChild(go, "BeforeStat" + std::to_string(i))->AddComponent<Engine::Text>());
  // The next-level labels hang under this group, so hiding it at the maximum level hides them
  // together.
  Engine::GameObject* next = box->nextLevelInfoGroupObj.Get();
  box->afterLevel = UIChild(next, "AfterLevel")->AddComponent<Engine::Text>();
  box->afterPower = UIChild(next, "AfterPower")->AddComponent<Engine::Text>();
  for (int i = 0; i < 5; ++i)
    box->afterStatGroup.emplace_back(UIChild(next, "AfterStat" + std::to_string(i))->AddComponent<Engine::Text>());
  Engine::GameObject* prices = UIChild(go, "PriceGroup");
  auto* priceGroup = prices->AddComponent<Shop::PriceGroupObject>();
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject* p = UIChild(prices, "Price" + std::to_string(i + 1));
    auto* panel = p->AddComponent<AssetPanelUI>();
    panel->itemTypeImage = UIChild(p, "Icon")->AddComponent<Engine::Image>();
    panel->assetCostAmount = UIChild(p, "Cost")->AddComponent<Engine::Text>();
    priceGroup->priceType.emplace_back(panel);
  }
  box->priceGroup = priceGroup;
  auto* button = UIChild(go, "LevelUpButton")->AddComponent<Drovane::DisableStateButton>();
  box->disableStateButton = button;
  box->triggerBtn_levelUp = UIChild(go, "LevelUpTrigger");
  // The listeners hold this Ref instead of the raw pointer and look it up at each click, so a
  // click after the box is gone does nothing.
  Engine::Ref<HeroLevelUp> self(box);
  // The button's own click raises the normal or the disabled event.
  Drovane::ButtonBinding::Bind(button, "OnClickDoLevelUp", [] {});
  button->OnClickNoraml().AddListener([self] {
    if (HeroLevelUp* me = self.Get()) me->OnClickDoLevelUp();
  });
  button->OnClickDisable().AddListener([self] {
    if (HeroLevelUp* me = self.Get()) me->OnClickDisableStateClick();
  });
  return box;
}

}  // namespace VantrelPuzzle::Hero
