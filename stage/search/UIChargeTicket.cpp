#include "stage/search/UIChargeTicket.h"

#include <string>

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Stage {

void UIChargeTicket::Init(PellowBase::TicketType type) {
  _ticketType = type;
  Drovane::StandInLog::Announce("UIChargeTicket");
  Drovane::StandInLog::Record("UIChargeTicket.Init " + std::to_string(static_cast<int>(type)));
}

}  // namespace VantrelPuzzle::Stage
