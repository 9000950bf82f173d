#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "story/facility/ConversationDatabase.h"
#include "story/facility/Sequencer.h"

namespace VantrelPuzzle::Dialogue::Facility {

class DialogueActor;
class DialogueInterface;

// What a panel is given for each line.
struct Subtitle {
  Engine::Transform* speaker = nullptr;  // registered under the actor's name, or none
  std::string actorName;
  std::string text;
  std::string sequence;
  std::string title;
  int entryId = 0;
};

// The facility's controller: plays conversations of the database it holds,
// keeps the script variables, runs each line's sequence on real time and
// drives the current dialogue interface. One per scene, under the dialogue
// manager; updated once per frame (after the manager).
class DialogueSystemController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue::Facility, DialogueSystemController)
  ENGINE_COMPONENT(DialogueSystemController)

  static constexpr int MaxPassThrough = 64;

  DialogueSystemController() = default;
  // A copy takes the set-up only; nothing of a running conversation.
  DialogueSystemController(const DialogueSystemController& other)
      : Component(other), defaultCanvas(other.defaultCanvas), _language(other._language) {}

  // The canvas the dialogue interface is placed under.
  Engine::Ref<Engine::GameObject> defaultCanvas;

  // ---- database ----
  // Replaces the database played from (conversations, actors, the skip
  // question all read this one).
  void SetDatabase(std::shared_ptr<const ConversationDatabase> db) { _database = std::move(db); }
  const std::shared_ptr<const ConversationDatabase>& Database() const { return _database; }
  void SetLanguage(const std::string& code) { _language = code; }
  const std::string& Language() const { return _language; }

  // ---- conversations ----
  // False (no event) when the title is unknown or no root link's target holds.
  bool StartConversation(const std::string& title);
  void StopConversation();
  bool IsConversationActive() const { return _active; }
  const std::string& CurrentTitle() const { return _title; }
  // Ends the shown line whatever its mode.
  void ContinueLine();
  // The shown line's advance mode, when a line is shown.
  bool LineShown() const { return _entry != nullptr; }
  AdvanceMode LineMode() const;
  const Subtitle& CurrentSubtitle() const { return _subtitle; }
  // Real seconds the shown line has been on screen.
  float LineSeconds() const { return _lineSeconds; }

  // ---- variables ----
  void SetVariable(const std::string& name, int64_t value) { _vars.Set(name, DialogueValue::Int(value)); }
  void SetVariable(const std::string& name, bool value) { _vars.Set(name, DialogueValue::Bool(value)); }
  void SetVariable(const std::string& name, const std::string& value) { _vars.Set(name, DialogueValue::String(value)); }
  // A whole decimal converts; anything else reads 0 (logged).
  int64_t GetVariableAsInt(const std::string& name) const;
  DialogueValue GetVariable(const std::string& name) const { return _vars.Get(name); }

  // ---- interface and actors ----
  DialogueInterface* CurrentInterface() const;
  void SetCurrentInterface(DialogueInterface* ui);
  void RegisterActor(const std::string& name, Engine::Transform* t);
  void UnregisterActor(const std::string& name, Engine::Transform* t);
  Engine::Transform* ActorTransform(const std::string& name) const;
  std::vector<Engine::Transform*> ActorTransforms() const;

  // Heard once per start and once per end.
  std::function<void()> onConversationStarted;
  std::function<void()> onConversationEnded;
  // Every line shown, before its sequence starts.
  std::function<void(const Subtitle&)> onLineShown;

  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _Holds(const DialogueExpression& e, int entryId) const;
  const DialogueEntry* _FirstHoldingLink(const DialogueEntry& from) const;
  void _Enter(const DialogueEntry* entry);
  void _EndLine();
  void _End();
  std::string _Where(int entryId) const;

  std::shared_ptr<const ConversationDatabase> _database;
  std::shared_ptr<const ConversationDatabase> _playing;  // kept alive while a conversation runs
  std::string _language;
  DialogueVariables _vars;
  Engine::Ref<DialogueInterface> _interface;
  std::map<std::string, Engine::Ref<Engine::Transform>> _actors;
  const Conversation* _conversation = nullptr;
  const DialogueEntry* _entry = nullptr;
  Subtitle _subtitle;
  std::string _title;
  Sequencer _sequencer;
  Sequencer::Id _sequence = 0;
  int _lineFrame = -1;
  float _lineSeconds = 0;
  bool _active = false;
  bool _advancePending = false;
  bool _entering = false;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
