/*
 * Loads a quest's dialogue assets, hands queued trigger keys to the dialogue facility and carries
 * a conversation from its start event to a delayed end. LoadConversation closes the gate with
 * _loading, replaces interface, portraits, background and database, then reopens it; after that
 * Update drains the keys into facility variables and starts the recorded conversation. The
 * facility answers through the callbacks set in _BindFacility, which lead to OnStartConversation
 * and OnEndConversation. The flags _dirty, _loading, _running and _ending are shared by these
 * paths, and CurrentState is derived from them. Loading coroutines that use the manager after a
 * wait first test a Ref to it, because it may have been destroyed meanwhile.
 */
#include "story/DialogueManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizationManager.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ImageGroupDimmed.h"
#include "framework/ui/RectScaler.h"
#include "gameui/common/UIMessageBox.h"
#include "network/state/ServerDataContainer.h"
#include "story/DialogueData.h"
#include "story/dialogue/DialogueTypewriterEffect.h"
#include "story/dialogue/PortraitDialogueActor.h"
#include "story/dialogue/commands/StoryCommands.h"
#include "story/facility/ConversationDatabase.h"
#include "story/facility/DialogueInterface.h"
#include "story/facility/DialogueSystemController.h"

namespace VantrelPuzzle::Dialogue {

using Drovane::AddressablesManager;
using Drovane::AssetCacheType;
using Facility::DialogueSystemController;

namespace {

// The order must match ACTOR_TYPE: Build uses one index for both, so index 3 gives the slot
// "RIGHT2" and the type RIGHT2.
constexpr const char* kSlotNames[] = {"PLAYER", "LEFT", "RIGHT", "RIGHT2", "CENTER"};

// The hook is empty until someone assigns it, and calling an empty std::function throws, hence the
// test.
void Present(const std::string& line) {
  if (DialogueManager::OnPresent()) DialogueManager::OnPresent()(line);
}

// True for an empty text and for "none" in any letter case, such as "None" or "NONE". The cast to
// unsigned char matters because std::tolower is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
bool IsNullOrEmptyOrNone(const std::string& s) {
  if (s.empty()) return true;
  if (s.size() != 4) return false;
  std::string l;
  for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l == "none";
}

}  // namespace

std::function<void(const std::string&)>& DialogueManager::OnPresent() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// Queued keys, lock count, handlers, state flags and the load generation start from their
// defaults. The references copied here still point at the source's objects until RemapReferences
// has run.
DialogueManager::DialogueManager(const DialogueManager& other)
    : Singleton<DialogueManager>(other),
      dialogueSystem(other.dialogueSystem),
      BGParent(other.BGParent),
      BG(other.BG),
      canvas(other.canvas),
      decoParent(other.decoParent),
      actorPairs(other.actorPairs) {}

// Covers the same references the copy constructor takes over. A new scene reference has to be
// added in both places, or the copy would go on driving the original's stage.
void DialogueManager::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(dialogueSystem);
  map.Remap(BGParent);
  map.Remap(BG);
  map.Remap(canvas);
  map.Remap(decoParent);
  for (auto& pair : actorPairs) map.Remap(pair.go);
}

