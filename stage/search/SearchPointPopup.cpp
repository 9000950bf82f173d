/*
 * Builds the battle preparation window, fills it for one search point and sends the battle
 * request. Make creates the widgets and wires the buttons; SetSelectedSpotInfo must then find the
 * point's group row, because _StartBattle does nothing without it. A start passes from StartBattle
 * through the cage question and the stack check to the network request. The shared flag
 * DefsValue::battleStarted is set just before that request and blocks closing the window or
 * opening the hero screen until a failed start clears it.
 */
#include "stage/search/SearchPointPopup.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleStartRequests.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/NeighbourEnums.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/UIMaxStack.h"
#include "hero/CharacterSetInfo.h"
#include "hero/UIHero.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "stage/search/SearchPointMonster.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Search {

using Network::ServerDataContainer;

Drovane::BaseUI* SearchPointPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<SearchPointPopup>();
  // The button handlers capture this reference and resolve it at click time, so a click that
  // arrives after the popup is destroyed does nothing.
  Engine::Ref<SearchPointPopup> self(ui);
  ui->enemyText = WindowParts::AddText(go, "monster");
  ui->rewardText = WindowParts::AddText(go, "rewardItem");
  Engine::GameObject* card = WindowParts::Child(go, "monsterCard");
  ui->monster = card->AddComponent<SearchPointMonster>();
  // The card's name, power, picture and four skill icons, as the stage entry popup's enemy card has them.
  ui->monster->enemyName = WindowParts::AddText(card, "enemyName");
  ui->monster->enemyPower = WindowParts::AddText(card, "enemyPower");
  ui->monster->enemyPowerIcon = WindowParts::AddImage(card, "enemyPowerIcon");
  Engine::GameObject* picture = WindowParts::Child(card, "enemy");
  ui->monster->enemy = picture->AddComponent<MonsterComponent>();
  ui->monster->enemy->icon = picture->AddComponent<Engine::Image>();
  // The number of icons made here limits what SetMonsterID can show: a monster with five filled
  // skill slots gets its first four, and the fifth is logged.
  for (int i = 0; i < 4; ++i) {
    Engine::GameObject* icon = WindowParts::Child(card, "bgSkillIcon" + std::to_string(i + 1));
    auto* set = icon->AddComponent<Hero::SkillIconImageSet>();
    set->icon = icon->AddComponent<Engine::Image>();
    ui->monster->bgSkillIcons.emplace_back(set);
  }
  Engine::Ref<SearchPointMonster> monster(ui->monster.Get());
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(card, "skillButton"), "OnClickSkill", [monster] {
    if (SearchPointMonster* m = monster.Get()) m->OnClickSkill();
  });
  ui->rewardItem = WindowParts::Child(go, "rewardPicture")->AddComponent<GameItem::ComplexItemComponent>();
  auto* start = WindowParts::AddButton<Drovane::DisableStateButton>(go, "startButton");
  ui->startButton = start;
  ui->characterSetInfo = Hero::CharacterSetInfo::Create(go, "characterSetInfo");
  // This binding carries no action of its own. The work is done by the two listeners below, one
  // for clicks in the normal state and one for clicks in the disabled state.
  Drovane::ButtonBinding::Bind(start, "StartBattle", [] {});
  start->OnClickNoraml().AddPersistentListener([self] {
    if (SearchPointPopup* s = self.Get()) s->StartBattle();
  });
  start->OnClickDisable().AddPersistentListener([self] {
    if (SearchPointPopup* s = self.Get()) s->StartBattleDisabled();
  });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "teamButton"), "OnClickEnterTeamManager", [self] {
    if (SearchPointPopup* s = self.Get()) s->OnClickEnterTeamManager();
  });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (SearchPointPopup* s = self.Get()) s->Close();
  });
  return ui;
}

// A stored hero 7 that the player does not own gives hero 2. Hero 2 itself is not checked for
// ownership, so callers must still handle a missing record, as OnClickEnterTeamManager does.
int32_t SearchPointPopup::LastHeroId() {
  const int32_t stored = Engine::PlayerPrefs::GetInt(LastSelectHeroKey, DefaultHeroId);
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  return mirror && mirror->GetHeroData(stored) ? stored : DefaultHeroId;
}

int32_t SearchPointPopup::HeroId() const {
  const Hero::CharacterSetInfo* riders = characterSetInfo.Get();
  return riders && riders->HeroId > 0 ? riders->HeroId : DefaultHeroId;
}

void SearchPointPopup::OnOpen() {
  Battle::BattleInfo::Instance().battleMode = Puzzle::BattleModeType::MountCapture;
  if (Dialogue::DialogueManager* dialogue = Dialogue::DialogueManager::TryInstance())
    dialogue->Trigger열림탐색전투준비창();
}

