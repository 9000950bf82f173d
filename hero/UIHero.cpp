/*
 * Fills the hero screen from a hero record, the player's own or one from a ranking entry, and
 * sends gear and costume changes to the server. Make builds the widgets, Init sets the route and
 * the record, and ReInitAfterHeroDataUpdate redraws header, hero, panel choice and bottom tab in
 * that order. _SetHeroData does most of the work: it takes the record, computes stats and power,
 * and fills the slots. The route is shared state outside the window that _Ranking reads, so it
 * must be set before drawing; Close puts it back to the lobby route.
 */
#include "hero/UIHero.h"

#include <algorithm>

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/HeroTable.h"
#include "data/MountTable.h"
#include "data/SkillTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/RawImage.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelUtils.h"
#include "gameui/item/CharacterGrade.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/CostumeItemComponent.h"
#include "hero/CostumeListSlot.h"
#include "hero/HeroLevelUp.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "hero/RenderTextureResizer.h"
#include "hero/UI_SkillSlot.h"
#include "hero/UI_StatInfoBox.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DefsValue;
using Lobby::HeroUIRoute;
using Network::ServerDataContainer;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using PellowBase::StatType;

// Make builds one equipment and one costume widget per entry, and StatsLine prints gear ids in
// this order. An item in a slot not listed here finds no widget and is passed over by
// _SetHeroData.
constexpr EquipmentSlotType kEquipSlots[] = {EquipmentSlotType::Hair,  EquipmentSlotType::Acc,
                                             EquipmentSlotType::Body,  EquipmentSlotType::Pants,
                                             EquipmentSlotType::Shoes, EquipmentSlotType::Gloves};
constexpr MountSlotType kMountSlots[] = {MountSlotType::Slot1, MountSlotType::Slot2, MountSlotType::Slot3,
                                         MountSlotType::Slot4, MountSlotType::Slot5};
// These two counts cap what _SetSkillData can show; skills beyond them are dropped with a single
// warning in the log.
constexpr int kSetSkillSlots = 3;
constexpr int kMountSkillSlots = 5;

Engine::Text* AddText(Engine::GameObject* parent, const std::string& name) {
  return UIChild(parent, name)->AddComponent<Engine::Text>();
}

// Accepts null, so callers can pass an unresolved reference's Get() directly. The overload below
// relies on this for whole groups of panels.
void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetShown(const std::vector<Engine::Ref<Engine::GameObject>>& group, bool shown) {
  for (const auto& go : group) SetShown(go.Get(), shown);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

GameItem::CharacterGrade* Stars(Engine::GameObject* parent) {
  auto* grade = UIChild(parent, "Grade")->AddComponent<GameItem::CharacterGrade>();
  for (int i = 0; i < 5; ++i) grade->gradeObjects.emplace_back(UIChild(grade->gameObject(), "Star"));
  return grade;
}

GameItem::EquipItemComponent* MakeEquipSlot(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* view = go->AddComponent<GameItem::EquipItemComponent>();
  view->itemIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  view->itemSlotObj = UIChild(go, "Slot");
  view->emptySlotObj = UIChild(go, "Empty");
  view->bgImg = UIChild(go, "Bg")->AddComponent<Engine::Image>();
  view->rarityMarkImg = UIChild(go, "Rank")->AddComponent<Engine::Image>();
  view->levelTxt = AddText(go, "Level");
  view->grade = Stars(go);
  auto* button = UIChild(go, "Button")->AddComponent<Drovane::ButtonEx>();
  view->equipBtn = button;
  // The click handler holds a Ref and resolves it on each click, so a click after the view is gone
  // does nothing. The other handlers bound in this builder and in Make follow the same pattern.
  Engine::Ref<GameItem::EquipItemComponent> ref(view);
  Drovane::ButtonBinding::Bind(button, handler, [ref] {
    if (GameItem::EquipItemComponent* v = ref.Get()) v->OnClickEquip();
  });
  return view;
}

GameItem::MountItemComponent* MakeMountSlot(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* view = go->AddComponent<GameItem::MountItemComponent>();
  view->itemIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  view->mountSlotObj = UIChild(go, "Slot");
  view->emptySlotObj = UIChild(go, "Empty");
  view->bgImg = UIChild(go, "Bg")->AddComponent<Engine::Image>();
  view->rarityMarkImg = UIChild(go, "Rank")->AddComponent<Engine::Image>();
  view->elementalTypeMarkImg = UIChild(go, "Element")->AddComponent<Engine::Image>();
  view->levelTxt = AddText(go, "Level");
  view->grade = Stars(go);
  auto* button = UIChild(go, "Button")->AddComponent<Drovane::ButtonEx>();
  view->equipBtn = button;
  Engine::Ref<GameItem::MountItemComponent> ref(view);
  Drovane::ButtonBinding::Bind(button, handler, [ref] {
    if (GameItem::MountItemComponent* v = ref.Get()) v->OnClickEquip();
  });
  return view;
}

GameItem::CostumeItemComponent* MakeCostumeSlot(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* view = go->AddComponent<GameItem::CostumeItemComponent>();
  view->itemIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  view->itemSlotObj = UIChild(go, "Slot");
  view->emptySlotObj = UIChild(go, "Empty");
  view->showingMarkObj[0] = UIChild(go, "Shown");
  view->showingMarkObj[1] = UIChild(go, "Hidden");
  auto* button = UIChild(go, "Button")->AddComponent<Drovane::ButtonEx>();
  view->equipBtn = button;
  Engine::Ref<GameItem::CostumeItemComponent> ref(view);
  Drovane::ButtonBinding::Bind(button, "OnClickCostumeShowOnOff", [ref] {
    // Asks for the opposite of the state the view reports now. Nothing is sent from here:
    // UpdateHeroCostumeEquipMap reads the views later, and the server hears of the change when the
    // hero is switched or the window closes.
    if (GameItem::CostumeItemComponent* v = ref.Get()) v->OnClickCostumeShowOnOff(!v->IsCostumeShowOn());
  });
  return view;
}

// Puts the gap between entries only: "1" and "2" with a comma give "1,2", and an empty list gives
// an empty string.
std::string Join(const std::vector<std::string>& parts, const char* gap) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? gap : "") + parts[i];
  return out;
}

}  // namespace

