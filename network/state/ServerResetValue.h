#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Network {

// Values are part of the wire format.
enum class ServerResetValueType : int32_t {
  SearchTicketChargeCount_Diamond = 0,
  SearchTicketChargeCount_Ad = 1,
  SearchBattleRetryCount_Ad = 2,
  StageTicketChargeCount_Diamond = 3,
  StageTicketChargeCount_Ad = 4,
};

// One per-period allowance: how often something may still be done before the
// server's reset time.
class ServerResetValue {
 public:
  int32_t MaxCount = 0;

  void Init(int32_t maxCountPerPeriod) { MaxCount = maxCountPerPeriod; }
  void SetCountAndResetTime(int32_t useCount, Engine::DateTime resetTime) {
    _usedCount = useCount;
    _resetTime = resetTime;
  }
  // The full allowance once the reset time has passed on the server's clock;
  // no lower bound, as the server sent it.
  int32_t Count() const;
  int32_t UsedCount() const { return _usedCount; }
  Engine::DateTime ResetTime() const { return _resetTime; }

 private:
  int32_t _usedCount = 0;
  Engine::DateTime _resetTime;
};

}  // namespace VantrelPuzzle::Network
