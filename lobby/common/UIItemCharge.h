#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "PellowEnums.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// Least form of the item purchase popup: records the request and reports the
// scripted answer (no purchase unless a test says otherwise) at once.
class UIItemCharge {
 public:
  struct Request {
    PellowBase::ItemType chargeItem = PellowBase::ItemType::None;
    PellowBase::ItemType assetItem = PellowBase::ItemType::None;
    int64_t needAssetAmount = 0;
    Engine::TextAnchor textAlignment = Engine::TextAnchor::MiddleCenter;
  };

  static void Show(PellowBase::ItemType chargeItem, PellowBase::ItemType assetItem, int64_t needAssetAmount,
                   std::function<void(bool)> onChargeComplete,
                   Engine::TextAnchor textAlignment = Engine::TextAnchor::MiddleCenter);

  // The answer the next popups give; none leaves them open without an answer.
  static inline std::optional<bool> scriptedAnswer = false;
  static inline std::optional<Request> lastRequest;
  // The completion of a popup left unanswered, for a test to call later.
  static inline std::function<void(bool)> pendingCompletion;
  static void ResetForTests() {
    scriptedAnswer = false;
    lastRequest.reset();
    pendingCompletion = {};
  }
};

}  // namespace VantrelPuzzle