Drovane::BaseUI* UIHero::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIHero>();
  Engine::Ref<UIHero> self(ui);
  // Makes a plain button whose handler gets the live window. The self and run values are copied
  // into the handler because this lambda and Make's locals are gone by the time of a click.
  auto bind = [&](Engine::GameObject* parent, const std::string& name, const std::string& handler,
                  std::function<void(UIHero*)> run) {
    auto* button = UIChild(parent, name)->AddComponent<Engine::Button>();
    Drovane::ButtonBinding::Bind(button, handler, [self, run] {
      if (UIHero* hero = self.Get()) run(hero);
    });
    return button;
  };
  {
    // The character view's picture: sized to this image, taps and drags reach the model.
    Engine::GameObject* modelView = UIChild(go, "ModelView");
    modelView->AddComponent<Engine::RawImage>();
    modelView->AddComponent<RenderTextureResizer>();
    auto* drag = modelView->AddComponent<CharacterRenderDrag>();
    Engine::Ref<CharacterRenderDrag> dragRef(drag);
    Drovane::ButtonBinding::Bind(modelView->AddComponent<Engine::Button>(), "OnClickModelView", [dragRef] {
      if (CharacterRenderDrag* d = dragRef.Get()) d->OnClickModelView();
    });
  }
  // Buttons count from 0 while hero ids count from 1; OnClickSelectCharacter adds the one. The
  // index is captured by value, so each button keeps its own.
  for (int i = 0; i < 2; ++i)
    ui->selectCharacterBtns.emplace_back(bind(go, "Hero" + std::to_string(i + 1), "OnClickSelectCharacter",
                                              [i](UIHero* h) { h->OnClickSelectCharacter(i); }));
  for (int i = 0; i < 2; ++i)
    ui->selectEquipCostumeBtns.emplace_back(bind(go, i == 0 ? "EquipTab" : "CostumeTab", "OnClickEquipOrCostume",
                                                 [i](UIHero* h) { h->OnClickEquipOrCostume(i); }));
  static const char* const tabs[] = {"TotalTab", "CharacterTab", "EquipmentTab", "MountTab"};
  for (int i = 0; i < 4; ++i) {
    // A tab button: the selected one is not pressable, so its panel is not rebuilt twice.
    Engine::GameObject* tab = UIChild(go, tabs[i]);
    auto* button = tab->AddComponent<Drovane::ButtonEx>();
    Drovane::ButtonBinding::Bind(button, "OnClickBottomBtn", [self, i] {
      if (UIHero* hero = self.Get()) hero->OnClickBottomBtn(i);
    });
    auto* toggle = tab->AddComponent<CommonToggleButton>();
    toggle->_selectTab = UIChild(tab, "select");
    toggle->_notselectTab = UIChild(tab, "notselect");
    toggle->Init(i);
    ui->bottomBtns.emplace_back(button);
    ui->bottomTabs.emplace_back(toggle);
  }
  ui->heroTypeIcon = UIChild(go, "HeroType")->AddComponent<Engine::Image>();
  ui->levelTxt = AddText(go, "Level");
  ui->nameTxt = AddText(go, "Name");
  ui->expGauge = UIChild(go, "ExpGauge")->AddComponent<Engine::Image>();
  ui->expPercentTxt = AddText(go, "ExpPercent");
  ui->totalPowerTxt = AddText(go, "TotalPower");
  ui->skillNameTxt = AddText(go, "SkillName");
  Engine::GameObject* gear = UIChild(go, "Equipment");
  for (EquipmentSlotType slot : kEquipSlots)
    ui->equipItemSlots[slot] =
        MakeEquipSlot(gear, "Equip" + std::to_string(static_cast<int>(slot)), "OnClickEquipSlot");
  Engine::GameObject* mini = UIChild(go, "MiniMounts");
  for (MountSlotType slot : kMountSlots)
    ui->miniMountItemSlots[slot] =
        MakeMountSlot(mini, "MiniMount" + std::to_string(static_cast<int>(slot)), "OnClickMiniMountSlot");
  ui->allEquipBtn = bind(go, "AllEquip", "OnClickAllEquipAtOnce", [](UIHero* h) { h->OnClickAllEquipAtOnce(); });
  // Needs allEquipBtn from the line above, since the dots hang under it. Entry 0 belongs to hero 1
  // and entry 1 to hero 2, which is how _SetHeroData picks the one to show.
  ui->characterAllEquipBtnAlarms = {UIChild(ui->allEquipBtn->gameObject(), "Dot1"),
                                    UIChild(ui->allEquipBtn->gameObject(), "Dot2")};
  ui->characterAllEquipAlarms = {UIChild(ui->selectCharacterBtns[0]->gameObject(), "Dot"),
                                 UIChild(ui->selectCharacterBtns[1]->gameObject(), "Dot")};
  bind(go, "Close", "OnClose", [](UIHero* h) { h->Close(); });

  // The panels of the bottom tabs; allInfos holds every one of them.
  Engine::GameObject* total = UIChild(go, "TotalInfo");
  Engine::GameObject* character = UIChild(go, "CharacterInfo");
  Engine::GameObject* equip = UIChild(go, "EquipInfo");
  Engine::GameObject* costume = UIChild(go, "CostumeInfo");
  Engine::GameObject* costumeList = UIChild(go, "CostumeList");
  Engine::GameObject* mount = UIChild(go, "MountInfo");
  Engine::GameObject* statPanel = UIChild(go, "CharacterStat");
  Engine::GameObject* elementPanel = UIChild(go, "ElementalStat");
  // Panels may belong to several groups: the stat panel serves the total, equipment and costume
  // views, and the elemental panel serves total and mount. A tab change therefore hides everything
  // first and then shows one group. A new panel must also go into allInfos, or it would stay
  // visible on the other tabs.
  ui->totalInfos = {total, statPanel, elementPanel};
  ui->characterInfos = {character};
  ui->equipInfos = {equip, statPanel};
  // The order matters: on the ranking route _ShowEquipPanel shows just the first two entries,
  // which leaves the costume list hidden.
  ui->costumeInfos = {costume, statPanel, costumeList};
  ui->mountInfos = {mount, elementPanel};
  ui->allInfos = {total, character, equip, costume, costumeList, mount, statPanel, elementPanel};
  // Five lines match the five strings from _MakeStatStrs, and the elemental boxes get five from
  // _SetElementalStatInfoBox. The costume box has four, for three bonuses and a count.
  ui->characterStatBox = UI_StatInfoBox::Create(statPanel, "CharacterStatBox", 5);
  ui->leaderSkillSlot = UI_SkillSlot::Create(statPanel, "LeaderSkill");
  ui->elementalAttackBox = UI_StatInfoBox::Create(elementPanel, "ElementalAttackBox", 5);
  ui->elementalDefenseBox = UI_StatInfoBox::Create(elementPanel, "ElementalDefenseBox", 5);
  ui->equipStatBox = UI_StatInfoBox::Create(equip, "EquipStatBox", 5);
  for (int i = 0; i < kSetSkillSlots; ++i)
    ui->equipSkillSlot.emplace_back(UI_SkillSlot::Create(equip, "SetSkill" + std::to_string(i)));
  for (EquipmentSlotType slot : kEquipSlots)
    ui->costumeItemSlots[slot] = MakeCostumeSlot(costume, "Costume" + std::to_string(static_cast<int>(slot)));
  ui->costumeStatBox = UI_StatInfoBox::Create(costume, "CostumeStatBox", 4);
  ui->costumeListGrid = costumeList;
  // The template sits under the window itself, not in the grid; _SetCostumeList switches it off
  // and puts copies of it into the grid.
  ui->costumeListSlotTemplate = CostumeListSlot::Create(go, "CostumeListSlot");
  for (MountSlotType slot : kMountSlots)
    ui->mountItemSlots[slot] =
        MakeMountSlot(mount, "Mount" + std::to_string(static_cast<int>(slot)), "OnClickMountSlot");
  for (int i = 0; i < kMountSkillSlots; ++i)
    ui->mountSkillSlot.emplace_back(UI_SkillSlot::Create(mount, "MountSkill" + std::to_string(i)));
  ui->heroLevelUp = HeroLevelUp::Create(character);
  return ui;
}