Engine::Task<> SearchPointPopup::SetSelectedSpotInfo(int32_t searchMapId, uint8_t spotIndex) {
  _searchMapId = searchMapId;
  _spotIndex = spotIndex;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const PellowBase::SearchSpotData* spot = mirror ? mirror->GetSearchPointData(searchMapId, spotIndex) : nullptr;
  if (!spot) {
    Engine::Log::Warning("search: area " + std::to_string(searchMapId) + " has no point " + std::to_string(spotIndex) +
                         "; the popup stays empty");
    co_return;
  }
  // The record is copied, so spotData() does not depend on the mirror's entry staying in place.
  // The group row below is only pointed to.
  _spotData = *spot;
  const Data::DataTable* tables = Data::DataTable::Instance();
  _searchGroupData =
      tables && tables->searchGroupTable ? tables->searchGroupTable->GetSearchGroupData(spot->SearchGroupId) : nullptr;
  Engine::Ref<SearchPointPopup> self(this);
  // Without a group row the texts, card and picture are skipped, but the rider lineup is still set
  // up.
  if (const Data::SearchGroupData* row = _searchGroupData) {
    if (Engine::Text* t = enemyText.Get()) t->SetText(std::to_string(row->EnemyId));
    // The item id of a mount is its mount id plus 2000000, so mount 15 is item 2000015. The
    // picture below and the stack check in _StartBattle use the same sum.
    if (Engine::Text* t = rewardText.Get()) t->SetText(std::to_string(row->RewardMountId + 2000000));
    if (SearchPointMonster* card = monster.Get()) co_await card->SetMonsterID(*row);
    // The popup can be destroyed during either wait, so the reference is tested after each one
    // before members are used.
    if (!self) co_return;
    if (GameItem::ComplexItemComponent* picture = self->rewardItem.Get())
      co_await picture->SetItemAsync(row->RewardMountId + 2000000, 1);
    if (!self) co_return;
  }
  if (Hero::CharacterSetInfo* riders = self->characterSetInfo.Get()) riders->Init();
}

// Lacking a cage does not forbid the battle; it only adds a question, and confirming goes on to
// the same _StartBattle. A missing server mirror counts as having no cage.
void SearchPointPopup::StartBattle() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (mirror && mirror->GetItemCount(PellowBase::ItemType::Cage) > 0) {
    _StartBattle();
    return;
  }
  Engine::Ref<SearchPointPopup> self(this);
  UIMessageBox::ShowYesCancel(
      Localization::GetLocalString("Battle/SearchNoCageNoti"),
      [self] {
        if (SearchPointPopup* s = self.Get()) s->_StartBattle();
      },
      {}, Localization::GetLocalString("Battle/Enter"));
}

void SearchPointPopup::_StartBattle() {
  if (!_searchGroupData) return;
  // Map, index and hero are fixed here and captured by value, so the callback does not need the
  // popup, and a later change of lineup does not alter this start.
  const int32_t mapId = _searchMapId;
  const uint8_t index = _spotIndex;
  const int32_t heroId = HeroId();
  GameItem::UIMaxStack::CheckMaxStack(
      GameItem::MaxStackUIType::ForceEnter, _searchGroupData->RewardMountId + 2000000, 1, [mapId, index, heroId] {
        auto* controller = Network::NetworkController::Instance();
        Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
        if (!session) return;
        // Set before the request goes out, so the window is already locked while the answer is
        // pending. The session test comes first, because returning after setting the flag would
        // leave the window locked with no request to release it.
        Lobby::DefsValue::battleStarted = true;
        Battle::BattleStartRequests::StartBattleSearchMode(*session, mapId, index, heroId, false, [](bool started) {
          if (!started) Lobby::DefsValue::battleStarted = false;
        });
      });
}

void SearchPointPopup::StartBattleDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/NeedTeamSetting"));
}

void SearchPointPopup::OnClickEnterTeamManager() {
  if (Lobby::DefsValue::battleStarted) return;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const int32_t heroId = LastHeroId();
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(heroId) : nullptr;
  if (!ui || !hero) {
    Engine::Log::Error("search: no hero " + std::to_string(heroId) + " for the hero screen");
    return;
  }
  // The screen's callback gets its own copy, so it does not rely on the mirror's record staying
  // valid until it runs.
  const PellowBase::HeroData copy = *hero;
  ui->Show<Hero::UIHero>([copy](Hero::UIHero* screen) { screen->Init(copy, Lobby::HeroUIRoute::FromCapture); });
}

void SearchPointPopup::Close() {
  if (Lobby::DefsValue::battleStarted) return;
  BaseUI::Close();
}

}  // namespace VantrelPuzzle::Search
