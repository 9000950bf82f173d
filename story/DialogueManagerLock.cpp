/*
 * Adapts the dialogue manager's lock to the shared windows' interface, handing the locked manager
 * back as the token that Unlock takes.
 */
#include "story/DialogueManagerLock.h"

#include <memory>

#include "story/DialogueManager.h"

namespace VantrelPuzzle::Dialogue {

void DialogueManagerLock::Install() { IDialogueLock::Register(std::make_shared<DialogueManagerLock>()); }

Engine::Component* DialogueManagerLock::Lock() {
  DialogueManager* dialogue = DialogueManager::Instance();
  if (dialogue) dialogue->Lock();
  return dialogue;
}

// A null component, or one that is not a DialogueManager, fails the cast and nothing is unlocked.
void DialogueManagerLock::Unlock(Engine::Component* manager) {
  if (auto* dialogue = dynamic_cast<DialogueManager*>(manager)) dialogue->Unlock();
}

}  // namespace VantrelPuzzle::Dialogue