bool UIHero::_Ranking() const { return DefsValue::heroUIEnterRoute == HeroUIRoute::FromRanking; }

// A ranked player's level comes from the ranking entry, the player's own from the mirror. Without
// a mirror the level counts as 1.
int32_t UIHero::_Level() const {
  if (_Ranking()) return _rankingHeroLevel;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  return mirror ? mirror->HeroLevel : 1;
}

void UIHero::Init(const PellowBase::HeroData& heroData, HeroUIRoute enterRoute) {
  // Set before the first _Ranking call below, since that call reads this value.
  DefsValue::heroUIEnterRoute = enterRoute;
  _heroData = ServerDataContainer::CloneHeroData(heroData);
  _selectedHeroId = heroData.HeroTableId;
  const bool ranking = _Ranking();
  for (const auto& b : selectCharacterBtns)
    if (b.IsAssigned()) SetShown(b->gameObject(), !ranking);
  // Back to the first tab and the equipment view. ReInitAfterHeroDataUpdate replays these stored
  // choices, so they have to be reset before it is called.
  _prevBottomIdx = 0;
  _prevEquipOrCostumeIdx = 0;
  _isEquipInfoOn = true;
  // Button 1 opens the level-up panel, which works on the player's own hero, so it is hidden for a
  // ranked one.
  if (bottomBtns.size() > 1 && bottomBtns[1].IsAssigned()) SetShown(bottomBtns[1]->gameObject(), !ranking);
  SetShown(characterAllEquipAlarms, !ranking);
  ReInitAfterHeroDataUpdate(true);
}

void UIHero::Init(const PellowBase::RankingDetailInfoData& rankingInfoData, HeroUIRoute enterRoute) {
  // Returns before anything is changed, so the route and the current record stay as they were.
  if (!rankingInfoData.HeroData) {
    Engine::Log::Warning("hero: the ranking entry carries no hero; the screen is not filled");
    return;
  }
  // Filled before the other Init runs, because on the ranking route _SetHeroData takes its record
  // from this member and not from the mirror's heroes.
  _rankingHeroData = ServerDataContainer::CloneHeroData(*rankingInfoData.HeroData);
  _rankingHeroLevel = rankingInfoData.HeroLevel;
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) mirror->SetRankingUser(&rankingInfoData);
  // The route first, so the mirror's gear look-ups already answer from the ranked lists.
  DefsValue::heroUIEnterRoute = enterRoute;
  const PellowBase::HeroData copy = *_rankingHeroData;
  Init(copy, enterRoute);
}

// With true the hero is selected again, which runs _SetHeroData, and that calls back here with
// false. The flag is what stops the two from calling each other without end. Callers whose record
// or level has changed pass true; _SetHeroData passes false because it has just loaded the record.
void UIHero::ReInitAfterHeroDataUpdate(bool selectCharacterOn) {
  _SetHeroCommonInfo();
  if (selectCharacterOn) OnClickSelectCharacter(_selectedHeroId - 1);
  // This call must come before the one for the bottom tab. It opens the equipment or costume panel
  // and stores the choice in _isEquipInfoOn; OnClickBottomBtn then hides all panels, shows those
  // of the stored tab and, for tab 2, uses that choice. The other way round, the equipment panel
  // would cover whatever tab was selected.
  OnClickEquipOrCostume(_prevEquipOrCostumeIdx);
  OnClickBottomBtn(_prevBottomIdx);
}

