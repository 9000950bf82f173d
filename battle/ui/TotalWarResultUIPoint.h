#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

// The total-war result's battle time and the points gained, counted up over
// a second after a half-second wait; a skip shows the total at once. The
// health, kill and time bonuses are worked out but their rows stay hidden.
class TotalWarResultUIPoint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TotalWarResultUIPoint)
  ENGINE_COMPONENT(TotalWarResultUIPoint)

  static constexpr int CountUpSound = 4561;
  static constexpr float WaitSeconds = 0.5f;
  static constexpr float CountSeconds = 1.0f;

  Engine::Ref<Engine::Text> elapseTime;
  Engine::Ref<Engine::Text> totalBonusText;
  Engine::Ref<Engine::Text> healthBonusText;
  Engine::Ref<Engine::Text> killBonusText;
  Engine::Ref<Engine::Text> timeBonusText;
  Engine::Ref<Engine::GameObject> healthRoot;
  Engine::Ref<Engine::GameObject> killRoot;
  Engine::Ref<Engine::GameObject> timeRoot;
  Engine::Ref<Engine::GameObject> totalPointRoot;

  void UpdatePoint(int32_t bossMaxHP, int32_t bossRemainHP, int32_t currentGainPoint, double battleElapseTime);
  // Without the server's answer: the time, and "-" for the points.
  void ShowNoPoint(double battleElapseTime);
  void ClickSkip();
  bool Counting() const { return _counting; }

  int32_t HealthBonus() const { return _healthBonus; }
  int32_t KillBonus() const { return _killBonus; }
  int32_t TimeBonus() const { return _timeBonus; }

  static TotalWarResultUIPoint* Build(Engine::GameObject* parent);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  Engine::Task<> _UpdatePointRoutine(int generation);
  void _Finish();
  void _WorkOutBonuses(int32_t bossMaxHP, int32_t bossRemainHP, double battleElapseTime);

  Engine::Task<> _updatePointRoutine;
  // Bumped by a finish, so a count-up started before it stops.
  int _generation = 0;
  bool _counting = false;
  int32_t _gainPoint = 0;
  int32_t _healthBonus = 0;
  int32_t _killBonus = 0;
  int32_t _timeBonus = 0;
};

}  // namespace VantrelPuzzle::InGameUI
