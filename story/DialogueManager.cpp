#include "story/DialogueManager.h"

#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Story {

using Drovane::StandInLog;

void DialogueManager::Awake() {
  Singleton<DialogueManager>::Awake();
  StandInLog::Announce("DialogueManager");
}

void DialogueManager::ClearDialogue() { StandInLog::Record("DialogueManager.ClearDialogue"); }

void DialogueManager::LoadProgress() {
  _progress = Engine::PlayerPrefs::GetInt(DialogueProgressKey, 0);
  StandInLog::Record("DialogueManager.LoadProgress");
}

void DialogueManager::LoadQuestDialogue(int questId) {
  StandInLog::Record("DialogueManager.LoadQuestDialogue " + std::to_string(questId));
}

void DialogueManager::LoadPrologueBattleDialogue() {
  _dirty = true;
  StandInLog::Record("DialogueManager.LoadPrologueBattleDialogue");
}

void DialogueManager::UnLoad() {
  _dirty = false;
  StandInLog::Record("DialogueManager.UnLoad");
}

void DialogueManager::ResetProgress() {
  _progress = 0;
  Engine::PlayerPrefs::SetInt(DialogueProgressKey, 0);
  Engine::PlayerPrefs::Save();
}

void DialogueManager::TriggerStartQuestId(int questId) { Trigger("퀘스트_시작_" + std::to_string(questId)); }

}  // namespace VantrelPuzzle::Story