void UIHero::OnEnable() {
  Engine::Ref<UIHero> self(this);
  // Its own id each time: a copy of the window must not share its subscription.
  _heroLevelId = Network::CallbackId::Make();
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->OnHeroLevelOrExpChanged.Add(_heroLevelId, [self] {
      if (UIHero* hero = self.Get()) hero->_OnHeroLevelOrExpChanged();
    });
}

void UIHero::OnDisable() {
  // Removes by the id made in the matching OnEnable. The id is replaced at each enable, so the two
  // calls have to stay paired.
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->OnHeroLevelOrExpChanged.Remove(_heroLevelId);
}

void UIHero::_OnHeroLevelOrExpChanged() {
  // Another player's level is not the mirror's; a screen not filled yet has nothing to redraw.
  if (_Ranking() || !_heroData || !_firstInitEnd) return;
  // Stats depend on the level, so a new level reloads everything. Experience alone touches the
  // header and, if it is open, the level-up panel: with stats computed at level 12, more
  // experience at 12 takes the short path and reaching 13 the full one.
  if (_Level() != _statsLevel) {
    ReInitAfterHeroDataUpdate(true);
    return;
  }
  _SetHeroCommonInfo();
  if (_prevBottomIdx == 1) OnClickBottomBtn(1);
}

void UIHero::_SetHeroCommonInfo() {
  const int32_t level = _Level();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::HeroLevelTable* levels = tables ? tables->heroLevelTable.get() : nullptr;
  // Without a filled level table the maximum falls back to the current level, so level 7 reads 7/7
  // and the gauge below counts as full.
  const int32_t max = levels && !levels->datas.empty() ? levels->GetHeroMaxLevel() : level;
  SetText(levelTxt, Engine::Format::Composite("Lv. {0}/{1}", level, max));
  // The ranked player's experience never reaches the client: the level alone is theirs.
  const bool showGauge = !_Ranking();
  if (expGauge.IsAssigned()) SetShown(expGauge->gameObject(), showGauge);
  if (expPercentTxt.IsAssigned()) SetShown(expPercentTxt->gameObject(), showGauge);
  if (!showGauge) return;
  // Full is the starting value, and it stays for a hero at the maximum level or a level without a
  // usable row. Otherwise it is experience over need: 250 of 1000 gives 0.25.
  double ratio = 1.0;
  if (level != max) {
    const Data::HeroLevelTableData* row = levels ? levels->FindHeroLevelTableData(level) : nullptr;
    if (!row || row->NeedExp <= 0) {
      // The header is redrawn often, so the flag keeps this message to one per window.
      if (!_loggedLevelRow)
        Engine::Log::Errorf("hero: level {} has no level row with a positive NeedExp; the gauge shows full", level);
      _loggedLevelRow = true;
    } else {
      const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
      // Converted to double before dividing, since whole numbers would give 0 for anything below a
      // full level. The clamp below keeps experience beyond the need at 1.
      ratio = static_cast<double>(mirror ? mirror->HeroExp : 0) / static_cast<double>(row->NeedExp);
    }
  }
  ratio = std::clamp(ratio, 0.0, 1.0);
  if (Engine::Image* gauge = expGauge.Get()) gauge->SetFillAmount(static_cast<float>(ratio));
  SetText(expPercentTxt, Engine::Format::Composite("{0:P2}", ratio));
}

void UIHero::OnClickSelectCharacter(int idx) {
  // Other indexes are ignored, so a record with an id other than 1 or 2 never reaches _SetHeroData
  // by this path.
  if (idx == 0 || idx == 1) _SetHeroData(idx + 1);
}

