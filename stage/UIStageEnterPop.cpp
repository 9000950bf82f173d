/*
 * Builds the stage entry popup in code, fills it for one stage and starts the battle. InitData
 * takes the stage and sets the ticket cost, rewards, background, monster and riders from its table
 * row and clear progress. A tap on start goes through the holding-limit check when rewards are
 * still open, then sends a request to the server, and the answer hands the battle to BattleInfo.
 * Callbacks that need the popup hold a Ref and do nothing once it is gone. The small
 * clear-condition popup opened by the mission button is built here too.
 */
#include "stage/UIStageEnterPop.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/StageConditions.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/NeighbourEnums.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/item/StageRewardItemObject.h"
#include "gameui/item/UIMaxStack.h"
#include "hero/CharacterSetInfo.h"
#include "hero/UIHero.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "stage/StageListDataMgr.h"
#include "stage/search/UIChargeTicket.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Turns both an unloaded table and an exception from the look-up into null, so callers have a
// single case to test.
const Data::MonsterData* FindMonster(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->monster) return nullptr;
  try {
    return &tables->monster->GetMonsterData(id);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The cost label and the start test both read the price here, so they agree. Without the config
// table a start costs 1 ticket.
int32_t TicketConsume() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->commonConfigTable) return 1;
  return tables->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::StageTicketConsume);
}

}  // namespace

Drovane::BaseUI* UIStageEnterPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIStageEnterPop>();
  Engine::Ref<UIStageEnterPop> self(ui);
  Engine::GameObject* enemy = Child(go, "enemyInfo");
  ui->enemyInfo = enemy->AddComponent<UIStageEnemyItem>();
  ui->enemyInfo->enemyName = Child(enemy, "enemyName")->AddComponent<Engine::Text>();
  ui->enemyInfo->enemyPower = Child(enemy, "enemyPower")->AddComponent<Engine::Text>();
  ui->enemyInfo->enemyPowerIcon = Child(enemy, "enemyPowerIcon")->AddComponent<Engine::Image>();
  Engine::GameObject* view = Child(enemy, "enemy");
  ui->enemyInfo->enemy = view->AddComponent<MonsterComponent>();
  ui->enemyInfo->enemy->icon = view->AddComponent<Engine::Image>();
  ui->imgElement = Child(go, "imgElement")->AddComponent<Engine::Image>();
  ui->needStageStaminaTxt = Child(go, "needStageStaminaTxt")->AddComponent<Engine::Text>();
  auto reward = [go](const char* name) {
    Engine::GameObject* item = Child(go, name);
    auto* view = item->AddComponent<GameItem::StageRewardItemObject>();
    view->checkMark = Child(item, "checkMark");
    return Engine::Ref<GameItem::StageRewardItemObject>(view);
  };
  ui->itemFirst01 = reward("itemFirst01");
  ui->itemFirst02 = reward("itemFirst02");
  ui->itemPerfect01 = reward("itemPerfect01");
  ui->itemPerfect02 = reward("itemPerfect02");
  // The object names count from 1 while the list counts from 0, so bgSkillIcon1 is index 0.
  // _SetMonsterSkills uses that index as the position in the monster's skill array.
  for (int i = 0; i < 4; ++i) {
    Engine::GameObject* icon = Child(go, "bgSkillIcon" + std::to_string(i + 1));
    auto* set = icon->AddComponent<Hero::SkillIconImageSet>();
    set->icon = icon->AddComponent<Engine::Image>();
    ui->bgSkillIcons.emplace_back(set);
  }
  Engine::GameObject* counter = Child(go, "counterTypeMark");
  ui->counterTypeMark = counter->AddComponent<Hero::CounterTypeMark>();
  ui->counterTypeMark->rootObj = Child(counter, "rootObj");
  ui->characterSetInfo = Hero::CharacterSetInfo::Create(go, "characterSetInfo");
  ui->girlLockImage = Child(go, "girlLockImage");
  // Hidden until InitData decides whether the stage restricts the rider.
  ui->girlLockImage->SetActive(false);
  // The inner lambda copies self and call, because it outlives this helper and its locals. The
  // outer one may capture by reference since it runs only inside Make.
  auto bind = [&](const char* name, const char* handler, void (UIStageEnterPop::*call)()) {
    Drovane::ButtonBinding::Bind(Child(go, name)->AddComponent<Engine::Button>(), handler, [self, call] {
      if (UIStageEnterPop* popup = self.Get()) (popup->*call)();
    });
  };
  bind("skillButton", "OnClickSkill", &UIStageEnterPop::OnClickSkill);
  bind("missionButton", "OnClickMission", &UIStageEnterPop::OnClickMission);
  bind("teamButton", "OnClickTeam", &UIStageEnterPop::OnClickTeam);
  ui->startButton = Child(go, "startButton")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(ui->startButton.Get(), "OnClickStart", [self] {
    if (UIStageEnterPop* popup = self.Get()) popup->OnClickStart();
  });
  ui->notStartButton = Child(go, "notStartButton")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(ui->notStartButton.Get(), "OnClickNotStart", [self] {
    if (UIStageEnterPop* popup = self.Get()) popup->OnClickNotStart();
  });
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIStageEnterPop* popup = self.Get()) popup->Close();
  });
  return ui;
}

