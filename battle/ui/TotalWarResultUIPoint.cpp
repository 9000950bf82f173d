/*
 * Counts the gained points up to the server's total and works out the health, kill and time
 * bonuses from the battle's data row. UpdatePoint stores the total, computes the bonuses and
 * starts a delayed counting routine; ClickSkip or the routine's own end leads to _Finish, which
 * writes the exact total. _generation ties them together: each start, finish or no-point display
 * raises it, and a routine holding an older number stops after its next await.
 */
#include "battle/ui/TotalWarResultUIPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/modes/BattleInfo.h"
#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/core/Format.h"
#include "framework/sound/SoundManager.h"
#include "gameui/common/WindowParts.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::InGameUI {

namespace {

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
  if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Drops the fraction, with NaN as 0 and values outside the int32 range held at its limits, since
// casting those would be undefined.
int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void TotalWarResultUIPoint::Awake() {
  for (auto* root : {&healthRoot, &killRoot, &timeRoot, &totalPointRoot}) Show(*root, false);
}

void TotalWarResultUIPoint::UpdatePoint(int32_t bossMaxHP, int32_t bossRemainHP, int32_t currentGainPoint,
                                        double battleElapseTime) {
  _gainPoint = currentGainPoint;
  Write(elapseTime, Engine::Format::Number(battleElapseTime, "N1"));
  _WorkOutBonuses(bossMaxHP, bossRemainHP, battleElapseTime);
  ++_generation;
  // Set before the routine's opening delay, so a skip during that delay already works.
  _counting = true;
  _updatePointRoutine = _UpdatePointRoutine(_generation);
  _updatePointRoutine.Forget();
}

void TotalWarResultUIPoint::ShowNoPoint(double battleElapseTime) {
  // Retires a count in progress, which would otherwise overwrite the dash.
  ++_generation;
  _counting = false;
  Write(elapseTime, Engine::Format::Number(battleElapseTime, "N1"));
  Show(totalPointRoot, true);
  Write(totalBonusText, "-");
}

void TotalWarResultUIPoint::ClickSkip() {
  if (_counting) _Finish();
}

Engine::Task<> TotalWarResultUIPoint::_UpdatePointRoutine(int generation) {
  Engine::Ref<TotalWarResultUIPoint> self(this);
  auto wait = Engine::Task<>::Delay(WaitSeconds);
  co_await wait;
  // A skip or a newer UpdatePoint during the delay has already taken over the text.
  if (!self || self->_generation != generation) co_return;
  Show(totalPointRoot, true);
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(CountUpSound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
  Write(totalBonusText, "");
  const float start = Engine::Time::time();
  float seen = 0.0f;
  while (true) {
    // The number shown is the total times the seconds passed: a total of 5000 reads 2000 after 0.4
    // seconds. It starts from 0 because seen does.
    Write(totalBonusText, Engine::Format::Number(Truncate(static_cast<double>(_gainPoint) * seen), "N0"));
    // Tested after the write, so the last counted number need not equal the total; _Finish puts
    // that right.
    if (seen > CountSeconds) break;
    auto next = Engine::Task<>::NextFrame();
    co_await next;
    if (!self || self->_generation != generation) co_return;
    seen = Engine::Time::time() - start;
  }
  _Finish();
}

void TotalWarResultUIPoint::_Finish() {
  // Stops the routine when the finish came from a skip, so it cannot write a smaller number over
  // the total.
  ++_generation;
  _counting = false;
  Show(totalPointRoot, true);
  Write(totalBonusText, Engine::Format::Number(_gainPoint, "N0"));
}

void TotalWarResultUIPoint::_WorkOutBonuses(int32_t bossMaxHP, int32_t bossRemainHP, double battleElapseTime) {
  const Battle::BattleInfo& info = Battle::BattleInfo::Instance();
  // Cleared before the early return, so a battle without data keeps no earlier bonuses. That
  // return also rules out dividing by a zero maximum.
  _healthBonus = _killBonus = _timeBonus = 0;
  if (!info.TotalWarBattleData || bossMaxHP <= 0) return;
  const Data::TotalWarBattleData& row = *info.TotalWarBattleData;
  const double maxHp = bossMaxHP;
  const double startHp = info.totalWarRemainBossHP;
  double bossKillTime = 0.0;
  // A test battle adds no earlier time from the server data; only its own duration counts.
  if (!info.IsTestBattle)
    if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->TotalWarInfo)
      bossKillTime = mirror->TotalWarInfo->TimeToBossKill;
  const double t = bossKillTime + battleElapseTime;
  // Pays for the share of maximum HP removed in this battle. With a maximum of 1000, a start of
  // 750, 250 left and an upper value of 2000, the bonus is (0.75 - 0.25) * 2000 = 1000.
  if (bossRemainHP < startHp) _healthBonus = Truncate((startHp / maxHp - bossRemainHP / maxHp) * row.BossHpUpperValue);
  if (bossRemainHP < 1) {
    _killBonus = row.BossKillUpperValue;
    // Time eats into the upper value and the result stops at 0. With 3000 points, 10 per second
    // and 120.5 seconds, 1795 remain.
    _timeBonus = std::max(0, row.TimeUpperValue - Truncate(row.PointPerSecond * t));
  }
}

TotalWarResultUIPoint* TotalWarResultUIPoint::Build(Engine::GameObject* parent) {
  using namespace WindowParts;
  Engine::GameObject* go = Child(parent, "ResultPoint");
  // Awake hides the four roots, so it must wait until they are assigned below; with empty
  // references it would hide nothing.
  Engine::DeferAwake defer;
  auto* point = go->AddComponent<TotalWarResultUIPoint>();
  point->elapseTime = AddText(go, "ElapseTime");
  point->healthRoot = Child(go, "HealthRoot");
  point->healthBonusText = AddText(point->healthRoot.Get(), "HealthBonusText");
  point->killRoot = Child(go, "KillRoot");
  point->killBonusText = AddText(point->killRoot.Get(), "KillBonusText");
  point->timeRoot = Child(go, "TimeRoot");
  point->timeBonusText = AddText(point->timeRoot.Get(), "TimeBonusText");
  point->totalPointRoot = Child(go, "TotalPointRoot");
  point->totalBonusText = AddText(point->totalPointRoot.Get(), "TotalBonusText");
  return point;
}

void TotalWarResultUIPoint::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(elapseTime);
  map.Remap(totalBonusText);
  map.Remap(healthBonusText);
  map.Remap(killBonusText);
  map.Remap(timeBonusText);
  map.Remap(healthRoot);
  map.Remap(killRoot);
  map.Remap(timeRoot);
  map.Remap(totalPointRoot);
  _updatePointRoutine = {};
  // The copy has no routine running, so ClickSkip stays idle until its own UpdatePoint.
  _counting = false;
}

}  // namespace VantrelPuzzle::InGameUI
