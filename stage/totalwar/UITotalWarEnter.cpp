/*
 * Runs the screen between choosing a difficulty and starting a total war battle. OpenTotalWarUI
 * turns the difficulty stored in ServerDataContainer into a battle row, fills the boss, skill,
 * team and cost parts, and shows the popup at the end; without a matching row it closes and sends
 * the player to the difficulty selector. The start button goes through up to two questions, paying
 * with diamonds when no ticket is left and confirming the difficulty, before _BattleStart sends
 * the request. Callbacks hold Refs and look the popup up again, since it can close while they are
 * pending.
 */
#include "stage/totalwar/UITotalWarEnter.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleStartRequests.h"
#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "data/TotalWarTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ComponentSelector.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelUtils.h"
#include "gameui/common/WindowParts.h"
#include "gameui/presentation/TotalWarDifficultViewer.h"
#include "gameui/presentation/UITotalWarDifficultQuestionPopup.h"
#include "hero/CharacterSetInfo.h"
#include "hero/UIHero.h"
#include "network/state/ServerDataContainer.h"
#include "stage/UIStageEnterPop.h"
#include "stage/totalwar/TotalWarCommon.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"

namespace VantrelPuzzle::Stage {

using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

// ---- TotalWarEnemyInfo ----

Engine::Task<> TotalWarEnemyInfo::SetMonsterID(int32_t monsterID) {
  // Set before the null check, so an unknown id also clears the earlier boss and UpdatePowerColor
  // then does nothing.
  _monsterData = TotalWarCommon::Monster(monsterID);
  if (!_monsterData) co_return;
  const Data::MonsterData& row = *_monsterData;
  SetText(enemyName, row.LocalizedName());
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Full HP from the table is the default; the server's remaining HP replaces it when
  // SelectDifficult is 0. With 250 left of 1000, the text reads 250/1000 and the gauge fills to
  // 0.25.
  int64_t hp = row.Hp;
  if (mirror && mirror->TotalWarInfo && mirror->TotalWarInfo->SelectDifficult == 0)
    hp = mirror->TotalWarInfo->RemainBossHp;
  SetText(enemyHP, Engine::Format::Composite("{0}/{1}", hp, row.Hp));
  // A boss without HP in the sheet shows an empty gauge rather than a division by zero.
  if (Engine::Image* gauge = enemyHPGauge.Get())
    gauge->SetFillAmount(row.Hp > 0 ? static_cast<float>(hp) / static_cast<float>(row.Hp) : 0.0f);
  SetText(enemyPlayCount, Localization::GetLocalString("Battle/TotalWarKillCount",
                                                       mirror ? mirror->TotalWarWinCountBySelectedDifficult() : 0));
  SetText(enemyPower, std::to_string(row.RecommendedCP));
  if (MonsterComponent* view = enemy.Get()) {
    Engine::Ref<TotalWarEnemyInfo> self(this);
    // Waiting here makes OpenTotalWarUI, which awaits this method, keep the popup hidden until the
    // boss's view is set.
    co_await view->SetMonsterData(row);
  }
}

// Needs an earlier SetMonsterID with a known boss, as the colour comes from comparing the team's
// power with that boss's recommended power. Text and icon get the same colour.
void TotalWarEnemyInfo::UpdatePowerColor(int32_t teamPower) {
  if (!_monsterData) return;
  const Engine::Color color =
      Drovane::Utils::GetHexToColor(VantrelUtils::GetRelativeDifficultyColor(teamPower, _monsterData->RecommendedCP));
  if (Engine::Text* t = enemyPower.Get()) t->color = color;
  if (Engine::Image* i = enemyPowerIcon.Get()) i->color = color;
}

void TotalWarEnemyInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(enemy);
  map.Remap(enemyName);
  map.Remap(enemyPower);
  map.Remap(enemyHP);
  map.Remap(enemyPlayCount);
  map.Remap(enemyPowerIcon);
  map.Remap(enemyHPGauge);
}

// ---- TotalWarDiamondUse ----

