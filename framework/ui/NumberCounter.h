#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Counts a shown integer up or down to a new value over `Duration`, at
// `CountFPS` numbers a second.
class NumberCounter : public Engine::Component {
 public:
  ENGINE_COMPONENT(NumberCounter)

  Engine::Ref<Engine::Text> CountDownText;
  int CountFPS = 30;
  float Duration = 1.0f;
  std::string NumberFormat = "N0";

  int Value() const { return _value; }
  // Counts from the stored value (not the number on screen) to the new one.
  void SetValue(int value);

  // Where the count that starts with the component ends.
  static constexpr int StartCountTarget = 99999999;

  // Counts from the stored value to StartCountTarget.
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // Set on the asset: where the start's count begins.
  int _value = 0;

 private:
  Engine::Routine _CountText(int from, int to);
  void Show(int number);

  RuntimeField<Engine::Coroutine> _countRoutine;
};

}  // namespace Drovane
