/*
 * Plays conversations one line at a time, with script variables deciding the path.
 * StartConversation picks the first linked entry whose condition holds, _Enter runs entry scripts
 * until an entry has text to show, and ContinueLine follows the links from there until none holds
 * and _End closes the panels. Update moves Auto and When lines on by itself, while Button lines
 * wait for a ContinueLine call from outside. _entry is set only while a line is shown, and _vars
 * keeps its values from one conversation to the next.
 */
#include "story/facility/DialogueSystemController.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "story/facility/DialogueInterface.h"

namespace VantrelPuzzle::Dialogue::Facility {

std::string DialogueSystemController::_Where(int entryId) const { return _title + " entry " + std::to_string(entryId); }

// A condition that fails to run blocks its link or keeps a When line waiting, and the warning
// repeats on each evaluation.
bool DialogueSystemController::_Holds(const DialogueExpression& e, int entryId) const {
  DialogueValue v;
  ScriptError err;
  if (!e.Evaluate(_vars, v, err)) {
    Engine::Log::Warning("dialogue: " + _Where(entryId) + ": condition " + err.ToText() + "; taken as false");
    return false;
  }
  return v.Truthy();
}

// Link order is priority: with links 4 and 7 both holding, 4 wins. Ids without an entry are
// skipped. _conversation must be set before the call.
const DialogueEntry* DialogueSystemController::_FirstHoldingLink(const DialogueEntry& from) const {
  for (int id : from.links) {
    const DialogueEntry* to = _conversation->Entry(id);
    if (to && _Holds(to->condition, to->id)) return to;
  }
  return nullptr;
}

DialogueInterface* DialogueSystemController::CurrentInterface() const { return _interface.Get(); }

// Swapping during a conversation redirects later calls only; the line already shown is not sent to
// the new interface.
void DialogueSystemController::SetCurrentInterface(DialogueInterface* ui) { _interface = ui; }

// Button is also the answer when no line is shown, so check LineShown to tell the two apart.
AdvanceMode DialogueSystemController::LineMode() const { return _entry ? _entry->advance : AdvanceMode::Button; }

bool DialogueSystemController::StartConversation(const std::string& title) {
  if (!_database) return false;
  const Conversation* conv = _database->Find(title);
  if (!conv) return false;
  // An unknown title leaves the running conversation alone, but a known one ends it here, even if
  // no link of the new one then holds.
  if (_active) StopConversation();
  // Set before the link search because _Where puts the title into condition warnings.
  _title = title;
  _conversation = conv;
  const DialogueEntry* first = _FirstHoldingLink(conv->entries.front());
  if (!first) {
    _conversation = nullptr;
    return false;
  }
  // Shared ownership keeps the entry pointers valid if SetDatabase swaps the database during the
  // conversation.
  _playing = _database;
  _active = true;
  if (onConversationStarted) onConversationStarted();
  // The start handler may already have stopped the conversation; it still counts as started.
  if (!_active) return true;
  if (DialogueInterface* ui = _interface.Get()) {
    const DialogueActorInfo* a = _playing->Actor(conv->actor);
    const std::string name = a ? a->name : "";
    Engine::Transform* t = a ? ActorTransform(name) : nullptr;
    DialogueActor* actor = t ? t->gameObject()->GetComponent<DialogueActor>() : nullptr;
    for (auto& p : ui->panels)
      if (SubtitlePanel* panel = p.Get()) panel->OpenOnStartConversation(name, actor);
  }
  _Enter(first);
  return true;
}

void DialogueSystemController::_Enter(const DialogueEntry* entry) {
  // Entries without text pass through; a cycle of them must not spin.
  int passed = 0;
  while (entry && _active) {
    ScriptError err;
    if (!entry->script.Run(_vars, err))
      Engine::Log::Warning("dialogue: " + _Where(entry->id) + ": script " + err.ToText() + "; the rest is skipped");
    if (!_active) return;
    const std::string text = _playing->TextOf(*entry, _language);
    if (!text.empty()) {
      _entry = entry;
      // Cleared for each line, so a change noted for an earlier When line cannot skip this one.
      _advancePending = false;
      _lineFrame = Engine::Time::frameCount();
      _lineSeconds = 0;
      const DialogueActorInfo* a = _playing->Actor(entry->actor);
      _subtitle =
          Subtitle{a ? ActorTransform(a->name) : nullptr, a ? a->name : "", text, entry->sequence, _title, entry->id};
      if (DialogueInterface* ui = _interface.Get()) {
        ui->continueInteractable = entry->advance == AdvanceMode::Button;
        for (size_t i = 0; i < ui->panels.size(); ++i) {
          SubtitlePanel* panel = ui->panels[i].Get();
          if (!panel) continue;
          if (static_cast<int>(i) == entry->panel)
            panel->Focus();
          else
            panel->Unfocus();
        }
        if (entry->panel < static_cast<int>(ui->panels.size()))
          if (SubtitlePanel* panel = ui->panels[static_cast<size_t>(entry->panel)].Get())
            panel->ShowSubtitle(_subtitle);
      }
      if (onLineShown) onLineShown(_subtitle);
      _sequence = _sequencer.Play(entry->sequence, _Where(entry->id));
      return;
    }
    // 64 textless entries in a row may pass; the 65th ends the conversation, after its script has
    // run.
    if (++passed > MaxPassThrough) {
      Engine::Log::Warning("dialogue: " + _Where(entry->id) + ": over 64 entries without text in a row; ending");
      _End();
      return;
    }
    entry = _FirstHoldingLink(*entry);
  }
  if (_active) _End();
}

// The panel is told to hide while _entry still names it. _subtitle is not cleared, so
// CurrentSubtitle keeps returning the last line.
void DialogueSystemController::_EndLine() {
  if (!_entry) return;
  if (DialogueInterface* ui = _interface.Get())
    if (_entry->panel < static_cast<int>(ui->panels.size()))
      if (SubtitlePanel* panel = ui->panels[static_cast<size_t>(_entry->panel)].Get()) panel->HideSubtitle(_subtitle);
  _sequencer.Stop(_sequence);
  _entry = nullptr;
  _advancePending = false;
}

void DialogueSystemController::ContinueLine() {
  if (!_active || !_entry || _entering) return;
  _entering = true;
  // _EndLine nulls _entry, so the entry is kept here for its links. Their conditions are read
  // after the line has ended.
  const DialogueEntry* from = _entry;
  _EndLine();
  const DialogueEntry* next = _FirstHoldingLink(*from);
  _entering = false;
  if (next)
    _Enter(next);
  else
    _End();
}

void DialogueSystemController::_End() {
  if (!_active) return;
  _EndLine();
  // Cleared before the panels close and the end event fires, so a nested stop returns at once and
  // the event is not repeated.
  _active = false;
  if (DialogueInterface* ui = _interface.Get())
    for (auto& p : ui->panels)
      if (SubtitlePanel* panel = p.Get()) panel->Close();
  _conversation = nullptr;
  if (onConversationEnded) onConversationEnded();
}

void DialogueSystemController::StopConversation() { _End(); }

int64_t DialogueSystemController::GetVariableAsInt(const std::string& name) const {
  const DialogueValue v = _vars.Get(name);
  if (v.kind() == DialogueValue::Kind::Int) return v.AsInt();
  // The bound stays just under 2^63, since casting a larger double to int64_t is undefined. So 3.0
  // reads as 3, while 2.5, text, booleans and nil read as 0.
  if (v.kind() == DialogueValue::Kind::Decimal && std::isfinite(v.AsDecimal()) &&
      v.AsDecimal() == std::floor(v.AsDecimal()) && std::fabs(v.AsDecimal()) < 9.2e18)
    return static_cast<int64_t>(v.AsDecimal());
  Engine::Log::Warning("dialogue: variable " + name + " is " + v.ToText() + ", not an integer; read as 0");
  return 0;
}

void DialogueSystemController::RegisterActor(const std::string& name, Engine::Transform* t) { _actors[name] = t; }

void DialogueSystemController::UnregisterActor(const std::string& name, Engine::Transform* t) {
  auto it = _actors.find(name);
  // Removes the name only if it still maps to t, so a late call for a replaced transform leaves
  // the newer registration in place.
  if (it != _actors.end() && it->second.Get() == t) _actors.erase(it);
}

Engine::Transform* DialogueSystemController::ActorTransform(const std::string& name) const {
  auto it = _actors.find(name);
  return it == _actors.end() ? nullptr : it->second.Get();
}

std::vector<Engine::Transform*> DialogueSystemController::ActorTransforms() const {
  std::vector<Engine::Transform*> out;
  for (const auto& [name, t] : _actors)
    if (Engine::Transform* p = t.Get()) out.push_back(p);
  return out;
}

void DialogueSystemController::Update() {
  // Runs before the early return, so sequences advance even with no line shown, and IsFinished
  // below sees this frame's progress.
  _sequencer.Update(Engine::Time::unscaledDeltaTime());
  if (!_active || !_entry) return;
  _lineSeconds += Engine::Time::unscaledDeltaTime();
  // "when" lines: a change that made the condition hold counts even if a later
  // change undid it before this frame.
  if (_entry->advance == AdvanceMode::When) {
    // Testing the condition here too catches one that already held when the line appeared, with no
    // variable change since.
    if (_advancePending || _Holds(_entry->advanceWhen, _entry->id)) ContinueLine();
  } else if (_entry->advance == AdvanceMode::Auto && Engine::Time::frameCount() != _lineFrame &&
             _sequencer.IsFinished(_sequence)) {
    ContinueLine();
  }
}

void DialogueSystemController::Awake() {
  // Only sets a flag, so the line changes in the next Update and not inside the variable write.
  _vars.onChanged = [this] {
    if (_active && _entry && _entry->advance == AdvanceMode::When && !_advancePending &&
        _Holds(_entry->advanceWhen, _entry->id))
      _advancePending = true;
  };
}

// The copy constructor carries over no other object reference, so only this one needs remapping.
void DialogueSystemController::RemapReferences(const Engine::CloneMap& map) { map.Remap(defaultCanvas); }

void DialogueSystemController::OnDestroy() {
  // The callback captures this, so it is dropped before the sequences are stopped.
  _vars.onChanged = nullptr;
  _sequencer.StopAll();
}

}  // namespace VantrelPuzzle::Dialogue::Facility
