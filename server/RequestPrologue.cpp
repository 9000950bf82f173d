#include "server/RequestPrologue.h"

#include "server/PlayerStore.h"
#include "server/RowText.h"

namespace VantrelPuzzle::StandIn {

PellowBase::ContentsErrorCode TakeScriptedError(GameContext& c, PellowShare::Packet::CGPacketId requestId) {
  const int64_t key = static_cast<int64_t>(requestId);
  auto row = c.store.GetRow(c.userId, "error", key);
  if (!row) return PellowBase::ContentsErrorCode::SUCCESS;
  c.store.DeleteRow(c.userId, "error", key);
  // The scripted error is used up even though its refusal undoes the answer's writes.
  c.keepOnRefusal.push_back([&store = c.store, user = c.userId, key] { store.DeleteRow(user, "error", key); });
  return static_cast<PellowBase::ContentsErrorCode>(RowText::Num(RowText::Parse(*row), "code"));
}

}  // namespace VantrelPuzzle::StandIn
