#pragma once
#include <ostream>
#include <string>

#include "engine/core/Log.h"

namespace Drovane {

// The file log's interface. It writes nothing: no file location or line
// format is chosen, and log lines must not land in files players can read.
class DFileLog {
 public:
  static void InitFileLog() {}
  static void Log(const std::string& msg) { (void)msg; }
  static void LogCallback(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    (void)message;
    (void)stackTrace;
    (void)type;
  }
  static bool LogEnd() { return true; }

  static inline bool _useTimeStamp = true;
  // The text writer a file log would use; nothing opens one.
  static inline std::ostream* _outputStream = nullptr;
  static inline bool isInit = false;
};

}  // namespace Drovane
