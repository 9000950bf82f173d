/*
 * Shows the turns left and runs the end callback when the finished turn equals the limit given to
 * Init, which must come first.
 */
#include "battle/ui/TurnCounter.h"

#include <string>

#include "engine/CloneMap.h"

namespace VantrelPuzzle::InGameUI {

void TurnCounter::Init(int turn, std::function<void()> onTurnEnd) {
  _maxTurn = turn;
  _onTurnEnd = std::move(onTurnEnd);
  if (Engine::Text* t = turnText.Get()) t->SetText(std::to_string(turn));
}

void TurnCounter::OnTurneUpdate(int turn) {
  // With a limit of 10, turn 3 shows 7.
  if (Engine::Text* t = turnText.Get()) t->SetText(std::to_string(_maxTurn - turn));
}

void TurnCounter::OnTurneMoveEnd(int turn) {
  if (turn != _maxTurn) return;
  // Runs a copy, so the callback may call Init again and replace the member.
  if (auto end = _onTurnEnd) end();
}

void TurnCounter::RemapReferences(const Engine::CloneMap& map) { map.Remap(turnText); }

}  // namespace VantrelPuzzle::InGameUI
