#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace VantrelPuzzle {

// Where the combo count is shown: the battle's puzzle screen.
class IComboDisplay {
 public:
  virtual ~IComboDisplay() = default;
  virtual void ShowCombo(Engine::Vector2 startPos, int comboIdx, std::function<void()> endCall) = 0;
};

// The battle's combo counter: matches within the window build the count up
// to the maximum (the number of combo sounds), firing the max-combo skill
// events, and each count of 1 or more flies up on the combo display.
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

  // The display registers itself with the component that carries it; it
  // counts as gone once that component is. Without one no count is shown.
  static void SetComboDisplay(IComboDisplay* display, Engine::Component* owner) {
    _display = display;
    _displayOwner = owner;
  }
  static void ClearComboDisplay(const IComboDisplay* display) {
    if (_display == display) SetComboDisplay(nullptr, nullptr);
  }
  static IComboDisplay* ComboDisplay() { return _displayOwner.IsAssigned() ? _display : nullptr; }

  bool IsMaxCombo() const;
  float _NextComboTime() const { return baseComboTimeSecond + _addComboTimeSecond; }
  int CurrentComboCount() const { return _currentComboCount; }
  // The length of matchSound, read when asked rather than once at creation:
  // a layout fills the sounds after the component is made.
  int MaxComboCount() const { return static_cast<int>(matchSound.size()); }

 protected:
  // The last update lies one window back, so the first match opens a new combo.
  void Awake() override;
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline ComboManager* _instance = nullptr;
  static inline IComboDisplay* _display = nullptr;
  static inline Engine::Ref<Engine::Component> _displayOwner;
  float _addComboTimeSecond = 0.0f;
  float _lastComboTime = 0.0f;
  int _currentComboCount = 0;
  bool _forcedToUpdateComboCount = false;
  std::vector<std::pair<Token, std::function<void(int)>>> _OnComboActions;
  std::vector<std::pair<Token, std::function<void()>>> _OnComboMaxActions;
  Token _next = 1;
};

}  // namespace VantrelPuzzle