void UIHero::_SetHeroData(int32_t heroId) {
  // Has to run before _heroData is replaced, because it compares the costume views with that
  // record and sends under its hero id. On the first fill the views have not been set from a hero
  // yet, so it is skipped.
  if (_firstInitEnd) _UpdateServerCostumeShowOnOffInfo();
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (_Ranking()) {
    if (_rankingHeroData) _heroData = *_rankingHeroData;
  } else {
    _selectedHeroId = heroId;
    const PellowBase::HeroData* held = mirror ? mirror->GetHeroData(heroId) : nullptr;
    if (held)
      _heroData = ServerDataContainer::CloneHeroData(*held);
    else
      _heroData.reset();
    // Remembers the choice on the device, for the player's own heroes only; looking at a ranked
    // player leaves it alone.
    Engine::PlayerPrefs::SetInt(DefsValue::LastSelectHeroId, heroId);
  }
  // By now _heroData may be empty, which is why the panel methods test it before use.
  if (!_heroData) {
    Engine::Log::Warningf("hero: no record of hero {}; the screen stays as it was", heroId);
    return;
  }
  const PellowBase::HeroData& hero = *_heroData;
  const int32_t level = _Level();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::HeroTableData* row =
      tables && tables->heroTable ? tables->heroTable->FindHeroData(hero.HeroTableId) : nullptr;
  if (!row) Engine::Log::Warningf("hero: hero {} has no hero row; no stats shown", hero.HeroTableId);
  // Notes the level these stats were computed for; _OnHeroLevelOrExpChanged compares against it.
  _statsLevel = level;
  // Null without a hero row. The power then reads 0 and _MakeStatStrs prints zeros.
  _heroTotalStatData = row ? VantrelUtils::GetHeroTotalStat(hero, level) : nullptr;
  _heroEquipStatData = std::make_shared<HeroBattleInfo>();
  if (row) VantrelUtils::GetHeroEquipStat(*_heroEquipStatData, hero);
  if (_heroTotalStatData) _heroTotalStatData->CalcBaseStatPercent();
  _heroEquipStatData->CalcBaseStatPercent();
  const float power = _heroTotalStatData ? VantrelUtils::GetTotalHeroPower(*_heroTotalStatData) : 0.0f;
  SetText(totalPowerTxt, Engine::Format::Number(static_cast<double>(power), "N0"));
  CharacterRenderWindowContoller* view = row ? CharacterRenderWindowContoller::Instance() : nullptr;
  if (view) view->LoadHero(heroId, VantrelUtils::GetHeroModelInfo(hero));

  // All slots are emptied first because the record may not mention every slot; an item of the hero
  // shown before would otherwise stay in view. Ids of 0 or less mean nothing is worn and keep the
  // slot empty.
  for (auto& [slot, view] : equipItemSlots)
    if (GameItem::EquipItemComponent* v = view.Get()) v->SetEmptySlot(slot);
  for (const auto& [slot, id] : hero.EquipmentMap) {
    if (id <= 0) continue;
    auto it = equipItemSlots.find(slot);
    if (it != equipItemSlots.end())
      if (GameItem::EquipItemComponent* v = it->second.Get()) v->SetEquipment(id);
  }
  if (hero.CostumeTableId > 0) {
    for (const auto& [slot, shown] : hero.CostumeEquipMap) {
      auto it = costumeItemSlots.find(slot);
      if (it == costumeItemSlots.end()) continue;
      if (GameItem::CostumeItemComponent* v = it->second.Get()) {
        v->SetCostume(hero.CostumeTableId);
        // The map holds a byte per slot, and anything but 0 means shown. UpdateHeroCostumeEquipMap
        // writes it back as 1 or 0.
        v->SetCostumeShowOnOff(shown != 0);
        v->SetGrayEffect(false);
      }
    }
  } else {
    for (auto& [slot, view] : costumeItemSlots)
      if (GameItem::CostumeItemComponent* v = view.Get()) v->SetEmptySlot();
  }
  if (row) {
    SetText(nameTxt, Localization::GetLocalString(row->Name));
    const Data::SkillTableData* skill =
        row->SkillId >= 1 && tables->skillTable ? tables->skillTable->FindSkillTableData(row->SkillId) : nullptr;
    // Without a skill the labels keep what they showed.
    if (skill) SetText(skillNameTxt, skill->LocalizedName());
  }
  _SetMountData();
  _SetSkillData(heroId);
  _SetCostumeList();
  // Redraws the open tab after stats, mounts and skills are in place, since its boxes read them.
  // Passing false keeps it from selecting the hero again and coming back here.
  ReInitAfterHeroDataUpdate(false);
  // From here on level events are handled, and a hero switch checks the costume views for changes.
  _firstInitEnd = true;
  // Both dots go off, then the one for this hero goes on: hero 2 uses entry 1. A ranked hero gets
  // neither.
  SetShown(characterAllEquipBtnAlarms, false);
  if (!_Ranking() && heroId >= 1 && heroId <= static_cast<int32_t>(characterAllEquipBtnAlarms.size()))
    SetShown(characterAllEquipBtnAlarms[static_cast<size_t>(heroId - 1)].Get(), true);
}

void UIHero::_SetMountData() {
  // The large and the small mount slots get the same content. They are emptied before the record
  // is tested, so a missing record leaves empty slots and not old mounts.
  for (const auto* slots : {&mountItemSlots, &miniMountItemSlots})
    for (const auto& [slot, view] : *slots)
      if (GameItem::MountItemComponent* v = view.Get()) v->SetEmptySlot(slot);
  if (!_heroData) return;
  for (const auto& [slot, mountId] : _heroData->MountMap) {
    for (auto* slots : {&mountItemSlots, &miniMountItemSlots}) {
      auto it = slots->find(slot);
      if (it == slots->end()) continue;
      if (GameItem::MountItemComponent* v = it->second.Get()) {
        // Ids below 1 stand for a slot without a mount.
        if (mountId < 1)
          v->SetEmptySlot(slot);
        else
          v->SetMount(mountId, slot);
      }
    }
  }
}

void UIHero::_SetSkillData(int32_t heroId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::HeroTableData* row =
      tables && tables->heroTable && _heroData ? tables->heroTable->FindHeroData(_heroData->HeroTableId) : nullptr;
  // Skill id 0 is passed when there is no hero row, so the leader slot is still updated.
  if (UI_SkillSlot* leader = leaderSkillSlot.Get()) leader->InitHeroSkill(row ? row->SkillId : 0);
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  bool overflow = false;
  // All slots are emptied, then filled from the front with "next" as the position. Three skills
  // spread over two sets take slots 0, 1 and 2 without gaps, whichever set they come from.
  for (auto& s : equipSkillSlot)
    if (UI_SkillSlot* slot = s.Get()) slot->SetEmpty(true);
  size_t next = 0;
  // Set skills are looked up by hero id in the mirror and are left out for a ranked hero, whose
  // slots stay empty.
  if (mirror && !_Ranking()) {
    for (const auto& [group, skills] : mirror->GetEquipItemSkillData(heroId))
      for (int32_t skillId : skills) {
        if (next >= equipSkillSlot.size()) {
          overflow = true;
          continue;
        }
        if (UI_SkillSlot* slot = equipSkillSlot[next++].Get()) slot->InitEquipItemSkill(skillId, group, false);
      }
  }
  for (auto& s : mountSkillSlot)
    if (UI_SkillSlot* slot = s.Get()) slot->SetEmpty(true);
  // Starts again at the first mount skill slot. The position counts skills and not mounts: if the
  // first mount gives no skill, the second one's goes to slot 0.
  next = 0;
  if (_heroData && tables && tables->mountTable && mirror) {
    for (const auto& [slotType, mountId] : _heroData->MountMap) {
      if (mountId == 0) continue;
      const Data::MountTableData* mountRow = tables->mountTable->FindMountData(mountId);
      const Network::ClientMountData* owned = mirror->GetMountData(mountId);
      // A mount without a row or record gives no skill; the later ones still do.
      if (!mountRow || !owned) continue;
      auto skill = VantrelUtils::ActiveMountSkill(*mountRow, owned->Grade, true);
      if (!skill) continue;
      if (next >= mountSkillSlot.size()) {
        overflow = true;
        continue;
      }
      if (UI_SkillSlot* slot = mountSkillSlot[next++].Get()) {
        slot->InitMountSkill(skill->skillId, skill->slot, false, false, 0);
        slot->SetGrayEffect(false);
      }
    }
  }
  // Reported once per window, because this runs on each hero load. The flag gathers overflow from
  // both the set skills and the mount skills.
  if (overflow && !_loggedSkillOverflow) {
    _loggedSkillOverflow = true;
    Engine::Log::Warningf("hero: hero {} has more set or mount skills than the screen's slots; the rest are not shown",
                          heroId);
  }
}

