#pragma once

namespace VantrelPuzzle {

// Puts the shared message box, the toast and the restart behind the
// network's boxes, toasts and restart (Network::NetworkUi). Idempotent.
class NetworkUiDefaults {
 public:
  static void Install();
};

}  // namespace VantrelPuzzle
