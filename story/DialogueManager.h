#pragma once
#include <deque>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle::Story {

// Least form of the dialogue manager under the root object: the trigger
// queue, the lock count (dialogue enabled while it is below 1) and the stored
// progress; no conversation plays.
class DialogueManager : public Drovane::Singleton<DialogueManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Story, DialogueManager)
  ENGINE_COMPONENT(DialogueManager)

  static constexpr const char* DialogueProgressKey = "DialogueProgressKey";

  void ClearDialogue();
  void LoadProgress();
  void LoadQuestDialogue(int questId);
  // Starts loading the prologue battle's conversation (recorded; marks dirty).
  void LoadPrologueBattleDialogue();
  // Clears the dirty flag.
  void UnLoad();
  bool IsDirty() const { return _dirty; }
  void Lock() { ++_lockCount; }
  void Unlock() { --_lockCount; }
  int LockCount() const { return _lockCount; }
  bool IsDialogueEnabled() const { return _lockCount < 1; }
  void ResetProgress();
  void Trigger(const std::string& triggerId) { _triggers.push_back(triggerId); }
  void TriggerStartQuestId(int questId);
  void 트리거_시작_로비() { Trigger("시작_로비"); }
  void Trigger기차역거래완료() { Trigger("기차역_거래_완료"); }
  void Trigger열림_총력전전투_결과창() { Trigger("열림_총력전전투_결과창"); }
  void Trigger기차역파견완료() { Trigger("기차역_파견_완료"); }
  const std::deque<std::string>& Triggers() const { return _triggers; }
  int Progress() const { return _progress; }

 protected:
  void Awake() override;

 private:
  std::deque<std::string> _triggers;
  int _lockCount = 0;
  int _progress = 0;
  bool _dirty = false;
};

}  // namespace VantrelPuzzle::Story
