#pragma once
#include <string>
#include <vector>

namespace Engine {

// Graphics quality levels by index into a list of names.
class QualitySettings {
 public:
  static int GetQualityLevel();
  // A level outside the names is clamped into range and logged.
  static void SetQualityLevel(int level);
  // The same; `applyExpensiveChanges` is recorded (nothing is drawn to change).
  static void SetQualityLevel(int level, bool applyExpensiveChanges);
  static bool LastAppliedExpensiveChanges();

  static const std::vector<std::string>& Names();
  // An empty list is refused; the current level is clamped to the new list.
  static void SetNames(std::vector<std::string> names);

  static void ResetForTests();
};

}  // namespace Engine
