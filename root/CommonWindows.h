#pragma once

namespace VantrelPuzzle {

// The window makers of the shared boxes, toasts and banners (catalog entries
// of the kind "Window" name them by class). Idempotent.
class CommonWindows {
 public:
  static void Register();
};

}  // namespace VantrelPuzzle
