#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

// The turns left of a turn-limited battle; the end runs once the last turn's move is over.
class TurnCounter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TurnCounter)
  ENGINE_COMPONENT(TurnCounter)

  Engine::Ref<Engine::Text> turnText;

  void Init(int turn, std::function<void()> onTurnEnd);
  void OnTurneUpdate(int turn);
  void OnTurneMoveEnd(int turn);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int _maxTurn = 0;
  std::function<void()> _onTurnEnd;
};

}  // namespace VantrelPuzzle::InGameUI
