#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Dialogue {

namespace Facility {
class DialogueActor;
class DialogueInterface;
class DialogueSystemController;
}  // namespace Facility

class PortraitDialogueActor;

// The single entry to story dialogue. The game names moments by trigger keys
// and queues them here; once per frame every waiting key is handed to the
// loaded quest conversation as "TriggerId", whose own conditions decide
// whether anything is said. Keeps the dialogue progress in the stored setting
// "DialogueProgressKey", a lock count (dialogue enabled while it is below 1),
// the background and the decorations.
class DialogueManager : public Drovane::Singleton<DialogueManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, DialogueManager)
  ENGINE_COMPONENT(DialogueManager)

  using DialogueEventHandler = std::function<void()>;

  enum class ACTOR_TYPE : int32_t { PLAYER = 0, LEFT = 1, RIGHT = 2, RIGHT2 = 3, CENTER = 4 };
  struct ActorPair {
    ACTOR_TYPE type = ACTOR_TYPE::PLAYER;
    Engine::Ref<PortraitDialogueActor> go;
  };
  struct QuestDialogueData {
    std::string conversationId;
    int32_t progress = -1;
    void Clear() {
      conversationId.clear();
      progress = -1;
    }
  };
  enum class State { Empty, Loading, Ready, Running, Ending };

  static constexpr const char* _DialogueProgressKey = "DialogueProgressKey";
  static constexpr float EndDelaySeconds = 1.0f;

  DialogueManager() = default;
  // A copy takes the scene set-up only.
  DialogueManager(const DialogueManager& other);

  // Builds the manager's object with its stage (background, canvas,
  // decorations, actor slots) and the facility under `parent`.
  static Engine::GameObject* Build(Engine::Transform* parent);

  DialogueEventHandler OnStartConversationEventHandler;
  DialogueEventHandler OnEndCoversationEventHandler;
  Engine::Ref<Facility::DialogueSystemController> dialogueSystem;
  QuestDialogueData questDialogueData;
  Engine::Ref<Engine::Transform> BGParent;
  Engine::Ref<Engine::Image> BG;
  Engine::Ref<Engine::GameObject> canvas;
  Engine::Ref<Engine::RectTransform> decoParent;
  std::vector<ActorPair> actorPairs;

  // ---- keys ----
  void Trigger(const std::string& triggerId);
#ifdef VANTREL_DEVELOPER_BUILD
  void TEST_Trigger(const std::string& triggerId) { Trigger(triggerId); }
#endif
  void 트리거_시작_로비() { Trigger("시작_로비"); }
  void TriggerStageEnterUI(int32_t stageId) { Trigger("열림_스토리_팝업_" + std::to_string(stageId)); }
  void TriggerStartQuestId(int32_t questId) { Trigger("시작_퀘스트_" + std::to_string(questId)); }
  void TriggerOpenSearchMap(int32_t mapId) { Trigger("시작_탐색지역_" + std::to_string(mapId)); }
  void TriggerCreatedBuiliding(int32_t buildingId) { Trigger("빌딩_건설완료_" + std::to_string(buildingId)); }
  void TriggerLevelUpCompleteBuiliding(int32_t buildingId) { Trigger("빌딩_레벨업완료_" + std::to_string(buildingId)); }
  void TriggerCraftComplete(int32_t craftResultItemID) {
    Trigger("제작_제작완료_" + std::to_string(craftResultItemID));
  }
  void Trigger기차역거래완료() { Trigger("기차역_거래_완료"); }
  void Trigger기차역파견완료() { Trigger("기차역_파견_완료"); }
  void Trigger캐릭터승급완료() { Trigger("캐릭터_승급_완료"); }
  void Trigger캐릭터배치완료() { Trigger("캐릭터_배치_완료"); }
  void Trigger열림탐색전투준비창() { Trigger("열림_탐색전투_준비창"); }
  void Trigger열림_총력전전투_결과창() { Trigger("열림_총력전전투_결과창"); }
  void Trigger열림_총력전전투_전투준비() { Trigger("열림_총력전전투_전투준비"); }
  void Trigger열림_도감_장비도감_수집탭() { Trigger("열림_도감_장비도감_수집탭"); }
  // Every key queued in this run, in order (battle logs and tests read it).
  const std::vector<std::string>& Triggers() const { return _triggerHistory; }
  const std::deque<std::string>& QueuedTriggers() const { return _TriggerQueue; }

  // ---- loading ----
  Engine::Task<> LoadConversation(std::string assetName, std::string conversationId, DialogueEventHandler onStart,
                                  DialogueEventHandler onEnd);
  void LoadQuestDialogue(int32_t questId);
  void LoadPrologueBattleDialogue();