Engine::GameObject* DialogueManager::Build(Engine::Transform* parent) {
  using Engine::GameObject;
  GameObject* go = GameObject::Create("DialogueManager");
  if (parent) go->transform()->SetParent(parent, false);
  auto* manager = go->AddComponent<DialogueManager>();
  auto child = [&](const char* name, Engine::Transform* under) {
    GameObject* c = GameObject::Create(name);
    c->transform()->SetParent(under ? under : go->transform(), false);
    return c;
  };
  GameObject* bgParent = child("BGParent", nullptr);
  // The stage animates on real time: a battle slowed to a near stop must not
  // freeze the story's pictures.
  bgParent->AddComponent<Engine::Animator>()->updateMode = Engine::Animator::UpdateMode::UnscaledTime;
  manager->BGParent = bgParent->transform();
  GameObject* bg = child("BG", bgParent->transform());
  manager->BG = bg->AddComponent<Engine::Image>();
  bg->AddComponent<Drovane::RectScaler>();
  // Apart from the facility's canvas: while this one is active no key is
  // handed over, so it starts inactive.
  GameObject* dialogueCanvas = child("canvas", nullptr);
  dialogueCanvas->SetActive(false);
  manager->canvas = dialogueCanvas;
  GameObject* deco = child("decoParent", nullptr);
  manager->decoParent = deco->AddComponent<Engine::RectTransform>();
  deco->SetActive(false);
  // Each slot carries the facility's actor, which is found by its name, and the portrait actor,
  // which actorPairs finds by type. _GetDialogActor and onLineShown cross from one to the other
  // through the shared object, so both components must stay on the slot itself.
  for (int i = 0; i < 5; ++i) {
    GameObject* slot = child(kSlotNames[i], nullptr);
    auto* actor = slot->AddComponent<Facility::DialogueActor>();
    actor->actor = kSlotNames[i];
    slot->AddComponent<Engine::Animator>()->updateMode = Engine::Animator::UpdateMode::UnscaledTime;
    auto* portrait = slot->AddComponent<PortraitDialogueActor>();
    GameObject* holder = child("portraitParent", slot->transform());
    holder->SetActive(false);
    portrait->portraitParent = holder;
    slot->AddComponent<UI::ImageGroupDimmed>();
    manager->actorPairs.push_back({static_cast<ACTOR_TYPE>(i), portrait});
  }
  GameObject* system = child("DialogueSystem", nullptr);
  auto* controller = system->AddComponent<DialogueSystemController>();
  GameObject* defaultCanvas = child("DialogueCanvas", system->transform());
  // Shown and hidden by SetRunning, so the interface parented under it is visible only while a
  // conversation runs or is ending.
  defaultCanvas->SetActive(false);
  controller->defaultCanvas = defaultCanvas;
  manager->dialogueSystem = controller;
  // dialogueSystem has only just been set. An OnEnable that ran when the component was added would
  // have found no facility and bound nothing.
  manager->_BindFacility();
  return go;
}

void DialogueManager::Awake() {
  Singleton<DialogueManager>::Awake();
  Commands::RegisterStoryCommands();
}

void DialogueManager::OnEnable() { _BindFacility(); }

// Can be repeated on every enable: the facility is moved only when it is not yet a child of the
// manager, and the callbacks are overwritten rather than added, so one event is never reported
// twice.
void DialogueManager::_BindFacility() {
  DialogueSystemController* f = _Facility();
  if (!f) return;
  if (f->transform()->parent() != transform()) f->transform()->SetParent(transform(), true);
  f->onConversationStarted = [this] { OnStartConversation(); };
  f->onConversationEnded = [this] { OnEndConversation(); };
  f->onLineShown = [](const Facility::Subtitle& line) {
    // The stage's actors show their localised names.
    std::string speaker = line.actorName;
    if (line.speaker)
      if (auto* portrait = line.speaker->gameObject()->GetComponent<PortraitDialogueActor>())
        if (!portrait->localName.empty()) speaker = portrait->localName;
    Present(speaker + ": " + line.text);
  };
}

// ---- keys ----

void DialogueManager::Trigger(const std::string& triggerId) {
  _TriggerQueue.push_back(triggerId);
  _triggerHistory.push_back(triggerId);
}

// Keys are not lost while the manager is locked, loading, not loaded or covered by its canvas:
// they stay queued, and the first frame that passes these tests takes them in order.
void DialogueManager::Update() {
  if (!IsEnableDialogue() || _loading || !_dirty) return;
  if (Engine::GameObject* c = canvas.Get(); c && c->activeInHierarchy()) return;
  // A stored progress waits for the next key: the lobby reads it before its
  // dialogue has loaded and its first key arrives frames later, so taking it
  // in a frame without keys would lose the player's place in the story.
  if (_TriggerQueue.empty()) return;
  // Only the newest stored progress counts. With 3 and then 7 queued, the loop ends at 7, and that
  // value goes with each key drained in this frame; the next frame starts again from -1 unless
  // LoadProgress has queued another.
  int32_t progress = -1;
  while (!_progressQueue.empty()) {
    progress = _progressQueue.front();
    _progressQueue.pop_front();
  }
  while (!_TriggerQueue.empty()) {
    std::string key = std::move(_TriggerQueue.front());
    _TriggerQueue.pop_front();
    _TriggerQuestDialogue(key, progress);
  }
}