void TotalWarDiamondUse::Show(std::function<void()> onComplete) {
  // Replaces the action of an earlier Show, so ClickComplete runs the latest one.
  _onComplete = std::move(onComplete);
  const int32_t consumed = TotalWarCommon::ConsumedDiamondCount();
  constexpr int32_t paid = Data::TotalWarConfigTable::MaxTotalWarPlayCountForDiamond;
  SetText(descText, Localization::GetLocalString("TotalWar/NoTicketCanDiaReward"));
  // Shows the diamond entries left and the total. If the total were 5 and 2 were used, the text
  // would get 3 and 5.
  SetText(remainCountText, Localization::GetLocalString("TotalWar/NoTicketCanDiaReward_Count", paid - consumed, paid));
  const int64_t cost = TotalWarCommon::DiamondCost(consumed);
  const int64_t diamonds = TotalWarCommon::DiamondCount();
  // Having exactly the cost is enough: with a cost of 100, 100 diamonds leave the button enabled
  // and 99 disable it. The disabled state leads to ClickDisableComplete and its toast.
  if (auto* button = completeButton.Get()) button->SetDisableState(diamonds < cost);
  SetText(costText, Drovane::Utils::ToEnoughCost(diamonds, cost));
  gameObject()->SetActive(true);
}

void TotalWarDiamondUse::ClickCancel() { gameObject()->SetActive(false); }

void TotalWarDiamondUse::ClickComplete() {
  // The action may close the popup and this panel with it.
  std::function<void()> action = _onComplete;
  Engine::Ref<TotalWarDiamondUse> self(this);
  if (action) action();
  if (TotalWarDiamondUse* panel = self.Get()) panel->gameObject()->SetActive(false);
}

void TotalWarDiamondUse::ClickDisableComplete() {
  UIToastMessage::Show(Localization::GetLocalString("Asset/Not_Enough_Asset"));
}

void TotalWarDiamondUse::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(costText);
  map.Remap(descText);
  map.Remap(remainCountText);
  map.Remap(completeButton);
}

// ---- UITotalWarEnter ----