#ifdef VANTREL_DEVELOPER_BUILD
  // Developer entries: the two test conversations, or any pair; not awaited.
  void TEST_LoadConversation(int32_t num);
  void TEST_LoadConversation(const std::string& assetName, const std::string& id);
#endif
  void ClearDialogue();
  void UnLoad();
  bool IsDirty() const { return _dirty; }

  // ---- playing ----
  void StartConversation(const std::string& conversationId, DialogueEventHandler onStart = {},
                         DialogueEventHandler onEnd = {});
  void NextConversation(int32_t progress10000);
  void SetProgress(int32_t progress10000);
  void SkipConversation();
  void ContinueConversation();
  // As a new player would: continues a "button" line once its text is fully
  // typed, never skipping. True when it continued.
  bool AutoContinue();
  void SetVariable(const std::string& name, int32_t value);
  void SetVariable(const std::string& name, bool value);
  void RefreshBuidingData();
  void OnStartConversation();
  void OnEndConversation();

  // ---- locking ----
  void Lock() { ++_lockCount; }
  void Unlock() { --_lockCount; }
  int LockCount() const { return _lockCount; }
  bool IsEnableDialogue() const { return _lockCount < 1; }

  // ---- progress ----
  // Throws nothing: a text that is not a decimal integer stores nothing.
  void SaveProgress(const std::string& str);
  void LoadProgress();
  void ResetProgress();
  // The stored value waiting to go with the next key (the last one queued), or -1.
  int32_t PendingProgress() const { return _progressQueue.empty() ? -1 : _progressQueue.back(); }

  // ---- state ----
  bool running() const { return _running; }
  void SetRunning(bool value);
  bool IsLoading() const { return _loading; }
  State CurrentState() const;
  static const char* StateName(State s);
  // The end handlers of the last conversation have run (scripts wait for it).
  int EndedCount() const { return _endedCount; }

  // ---- stage ----
  void ShowBG(bool showBG);
  void ShowDeco(const std::string& assetName);
  void HideDeco();
  void Trigger_UIOnClose(const std::string& reserveTriggerName);
  const Engine::Color& BGColor() const { return _BGColor; }

  // The console's view: "start <title>", "<speaker>: <text>", "progress <n>",
  // "end <title>".
  static std::function<void(const std::string&)>& OnPresent();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void _BindFacility();
  void _TriggerQuestDialogue(const std::string& triggerId, int32_t progress);
  void _ClearDialogue();
  void _StopEndRoutine();
  Engine::Routine _EndRoutine();
  Engine::Task<> _LoadDialogueAsset(std::string assetName);
  Engine::Task<> _LoadActor(ACTOR_TYPE actorType, std::string assetRef);
  Engine::Task<> _LoadBG(std::string assetRef);
  Engine::Task<> _LoadUI(std::string assetRef);
  void _SetDialogueUI(Facility::DialogueInterface* ui);
  void _ResetDialogueAsset();
  Facility::DialogueActor* _GetDialogActor(ACTOR_TYPE actorType) const;
  void _ActivateBG(bool enable);
  Facility::DialogueSystemController* _Facility() const { return dialogueSystem.Get(); }

  int _lockCount = 0;
  Engine::Coroutine _endRoutine;
  std::deque<std::string> _TriggerQueue;
  std::vector<std::string> _triggerHistory;
  std::deque<int32_t> _progressQueue;
  bool _running = false;
  bool _loading = false;
  bool _dirty = false;
  bool _ending = false;
  int _endedCount = 0;
  uint64_t _loadGeneration = 0;
  Engine::Color _BGColor = Engine::Color(1, 1, 1, 1);
  std::string _reserveTriggerName;
  bool _reservedOnUIClose = false;
};

}  // namespace VantrelPuzzle::Dialogue

// Callers written before the dialogue namespace existed.
namespace VantrelPuzzle::Story {
using Dialogue::DialogueManager;
}