// Hands one key over and starts the recorded conversation if none is active. The lock is tested
// again because it may have changed since Update tested it before its loop; a key that meets the
// lock here is dropped, as it has already left the queue.
void DialogueManager::_TriggerQuestDialogue(const std::string& triggerId, int32_t progress) {
  if (_lockCount > 0) return;
  DialogueSystemController* f = _Facility();
  if (!f) return;
  auto setVars = [&] {
    // Values below 1 are not written, so neither "nothing pending" (-1) nor a stored 0 overwrites
    // the Progress the facility already holds.
    if (progress >= 1) f->SetVariable("Progress", static_cast<int64_t>(progress));
    f->SetVariable("TriggerId", triggerId);
  };
  // At most two attempts, with the variables written before each so that the conversation's
  // conditions see this key. If a conversation is already active the loop is skipped and only the
  // variables change: when the second of three keys starts one that stays active, the third just
  // replaces its TriggerId.
  for (int attempt = 0; attempt < 2 && !f->IsConversationActive(); ++attempt) {
    setVars();
    f->StartConversation(questDialogueData.conversationId);
  }
  if (f->IsConversationActive()) setVars();
}

// ---- loading ----

Engine::Task<> DialogueManager::LoadConversation(std::string assetName, std::string conversationId,
                                                 DialogueEventHandler onStart, DialogueEventHandler onEnd) {
  // Replaces the current story. The language is set even when the lock refuses the load;
  // everything after the lock test drops the former record and handlers, including end handlers
  // that were still waiting out the end delay.
  Engine::Ref<DialogueManager> self(this);
  DialogueSystemController* f = _Facility();
  if (f) f->SetLanguage(LocalizationManager::CurrentLanguageCode());
  if (!IsEnableDialogue()) co_return;
  _loading = true;
  _dirty = true;
  // Tells overlapping loads apart. If load 1 is waiting when load 2 begins, the counter becomes 2;
  // load 1 then resumes, sees 1 against 2 and leaves without touching _loading, which now belongs
  // to load 2.
  const uint64_t generation = ++_loadGeneration;
  if (f) f->StopConversation();
  _StopEndRoutine();
  questDialogueData.conversationId = conversationId;
  questDialogueData.progress = 0;
  OnStartConversationEventHandler = std::move(onStart);
  OnEndCoversationEventHandler = std::move(onEnd);
  try {
    auto load = _LoadDialogueAsset(assetName);
    co_await load;
  } catch (const std::exception& e) {
    // A portrait or interface that fails must not leave the story stuck.
    Engine::Log::Error("dialogue: loading " + assetName + " failed: " + e.what());
  }
  // Also reached after a failed load, because the exception was caught above. Without the steps
  // below _loading would stay true and Update would hold the keys back for good.
  if (!self || generation != _loadGeneration) co_return;
  // Fetched again because the facility may have gone during the wait. Resetting the variables
  // keeps the previous story's progress and last key from satisfying the new one's conditions.
  if ((f = _Facility())) {
    f->StopConversation();
    f->SetVariable("Progress", static_cast<int64_t>(questDialogueData.progress));
    f->SetVariable("Step", static_cast<int64_t>(0));
    f->SetVariable("TriggerId", std::string("None"));
  }
  SetRunning(false);
  _loading = false;
}

// An unknown quest leaves the loaded dialogue alone, while a known quest whose asset name is empty
// or "None" clears it. Otherwise the load runs unawaited, with empty handlers that replace the
// earlier ones.
void DialogueManager::LoadQuestDialogue(int32_t questId) {
  Data::DataTable* tables = Data::DataTable::Instance();
  const Data::QuestTableData* row = tables && tables->questTable ? tables->questTable->FindTableData(questId) : nullptr;
  if (!row) return;
  if (IsNullOrEmptyOrNone(row->DialogueAssetName)) {
    _ClearDialogue();
    return;
  }
  LoadConversation(row->DialogueAssetName, row->DialogueId, {}, {}).Forget();
}

