/*
 * Copies engine log messages into an appended file through a log listener and sets how much the
 * log prints by itself. Open registers the listener once the stream exists and Close removes it
 * before the stream goes, so the callback finds a usable _file. The destructor closes too, because
 * the listener holds this object's address.
 */
#include "ClientLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace VantrelPuzzle::App {

namespace {
const char* TypeName(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Error:
      return "error";
    case Engine::LogType::Assert:
      return "assert";
    case Engine::LogType::Warning:
      return "warning";
    case Engine::LogType::Log:
      return "info";
    case Engine::LogType::Exception:
      return "exception";
  }
  return "info";
}
}  // namespace

ClientLogFile::~ClientLogFile() { Close(); }

bool ClientLogFile::Open(const std::string& path, bool verbose) {
  // Opening again first drops the old listener; otherwise two would write each message to the new
  // file.
  Close();
  // The presenter tells the events; the log repeats them as info lines.
  Engine::Log::SetPrintLevel(verbose ? Engine::LogType::Log : Engine::LogType::Warning);
  // An empty path succeeds without a file: no listener is added and Path() stays empty.
  if (path.empty()) return true;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // A log an older run left readable by others becomes owner-only too.
  if (fd >= 0 && ::fchmod(fd, 0600) != 0)
    Engine::Log::Warning("app: cannot make the log file " + path + " owner-only: " + std::strerror(errno));
  _file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!_file) {
    // A failed fdopen leaves the descriptor with the caller; after a success, fclose closes it.
    if (fd >= 0) ::close(fd);
    Engine::Log::Warning("app: cannot write the log file " + path + "; info lines are dropped");
    return false;
  }
  _path = path;
  _token = Engine::Log::AddListener([this](Engine::LogType type, std::string_view message, std::string_view context) {
    if (context.empty())
      std::fprintf(_file, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    else
      std::fprintf(_file, "[%s] %.*s (%.*s)\n", TypeName(type), static_cast<int>(message.size()), message.data(),
                   static_cast<int>(context.size()), context.data());
    // Flushed per message, so lines already written survive a crash of the process.
    std::fflush(_file);
  });
  return true;
}

void ClientLogFile::Close() {
  if (_token) Engine::Log::RemoveListener(_token);
  _token = 0;
  if (_file) std::fclose(_file);
  _file = nullptr;
  _path.clear();
}

}  // namespace VantrelPuzzle::App