void UIHero::OnClickEquipOrCostume(int idx) {
  // Stored so that a later redraw comes back to the same choice.
  _prevEquipOrCostumeIdx = idx;
  if (idx == 0) _ShowEquipPanel(true);
  if (idx == 1) _ShowEquipPanel(false);
}

void UIHero::_HideAllInfos() { SetShown(allInfos, false); }

void UIHero::OnClickBottomBtn(int idx) {
  _prevBottomIdx = idx;
  for (size_t i = 0; i < bottomTabs.size(); ++i)
    if (CommonToggleButton* tab = bottomTabs[i].Get()) tab->SelectTab(static_cast<int>(i) == idx);
  const bool ranking = _Ranking();
  // The equip-all button belongs to the total and equipment tabs only, and not to a ranked hero.
  // Starting from false means a new tab hides it unless it says otherwise.
  bool allEquip = false;
  switch (idx) {
    case 0:
      _HideAllInfos();
      SetShown(totalInfos, true);
      _SetCharacterStatInfoBox();
      _SetElementalStatInfoBox(true);
      allEquip = !ranking;
      break;
    case 1: {
      _HideAllInfos();
      SetShown(characterInfos, true);
      const Data::DataTable* tables = Data::DataTable::Instance();
      // Uses the same fallback as the header: without level rows the current level counts as the
      // maximum.
      const int32_t max = tables && tables->heroLevelTable && !tables->heroLevelTable->datas.empty()
                              ? tables->heroLevelTable->GetHeroMaxLevel()
                              : _Level();
      if (HeroLevelUp* box = heroLevelUp.Get(); box && _heroData) box->SetInitData(_selectedHeroId, *_heroData, max);
      break;
    }
    case 2:
      // Opens whichever of equipment and costume was chosen last, so leaving the tab and coming
      // back keeps the choice.
      _ShowEquipPanel(_isEquipInfoOn);
      allEquip = !ranking;
      break;
    case 3:
      _HideAllInfos();
      SetShown(mountInfos, true);
      _SetElementalStatInfoBox(false);
      break;
    default:
      // An unknown index leaves the panels and the equip-all button as they are, though no tab is
      // marked as selected any more.
      return;
  }
  if (allEquipBtn.IsAssigned()) SetShown(allEquipBtn->gameObject(), allEquip);
}

void UIHero::_ShowEquipPanel(bool isEquip) {
  _isEquipInfoOn = isEquip;
  _HideAllInfos();
  if (isEquip) {
    SetShown(equipInfos, true);
    if (UI_StatInfoBox* box = equipStatBox.Get()) {
      box->Init(Localization::GetLocalString("Character/UI_Hero_EquipItem_Stat"),
                _MakeStatStrs(_heroEquipStatData.get()));
      box->SetDecoOnOff(true, true);
    }
    _SetCharacterStatInfoBox();
    // Must follow _SetCharacterStatInfoBox, which switches the leader skill on. The stat panel is
    // shared with the total tab, and the next visit there turns the slot on again through the same
    // method.
    if (leaderSkillSlot.IsAssigned()) SetShown(leaderSkillSlot->gameObject(), false);
    return;
  }
  if (_Ranking()) {
    // Shows the costume slots and the stat panel but not the list. The bonus box is not filled
    // either, since its numbers come from the player's own costumes.
    for (size_t i = 0; i < costumeInfos.size() && i < 2; ++i) SetShown(costumeInfos[i].Get(), true);
    return;
  }
  SetShown(costumeInfos, true);
  _SetCostumeInfoBox();
}

// The order is attack, defense, hp, critical rate, critical damage, and the boxes rely on position
// alone. The two critical values are in ten-thousandths: 2550 becomes 0.255, or 25.5 percent. Null
// stats give zeros.
std::vector<std::string> UIHero::_MakeStatStrs(const HeroBattleInfo* stats) {
  auto value = [stats](StatType type) { return stats ? (*stats)[type] : 0; };
  return {Engine::Format::Number(value(StatType::Attack), "N0"), Engine::Format::Number(value(StatType::Defense), "N0"),
          Engine::Format::Number(value(StatType::Hp), "N0"),
          Engine::Format::Composite("{0:P2}", value(StatType::CriticalRate) / 10000.0),
          Engine::Format::Composite("{0:P2}", value(StatType::CriticalDamage) / 10000.0)};
}

void UIHero::_SetCharacterStatInfoBox() {
  if (UI_StatInfoBox* box = characterStatBox.Get()) {
    box->Init(Localization::GetLocalString("Character/UI_Hero_Character_Stat"),
              _MakeStatStrs(_heroTotalStatData.get()));
    box->SetDecoOnOff(true, false);
  }
  if (leaderSkillSlot.IsAssigned()) SetShown(leaderSkillSlot->gameObject(), true);
}