Drovane::BaseUI* UITotalWarEnter::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UITotalWarEnter>();
  Engine::Ref<UITotalWarEnter> self(ui);
  Engine::GameObject* enemy = Child(go, "enemyInfo");
  auto* info = enemy->AddComponent<TotalWarEnemyInfo>();
  Engine::GameObject* model = Child(enemy, "enemy");
  info->enemy = model->AddComponent<MonsterComponent>();
  // The icon image sits on the same object as the MonsterComponent, so the boss's view has a
  // target before SetMonsterID fills it.
  info->enemy->icon = model->AddComponent<Engine::Image>();
  info->enemyName = WindowParts::AddText(enemy, "enemyName");
  info->enemyPower = WindowParts::AddText(enemy, "enemyPower");
  info->enemyPowerIcon = WindowParts::AddImage(enemy, "enemyPowerIcon");
  info->enemyHP = WindowParts::AddText(enemy, "enemyHP");
  info->enemyHPGauge = WindowParts::AddImage(enemy, "enemyHPGauge");
  info->enemyPlayCount = WindowParts::AddText(enemy, "enemyPlayCount");
  ui->enemyInfo = info;
  ui->characterSetInfo = Hero::CharacterSetInfo::Create(go, "characterSetInfo");
  Engine::GameObject* viewerObject = Child(go, "difficulty");
  auto* viewer = viewerObject->AddComponent<TotalWarDifficultViewer>();
  auto* selector = viewerObject->AddComponent<Drovane::TransformSelector>();
  // Same order as in the selector popup's rows: the position in this list stands for the
  // difficulty, so keep the two lists alike.
  for (const char* name : {"None", "Normal", "Hard", "VeryHard"})
    selector->selectObjects.emplace_back(Child(viewerObject, name)->transform());
  viewer->difficultSelector = selector;
  ui->difficulty = viewer;
  // Object names count from 1 while the vector counts from 0, so bgSkillIcon1 becomes
  // bgSkillIcons[0], the icon for the boss's first skill.
  for (int i = 0; i < 4; ++i) {
    Engine::GameObject* icon = Child(go, "bgSkillIcon" + std::to_string(i + 1));
    auto* set = icon->AddComponent<Hero::SkillIconImageSet>();
    set->icon = icon->AddComponent<Engine::Image>();
    ui->bgSkillIcons.emplace_back(set);
  }
  Engine::GameObject* root = Child(go, "costItemRoot");
  ui->costItemRoot = root;
  ui->costItemImages.emplace_back(WindowParts::AddImage(root, "costItemImage"));
  // The cost text hangs on the popup itself, the current count on costItemRoot. Hiding the root
  // therefore removes the image and the count but leaves the cost text visible for its dash.
  ui->needCost = WindowParts::AddText(go, "needCost");
  ui->currentCount = WindowParts::AddText(root, "currentCount");
  // Ticket first, diamond second: OpenTotalWarUI picks the icon by index 0 or 1.
  ui->costIcons = {Engine::Sprite::Create("TotalWarTicket", {0, 0, 64, 64}),
                   Engine::Sprite::Create("Diamond", {0, 0, 64, 64})};
  // The first callback serves the enabled button, the second the disabled one, whose state
  // OpenTotalWarUI sets from the entry cost.
  ui->startButton = TotalWarCommon::BindStateButton(
      go, "startButton", "ClickBattleStart",
      [self] {
        if (UITotalWarEnter* w = self.Get()) w->ClickBattleStart();
      },
      [self] {
        if (UITotalWarEnter* w = self.Get()) w->ClickBattleStartDisable();
      });
  Engine::GameObject* panelObject = Child(go, "totalWarDiamondUse");
  auto* panel = panelObject->AddComponent<TotalWarDiamondUse>();
  panel->costText = WindowParts::AddText(panelObject, "costText");
  panel->descText = WindowParts::AddText(panelObject, "descText");
  panel->remainCountText = WindowParts::AddText(panelObject, "remainCountText");
  Engine::Ref<TotalWarDiamondUse> panelRef(panel);
  panel->completeButton = TotalWarCommon::BindStateButton(
      panelObject, "completeButton", "ClickComplete",
      [panelRef] {
        if (TotalWarDiamondUse* p = panelRef.Get()) p->ClickComplete();
      },
      [panelRef] {
        if (TotalWarDiamondUse* p = panelRef.Get()) p->ClickDisableComplete();
      });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(panelObject, "cancelButton"), "ClickCancel", [panelRef] {
    if (TotalWarDiamondUse* p = panelRef.Get()) p->ClickCancel();
  });
  // Hidden until ClickBattleStart finds no ticket and calls Show.
  panelObject->SetActive(false);
  ui->totalWarDiamondUse = panel;
  // The outer lambda captures by reference and is used just inside Make. The inner one is stored
  // with the button, so it copies the Ref and the method pointer instead.
  auto bind = [&](const char* name, const char* handler, void (UITotalWarEnter::*call)()) {
    Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, name), handler, [self, call] {
      if (UITotalWarEnter* popup = self.Get()) (popup->*call)();
    });
  };
  bind("skillButton", "ClickSkillInfo", &UITotalWarEnter::ClickSkillInfo);
  bind("teamButton", "OnClickTeam", &UITotalWarEnter::OnClickTeam);
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UITotalWarEnter* popup = self.Get()) popup->Close();
  });
  return ui;
}

// The battle mode is shared through the BattleInfo singleton, so it is set as soon as this popup
// opens.
void UITotalWarEnter::OnOpen() { Battle::BattleInfo::Instance().battleMode = Puzzle::BattleModeType::TotalWar; }

// Falls back to hero 1 when the team display is missing or holds no positive id, so the start
// request gets a positive id.
int32_t UITotalWarEnter::HeroId() const {
  const Hero::CharacterSetInfo* riders = characterSetInfo.Get();
  return riders && riders->HeroId > 0 ? riders->HeroId : 1;
}