// The mode lives in the shared BattleInfo, so opening this popup replaces whatever mode was set
// there before.
void UIStageEnterPop::OnOpen() { Battle::BattleInfo::Instance().battleMode = Puzzle::BattleModeType::Stage; }

// UpdatePowerColor returns early while the panel has no monster row, so the monster is set before
// _UpdateUIState colours its power. The picture load is not waited for.
void UIStageEnterPop::_TeamSetting() {
  if (Hero::CharacterSetInfo* riders = characterSetInfo.Get()) riders->Init();
  const Data::StageData* row = _stageItemData ? _stageItemData->stageTableData.get() : nullptr;
  if (UIStageEnemyItem* enemy = enemyInfo.Get(); enemy && row) enemy->SetMonsterID(row->StageMonsterId).Forget();
  _UpdateUIState();
}

// Keeps shared ownership of the stage data, which the button handlers read long after this call.
// The null test has to stay ahead of _SetRewardItem, which dereferences the table row without a
// check of its own.
void UIStageEnterPop::InitData(std::shared_ptr<StageChapterSubData> stageData) {
  _stageItemData = std::move(stageData);
  const Data::StageData* row = _stageItemData ? _stageItemData->stageTableData.get() : nullptr;
  if (!row) {
    Engine::Log::Error("stage: entry popup without a stage");
    return;
  }
  if (Engine::Text* t = needStageStaminaTxt.Get()) t->SetText("-" + std::to_string(TicketConsume()));
  _SetRewardItem();
  const Data::MonsterData* monster = FindMonster(row->StageMonsterId);
  if (Engine::Image* bg = imgElement.Get()) {
    // Normal stages choose the picture by the monster's element and boss stages by the scene. An
    // unknown monster, or an element with no picture, leaves the sprite as it was.
    if (row->StageType != PellowBase::StageType::Boss) {
      if (monster)
        if (auto it = bgImages.find(monster->ElementType); it != bgImages.end()) bg->sprite = it->second;
    } else if (auto it = bossImages.find(row->Scene); it != bossImages.end()) {
      // A scene without a picture keeps the background shown.
      bg->sprite = it->second;
    }
  }
  _TeamSetting();
  if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->TriggerStageEnterUI(row->Id);
  _SetMonsterSkills(row->StageMonsterId);
  // The first stage's story wants the male rider while this quest is current.
  const auto* mirror = Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance() : nullptr;
  // The quest info is tested as well as the mirror, because either can be absent; in both cases
  // the rider choice stays open.
  const bool maleOnly =
      row->Id == 1 && mirror && mirror->MainQuestInfo && mirror->MainQuestInfo->MainQuestTableId == 1000202;
  // Set both ways, so filling the popup with another stage takes the lock off again.
  if (Engine::GameObject* lock = girlLockImage.Get()) lock->SetActive(maleOnly);
  // Comes after _TeamSetting, which calls Init on the same rider panel, so that call does not
  // follow the forced choice.
  if (maleOnly)
    if (Hero::CharacterSetInfo* riders = characterSetInfo.Get()) riders->SelectManCharacterOnly();
}