// Types 0 to 4 are attack and 5 to 9 defense, in the same element order, so lines(5) finds wind
// defense at 5 + 2 = 7. An element without an entry gives an empty string, not a zero.
void UIHero::_SetElementalStatInfoBox(bool isTotal) {
  std::map<Data::ElementalStatType, float> stats;
  if (_heroData) stats = VantrelUtils::GetMountElementalStat(*_heroData);
  auto lines = [&stats](int first) {
    std::vector<std::string> out(5);
    for (int i = 0; i < 5; ++i) {
      auto it = stats.find(static_cast<Data::ElementalStatType>(first + i));
      if (it != stats.end()) out[static_cast<size_t>(i)] = Engine::Format::Composite("{0:P0}", it->second / 10000.0);
    }
    return out;
  };
  if (UI_StatInfoBox* box = elementalAttackBox.Get()) {
    box->Init(Localization::GetLocalString("Character/UI_Hero_Elemental_Attack_Stat"), lines(0));
    box->SetDecoOnOff(!isTotal, false);
  }
  if (UI_StatInfoBox* box = elementalDefenseBox.Get()) {
    box->Init(Localization::GetLocalString("Character/UI_Hero_Elemental_Defense_Stat"), lines(5));
    box->SetDecoOnOff(false, true);
  }
}

void UIHero::_SetCostumeInfoBox() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  int32_t atk = 0, def = 0, hp = 0;
  if (mirror) mirror->GetCostumeBonus(atk, def, hp);
  if (UI_StatInfoBox* box = costumeStatBox.Get()) {
    box->Init(
        Localization::GetLocalString("Character/UI_Hero_Costume_EquipEffect_Title"),
        {Engine::Format::Composite("{0:P2}", atk / 10000.0), Engine::Format::Composite("{0:P2}", def / 10000.0),
         Engine::Format::Composite("{0:P2}", hp / 10000.0), std::to_string(mirror ? mirror->GetMyCostumeCount() : 0)});
    box->SetDecoOnOff(true, true);
  }
}

// Copies the show state from the costume views into the record and returns whether anything
// differed. A slot the record did not have counts as a change even when hidden. The player's own
// hero in the mirror is updated in the same pass, so a later clone from it carries the new state;
// a ranked hero never writes there.
bool UIHero::UpdateHeroCostumeEquipMap() {
  bool changed = false;
  if (_heroData && _heroData->CostumeTableId != 0) {
    ServerDataContainer* mirror = ServerDataContainer::TryInstance();
    PellowBase::HeroData* held = mirror && !_Ranking() ? mirror->GetHeroData(_heroData->HeroTableId) : nullptr;
    for (const auto& [slot, view] : costumeItemSlots) {
      const GameItem::CostumeItemComponent* v = view.Get();
      if (!v) continue;
      const uint8_t shown = v->IsCostumeShowOn() ? 1 : 0;
      auto it = _heroData->CostumeEquipMap.find(slot);
      if (it == _heroData->CostumeEquipMap.end() || it->second != shown) changed = true;
      _heroData->CostumeEquipMap[slot] = shown;
      if (held) held->CostumeEquipMap[slot] = shown;
    }
  }
  return changed;
}

void UIHero::_UpdateServerCostumeShowOnOffInfo() {
  if (_Ranking() || !_heroData || _heroData->CostumeTableId == 0) return;
  // The comparison keeps unchanged costumes from causing a request each time the hero is switched
  // or the window closes.
  if (!UpdateHeroCostumeEquipMap()) return;
  auto request = std::make_unique<CG::CGUpdateCostumeEquipInfoReqPacket>();
  request->HeroId = _heroData->HeroTableId;
  request->CostumeEquipInfoMap = _heroData->CostumeEquipMap;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("hero: no game session; the costume show state is not sent");
    return;
  }
  session->SendPacket<CG::GCUpdateCostumeEquipInfoAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UpdateCostumeEquipInfoAnsPacketId,
      std::function<void(CG::GCUpdateCostumeEquipInfoAnsPacket&)>([](CG::GCUpdateCostumeEquipInfoAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
          mirror->UpdateEquipCostumeInfo(answer.HeroId, answer.CostumeEquipInfoMap);
      }));
}

void UIHero::OnClickAllEquipAtOnce() {
  if (_Ranking() || !_heroData) return;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!mirror) return;
  std::map<EquipmentSlotType, int32_t> best = mirror->GetAutoEquipItemDic(_selectedHeroId);
  if (best.empty()) {
    UIToastMessage::Show(Localization::GetLocalString("Common/UI_EquipAll_AtOnce_NoItem"));
    return;
  }
  const PellowBase::HeroData* held = mirror->GetHeroData(_selectedHeroId);
  // Whatever the name suggests, true here means there is nothing to change: the player gets the
  // "not needed" message and no request goes out. The mirror's record is preferred over the
  // window's clone, which may be older.
  if (ServerDataContainer::CheckAllEquipItemCanEquip(best, held ? *held : *_heroData)) {
    UIToastMessage::Show(Localization::GetLocalString("Common/UI_EquipAll_AtOnce_NotNeed"));
    return;
  }
  auto request = std::make_unique<CG::CGEquipEquipmentAllReqPacket>();
  request->HeroId = _selectedHeroId;
  request->EquipInfoMap = best;
  Engine::Ref<UIHero> self(this);
  SendHeroRequest<CG::GCEquipEquipmentAllAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EquipEquipmentAllAnsPacketId,
      std::function<void(CG::GCEquipEquipmentAllAnsPacket&)>(
          [self](CG::GCEquipEquipmentAllAnsPacket& answer) { _ReceiveAllEquipItemPacket(self, answer); }));
}

void UIHero::_ReceiveAllEquipItemPacket(Engine::Ref<UIHero> self, CG::GCEquipEquipmentAllAnsPacket& answer) {
  // The mirror goes first because the redraw clones the hero from it; the other order would show
  // the old gear. The window is optional, and the message appears even if it was closed in the
  // meantime.
  if (ServerDataContainer* m = ServerDataContainer::TryInstance())
    m->UpdateAllEquipmentInfo(answer.HeroId, answer.EquipInfoMap);
  if (UIHero* hero = self.Get()) hero->ReInitAfterHeroDataUpdate(true);
  UIToastMessage::Show(Localization::GetLocalString("Common/UI_EquipAll_AtOnce_End"));
}

