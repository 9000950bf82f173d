#pragma once
#include "PellowEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Stage {

// Least form of the ticket charge popup: it records which ticket it was
// opened for; the back key closes it, which runs its close callback.
class UIChargeTicket : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIChargeTicket)
  ENGINE_COMPONENT(UIChargeTicket)

  void Init(PellowBase::TicketType type);
  PellowBase::TicketType ticketType() const { return _ticketType; }

 private:
  PellowBase::TicketType _ticketType = PellowBase::TicketType::None;
};

}  // namespace VantrelPuzzle::Stage
