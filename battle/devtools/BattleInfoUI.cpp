/*
 * Formats the live battle's stats and HP into text and puts that text on the overlay from a
 * coroutine that runs between OnEnable and OnDisable.
 */
#include "battle/devtools/BattleInfoUI.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "engine/Wait.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle::InGameUI {

std::string BattleInfoUI::BuildInfo() {
  std::string info;
  BuildInfo(info);
  return info;
}

void BattleInfoUI::BuildInfo(std::string& builder) {
  // Clearing comes before the battle test, so the overlay goes blank when a battle ends instead of
  // keeping old numbers.
  builder.clear();
  Battle::BattleManager* battle = Battle::BattleManager::Instance();
  if (!battle || !battle->userTeam || !battle->enemyTeam) return;
  const Battle::UserTeam& user = *battle->userTeam;
  builder +=
      Engine::Format::Composite("name      {0,-15}{1,-15}{2,-15}{3,-15}{4,-15}", "ATK", "DEF", "CRI", "CriDMG", "HP");
  builder += '\n';
  builder += Engine::Format::Composite("User       {0,-15}{1,-15}{2,-15}{3,-15}{4,-15}", user.Attack(), user.Defense(),
                                       user.CriticalRate(), user.CriticalDamageRate(), user.MaxHP());
  builder += "\n\n";
  builder += Engine::Format::Composite("user : {0}      VS      enemy : {1}", user.HP(), battle->enemyTeam->HP());
}

void BattleInfoUI::OnEnable() {
  Drovane::BaseUI::OnEnable();
  // The handle is kept so that OnDisable can stop this very routine; otherwise enabling again
  // could leave two refreshes running.
  _printRoutine = StartCoroutine(_Print());
}

void BattleInfoUI::OnDisable() {
  if (_printRoutine.IsRunning()) StopCoroutine(_printRoutine);
  Drovane::BaseUI::OnDisable();
}

Engine::Routine BattleInfoUI::_Print() {
  while (true) {
    // A side whose stats are not loaded yet must not end the refresh.
    try {
      BuildInfo(_infoBuilder);
    } catch (const std::exception& ex) {
      // The error replaces whatever part of the text was already built, and the next pass tries
      // again.
      _infoBuilder = std::string("battle info: ") + ex.what();
    }
    if (Engine::Text* text = infos.Get()) text->AssignText(_infoBuilder);
    // The text is written before the wait, so the first pass does not start with a second of
    // delay.
    co_yield Engine::WaitForSeconds(1.0f);
  }
}

}  // namespace VantrelPuzzle::InGameUI