void UIHero::Close() {
  // The costume update tests _Ranking, which reads the shared route, so the route is reset only
  // after the switch.
  const HeroUIRoute route = DefsValue::heroUIEnterRoute;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  switch (route) {
    case HeroUIRoute::FromLobby:
      // Sent before the scene change is started, while the window and its costume views are still
      // there to be read.
      _UpdateServerCostumeShowOnOffInfo();
      Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::None);
      break;
    case HeroUIRoute::FromStage:
    case HeroUIRoute::FromCapture:
      _UpdateServerCostumeShowOnOffInfo();
      break;
    case HeroUIRoute::FromRanking:
      if (mirror) {
        // Ends the ranked view in the mirror before the dots are checked, so that check runs with
        // no ranking user set.
        mirror->SetRankingUser(nullptr);
        mirror->CheckHeroExpDotAlarm();
      }
      break;
    case HeroUIRoute::FromTotalWar:
      // Sent here too: a show/hide change kept only by the client is lost at the next login.
      _UpdateServerCostumeShowOnOffInfo();
      break;
  }
  // Back to the default, so the next opening starts without a ranked record and _Ranking answers
  // false until an Init sets another route.
  _rankingHeroData.reset();
  DefsValue::heroUIEnterRoute = HeroUIRoute::FromLobby;
  BaseUI::Close();
}

// Builds one line of text from what the labels show and what the record holds. An empty or unknown
// slot prints 0 to keep positions fixed: with only hair item 101 worn, the gear part reads
// 101,0,0,0,0,0.
std::string UIHero::StatsLine() const {
  std::string line = "hero: " + std::to_string(_selectedHeroId) + " ";
  line += levelTxt.IsAssigned() ? levelTxt->text() : std::string();
  line += " power " + (totalPowerTxt.IsAssigned() ? totalPowerTxt->text() : std::string());
  line += " | " + Join(_MakeStatStrs(_heroTotalStatData.get()), " ");
  std::vector<std::string> gear, mounts;
  for (EquipmentSlotType slot : kEquipSlots) {
    int32_t id = 0;
    if (_heroData)
      if (auto it = _heroData->EquipmentMap.find(slot); it != _heroData->EquipmentMap.end()) id = it->second;
    gear.push_back(std::to_string(id));
  }
  for (MountSlotType slot : kMountSlots) {
    int32_t id = 0;
    if (_heroData)
      if (auto it = _heroData->MountMap.find(slot); it != _heroData->MountMap.end()) id = it->second;
    mounts.push_back(std::to_string(id));
  }
  const int32_t costume = _heroData ? _heroData->CostumeTableId : 0;
  return line + " | gear " + Join(gear, ",") + " | mounts " + Join(mounts, ",") + " | costume " +
         std::to_string(costume);
}

void UIHero::_SetCostumeList() {
  // Another player's costumes are not listed.
  if (_Ranking()) return;
  CostumeListSlot* templ = costumeListSlotTemplate.Get();
  Engine::GameObject* grid = costumeListGrid.Get();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!templ || !grid || !tables || !tables->costumeTable) return;
  // The entries are created on the first call, one per table row for all heroes. Later calls only
  // refresh them, and the last loop picks the ones to show, so switching heroes creates no
  // objects.
  if (_currentCostumeListSlots.empty()) {
    templ->gameObject()->SetActive(false);
    for (const auto& row : tables->costumeTable->datas) {
      Engine::GameObject* copy = Engine::GameObject::Instantiate(templ->gameObject(), grid->transform());
      auto* entry = copy ? copy->GetComponent<CostumeListSlot>() : nullptr;
      if (!entry) continue;
      entry->BindButtons();
      entry->Init(row.Id);
      _currentCostumeListSlots.emplace_back(entry);
    }
  } else {
    for (auto& e : _currentCostumeListSlots)
      if (CostumeListSlot* entry = e.Get()) entry->ReInit();
  }
  for (auto& e : _currentCostumeListSlots) {
    CostumeListSlot* entry = e.Get();
    if (!entry) continue;
    const Data::EquipCostumeTableData* row = tables->costumeTable->FindCostumeData(entry->CostumeId());
    // An entry shows only if its costume belongs to the selected hero; one whose row cannot be
    // found is hidden.
    entry->gameObject()->SetActive(row && row->HeroId == _selectedHeroId);
  }
}

// Points the widget references at a clone's own children, so a copied window does not write to the
// widgets of its source. A new widget member needs a line here as well. The loops take elements by
// reference because Remap has to change the stored value, not a copy.
void UIHero::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(costumeListSlotTemplate);
  map.Remap(costumeListGrid);
  for (auto& tab : bottomTabs) map.Remap(tab);
  for (auto* group : {&selectCharacterBtns, &selectEquipCostumeBtns, &bottomBtns})
    for (auto& b : *group) map.Remap(b);
  map.Remap(heroTypeIcon);
  map.Remap(levelTxt);
  map.Remap(nameTxt);
  map.Remap(expGauge);
  map.Remap(expPercentTxt);
  map.Remap(totalPowerTxt);
  map.Remap(skillNameTxt);
  for (auto& [k, v] : equipItemSlots) map.Remap(v);
  for (auto& [k, v] : costumeItemSlots) map.Remap(v);
  for (auto& [k, v] : mountItemSlots) map.Remap(v);
  for (auto& [k, v] : miniMountItemSlots) map.Remap(v);
  map.Remap(allEquipBtn);
  map.Remap(leaderSkillSlot);
  for (auto& s : equipSkillSlot) map.Remap(s);
  for (auto& s : mountSkillSlot) map.Remap(s);
  map.Remap(characterStatBox);
  map.Remap(elementalAttackBox);
  map.Remap(elementalDefenseBox);
  map.Remap(equipStatBox);
  map.Remap(costumeStatBox);
  for (auto* group : {&allInfos, &totalInfos, &characterInfos, &equipInfos, &costumeInfos, &mountInfos,
                      &characterAllEquipAlarms, &characterAllEquipBtnAlarms})
    for (auto& g : *group) map.Remap(g);
  map.Remap(heroLevelUp);
}

}  // namespace VantrelPuzzle::Hero
