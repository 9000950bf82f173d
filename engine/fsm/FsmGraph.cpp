/*
 * Turns JSON text into a checked state graph or a single error prefixed with the file name.
 * LoadFile reads the text and hands it to Parse, which runs the structural checks and then the
 * caller's optional check. The structural pass builds each action through the registry to compare
 * the graph with it, so the action classes must be registered before anything is parsed.
 */
#include "engine/fsm/FsmGraph.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/fsm/FsmActionRegistry.h"

namespace Engine::Fsm {

// The pointer leads into the states vector and is valid only until that vector changes or goes
// away.
const FsmStateDef* FsmGraphDef::Find(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {

// Fills the graph while checking and returns the first problem found, or nothing on success. After
// a failure the graph may be half filled; Parse then drops it.
std::optional<std::string> Structure(const nlohmann::json& j, FsmGraphDef& g) {
  if (!j.is_object()) return "not a JSON object";
  auto init = j.find("initial");
  if (init == j.end() || !init->is_string() || init->get<std::string>().empty()) return "no initial state";
  g.initial = init->get<std::string>();
  auto states = j.find("states");
  if (states == j.end() || !states->is_array() || states->empty()) return "no states";
  std::set<std::string> names;
  for (size_t i = 0; i < states->size(); ++i) {
    const auto& s = (*states)[i];
    // Counts from zero, and serves as the label until the state's name is known.
    const std::string where = "state " + std::to_string(i);
    if (!s.is_object()) return where + " is not an object";
    FsmStateDef def;
    auto name = s.find("name");
    if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) return where + " has no name";
    def.name = name->get<std::string>();
    // The insert reports a name already taken; the set also serves the target checks below.
    if (!names.insert(def.name).second) return "duplicate state " + def.name;
    auto action = s.find("action");
    if (action == s.end() || !action->is_string()) return "state " + def.name + " has no action";
    def.action = action->get<std::string>();
    if (auto m = s.find("members"); m != s.end()) {
      if (!m->is_object()) return "members of " + def.name + " are not an object";
      // Values of any JSON kind are kept here; the action's Configure judges them later.
      for (auto it = m->begin(); it != m->end(); ++it) def.members[it.key()] = it.value();
    }
    if (auto t = s.find("transitions"); t != s.end()) {
      if (!t->is_object()) return "transitions of " + def.name + " are not an object";
      for (auto it = t->begin(); it != t->end(); ++it) {
        if (!it.value().is_string()) return "transition " + it.key() + " of " + def.name + " names no state";
        def.transitions[it.key()] = it.value().get<std::string>();
      }
    }
    g.states.push_back(std::move(def));
  }
  // Targets are checked only after all states are read, so a transition may lead to a state
  // further down the list.
  if (!names.contains(g.initial)) return "initial state " + g.initial + " is not a state";
  // Against the actions themselves: names, members, slots.
  for (const auto& s : g.states) {
    // A trial instance, configured but never entered, and discarded after this state's checks.
    auto action = FsmActionRegistry::Create(s.action);
    if (!action) return "state " + s.name + ": unknown action " + s.action;
    for (const auto& [member, value] : s.members) {
      std::string why;
      if (!action->Configure(member, value, why)) return "state " + s.name + ": " + why;
    }
    for (const auto& [slot, target] : s.transitions) {
      if (!action->FindSlot(slot)) return "state " + s.name + ": " + s.action + " has no slot " + slot;
      if (!names.contains(target)) return "state " + s.name + ": slot " + slot + " leads to unknown state " + target;
    }
    // With the slot check above, this makes transitions and slots match exactly: a CallOperation
    // state must bind FINISHED and nothing else.
    for (const FsmEvent* e : action->Slots())
      if (!s.transitions.contains(e->Name())) return "state " + s.name + ": slot " + e->Name() + " is unbound";
  }
  return std::nullopt;
}

}  // namespace

FsmGraphLoader::Result FsmGraphLoader::Parse(std::string_view text, const std::string& fileName, const Check& check) {
  Result r;
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    r.error = fileName + ": malformed JSON";
    return r;
  }
  FsmGraphDef g;
  g.fileName = fileName;
  if (auto why = Structure(json, g)) {
    r.error = fileName + ": " + *why;
    return r;
  }
  // Runs after the structure has passed, so the check can rely on known actions and existing
  // targets.
  if (check)
    if (auto why = check(g)) {
      r.error = fileName + ": " + *why;
      return r;
    }
  // The result receives the graph only here, once every check has passed.
  r.graph = std::move(g);
  return r;
}

FsmGraphLoader::Result FsmGraphLoader::LoadFile(const std::string& path, const Check& check) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Result r;
    r.error = path + ": cannot be read";
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, check);
}

}  // namespace Engine::Fsm
