/*
 * Sends log lines to stderr and to the registered listeners. The entry points share one
 * process-wide state, and each takes its mutex before touching it. Write prints and copies the
 * listener list under that lock, then releases it before calling the copies. The level and quiet
 * settings gate only the printing.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  // Tokens count up from 1, so the map hands listeners to Write in registration order.
  int nextToken = 1;
  LogType printLevel = LogType::Log;
  bool quiet = false;
};

// The function-local static is built on first use, so logging already works during another file's
// static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

const char* TypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "info";
    case LogType::Exception: return "exception";
  }
  return "?";
}

// Error < Assert < Warning < Log in verbosity; Exception counts as an error.
int Verbosity(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception: return 0;
    case LogType::Assert: return 1;
    case LogType::Warning: return 2;
    case LogType::Log: return 3;
  }
  return 3;
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view context) {
  auto& s = State();
  std::vector<Listener> copy;
  {
    std::lock_guard lock(s.mutex);
    // Ranks are compared, not enum values, because Exception is 4 yet ranks 0. With printLevel
    // Warning (2), Error (0) prints and Log (3) does not.
    if (!s.quiet && Verbosity(type) <= Verbosity(s.printLevel)) {
      if (context.empty())
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
      else
        std::fprintf(stderr, "[%s] %.*s (%.*s)\n", TypeName(type), static_cast<int>(message.size()), message.data(),
                     static_cast<int>(context.size()), context.data());
    }
    copy.reserve(s.listeners.size());
    for (auto& [token, l] : s.listeners) copy.push_back(l);
  }
  // Listeners run outside the lock so they may log themselves.
  for (auto& l : copy) l(type, message, context);
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.listeners.emplace(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Erasing an unknown token does nothing. A Write that has already copied the list can still call
  // this listener afterwards.
  s.listeners.erase(token);
}

void Log::SetPrintLevel(LogType mostVerbose) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.printLevel = mostVerbose;
}

void Log::SetQuiet(bool quiet) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

}  // namespace Engine