Engine::Task<> UITotalWarEnter::OpenTotalWarUI() {
  Engine::Ref<UITotalWarEnter> self(this);
  // Hidden while the parts are filled and the boss loads, so the player does not see data from an
  // earlier opening. The last line shows the popup again.
  Hide(true);
  // A reopened popup may still have the diamond panel up from last time.
  if (TotalWarDiamondUse* panel = totalWarDiamondUse.Get()) panel->gameObject()->SetActive(false);
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const PellowBase::TotalWarDifficult chosen =
      mirror ? mirror->TotalWarDifficultForLocalSelect : PellowBase::TotalWarDifficult::None;
  const Data::TotalWarSeasonData* season = TotalWarCommon::CurrentSeason();
  // Both the season and the difficulty must match: without a running season, or with a difficulty
  // its battle group lacks, battle is null and the popup cannot be filled.
  const Data::TotalWarBattleData* battle = season ? TotalWarCommon::BattleRow(season->BattleGroupId, chosen) : nullptr;
  if (!battle) {
    // No difficulty stored yet (or none of this season): the player picks one first.
    Engine::Log::Warningf("totalwar: no battle row for difficulty {}; the difficulty selector opens",
                          static_cast<int>(chosen));
    Close();
    // Without a season there is nothing to select from, so the popup just closes.
    if (season)
      if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance()) {
        // Copied as a number because the callback runs later and then needs no pointer to the
        // season. The selector's rows open this popup again once a difficulty is stored.
        const int32_t seasonId = season->SeasonId;
        UIInputLockManager::StartLock(UITotalWar::LockKey, -1.0f, true);
        ui->Show<UITotalWarDifficultSelectorPopup>(
            [seasonId](UITotalWarDifficultSelectorPopup* popup) {
              TotalWarCommon::OpenSelectorThenUnlock(popup, seasonId).Forget();
            },
            {}, false, [] { UIInputLockManager::CancelLock(UITotalWar::LockKey); });
      }
    co_return;
  }
  // Kept for ClickSkillInfo, which opens the skill popup for the same boss.
  _monsterTableId = battle->BossId;
  if (TotalWarDifficultViewer* viewer = difficulty.Get()) viewer->SetDifficult(chosen);
  _SetMonsterSkills(_monsterTableId);
  if (Hero::CharacterSetInfo* riders = characterSetInfo.Get()) riders->Init();
  // One result decides the whole cost area: whether an entry is possible, whether a ticket pays
  // for it, and otherwise how many diamonds it takes.
  const TotalWarCommon::EntryCost cost = TotalWarCommon::CurrentEntryCost();
  if (auto* button = startButton.Get()) button->SetDisableState(!cost.possible);
  if (!cost.possible) {
    SetText(needCost, "-");
    SetShown(costItemRoot, false);
  } else {
    SetShown(costItemRoot, true);
    const size_t icon = cost.ticket ? 0 : 1;
    for (auto& image : costItemImages)
      if (Engine::Image* i = image.Get(); i && icon < costIcons.size()) i->sprite = costIcons[icon];
    if (cost.ticket) {
      // A ticket entry costs one. With 3 tickets and a maximum of 5, the cost reads -1 and the
      // count 3/5.
      SetText(needCost, "-1");
      SetText(currentCount,
              Engine::Format::Composite(
                  "{0}/{1}", TotalWarCommon::TicketCount(),
                  TotalWarCommon::Config(static_cast<int32_t>(Data::TotalWarConfigKey::MaxTotalWarTicket))));
    } else {
      // Thousands are grouped, so a cost of 1500 diamonds reads -1,500, next to the player's own
      // diamonds in the same style.
      SetText(needCost, Engine::Format::Composite("-{0:N0}", cost.diamonds));
      SetText(currentCount, Engine::Format::Number(TotalWarCommon::DiamondCount(), "N0"));
    }
  }
  if (TotalWarEnemyInfo* info = enemyInfo.Get()) co_await info->SetMonsterID(_monsterTableId);
  // The popup may have been closed or destroyed during the wait, so it is reached through the Ref
  // rather than through this.
  if (UITotalWarEnter* popup = self.Get()) popup->Hide(false);
}

void UITotalWarEnter::_SetMonsterSkills(int32_t monsterTableId) {
  // All icons are hidden first, or a boss with fewer skills would keep some from the boss before
  // it. An unknown boss leaves them all hidden.
  for (auto& icon : bgSkillIcons)
    if (Hero::SkillIconImageSet* s = icon.Get()) s->gameObject()->SetActive(false);
  const Data::MonsterData* monster = TotalWarCommon::Monster(monsterTableId);
  if (!monster) return;
  // Stops at the shorter of the two lists, so skills beyond the available icons are ignored.
  // Position is kept: with skills 101, 0 and 103, icons 0 and 2 are set and icon 1 stays hidden.
  for (size_t i = 0; i < monster->Skill_array.size() && i < bgSkillIcons.size(); ++i) {
    if (monster->Skill_array[i] <= 0) continue;
    if (Hero::SkillIconImageSet* s = bgSkillIcons[i].Get()) s->SetSkillIcon(monster->Skill_array[i]);
  }
}

