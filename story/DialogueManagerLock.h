#pragma once
#include "gameui/common/IDialogueLock.h"

namespace VantrelPuzzle::Dialogue {

// The dialogue manager's lock count behind the shared windows.
class DialogueManagerLock final : public IDialogueLock {
 public:
  // Registers a fresh lock as the current dialogue lock.
  static void Install();

  Engine::Component* Lock() override;
  void Unlock(Engine::Component* manager) override;
};

}  // namespace VantrelPuzzle::Dialogue