void DialogueManager::LoadPrologueBattleDialogue() {
  LoadConversation("QuestDialogue_Chloe", "Prologue_0", {}, {}).Forget();
}

#ifdef VANTREL_DEVELOPER_BUILD
void DialogueManager::TEST_LoadConversation(int32_t num) {
  if (num == 2)
    TEST_LoadConversation("DialogueData02", "test_conversation2");
  else
    TEST_LoadConversation("DialogueData01", "test_conversation");
}

void DialogueManager::TEST_LoadConversation(const std::string& assetName, const std::string& id) {
  LoadConversation(assetName, id, {}, {}).Forget();
}
#endif

void DialogueManager::ClearDialogue() {
  ShowBG(false);
  _ClearDialogue();
}

// Drops the record, the interface and the portraits. The facility's database, the queued keys and
// _dirty are left as they are.
void DialogueManager::_ClearDialogue() {
  questDialogueData.Clear();
  _ResetDialogueAsset();
}

// Only closes the gate in Update. Keys triggered afterwards still queue up and wait until
// LoadConversation sets _dirty again.
void DialogueManager::UnLoad() { _dirty = false; }

// Fetches the dialogue asset first and clears the old stage only once the answer is there, whether
// or not it succeeded. The returns that follow therefore leave a stage without portraits or
// interface, but with the former database.
Engine::Task<> DialogueManager::_LoadDialogueAsset(std::string assetName) {
  Engine::Ref<DialogueManager> self(this);
  std::shared_ptr<Engine::TextAsset> text;
  if (AddressablesManager::IsAssigned()) {
    auto load = AddressablesManager::Instance()->LoadAssetAsync<Engine::TextAsset>(assetName, AssetCacheType::OutGame);
    text = co_await load;
  }
  if (!self) co_return;
  if (DialogueSystemController* f = _Facility()) f->StopConversation();
  _ResetDialogueAsset();
  if (!text) {
    Engine::Log::Warning("dialogue: " + assetName + " did not load; the story keeps the database it had");
    co_return;
  }
  // Tested before parsing, so an oversized text never reaches the parser.
  if (text->text.size() > Facility::ConversationDatabase::MaxBytes) {
    Engine::Log::Error("dialogue: " + assetName + " is larger than 4 MiB; refused");
    co_return;
  }
  std::vector<std::string> problems;
  // With exceptions switched off, malformed JSON comes back as a discarded value, which is treated
  // below like a document that is not an object.
  const nlohmann::json doc = nlohmann::json::parse(text->text, nullptr, false);
  std::optional<DialogueData> parsed = doc.is_discarded() ? std::nullopt : DialogueData::FromJson(doc, problems);
  if (!parsed) {
    Engine::Log::Error("dialogue: " + assetName + " is not a dialogue data object; refused");
    co_return;
  }
  const DialogueData data = std::move(*parsed);
  // The database, by catalog address only.
  const std::string& dbAddress = data.dialogueData;
  std::shared_ptr<Engine::TextAsset> dbText;
  if (!dbAddress.empty()) {
    // No IsAssigned test here: a non-null text can only have come from an assigned manager.
    auto load = AddressablesManager::Instance()->LoadAssetAsync<Engine::TextAsset>(dbAddress, AssetCacheType::OutGame);
    dbText = co_await load;
    if (!self) co_return;
  }
  if (!dbText) {
    // A missing or refused database does not end the load. The facility keeps the one it had, and
    // actors, background and interface are still loaded.
    Engine::Log::Error("dialogue: " + assetName + ": database " + dbAddress + " did not load");
  } else {
    std::string error;
    std::vector<std::string> dbProblems;
    auto db = Facility::ConversationDatabase::Parse(dbText->text, dbAddress, error, &dbProblems);
    for (const auto& p : dbProblems) Engine::Log::Warning("dialogue: " + p);
    if (!db)
      Engine::Log::Error("dialogue: " + error + "; refused");
    else if (DialogueSystemController* f = _Facility())
      f->SetDatabase(std::move(db));
  }
  for (const auto& p : problems) Engine::Log::Warning("dialogue: " + assetName + ": " + p);
  std::vector<Engine::Task<>> loads;
  for (const DialogueActorData& actorData : data.actorData) {
    loads.push_back(_LoadActor(actorData.showType, actorData.assetRef));
    if (Facility::DialogueActor* actor = _GetDialogActor(actorData.showType))
      if (auto* portrait = actor->GetComponent<PortraitDialogueActor>())
        portrait->localName = Localization::GetLocalString(actorData.nameKey);
  }
  loads.push_back(_LoadBG(data.bgData));
  loads.push_back(_LoadUI(data.dialogueUI));
  // Each part is awaited even after another has failed, so no load is abandoned half-way. The
  // first exception is kept and rethrown at the end, where LoadConversation logs it.
  std::exception_ptr failure;
  for (auto& t : loads) {
    try {
      co_await t;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

Engine::Task<> DialogueManager::_LoadActor(ACTOR_TYPE actorType, std::string assetRef) {
  // An empty address leaves the slot bare, since _ResetDialogueAsset has already erased the former
  // portrait.
  if (assetRef.empty()) co_return;
  for (auto& pair : actorPairs) {
    if (pair.type != actorType) continue;
    if (PortraitDialogueActor* actor = pair.go.Get()) {
      auto load = actor->LoadPortraitGO(assetRef);
      co_await load;
    }
    co_return;
  }
}

Engine::Task<> DialogueManager::_LoadBG(std::string assetRef) {
  Engine::Ref<DialogueManager> self(this);
  // When the picture is missing or has no address, the image keeps its previous sprite but is
  // hidden all the same by the last line.
  if (!assetRef.empty() && AddressablesManager::IsAssigned()) {
    auto load = AddressablesManager::Instance()->LoadAssetAsync<Engine::Sprite>(assetRef, AssetCacheType::OutGame);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    if (!self) co_return;
    if (Engine::Image* image = BG.Get(); image && sprite) {
      image->sprite = sprite;
      image->SetEnabled(true);
      if (auto* scaler = image->GetComponent<Drovane::RectScaler>())
        scaler->SetSize(sprite->rect.width, sprite->rect.height);
    } else if (!sprite) {
      Engine::Log::Warning("dialogue: background " + assetRef + " did not load");
    }
  }
  // The scene's colour stays: a hidden background is transparent black,
  // which must not become the colour of the next one.
  ShowBG(false);
}

Engine::Task<> DialogueManager::_LoadUI(std::string assetRef) {
  if (assetRef.empty() || !AddressablesManager::IsAssigned()) co_return;
  Engine::Ref<DialogueManager> self(this);
  auto load = AddressablesManager::Instance()->LoadInstanceAsync(assetRef);
  Engine::GameObject* go = co_await load;
  if (!self) {
    // The loaded instance has no other owner at this point, so it must be destroyed here or it
    // would stay in the scene. The same holds below for an object without the interface component.
    if (go) Engine::Object::Destroy(go);
    co_return;
  }
  auto* ui = go ? go->GetComponent<Facility::DialogueInterface>() : nullptr;
  if (!ui) {
    Engine::Log::Error("dialogue: interface " + assetRef + " has no dialogue interface at its root");
    if (go) Engine::Object::Destroy(go);
    co_return;
  }
  _SetDialogueUI(ui);
}

void DialogueManager::_SetDialogueUI(Facility::DialogueInterface* ui) {
  DialogueSystemController* f = _Facility();
  if (!ui || !f) return;
  f->SetCurrentInterface(ui);
  if (Engine::GameObject* c = f->defaultCanvas.Get()) ui->transform()->SetParent(c->transform(), true);
  // Position, rotation and scale are reset after the parent is set, because they are relative to
  // it; done earlier, the change of parent could alter them again.
  ui->transform()->SetLocalPosition({0, 0, 0});
  ui->transform()->SetLocalRotation(Engine::Quaternion::identity());
  ui->transform()->SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(ui->transform())) rect->SetSizeDelta({0, 0});
}

void DialogueManager::_ResetDialogueAsset() {
  if (DialogueSystemController* f = _Facility()) {
    if (Facility::DialogueInterface* ui = f->CurrentInterface()) {
      // The facility lets go of the interface before the object is destroyed, so it is not left
      // pointing at a dead one.
      f->SetCurrentInterface(nullptr);
      Engine::Object::DestroyImmediate(ui->gameObject());
    }
  }
  for (auto& pair : actorPairs)
    if (PortraitDialogueActor* actor = pair.go.Get()) actor->ErasePortraitObject();
}

Facility::DialogueActor* DialogueManager::_GetDialogActor(ACTOR_TYPE actorType) const {
  for (const auto& pair : actorPairs)
    if (pair.type == actorType) return pair.go.Get() ? pair.go->GetComponent<Facility::DialogueActor>() : nullptr;
  return nullptr;
}

// ---- playing ----

// Starts the conversation it names, or the record's when it names none.
void DialogueManager::StartConversation(const std::string& conversationId, DialogueEventHandler onStart,
                                        DialogueEventHandler onEnd) {
  if (!IsEnableDialogue()) return;
  // Cancels the end still pending from the previous conversation; otherwise its delay would run
  // out during the new one, use up the new end handler and hide the canvas.
  _StopEndRoutine();
  // Joins handlers instead of replacing them. If LoadConversation left A and this call brings B,
  // the field becomes a function that runs A and then B; an empty handler changes nothing.
  auto add = [](DialogueEventHandler& field, DialogueEventHandler h) {
    if (!h) return;
    if (!field) {
      field = std::move(h);
      return;
    }
    field = [a = std::move(field), b = std::move(h)] {
      a();
      b();
    };
  };
  add(OnStartConversationEventHandler, std::move(onStart));
  add(OnEndCoversationEventHandler, std::move(onEnd));
  SetRunning(true);
  if (DialogueSystemController* f = _Facility())
    f->StartConversation(conversationId.empty() ? questDialogueData.conversationId : conversationId);
}

void DialogueManager::NextConversation(int32_t progress10000) {
  if (!IsEnableDialogue()) return;
  _StopEndRoutine();
  SetRunning(true);
  // Set before the start so that the conversation's opening conditions see the new value. A
  // negative value is ignored by SetProgress, and the conversation starts with the Progress it
  // had.
  SetProgress(progress10000);
  if (DialogueSystemController* f = _Facility()) f->StartConversation(questDialogueData.conversationId);
}

void DialogueManager::SetProgress(int32_t progress10000) {
  if (progress10000 < 0 || !IsEnableDialogue()) return;
  if (DialogueSystemController* f = _Facility()) f->SetVariable("Progress", static_cast<int64_t>(progress10000));
}

void DialogueManager::SkipConversation() {
  if (!IsEnableDialogue()) return;
  DialogueSystemController* f = _Facility();
  std::string description;
  if (f && f->Database())
    if (const auto* conv = f->Database()->Find(questDialogueData.conversationId)) description = conv->description;
  const std::string title = Localization::GetLocalString("타이틀");
  const std::string button = "스킵";
  Engine::Ref<DialogueManager> self(this);
  UIMessageBox::ShowOK(
      Localization::GetLocalString(description), &title,
      [self] {
        // Runs when the player confirms, possibly long after this method has returned, so the
        // manager is looked up again through the Ref.
        DialogueManager* m = self.Get();
        if (!m) return;
        m->SetProgress(10000);
        if (DialogueSystemController* fc = m->_Facility()) fc->StopConversation();
        // Called directly so that the end does not depend on an event from the facility. If
        // stopping has already raised that event, this second call only restarts the delay, and
        // "end" is presented once.
        m->OnEndConversation();
      },
      &button);
}

void DialogueManager::ContinueConversation() {
  DialogueSystemController* f = _Facility();
  if (!f) return;
  if (Facility::DialogueInterface* ui = f->CurrentInterface())
    ui->Continue();
  else
    f->ContinueLine();
}

bool DialogueManager::AutoContinue() {
  DialogueSystemController* f = _Facility();
  if (!f || !f->IsConversationActive() || !f->LineShown() || f->LineMode() != Facility::AdvanceMode::Button)
    return false;
  // A line that needs 2 seconds to type is left alone at 1.5 and continued from 2 onwards.
  if (f->LineSeconds() < DialogueTypewriterEffect::SecondsToShow(f->CurrentSubtitle().text)) return false;
  ContinueConversation();
  return true;
}

void DialogueManager::SetVariable(const std::string& name, int32_t value) {
  if (DialogueSystemController* f = _Facility()) f->SetVariable(name, static_cast<int64_t>(value));
}

void DialogueManager::SetVariable(const std::string& name, bool value) {
  if (DialogueSystemController* f = _Facility()) f->SetVariable(name, value);
}

void DialogueManager::RefreshBuidingData() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->BuildingMap) return;
  // The variable keeps its former value when no building matches; with several matches the last
  // one in the list wins.
  for (const auto& building : *mirror->BuildingMap)
    if (building && building->TableId == 2) SetVariable("훈련소_레벨", static_cast<int32_t>(building->Level));
}

