#pragma once
#include <functional>

#include "PellowEnums.h"

namespace VantrelPuzzle::Network {

// The one way the mail list is asked for (2434): its answer (2435) is paired
// with this request and lands through the mirror's common handling, which
// merges the batch and fires OnMailLoaded; an error or a lost answer calls
// onError instead (logged when none is given). False, and nothing sent,
// without a game session. `inBackground`: nothing waits for the batch (the
// lobby's load on entry), so no lock-step frame stands still for it.
bool RequestMailList(std::function<void(PellowBase::ContentsErrorCode)> onError = {}, bool inBackground = false);

}  // namespace VantrelPuzzle::Network