// Hero 1 stands in when the panel is missing or holds no positive id, so a start request carries
// an id above zero.
int32_t UIStageEnterPop::HeroId() const {
  const Hero::CharacterSetInfo* riders = characterSetInfo.Get();
  return riders && riders->HeroId > 0 ? riders->HeroId : 1;
}

// The panel takes a position, not a hero id: hero 1 passes 0 and any other id passes 1.
void UIStageEnterPop::SelectRider(int32_t heroId) {
  if (Hero::CharacterSetInfo* riders = characterSetInfo.Get()) riders->OnClickSelectCharacter(heroId == 1 ? 0 : 1);
}

// Fills the four reward views and gathers in _rewardItems what a run can still grant, which
// OnClickStart later hands to the holding-limit check. The list is emptied first, so a second call
// does not add to the rewards of an earlier stage.
void UIStageEnterPop::_SetRewardItem() {
  _rewardItems.clear();
  const Data::StageData& row = *_stageItemData->stageTableData;
  struct Widget {
    GameItem::StageRewardItemObject* view;
    int32_t id;
    int32_t amount;
  };
  const Widget first[] = {{itemFirst01.Get(), row.StageInitClearRewardId1, row.StageInitClearRewardValue1},
                          {itemFirst02.Get(), row.StageInitClearRewardId2, row.StageInitClearRewardValue2}};
  const Widget perfect[] = {{itemPerfect01.Get(), row.StagePerfectClearRewardId1, row.StagePerfectClearRewardValue1},
                            {itemPerfect02.Get(), row.StagePerfectClearRewardId2, row.StagePerfectClearRewardValue2}};
  // Inside this braced list the two arrays decay to pointers and lose their length, so the inner
  // loop counts to 2 by hand. A third entry in either array would need that bound changed.
  for (const auto* list : {first, perfect})
    for (int i = 0; i < 2; ++i) {
      const Widget& w = list[i];
      if (!w.view) continue;
      // Switched both ways, because a slot unused by this stage may have been shown for an earlier
      // one.
      w.view->gameObject()->SetActive(w.id >= 1);
      if (w.id >= 1) w.view->SetItem(w.id, w.amount);
    }
  const auto& levels = _stageItemData->clearlevel;
  // Counts the non-zero entries, whatever their value: {1, 0, 1} gives 2 stars.
  const int stars = static_cast<int>(std::count_if(levels.begin(), levels.end(), [](uint8_t v) { return v != 0; }));
  const bool cleared = _stageItemData->clearState;
  const bool firstMarks = cleared;
  // More than 2 means at least 3 stars. A cleared stage with {1, 1, 1} has both rows checked and
  // adds nothing to the list; with {1, 0, 1} only the first row is checked, and the perfect
  // rewards are still added.
  const bool perfectMarks = cleared && stars > 2;
  for (const Widget& w : first)
    if (w.view) w.view->OnCheckMark(firstMarks);
  for (const Widget& w : perfect)
    if (w.view) w.view->OnCheckMark(perfectMarks);
  // Only what the stage can still give goes to the holding-limit check; an empty slot gives nothing.
  auto add = [this](const Widget& w) {
    if (w.id >= 1) _rewardItems.push_back({w.id, w.amount});
  };
  if (!cleared)
    for (const Widget& w : first) add(w);
  if (!perfectMarks)
    for (const Widget& w : perfect) add(w);
}

// Holding exactly the price is enough: 1 ticket at a cost of 1 allows a start. Before the server
// data is assigned the count is taken as 0.
bool UIStageEnterPop::startEnabled() const {
  const int32_t have = Network::ServerDataContainer::IsAssigned()
                           ? Network::ServerDataContainer::Instance()->GetTicketCount(PellowBase::TicketType::Stage)
                           : 0;
  return have >= TicketConsume();
}

// The two start buttons get opposite states from one reading of the ticket count, so a tap leads
// either to the battle or to the ticket window. It runs again from the ticket window's callback,
// so the buttons follow a changed count.
void UIStageEnterPop::_UpdateUIState() {
  const bool enabled = startEnabled();
  if (Engine::Button* b = startButton.Get()) b->gameObject()->SetActive(enabled);
  if (Engine::Button* b = notStartButton.Get()) b->gameObject()->SetActive(!enabled);
  if (UIStageEnemyItem* enemy = enemyInfo.Get()) enemy->UpdatePowerColor(1);
  if (Hero::CounterTypeMark* mark = counterTypeMark.Get())
    if (_stageItemData && _stageItemData->stageTableData)
      mark->SetOnOff(_stageItemData->stageTableData->StageMonsterId);
}