void DialogueManager::OnStartConversation() {
  // The field is emptied before the call, so the handlers run once, and a handler that registers a
  // new one does not have it wiped afterwards.
  if (auto handlers = std::exchange(OnStartConversationEventHandler, {})) handlers();
  SetRunning(true);
  _ActivateBG(true);
  ShowBG(false);
  if (DialogueSystemController* f = _Facility()) Present("start " + f->CurrentTitle());
}

void DialogueManager::OnEndConversation() {
  // An end event without a running conversation, such as one raised while a load stops the
  // facility, starts no wait and calls no handler.
  if (!_running) return;
  // A later end event starts the wait again; the cancelled one calls nothing.
  const bool again = _ending;
  _StopEndRoutine();
  _ActivateBG(false);
  HideDeco();
  _ending = true;
  if (DialogueSystemController* f = _Facility(); f && !again) Present("end " + f->CurrentTitle());
  _endRoutine = StartCoroutine(_EndRoutine());
}

Engine::Routine DialogueManager::_EndRoutine() {
  // Real time: a battle slowed to a near stop must not hold the story's end.
  co_yield Engine::WaitForSecondsRealtime(EndDelaySeconds);
  // _running stays true through the delay and the handlers. The count rises last of the visible
  // state, so a script waiting for it finds the handlers done and the manager no longer running.
  if (auto handlers = std::exchange(OnEndCoversationEventHandler, {})) handlers();
  _ending = false;
  SetRunning(false);
  ++_endedCount;
  _endRoutine = {};
}

