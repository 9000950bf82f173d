#include "server/RequestPrologue.h"

#include "server/PlayerStore.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

PellowBase::ContentsErrorCode TakeScriptedError(GameContext& c, PellowShare::Packet::CGPacketId requestId) {
  const int64_t key = static_cast<int64_t>(requestId);
  auto row = c.store.Get(Stored::kScriptedErrors, c.userId, key);
  if (!row) return PellowBase::ContentsErrorCode::SUCCESS;
  c.store.Delete(Stored::kScriptedErrors, c.userId, key);
  // The scripted error is used up even though its refusal undoes the answer's writes.
  c.keepOnRefusal.push_back(
      [&store = c.store, user = c.userId, key] { store.Delete(Stored::kScriptedErrors, user, key); });
  return static_cast<PellowBase::ContentsErrorCode>(row->code);
}

}  // namespace VantrelPuzzle::StandIn
