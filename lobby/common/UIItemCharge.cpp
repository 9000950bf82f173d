/*
 * Logs and stores a charge request, then answers it at once from scriptedAnswer or, when none is
 * set, keeps the callback in pendingCompletion.
 */
#include "lobby/common/UIItemCharge.h"

#include <string>

#include "PellowEnums.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle {

void UIItemCharge::Show(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem, int64_t needAssetAmount,
                        std::function<void(bool)> onChargeComplete, Engine::TextAnchor textAlignment) {
  Drovane::StandInLog::Announce("UIItemCharge");
  Drovane::StandInLog::Record("UIItemCharge.Show " + std::to_string(static_cast<int>(chargeItem)) + " " +
                              std::to_string(static_cast<int>(assetItem)) + " " + std::to_string(needAssetAmount));
  lastRequest = Request{chargeItem, assetItem, needAssetAmount, textAlignment};
  if (!scriptedAnswer) {
    pendingCompletion = std::move(onChargeComplete);
    return;
  }
  // Emptied before the callback runs, so a callback that calls Show again does not have its own
  // pending completion wiped afterwards.
  pendingCompletion = {};
  if (onChargeComplete) onChargeComplete(*scriptedAnswer);
}

}  // namespace VantrelPuzzle