void DialogueManager::_StopEndRoutine() {
  if (_endRoutine.IsSet()) StopCoroutine(_endRoutine);
  _endRoutine = {};
  _ending = false;
}

// ---- progress ----

void DialogueManager::SaveProgress(const std::string& str) {
  int64_t value = 0;
  // An empty text stores the facility's current Progress, or 0 without a facility; any other text
  // must be a whole number.
  if (str.empty()) {
    DialogueSystemController* f = _Facility();
    value = f ? f->GetVariableAsInt("Progress") : 0;
  } else {
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), parsed);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and "99999999999" is
    // read to the end but does not fit. Both store nothing, as do "+5" and " 5", because
    // from_chars accepts neither a plus sign nor leading spaces.
    if (ec != std::errc() || end != str.data() + str.size()) {
      Engine::Log::Warning("dialogue: progress \"" + str + "\" is not a decimal integer; nothing stored");
      return;
    }
    value = parsed;
  }
  // Matters for the facility's 64-bit variable; a parsed text already fits 32 bits.
  if (value < INT32_MIN || value > INT32_MAX) {
    Engine::Log::Warning("dialogue: progress " + std::to_string(value) + " out of range; nothing stored");
    return;
  }
  Engine::PlayerPrefs::SetInt(_DialogueProgressKey, static_cast<int32_t>(value));
  Engine::PlayerPrefs::Save();
  Present("progress " + std::to_string(value));
}

