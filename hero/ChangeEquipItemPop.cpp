#include "hero/ChangeEquipItemPop.h"

#include <algorithm>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DefsValue;
using Network::ServerDataContainer;
using PellowBase::EquipmentRarityType;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;

constexpr EquipmentRarityType kRarityTabs[] = {EquipmentRarityType::All, EquipmentRarityType::Normal,
                                               EquipmentRarityType::Rare, EquipmentRarityType::Epic,
                                               EquipmentRarityType::Legend};

const Data::EquipmentTableData* EquipRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(id) : nullptr;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
}

void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// ---- EquipItemSlot ----

void EquipItemSlot::InitEquipItem(int32_t equipmentTableId, int32_t slotLevel) {
  _tableId = equipmentTableId;
  SetShown(equipItemInfoObj.Get(), true);
  SetShown(equipMountInfoObj.Get(), false);
  const Data::EquipmentTableData* row = EquipRow(equipmentTableId);
  if (GameItem::EquipItemComponent* icon = itemComponent.Get()) {
    if (row) icon->SetEquipment(*row);
    icon->EnableEquipButton(false);
  }
  if (Engine::Text* name = itemNameTxt.Get()) name->SetText(row ? row->LocalizedName() : std::string());
  if (Engine::Text* stat = mainStatTxt.Get())
    stat->SetText(row ? std::to_string(row->GetMainStatValue(slotLevel)) : "");
}

void EquipItemSlot::InitMountItem(int32_t mountTableId, int32_t elementalLevel) {
  _tableId = mountTableId;
  SetShown(equipItemInfoObj.Get(), false);
  SetShown(equipMountInfoObj.Get(), true);
  const Data::MountTableData* row = MountRow(mountTableId);
  if (GameItem::MountItemComponent* icon = mountComponent.Get()) {
    if (row) icon->SetMount(*row);
    if (icon->equipBtn.IsAssigned()) icon->equipBtn->SetInteractable(false);
  }
  if (Engine::Text* name = itemNameTxt.Get()) name->SetText(row ? row->LocalizedName() : std::string());
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountLevelGroupTable* levels = tables ? tables->mountLevelGroupTable.get() : nullptr;
  auto stat = [&](int32_t value, bool main) {
    const int32_t add =
        levels && row ? levels->GetAccumulatedStatValue(row->MountLevelGroupId, elementalLevel, main) : 0;
    // Ten-thousandths shown as a whole percentage.
    return "+" + Engine::Format::Composite("{0:P0}", (value + add) / 10000.0);
  };
  if (Engine::Text* t = mountMainStatTxt.Get()) t->SetText(row ? stat(row->MainStatValue, true) : "");
  if (Engine::Text* t = mountSubStatTxt.Get()) t->SetText(row ? stat(row->SubStatValue, false) : "");
}

void EquipItemSlot::EquipedMarkOnOff(bool onOff) { SetShown(equipedMarkObj.Get(), onOff); }
void EquipItemSlot::SelectLineOnOff(bool onOff) { SetShown(selectedLineObj.Get(), onOff); }

void EquipItemSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemNameTxt);
  map.Remap(equipedMarkObj);
  map.Remap(selectedLineObj);
  map.Remap(equipItemInfoObj);
  map.Remap(itemComponent);
  map.Remap(mainStatTxt);
  map.Remap(equipMountInfoObj);
  map.Remap(mountComponent);
  map.Remap(mountMainStatTxt);
  map.Remap(mountSubStatTxt);
  map.Remap(button);
}

// ---- ChangeEquipItemPop ----

