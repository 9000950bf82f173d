/*
 * Shows the held amount of one item type and redraws it through callbacks registered with the
 * server data container. _Regist draws once and then registers, and _Release removes the
 * registration under the same type and _who. A diamond widget registers for both diamond types, so
 * a change in either one redraws it.
 */
#include "gameui/item/ItemCount.h"

#include "PellowEnums.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "scenenav/GameSceneShotCut.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

namespace {

bool IsDiamond(PellowBase::ItemType type) {
  return type == PellowBase::ItemType::CashDiamond || type == PellowBase::ItemType::FreeDiamond;
}

}  // namespace

void ItemCount::_Regist() {
  if (!Network::ServerDataContainer::IsAssigned()) {
    _SetText("0");
    return;
  }
  // Draws the present amount at once instead of waiting for the first reported change.
  _UpdateCount();
  auto* mirror = Network::ServerDataContainer::Instance();
  Engine::Ref<ItemCount> self(this);
  // Holds a Ref instead of this, so a callback arriving after the widget is gone does nothing. The
  // call is virtual and reaches a derived _UpdateCount.
  auto refresh = [self] {
    if (ItemCount* widget = self.Get()) widget->_UpdateCount();
  };
  if (IsDiamond(itemType)) {
    mirror->RegistItemUpdateCallback(PellowBase::ItemType::FreeDiamond, _who, refresh);
    mirror->RegistItemUpdateCallback(PellowBase::ItemType::CashDiamond, _who, refresh);
  } else {
    mirror->RegistItemUpdateCallback(itemType, _who, refresh);
  }
}

// itemType must still be the one _Regist used, since the registrations are looked up by it.
void ItemCount::_Release() {
  if (!Network::ServerDataContainer::IsAssigned()) return;
  auto* mirror = Network::ServerDataContainer::Instance();
  if (IsDiamond(itemType)) {
    mirror->UnRegistItemUpdateCallback(PellowBase::ItemType::FreeDiamond, _who);
    mirror->UnRegistItemUpdateCallback(PellowBase::ItemType::CashDiamond, _who);
  } else {
    mirror->UnRegistItemUpdateCallback(itemType, _who);
  }
}

void ItemCount::_UpdateCount() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t amount = mirror ? mirror->GetItemCountForDiamond(itemType) : 0;
  // Grouped without decimals: 1234567 shows as 1,234,567. Without a container the amount is 0.
  _SetText(Engine::Format::Number(amount, "N0"));
}

void ItemCount::ClickGoToShop() {
  Drovane::GameSceneShotCut::EnterMainShop(itemType);
}

void ItemCount::ChangeItemType(PellowBase::ItemType changeType) {
  // Release reads itemType, so it has to run before the assignment; otherwise the old type's
  // callbacks would stay registered.
  _Release();
  itemType = changeType;
  _Regist();
}

void ItemCount::_SetText(const std::string& text) {
  if (Engine::Text* t = itemCount.Get()) t->SetText(text);
}

void ItemCount::RemapReferences(const Engine::CloneMap& map) { map.Remap(itemCount); }

}  // namespace VantrelPuzzle::GameItem
