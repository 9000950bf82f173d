#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace VantrelPuzzle::App {

// Prints what the player would see and what the client does, one line each:
// boot transitions, title texts, windows opened and closed, box and toast
// texts, scene loads and platform calls. Never a key, token or device id
// (those reach no hook, and the platform calls carry none).
class ConsolePresenter {
 public:
  explicit ConsolePresenter(std::FILE* out = stdout) : _out(out) {}
  ~ConsolePresenter();
  void Attach();
  void Detach();
  // Call once per frame: watches the window manager and the scene loader.
  void Frame();
  void Print(const std::string& kind, const std::string& text);
  const std::string& LastState() const { return _lastState; }
  // Hears every printed line (scripted runs check them).
  std::function<void(const std::string&)> onLine;

 private:
  std::FILE* _out;
  std::string _lastState = "-";
  bool _uiHooked = false;
  const void* _hookedManager = nullptr;
  size_t _loadsSeen = 0;
};

}  // namespace VantrelPuzzle::App