Drovane::BaseUI* ChangeEquipItemPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* pop = go->AddComponent<ChangeEquipItemPop>();
  Engine::Ref<ChangeEquipItemPop> self(pop);
  auto bind = [&](const std::string& name, const std::string& handler, std::function<void(ChangeEquipItemPop*)> run) {
    Engine::GameObject* object = UIChild(go, name);
    Drovane::ButtonBinding::Bind(object->AddComponent<Engine::Button>(), handler, [self, run] {
      if (ChangeEquipItemPop* me = self.Get()) run(me);
    });
    return object;
  };
  pop->popTitleTxt = UIChild(go, "Title")->AddComponent<Engine::Text>();
  Engine::GameObject* filterObject = UIChild(go, "Filter");
  auto* filter = filterObject->AddComponent<FilterGroupItem>();
  filter->elementGroupTabsCheckOn = false;
  filter->rarityGroupTabsCheckOn = true;
  Engine::GameObject* rarityGroup = UIChild(filterObject, "Rarity");
  filter->rarityGroupObj = rarityGroup;
  for (EquipmentRarityType rarity : kRarityTabs) {
    Engine::GameObject* tabObject = UIChild(rarityGroup, "Rarity" + std::to_string(static_cast<int>(rarity)));
    auto* tab = tabObject->AddComponent<RarityTypeTab>();
    tab->rarityType = rarity;
    tab->OnGroup.emplace_back(UIChild(tabObject, "On"));
    tab->OffGroup.emplace_back(UIChild(tabObject, "Off"));
    Engine::Ref<RarityTypeTab> tabRef(tab);
    Drovane::ButtonBinding::Bind(tabObject->AddComponent<Engine::Button>(), "OnTabClick", [tabRef] {
      if (RarityTypeTab* t = tabRef.Get()) t->OnTabClick();
    });
    filter->rarityTypeTab.emplace_back(tab);
  }
  pop->filterGroupItem = filter;

  Engine::GameObject* list = UIChild(go, "EquipSlotList");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  // A screen's worth of rows exists at once, however many pieces are owned.
  grid->ShownRowCount = ShownRows;
  Engine::GameObject* cell = UIChild(list, SlotTemplate);
  auto* slot = cell->AddComponent<EquipItemSlot>();
  slot->itemNameTxt = UIChild(cell, "Name")->AddComponent<Engine::Text>();
  slot->equipedMarkObj = UIChild(cell, "Equipped");
  slot->selectedLineObj = UIChild(cell, "Selected");
  Engine::GameObject* equipInfo = UIChild(cell, "EquipInfo");
  slot->equipItemInfoObj = equipInfo;
  Engine::GameObject* icon = UIChild(equipInfo, "Icon");
  auto* equipIcon = icon->AddComponent<GameItem::EquipItemComponent>();
  equipIcon->itemIcon = UIChild(icon, "Image")->AddComponent<Engine::Image>();
  equipIcon->itemSlotObj = UIChild(icon, "Slot");
  equipIcon->emptySlotObj = UIChild(icon, "Empty");
  slot->itemComponent = equipIcon;
  slot->mainStatTxt = UIChild(equipInfo, "MainStat")->AddComponent<Engine::Text>();
  Engine::GameObject* mountInfo = UIChild(cell, "MountInfo");
  slot->equipMountInfoObj = mountInfo;
  Engine::GameObject* mountIconObject = UIChild(mountInfo, "Icon");
  auto* mountIcon = mountIconObject->AddComponent<GameItem::MountItemComponent>();
  mountIcon->itemIcon = UIChild(mountIconObject, "Image")->AddComponent<Engine::Image>();
  mountIcon->mountSlotObj = UIChild(mountIconObject, "Slot");
  mountIcon->emptySlotObj = UIChild(mountIconObject, "Empty");
  slot->mountComponent = mountIcon;
  slot->mountMainStatTxt = UIChild(mountInfo, "MainStat")->AddComponent<Engine::Text>();
  slot->mountSubStatTxt = UIChild(mountInfo, "SubStat")->AddComponent<Engine::Text>();
  // Bound per copy: a template's listener would reach the template.
  slot->button = UIChild(cell, "Button")->AddComponent<Engine::Button>();
  cell->SetActive(false);
  grid->ItemPrefabList.emplace_back(cell);
  pop->equipSlotListScroll = grid;

  pop->equipBtnObj = bind("Equip", "OnClickDoEquipItem", [](ChangeEquipItemPop* me) { me->OnClickDoEquipItem(); });
  pop->unEquipBtnObj =
      bind("UnEquip", "OnClickDoUnEquipItem", [](ChangeEquipItemPop* me) { me->OnClickDoUnEquipItem(); });
  bind("Close", "OnClose", [](ChangeEquipItemPop* me) { me->Close(); });
  return pop;
}

const std::vector<int32_t>& ChangeEquipItemPop::ShownCandidates() const {
  static const std::vector<int32_t> none;
  const FilterGroupItem* filter = filterGroupItem.Get();
  const EquipmentRarityType rarity = filter ? filter->GetFilterData().rarityType : EquipmentRarityType::All;
  if (rarity == EquipmentRarityType::All) return _allItemList;
  auto it = _rarityDic.find(rarity);
  return it == _rarityDic.end() ? none : it->second;
}