// Queues the stored value without touching the facility; it takes effect with the next key. When
// nothing was stored it queues 0, which _TriggerQuestDialogue does not write.
void DialogueManager::LoadProgress() { _progressQueue.push_back(Engine::PlayerPrefs::GetInt(_DialogueProgressKey, 0)); }

// A stored progress still queued belongs to the story being replaced: handed
// to the next one with its first key, it would start that story part-way.
void DialogueManager::ResetProgress() {
  _progressQueue.clear();
  Engine::PlayerPrefs::SetInt(_DialogueProgressKey, 0);
  Engine::PlayerPrefs::Save();
}

// ---- state ----

void DialogueManager::SetRunning(bool value) {
  _running = value;
  if (DialogueSystemController* f = _Facility())
    if (Engine::GameObject* c = f->defaultCanvas.Get()) c->SetActive(value);
}

DialogueManager::State DialogueManager::CurrentState() const {
  // The order decides, because flags overlap: during the end delay both _ending and _running are
  // true, and the answer must be Ending.
  if (_loading) return State::Loading;
  if (_ending) return State::Ending;
  if (_running) return State::Running;
  return _dirty ? State::Ready : State::Empty;
}

const char* DialogueManager::StateName(State s) {
  switch (s) {
    case State::Empty:
      return "Empty";
    case State::Loading:
      return "Loading";
    case State::Ready:
      return "Ready";
    case State::Running:
      return "Running";
    case State::Ending:
      return "Ending";
  }
  return "Empty";
}

