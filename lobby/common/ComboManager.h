#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace VantrelPuzzle {

// The battle's combo counter: matches within the window build the count up
// to the maximum (the number of combo sounds), firing the max-combo skill
// events. Showing the number on the board comes with the puzzle screen work.
class ComboManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ComboManager)
  ENGINE_COMPONENT(ComboManager)

  static ComboManager* Instance() { return _instance; }

  std::vector<int> matchSound;
  float baseComboTimeSecond = 1.5f;

  void UpdateCombo(Engine::Vector3 comboPos, int addComboCount);
  void ResetComboCount();
  void SetForceUpdateComboCount(bool forceUpdateComboCount) { _forcedToUpdateComboCount = forceUpdateComboCount; }
  void SetAddComboTimeSeconds(float addTime) { _addComboTimeSecond = addTime; }

  // A callback is held once however often it is added: the token names it.
  using Token = uint64_t;
  Token AddComboAction(std::function<void(int)> action);
  void RemoveComboAction(Token token);
  Token AddComboMaxAction(std::function<void()> action);
  void RemoveComboMaxAction(Token token);

  bool IsMaxCombo() const;
  float _NextComboTime() const { return baseComboTimeSecond + _addComboTimeSecond; }
  int CurrentComboCount() const { return _currentComboCount; }
  int MaxComboCount() const { return static_cast<int>(matchSound.size()); }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline ComboManager* _instance = nullptr;
  float _addComboTimeSecond = 0.0f;
  float _lastComboTime = 0.0f;
  int _currentComboCount = 0;
  bool _forcedToUpdateComboCount = false;
  std::vector<std::pair<Token, std::function<void(int)>>> _onComboActions;
  std::vector<std::pair<Token, std::function<void()>>> _onComboMaxActions;
  Token _next = 1;
};

}  // namespace VantrelPuzzle