void ChangeEquipItemPop::InitEquipPop(EquipmentSlotType slotType) {
  _isMountPop = false;
  _selectedEquipSlotType = slotType;
  _Init(false);
}

void ChangeEquipItemPop::InitMountPop(MountSlotType slotType) {
  _isMountPop = true;
  _selectedMountSlotType = slotType;
  _Init(true);
}

void ChangeEquipItemPop::_Init(bool mount) {
  _selectedHeroId = Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
  _selected.reset();
  if (Engine::Text* title = popTitleTxt.Get())
    title->SetText(Localization::GetLocalString(mount ? "Common/UI_Mount_Change" : "Common/UI_EquipItem_Change"));
  _rarityDic.clear();
  _allItemList.clear();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const int32_t heroId = _selectedHeroId;
  // Keys are read once per candidate, not per comparison: worn first, then
  // higher rarity, higher grade, show order and id. Each rarity's list keeps
  // the same order.
  struct Candidate {
    int32_t id;
    bool worn;
    EquipmentRarityType rarity;
    int32_t grade;
    int32_t showOrder;
  };
  std::vector<Candidate> candidates;
  if (mirror && !mount && mirror->EquipmentDictionary) {
    candidates.reserve(mirror->EquipmentDictionary->size());
    for (const auto& [id, record] : *mirror->EquipmentDictionary) {
      const Data::EquipmentTableData* row = EquipRow(record.TableId);
      if (!row || row->HeroId != heroId || row->SlotType != _selectedEquipSlotType) continue;
      candidates.push_back(Candidate{record.TableId, mirror->IsEquipedItem(row->HeroId, row->SlotType, record.TableId),
                                     row->Rarity, record.Grade, row->ShowOrder});
    }
  }
  if (mirror && mount && mirror->MountDataDictionary) {
    const MountSlotType slot = _selectedMountSlotType;
    candidates.reserve(mirror->MountDataDictionary->size());
    for (const auto& [id, record] : *mirror->MountDataDictionary) {
      const Data::MountTableData* row = MountRow(record.TableId);
      if (!row) continue;
      // A mount the hero rides in another slot is not offered; other heroes' mounts are.
      const MountSlotType worn = mirror->IsEquipedMount(heroId, record.TableId);
      if (worn != MountSlotType::None && worn != slot) continue;
      candidates.push_back(
          Candidate{record.TableId, worn != MountSlotType::None, row->Rarity, record.Grade, row->ShowOrder});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.worn != b.worn) return a.worn;
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.showOrder != b.showOrder) return a.showOrder < b.showOrder;
    return a.id < b.id;
  });
  _allItemList.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    _allItemList.push_back(c.id);
    _rarityDic[c.rarity].push_back(c.id);
  }
  if (!_allItemList.empty()) _selected = _allItemList.front();
  Engine::LoopGridView* grid = equipSlotListScroll.Get();
  if (grid) {
    const int count = static_cast<int>(ShownCandidates().size());
    if (!_isInit) {
      _isInit = true;
      _FilterInit();
      Engine::Ref<ChangeEquipItemPop> self(this);
      grid->InitGridView(count, [self](Engine::LoopGridView* view, int index, int, int) -> Engine::LoopGridViewItem* {
        ChangeEquipItemPop* me = self.Get();
        if (!me) return nullptr;
        return me->_isMountPop ? me->OnSetMountItemByIndex(view, index) : me->OnSetEquipItemByIndex(view, index);
      });
    } else {
      // A kept window shows the new number of candidates, not the last one's.
      grid->SetListItemCount(count);
    }
    grid->MovePanelToItemIndex(0);
  }
  _CheckEquipBtns();
}

void ChangeEquipItemPop::_FilterInit() {
  FilterGroupItem* filter = filterGroupItem.Get();
  if (!filter) return;
  filter->SetInitWithOutSort();
  Engine::Ref<ChangeEquipItemPop> self(this);
  filter->CallBackEvent = [self](const FilterGroupData& data) {
    if (ChangeEquipItemPop* me = self.Get()) me->_GridListItemSortEvet(data);
  };
}

