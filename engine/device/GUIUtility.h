#pragma once
#include <string>

namespace Engine {

// The system clipboard, kept in memory by the headless engine.
class GUIUtility {
 public:
  static const std::string& SystemCopyBuffer();
  static void SetSystemCopyBuffer(std::string text);

  static void ResetForTests();
};

}  // namespace Engine
