/*
 * Keeps a ticket counter in step with the server mirror. Enabling the component registers a
 * callback for its ticket type, and each call runs _UpdateCount, which writes or animates the
 * count and, below the maximum, starts a countdown to the next charge. Countdowns are coroutines
 * that end themselves when _generation has moved past the value they were given. Disabling the
 * component or changing the type unregisters the callback and raises _generation too.
 */
#include "gameui/item/TicketCount.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "framework/core/TimerManager.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

using PellowBase::TicketType;

namespace {

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
  if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Show(const Engine::Ref<Engine::Text>& text, bool shown) {
  if (Engine::Text* t = text.Get()) t->gameObject()->SetActive(shown);
}

std::string TwoDigits(int64_t v) { return Engine::Format::Number(v, "D2"); }

}  // namespace

int32_t TicketCount::SecondsUntil(Engine::DateTime target, Engine::DateTime now) {
  const int64_t ticks = target.Ticks() - now.Ticks();
  // Integer division drops the fraction towards zero, so 1.9 seconds gives 1 and a target half a
  // second in the past gives 0.
  const int64_t seconds = ticks / Engine::TimeSpan::TicksPerSecond;
  // A charge time far ahead would not fit; clamp before narrowing.
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

void TicketCount::Awake() {
  if (Engine::GameObject* fx = chargeFx.Get()) fx->SetActive(false);
}

void TicketCount::OnEnable() { _RegistTicket(); }

void TicketCount::OnDisable() { _UnregistTicket(); }

void TicketCount::SetTicketType(TicketType newTicketType) {
  if (newTicketType == ticketType) return;
  // Must run while ticketType still holds the old type, because the callback is removed by type
  // and id.
  if (_registererd) _UnregistTicket();
  ticketType = newTicketType;
  _RegistTicket();
}

void TicketCount::_RegistTicket() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Read before _UpdateCount, which compares with this maximum and prints it.
  _maxTicketCount = Network::ServerDataContainer::GetTicketMaxCount(ticketType);
  if (mirror) {
    _UpdateCount();
    Engine::Ref<TicketCount> self(this);
    mirror->RegistTicketUpdateCallback(ticketType, _callbackId, [self] {
      if (self) self->_UpdateCount();
    });
  } else {
    Write(ticketCount, "0/" + std::to_string(_maxTicketCount));
    Show(ticketNextChargeTime, false);
  }
  if (ticketName) {
    // Other ticket types leave the name text as it was.
    if (ticketType == TicketType::Stage) Write(ticketName, Localization::GetLocalString("Item/StageStamina"));
    if (ticketType == TicketType::Search) Write(ticketName, Localization::GetLocalString("Item/Stamina"));
  }
  _registererd = true;
}

void TicketCount::_UnregistTicket() {
  if (auto* mirror = Network::ServerDataContainer::TryInstance())
    mirror->UnRegistTicketUpdateCallback(ticketType, _callbackId);
  // A countdown waiting on its delay sees the new value when it resumes and ends.
  ++_generation;
  _registererd = false;
}

void TicketCount::_WriteCount(int64_t count) {
  Write(ticketCount, std::to_string(count) + "/" + std::to_string(_maxTicketCount));
}

void TicketCount::_UpdateCount() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return;
  const int32_t current = mirror->GetTicketCount(ticketType);
  // Raised before a countdown starts, so the previous one becomes stale and the new one is handed
  // the current value.
  ++_generation;
  if (current < _maxTicketCount) {
    if (mirror->GetTicketInfo(ticketType)) {
      _waitRoutine = _WaitForTicketNextCharge(_generation);
      _waitRoutine.Forget();
    } else {
      Show(ticketNextChargeTime, true);
      Write(ticketNextChargeTime, InvalidData);
    }
  } else {
    Show(ticketNextChargeTime, false);
  }
  // -1 means no count has been shown yet, so the first one is written at once. Later only a rise
  // is animated: 3 to 5 counts up, 5 to 3 is written directly.
  if (_prevCount >= 0 && _prevCount < current) {
    if (Engine::GameObject* fx = chargeFx.Get()) fx->SetActive(true);
    if (Drovane::BaseTimer* running = _countUp.Get()) running->Despawn();
    auto* timers = Drovane::TimerManager::Instance();
    if (!timers) {
      // No timer to animate on: the new count at once.
      if (Engine::GameObject* fx = chargeFx.Get()) fx->SetActive(false);
      _WriteCount(current);
      _prevCount = current;
      return;
    }
    Engine::Ref<TicketCount> self(this);
    const int32_t from = _prevCount;
    _countUp = timers->Spawn(
        1.0,
        [self, current] {
          if (!self) return;
          self->_prevCount = current;
          if (Engine::GameObject* fx = self->chargeFx.Get()) fx->SetActive(false);
          self->_WriteCount(current);
        },
        [self, from, current](Drovane::BaseTimer* timer) {
          if (!self || !timer) return;
          // The timer runs for 1.0, so the elapsed time doubles as the fraction done: from 3 to 5
          // at 0.5 this gives 3 + 2 * 0.5 = 4.
          const double shown = std::round(from + (current - from) * timer->ElapsedTime());
          Write(self->ticketCount, Engine::Format::Number(shown, "N0") + "/" + std::to_string(self->_maxTicketCount));
        });
    return;
  }
  _WriteCount(current);
  _prevCount = current;
}

Engine::Task<> TicketCount::_WaitForTicketNextCharge(int generation) {
  Engine::Ref<TicketCount> self(this);
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) co_return;
  Show(ticketNextChargeTime, true);
  int32_t s = SecondsUntil(mirror->GetTicketNextChargeTime(ticketType), GameTime::UtcNow());
  while (true) {
    if (s < 1) {
      // The frame's wait matters: _UpdateCount can start a new countdown that lands here again at
      // once if the charge time has still not moved on.
      auto next = Engine::Task<>::NextFrame();
      co_await next;
      if (!self || self->_generation != generation) co_return;
      self->_UpdateCount();
      co_return;
    }
    // Minutes are not split into hours: 3725 seconds shows as 62:05.
    Write(ticketNextChargeTime, TwoDigits(s / 60) + ":" + TwoDigits(s % 60));
    auto wait = Engine::Task<>::Delay(1.0f);
    co_await wait;
    if (!self || self->_generation != generation) co_return;
    --s;
    // At zero the charge time is read again. If it has moved on, this same countdown continues; if
    // not, the branch at the top of the loop refreshes everything.
    if (s == 0) {
      auto* m = Network::ServerDataContainer::TryInstance();
      if (!m) co_return;
      s = SecondsUntil(m->GetTicketNextChargeTime(ticketType), GameTime::UtcNow());
      // Writes the text only and leaves _generation alone, since raising it would end this
      // countdown.
      _WriteCount(m->GetTicketCount(ticketType));
    }
  }
}

void TicketCount::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(ticketName);
  map.Remap(ticketCount);
  map.Remap(ticketNextChargeTime);
  map.Remap(chargeFx);
  // A clone starts with no count shown, no registration and no running timers.
  _prevCount = -1;
  _registererd = false;
  _waitRoutine = {};
  _countUp = {};
  // A fresh id keeps the clone's callback apart from the one registered by its source.
  _callbackId = Network::CallbackId::Make();
}

}  // namespace VantrelPuzzle::GameItem