void ChangeEquipItemPop::_GridListItemSortEvet(const FilterGroupData&) {
  if (Engine::LoopGridView* grid = equipSlotListScroll.Get()) {
    grid->SetListItemCount(static_cast<int>(ShownCandidates().size()));
    grid->RefreshAllShownItem();
    grid->MovePanelToItemIndex(0);
  }
}

EquipItemSlot* ChangeEquipItemPop::_NewEntry(Engine::LoopGridView* view, int index, int32_t& tableId,
                                             Engine::LoopGridViewItem*& item) {
  item = nullptr;
  if (index < 0 || !view) return nullptr;
  const std::vector<int32_t>& source = ShownCandidates();
  if (source.empty()) return nullptr;
  tableId = source[std::min(static_cast<size_t>(index), source.size() - 1)];
  item = view->NewListViewItem(SlotTemplate);
  if (!item) return nullptr;
  auto* slot = item->gameObject()->GetComponent<EquipItemSlot>();
  if (!slot) return nullptr;
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<ChangeEquipItemPop> self(this);
    Engine::Ref<EquipItemSlot> slotRef(slot);
    Drovane::ButtonBinding::Bind(slot->button.Get(), "OnClickEquipItem", [self, slotRef] {
      if (ChangeEquipItemPop* me = self.Get()) me->OnClickEquipItem(slotRef.Get());
    });
  }
  return slot;
}

Engine::LoopGridViewItem* ChangeEquipItemPop::OnSetEquipItemByIndex(Engine::LoopGridView* listView, int index) {
  int32_t tableId = 0;
  Engine::LoopGridViewItem* item = nullptr;
  EquipItemSlot* slot = _NewEntry(listView, index, tableId, item);
  if (!slot) return item;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::EquipmentTableData* row = EquipRow(tableId);
  const Network::ClientEquipmentSlotData* slotData =
      mirror && row ? mirror->GetEquipmentSlotData(row->SlotType) : nullptr;
  // Slots start at level 1.
  slot->InitEquipItem(tableId, slotData ? slotData->Level : 1);
  slot->EquipedMarkOnOff(mirror && row && mirror->IsEquipedItem(row->HeroId, row->SlotType, tableId));
  slot->SelectLineOnOff(_selected && *_selected == tableId);
  return item;
}

Engine::LoopGridViewItem* ChangeEquipItemPop::OnSetMountItemByIndex(Engine::LoopGridView* listView, int index) {
  int32_t tableId = 0;
  Engine::LoopGridViewItem* item = nullptr;
  EquipItemSlot* slot = _NewEntry(listView, index, tableId, item);
  if (!slot) return item;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::MountTableData* row = MountRow(tableId);
  const Network::ClientMountSlotData* slotData = mirror && row ? mirror->GetMountSlotData(row->ElementType) : nullptr;
  slot->InitMountItem(tableId, slotData ? slotData->Level : 1);
  slot->EquipedMarkOnOff(mirror && mirror->IsEquipedMount(_selectedHeroId, tableId) == _selectedMountSlotType);
  slot->SelectLineOnOff(_selected && *_selected == tableId);
  return item;
}

void ChangeEquipItemPop::OnClickEquipItem(EquipItemSlot* selectedSlot) {
  if (!selectedSlot) return;
  const int32_t tapped = selectedSlot->TableId();
  if (_selected && *_selected == tapped) {
    selectedSlot->SelectLineOnOff(false);
    _selected.reset();
    _CheckEquipBtns();
    return;
  }
  if (Engine::LoopGridView* grid = equipSlotListScroll.Get())
    for (Engine::LoopGridViewItem* item : grid->ShownItems())
      if (auto* slot = item->gameObject()->GetComponent<EquipItemSlot>()) slot->SelectLineOnOff(slot == selectedSlot);
  selectedSlot->SelectLineOnOff(true);
  _selected = tapped;
  _CheckEquipBtns();
}

bool ChangeEquipItemPop::_SelectedIsOn() const {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!_selected || !mirror) return false;
  if (_isMountPop) return mirror->IsEquipedMount(_selectedHeroId, *_selected) == _selectedMountSlotType;
  const Data::EquipmentTableData* row = EquipRow(*_selected);
  return row && mirror->IsEquipedItem(row->HeroId, row->SlotType, *_selected);
}

void ChangeEquipItemPop::_CheckEquipBtns() {
  const bool on = _SelectedIsOn();
  SetShown(equipBtnObj.Get(), _selected.has_value() && !on);
  SetShown(unEquipBtnObj.Get(), _selected.has_value() && on);
}

