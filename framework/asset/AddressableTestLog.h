#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Object;
}

namespace Drovane {

// The switchable log of the asset flows: every line carries MessagePrefix and
// is written only while ShowLog is on.
class AddressableTestLog {
 public:
  static inline bool ShowLog = true;
  static constexpr const char* MessagePrefix = "[Addressable] ";

  static void Log(std::string_view message, const Engine::Object* context = nullptr);
  static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
  static void LogError(std::string_view message, const Engine::Object* context = nullptr);

  // An absent message gives the prefix alone.
  static std::string ToInsertPrefix(const char* message);
  static std::string ToInsertPrefix(std::string_view message);

  // The headless engine has no scene view: drawn rays and lines are kept
  // (the latest few) for whoever wants to look.
  struct DebugLine {
    Engine::Vector3 start;
    Engine::Vector3 end;
    Engine::Color color;
  };
  static void DrawRay(Engine::Vector3 start, Engine::Vector3 dir);
  static void DrawRay(Engine::Vector3 start, Engine::Vector3 dir, Engine::Color color);
  static void DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color);
  static const std::vector<DebugLine>& DrawnLines();
  static void ClearDrawnLines();
};

}  // namespace Drovane
