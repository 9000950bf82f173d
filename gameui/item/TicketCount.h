#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseTimer.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::GameItem {

// One kind of ticket: its name, the count over the maximum (counted up over a
// second when tickets are added) and, below the maximum, the minutes and
// seconds to the next ticket on the server-synchronised clock.
class TicketCount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, TicketCount)
  ENGINE_COMPONENT(TicketCount)

  static constexpr const char* InvalidData = "Invalid Data";

  PellowBase::TicketType ticketType = PellowBase::TicketType::None;
  Engine::Ref<Engine::Text> ticketName;
  Engine::Ref<Engine::Text> ticketCount;
  Engine::Ref<Engine::Text> ticketNextChargeTime;
  Engine::Ref<Engine::GameObject> chargeFx;

  void SetTicketType(PellowBase::TicketType newTicketType);
  bool Registered() const { return _registererd; }
  // The whole seconds to a charge time, clamped to the 32-bit range.
  static int32_t SecondsUntil(Engine::DateTime target, Engine::DateTime now);

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RegistTicket();
  void _UnregistTicket();
  void _UpdateCount();
  Engine::Task<> _WaitForTicketNextCharge(int generation);
  void _WriteCount(int64_t count);

  int32_t _maxTicketCount = 0;
  int32_t _prevCount = -1;
  bool _registererd = false;
  // Bumped by every count update, so a countdown started before it stops.
  int _generation = 0;
  Engine::Task<> _waitRoutine;
  Drovane::TimerHandle _countUp;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
};

}  // namespace VantrelPuzzle::GameItem