void ChangeEquipItemPop::_AfterAnswer(Engine::Ref<ChangeEquipItemPop> self) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) mirror->UpdateHeroUI();
  if (ChangeEquipItemPop* me = self.Get()) me->Close();
}

void ChangeEquipItemPop::_ReceiveEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                 CG::GCEquipEquipmentAnsPacket& answer) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateEquipmentInfo(answer.HeroId, answer.SlotType, answer.EquipmentTableId,
                                answer.UnequipEquipmentTableId);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveUnEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                   CG::GCUnEquipEquipmentAnsPacket& answer) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateUnEquipmentInfo(answer.HeroId, answer.SlotType);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                  CG::GCEquipMountAnsPacket& answer) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateEquipMountInfo(answer.HeroId, answer.SlotType, answer.MountTableId, answer.UnequipMountTableId);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveUnEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                    CG::GCUnEquipMountAnsPacket& answer) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateUnEquipMountInfo(answer.HeroId, answer.SlotType);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::OnClickDoEquipItem() {
  if (!_selected || _SelectedIsOn()) return;
  Engine::Ref<ChangeEquipItemPop> self(this);
  auto error = [self] {
    if (ChangeEquipItemPop* me = self.Get()) me->_PacketError();
  };
  if (_isMountPop) {
    auto request = std::make_unique<CG::CGEquipMountReqPacket>();
    request->HeroId = _selectedHeroId;
    request->SlotType = _selectedMountSlotType;
    request->MountTableId = *_selected;
    SendHeroRequest<CG::GCEquipMountAnsPacket>(
        std::move(request), PellowShare::Packet::CGPacketId::GC_EquipMountAnsPacketId,
        std::function<void(CG::GCEquipMountAnsPacket&)>(
            [self](CG::GCEquipMountAnsPacket& answer) { _ReceiveEquipMountPacket(self, answer); }),
        error);
    return;
  }
  const Data::EquipmentTableData* row = EquipRow(*_selected);
  if (!row) return;
  auto request = std::make_unique<CG::CGEquipEquipmentReqPacket>();
  request->HeroId = row->HeroId;
  request->SlotType = row->SlotType;
  request->EquipmentTableId = *_selected;
  SendHeroRequest<CG::GCEquipEquipmentAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EquipEquipmentAnsPacketId,
      std::function<void(CG::GCEquipEquipmentAnsPacket&)>(
          [self](CG::GCEquipEquipmentAnsPacket& answer) { _ReceiveEquipItemPacket(self, answer); }),
      error);
}

void ChangeEquipItemPop::OnClickDoUnEquipItem() {
  if (!_selected || !_SelectedIsOn()) return;
  Engine::Ref<ChangeEquipItemPop> self(this);
  auto error = [self] {
    if (ChangeEquipItemPop* me = self.Get()) me->_PacketError();
  };
  if (_isMountPop) {
    auto request = std::make_unique<CG::CGUnEquipMountReqPacket>();
    request->HeroId = _selectedHeroId;
    request->SlotType = _selectedMountSlotType;
    SendHeroRequest<CG::GCUnEquipMountAnsPacket>(
        std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipMountAnsPacketId,
        std::function<void(CG::GCUnEquipMountAnsPacket&)>(
            [self](CG::GCUnEquipMountAnsPacket& answer) { _ReceiveUnEquipMountPacket(self, answer); }),
        error);
    return;
  }
  const Data::EquipmentTableData* row = EquipRow(*_selected);
  if (!row) return;
  auto request = std::make_unique<CG::CGUnEquipEquipmentReqPacket>();
  request->HeroId = row->HeroId;
  request->SlotType = row->SlotType;
  SendHeroRequest<CG::GCUnEquipEquipmentAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipEquipmentAnsPacketId,
      std::function<void(CG::GCUnEquipEquipmentAnsPacket&)>(
          [self](CG::GCUnEquipEquipmentAnsPacket& answer) { _ReceiveUnEquipItemPacket(self, answer); }),
      error);
}

void ChangeEquipItemPop::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(popTitleTxt);
  map.Remap(filterGroupItem);
  map.Remap(equipSlotListScroll);
  map.Remap(equipBtnObj);
  map.Remap(unEquipBtnObj);
}

}  // namespace VantrelPuzzle::Hero