void UITotalWarEnter::ClickBattleStart() {
  // Tickets are counted again at the click, as the number may differ from the one shown when the
  // popup opened.
  if (TotalWarCommon::TicketCount() >= 1) {
    _CheckBattleStartAble();
    return;
  }
  Engine::Ref<UITotalWarEnter> self(this);
  if (TotalWarDiamondUse* panel = totalWarDiamondUse.Get())
    panel->Show([self] {
      UITotalWarEnter* popup = self.Get();
      if (!popup) return;
      // The panel is hidden before the next step, so it does not lie under the difficulty question
      // if that opens.
      if (TotalWarDiamondUse* p = popup->totalWarDiamondUse.Get()) p->gameObject()->SetActive(false);
      popup->_CheckBattleStartAble();
    });
}

void UITotalWarEnter::ClickBattleStartDisable() {
  UIToastMessage::Show(Localization::GetLocalString("TotalWar/NoTicketNoDiaCantReward"));
}

void UITotalWarEnter::_CheckBattleStartAble() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // The question appears just when the server's SelectDifficult is 1. In every other case,
  // including missing server data, control goes straight to _BattleStart, which does its own check
  // for that data.
  if (!mirror || !mirror->TotalWarInfo || mirror->TotalWarInfo->SelectDifficult != 1) {
    _BattleStart();
    return;
  }
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  const PellowBase::TotalWarDifficult chosen = mirror->TotalWarDifficultForLocalSelect;
  Engine::Ref<UITotalWarEnter> self(this);
  ui->Show<UITotalWarDifficultQuestionPopup>([chosen, self](UITotalWarDifficultQuestionPopup* question) {
    // The start hangs on the question's callback, so nothing is sent from here until the question
    // calls it. The Ref covers a popup that closes in the meantime.
    question->SetData(chosen, [self] {
      if (UITotalWarEnter* popup = self.Get()) popup->_BattleStart();
    });
  });
}

// Last step of every start path. The difficulty and the hero are read now rather than handed down,
// so a team changed through OnClickTeam counts. Without a session or server data, the attempt is
// logged and dropped.
void UITotalWarEnter::_BattleStart() {
  Network::GameSession* session = TotalWarCommon::Session();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!session || !mirror) {
    Engine::Log::Error("totalwar: no game session for the start");
    return;
  }
  Battle::BattleStartRequests::StartTotalWarBattle(*session, mirror->TotalWarDifficultForLocalSelect, HeroId());
}

void UITotalWarEnter::ClickSkillInfo() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  // A fresh key per click keeps this short lock apart from the shared one under
  // UITotalWar::LockKey; it spans the Show call and is released right after.
  const std::string key = Drovane::Utils::AutoKeyGen();
  UIInputLockManager::StartLock(key);
  const int32_t monster = _monsterTableId;
  ui->Show<UIMonsterSkillInfoPopup>([monster](UIMonsterSkillInfoPopup* popup) {
    // An exception for a boss without usable skill data is logged here and does not reach the UI
    // code that runs this callback.
    try {
      popup->SetMonsterTableId(monster);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("totalwar: no skills for monster {}: {}", monster, e.what());
    }
  });
  UIInputLockManager::CancelLock(key);
}

void UITotalWarEnter::OnClickTeam() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Taken from the stage entry popup's team, and the hero must exist in the server data, or the
  // hero screen does not open.
  const int32_t heroId = UIStageEnterPop::TeamHeroId();
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(heroId) : nullptr;
  if (!ui || !hero) {
    Engine::Log::Error("totalwar: no hero " + std::to_string(heroId) + " for the hero screen");
    return;
  }
  // The pointer leads into the server data, which may change before the callback runs, so the
  // screen gets a copy.
  const PellowBase::HeroData copy = *hero;
  Engine::Ref<UITotalWarEnter> self(this);
  ui->Show<Hero::UIHero>([copy](Hero::UIHero* screen) { screen->Init(copy, Lobby::HeroUIRoute::FromTotalWar); },
                         [self](Drovane::BaseUI*) {
                           // The player may have changed the team on the hero screen, so the
                           // second callback rebuilds the team shown here, from which HeroId takes
                           // its value, and redraws the hub's view if the hub exists.
                           if (UITotalWarEnter* popup = self.Get())
                             if (Hero::CharacterSetInfo* riders = popup->characterSetInfo.Get()) riders->Init();
                           if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
                             if (UITotalWar* screen = manager->GetUI<UITotalWar>()) screen->ReloadTotalWarView();
                         });
}

}  // namespace VantrelPuzzle::Stage
