/*
 * Hands the stored key to the dialogue manager's Trigger, for enabling and manual calls alike.
 */
#include "story/TriggerQuestDialogue.h"

#include "story/DialogueManager.h"

namespace VantrelPuzzle::Dialogue {

void TriggerQuestDialogue::_Trigger() {
  if (DialogueManager* manager = DialogueManager::TryInstance()) manager->Trigger(triggerId);
}

}  // namespace VantrelPuzzle::Dialogue
