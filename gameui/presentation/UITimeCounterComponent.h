#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// A countdown label on the server clock; without a label every text step does nothing.
class UITimeComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UITimeComponent)
  ENGINE_COMPONENT(UITimeComponent)

  Engine::Ref<Engine::Text> timeText;

  void SetTextToClear();
  void SetTextToZero();
  virtual void SetTextToRemainTime(Engine::DateTime endTime);
  virtual void SetTextToRemainTime(int64_t seconds);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // A counter steps every frame but its text changes once a second: the label,
  // its revision and the whole seconds last written, so an unchanged second
  // costs no formatting (a label someone else wrote to is written again).
  const Engine::Text* _shownOn = nullptr;
  uint32_t _shownRevision = 0;
  int32_t _shownSeconds = 0;
  // Formatting buffer kept across seconds.
  std::string _shownText;
};

enum class EFillDirection : int32_t { Front = 0, Back = 1 };

// Counts down to a UTC end, reports the elapsed share of start-to-end to the
// owner each step and tells it when the end is reached.
class UITimeCounterComponent : public UITimeComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UITimeCounterComponent)
  ENGINE_COMPONENT(UITimeCounterComponent)

  static constexpr float StepSeconds = 0.01f;

  EFillDirection fillDirection = EFillDirection::Front;
  // Only the report at the end, none while counting.
  bool endtimeUpdateMode = false;

  Engine::DateTime UtcStartTime = Engine::DateTime::MinValue();
  Engine::DateTime UtcEndTime = Engine::DateTime::MinValue();

  UITimeCounterComponent() = default;
  // A copy counts nothing until it is set.
  UITimeCounterComponent(const UITimeCounterComponent& other)
      : UITimeComponent(other), fillDirection(other.fillDirection), endtimeUpdateMode(other.endtimeUpdateMode) {}

  void SetData(Engine::DateTime utcEndTime, std::function<void(float)> onUpdateRemainProgress,
               std::function<void(bool)> onEndTimeCount);
  void SetData(Engine::DateTime utcStartTime, Engine::DateTime utcEndTime,
               std::function<void(float)> onUpdateRemainProgress, std::function<void(bool)> onEndTimeCount);
  void ChangeTime(Engine::DateTime utcStartTime, Engine::DateTime utcEndTime);
  void ClearData();

  double GetRemainTimeTotalSeconds() const;
  bool HasRemainTime() const { return CheckRemainTime(UtcEndTime); }
  static bool CheckRemainTime(Engine::DateTime utcEndTime);
  bool IsCounting() const { return _hasJob; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void _OnUpdateRemainProgress(float elapsedTime);
  virtual void _OnEndTimeCount(bool remainTimeIsAlreadyExpired);

  std::function<void(float)> _onUpdateRemainProgress01;
  std::function<void(bool)> _onEndTimeCount;

 private:
  void _Start();
  Engine::Routine _Count();

  Engine::Coroutine _timeCounter;
  bool _hasJob = false;
};

// The counter that also fills a progress image by itself.
class UITimeCounterAutoFillComponent : public UITimeCounterComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UITimeCounterAutoFillComponent)
  ENGINE_COMPONENT(UITimeCounterAutoFillComponent)

  Engine::Ref<Engine::Image> imageAutoFillAmount;
  bool autoFill = true;

  void SetFillAmount(float fillAmount);
  void SetTextToRemainTime(Engine::DateTime endTime) override;
  void SetTextToRemainTime(int64_t seconds) override;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _OnUpdateRemainProgress(float elapsedTime) override;
  void _OnEndTimeCount(bool remainTimeIsAlreadyExpired) override;
};

}  // namespace VantrelPuzzle