void UIStageEnterPop::_SetMonsterSkills(int32_t monsterId) {
  // All icons are hidden before the look-up, so an unknown monster leaves no icon of an earlier
  // stage in view.
  for (auto& icon : bgSkillIcons)
    if (Hero::SkillIconImageSet* s = icon.Get()) s->gameObject()->SetActive(false);
  const Data::MonsterData* monster = FindMonster(monsterId);
  if (!monster) return;
  for (size_t i = 0; i < monster->Skill_array.size(); ++i) {
    // Empty entries are skipped ahead of the bounds test, so unused places past the last icon log
    // no error. Positions are kept, not closed up: skills {5, 0, 7} use icons 0 and 2.
    if (monster->Skill_array[i] <= 0) continue;
    if (i >= bgSkillIcons.size()) {
      // The flag belongs to the popup and is not reset here, so the error is logged once however
      // often its monster changes.
      if (!_skillOverflowLogged)
        Engine::Log::Error("stage: monster " + std::to_string(monsterId) + " has more skills than the popup's " +
                           std::to_string(bgSkillIcons.size()) + " icons; the rest are not shown");
      _skillOverflowLogged = true;
      break;
    }
    if (Hero::SkillIconImageSet* s = bgSkillIcons[i].Get()) s->SetSkillIcon(monster->Skill_array[i]);
  }
}

// With no reward left to gain there is nothing to check against the holding limit, so the battle
// starts directly. Otherwise the start is passed on as a callback, and it happens only if the
// check calls it.
void UIStageEnterPop::OnClickStart() {
  if (!_stageItemData || !_stageItemData->stageTableData) return;
  if (_rewardItems.empty()) {
    _StartStageBattle();
    return;
  }
  // Two parallel lists: the amount at a position belongs to the id at the same position.
  std::vector<int32_t> ids;
  std::vector<int64_t> amounts;
  for (const RewardEntry& r : _rewardItems) {
    ids.push_back(r.id);
    amounts.push_back(r.amount);
  }
  Engine::Ref<UIStageEnterPop> self(this);
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, ids, amounts, [self] {
    if (UIStageEnterPop* popup = self.Get()) popup->_StartStageBattle();
  });
}

// Needs a stage with its table row, which OnClickStart has tested before either path leads here.
// The refusal handler is copied into the request, so it is still there for a second try.
void UIStageEnterPop::_StartStageBattle() {
  _StartStageBattle(_stageItemData->stageTableData->Id, HeroId(), onStartRefused);
}

void UIStageEnterPop::OnClickSkill() {
  const Data::StageData* row = _stageItemData ? _stageItemData->stageTableData.get() : nullptr;
  if (!row) return;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  // Only the id goes into the callback, so the skill window does not depend on this popup's stage
  // data staying alive.
  const int32_t monster = row->StageMonsterId;
  ui->Show<Stage::UIMonsterSkillInfoPopup>([monster](Stage::UIMonsterSkillInfoPopup* popup) {
    // A monster without a skill list is logged here, and the exception does not travel on into the
    // window manager.
    try {
      popup->SetMonsterTableId(monster);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("stage: no skill list for monster {}: {}", monster, e.what());
    }
  });
}

void UIStageEnterPop::OnClickMission() {
  const Data::StageData* row = _stageItemData ? _stageItemData->stageTableData.get() : nullptr;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!row || !ui) return;
  const int32_t stageId = row->Id;
  // Looks the row up again by id instead of capturing a pointer into the popup's data. If the
  // table or the row is missing, the window opens without its conditions filled in.
  ui->Show<StageClearConditionPop>([stageId](StageClearConditionPop* pop) {
    const Data::DataTable* tables = Data::DataTable::Instance();
    const Data::StageData* stage = tables && tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
    if (stage) pop->InitData(*stage);
  });
}