// ---- stage ----

void DialogueManager::ShowBG(bool showBG) {
  // Only the colour changes; the sprite stays on the image, so a hidden background can be shown
  // again without loading.
  if (Engine::Image* image = BG.Get()) image->color = showBG ? _BGColor : Engine::Color(0, 0, 0, 0);
}

void DialogueManager::_ActivateBG(bool enable) {
  if (Engine::Transform* parent = BGParent.Get())
    if (auto* animator = parent->gameObject()->GetComponent<Engine::Animator>())
      animator->SetTrigger(enable ? "Show" : "Hide");
}

void DialogueManager::ShowDeco(const std::string& assetName) {
  // Clears the former decoration and switches the holder off, so it must come before the holder is
  // activated. An empty name thus leaves an active but empty holder.
  HideDeco();
  Engine::RectTransform* parent = decoParent.Get();
  if (!parent) return;
  parent->gameObject()->SetActive(true);
  if (assetName.empty() || !AddressablesManager::IsAssigned()) return;
  Engine::Ref<Engine::RectTransform> holder(parent);
  // By catalog address only, never as a file path.
  AddressablesManager::Instance()->LoadInstanceAsync(
      assetName,
      [holder](Engine::GameObject* go) {
        // The load may finish after the stage has gone, so the holder is reached through a Ref and
        // not through the raw pointer.
        Engine::RectTransform* p = holder.Get();
        auto* rect = go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
        if (!p || !rect) return;
        rect->SetParent(p, false);
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalRotation(Engine::Quaternion::identity());
        rect->SetAnchoredPosition({0, 0});
      },
      [assetName](const std::string& why) {
        Engine::Log::Warning("dialogue: decoration " + assetName + " did not load: " + why);
      });
}

void DialogueManager::HideDeco() {
  Engine::RectTransform* parent = decoParent.Get();
  if (!parent) return;
  // Walking forward by index relies on Destroy leaving the child list unchanged during the loop.
  // If children were removed at once, as an immediate destroy would do, every second one would be
  // skipped.
  for (int i = 0; i < parent->childCount(); ++i) Engine::Object::Destroy(parent->GetChild(i)->gameObject());
  parent->gameObject()->SetActive(false);
}

void DialogueManager::Trigger_UIOnClose(const std::string& reserveTriggerName) {
  _reserveTriggerName = reserveTriggerName;
  _reservedOnUIClose = true;
}

}  // namespace VantrelPuzzle::Dialogue
