#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

// Message types in the engine's numbering; subscribers see these values.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// One logger for the whole process. A line names its subsystem, then the fact.
class Log {
 public:
  using Listener = std::function<void(LogType type, std::string_view message, std::string_view context)>;

  static void Write(LogType type, std::string_view message, std::string_view context = {});
  static void Info(std::string_view message, std::string_view context = {}) { Write(LogType::Log, message, context); }
  static void Warning(std::string_view message, std::string_view context = {}) { Write(LogType::Warning, message, context); }
  static void Error(std::string_view message, std::string_view context = {}) { Write(LogType::Error, message, context); }
  static void Exception(std::string_view message, std::string_view context = {}) { Write(LogType::Exception, message, context); }

  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) { Info(fmt::format(f, std::forward<Args>(args)...)); }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) { Warning(fmt::format(f, std::forward<Args>(args)...)); }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) { Error(fmt::format(f, std::forward<Args>(args)...)); }

  // Returns a token for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);

  // Lines below this level are not printed (listeners still see them).
  static void SetPrintLevel(LogType mostVerbose);
  // Tests silence printing; listeners still run.
  static void SetQuiet(bool quiet);
};

}  // namespace Engine