// Id 2 is both the default and the fallback, so it is returned without an ownership test, even
// with no server data. Any other stored id needs hero data: a stored 5 without it gives 2.
int32_t UIStageEnterPop::TeamHeroId() {
  constexpr int32_t fallback = 2;
  const int32_t stored = Engine::PlayerPrefs::GetInt(Lobby::DefsValue::LastSelectHeroId, fallback);
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  if (stored != fallback && (!mirror || !mirror->GetHeroData(stored))) {
    // A stored id the player does not own has no hero data: the hero screen would open on none.
    Engine::Log::Warning("stage: stored hero " + std::to_string(stored) + " is not owned; hero " +
                         std::to_string(fallback) + " is shown");
    return fallback;
  }
  return stored;
}

void UIStageEnterPop::OnClickTeam() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  const int32_t heroId = TeamHeroId();
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(heroId) : nullptr;
  // TeamHeroId can return the fallback without testing that its data exists, so the hero still has
  // to be checked here.
  if (!ui || !hero) {
    Engine::Log::Error("stage: no hero " + std::to_string(heroId) + " for the hero screen");
    return;
  }
  // A copy, so the set-up callback holds no pointer into the server data.
  const PellowBase::HeroData copy = *hero;
  Engine::Ref<UIStageEnterPop> self(this);
  ui->Show<Hero::UIHero>([copy](Hero::UIHero* screen) { screen->Init(copy, Lobby::HeroUIRoute::FromStage); },
                         [self](Drovane::BaseUI*) {
                           UIStageEnterPop* popup = self.Get();
                           if (!popup) return;
                           // Sets the rider panel up afresh, since the hero screen may have
                           // changed what it shows.
                           if (Hero::CharacterSetInfo* riders = popup->characterSetInfo.Get()) riders->Init();
                         });
}

// Builds only the condition view and the close button; the stage's conditions arrive later through
// InitData.
Drovane::BaseUI* StageClearConditionPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<StageClearConditionPop>();
  ui->stageClearCondition = Battle::StageClearConditionInfo::Build(go, "stageClearCondition");
  Engine::Ref<StageClearConditionPop> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (StageClearConditionPop* pop = self.Get()) pop->Close();
  });
  return ui;
}

void StageClearConditionPop::InitData(const Data::StageData& stageData) {
  if (Battle::StageClearConditionInfo* info = stageClearCondition.Get()) info->SetStageInfo(stageData);
}

// Wired to the button that _UpdateUIState shows when tickets fall short. It offers the stage
// ticket window, and the second callback refreshes the start buttons if this popup is still there.
void UIStageEnterPop::OnClickNotStart() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  Engine::Ref<UIStageEnterPop> self(this);
  ui->Show<UIChargeTicket>([](UIChargeTicket* charge) { charge->Init(PellowBase::TicketType::Stage); },
                           [self](Drovane::BaseUI*) {
                             if (UIStageEnterPop* popup = self.Get()) popup->_UpdateUIState();
                           });
}

// True means the request was sent, not that the battle has begun. False means no session or an
// unknown stage: nothing was sent, and onRefused is not called. It works from its arguments and
// uses no popup member, so the answer can be handled after the popup has gone.
bool UIStageEnterPop::_StartStageBattle(int32_t stageId, int32_t heroId,
                                        std::function<void(PellowBase::ContentsErrorCode)> onRefused) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("stage: no game session; stage " + std::to_string(stageId) + " not started");
    return false;
  }
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageData* stage = tables && tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
  if (!stage) {
    Engine::Log::Error("stage: stage " + std::to_string(stageId) + " is not in the stage table");
    return false;
  }
  // Worked out now and captured by value, so the answer handler needs no second table look-up.
  const bool boss = stage->StageType == PellowBase::StageType::Boss;
  auto request = std::make_unique<CG::CGStartStageReqPacket>();
  request->StageId = stageId;
  request->HeroId = heroId;
  session->SendPacketAutoLockT<CG::GCStartStageAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_StartStageAnsPacketId,
      std::function<void(CG::GCStartStageAnsPacket&)>([heroId, boss](CG::GCStartStageAnsPacket& ans) {
        // The stage id is taken from the server's answer, while the hero and the boss flag are
        // those of the request.
        Battle::BattleInfo::Instance().StartStageBattle(ans.StageId, heroId, boss);
      }),
      std::move(onRefused));
  return true;
}

}  // namespace VantrelPuzzle::Stage
