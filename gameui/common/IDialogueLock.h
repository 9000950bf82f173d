#pragma once
#include <memory>

namespace Engine {
class Component;
}

namespace VantrelPuzzle {

// The story dialogue's lock count, for a window that holds dialogue back
// while it shows. The story registers it at start-up; without it nothing is
// locked.
class IDialogueLock {
 public:
  virtual ~IDialogueLock() = default;
  // Locks the dialogue manager (found or made) and returns it; null without one.
  virtual Engine::Component* Lock() = 0;
  // Gives back the count Lock took from that manager.
  virtual void Unlock(Engine::Component* manager) = 0;

  static void Register(std::shared_ptr<IDialogueLock> lock) { _current = std::move(lock); }
  static IDialogueLock* Current() { return _current.get(); }

 private:
  static inline std::shared_ptr<IDialogueLock> _current;
};

}  // namespace VantrelPuzzle
