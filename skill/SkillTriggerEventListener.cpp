/*
 * Keeps one handler list per event type and calls the handlers in the order they registered.
 * Dispatch works on a copy of the list, chosen by nesting depth, so a handler may raise further
 * events or change registrations.
 */
#include "skill/SkillTriggerEventListener.h"

#include <string>

#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle::Skill {

SkillTriggerEventListener::Token SkillTriggerEventListener::RegistHandler(SkillTriggerEventType eventType,
                                                                          Handler handler) {
  // Tokens come from one counter shared by all event types, so each registration gets its own
  // number.
  const Token token = _next++;
  _eventHandler[eventType].emplace_back(token, std::move(handler));
  return token;
}

void SkillTriggerEventListener::UnregistHandler(SkillTriggerEventType eventType, Token token) {
  auto it = _eventHandler.find(eventType);
  if (it == _eventHandler.end()) {
    // Nothing of this type was ever registered here: the remover holds another listener's token.
    Engine::Log::Error("skill events: no handlers of type " + std::to_string(static_cast<int>(eventType)) +
                       " to remove from");
    return;
  }
  auto& list = it->second;
  for (auto h = list.rbegin(); h != list.rend(); ++h) {
    if (h->first == token) {
      // A reverse iterator's base lies one past its element, so the next one's base is the element
      // itself. For the last of three handlers that is index 2.
      list.erase(std::next(h).base());
      return;
    }
  }
}

void SkillTriggerEventListener::TriggerEvent(SkillTriggerEventType eventType, const std::any& eventParam) {
  auto it = _eventHandler.find(eventType);
  if (it == _eventHandler.end() || it->second.empty()) return;
  if (_snapshots.size() <= _depth) _snapshots.emplace_back();
  HandlerList& snapshot = _snapshots[_depth];
  snapshot.assign(it->second.begin(), it->second.end());
  // Handlers added or removed while it runs do not change this dispatch.
  struct Depth {
    size_t& depth;
    HandlerList& list;
    ~Depth() {
      // The destructor also runs when a handler throws, so the depth always comes back down.
      // Clearing drops the copied handlers but keeps the vector's capacity.
      list.clear();
      --depth;
    }
  } depth{++_depth, snapshot};
  for (const auto& [token, handler] : snapshot)
    if (handler) handler(eventParam);
}

size_t SkillTriggerEventListener::HandlerCount(SkillTriggerEventType eventType) const {
  auto it = _eventHandler.find(eventType);
  return it == _eventHandler.end() ? 0 : it->second.size();
}

void RaiseSkillEvent(SkillTriggerEventType eventType, const std::any& eventParam) {
  if (auto* listener = SkillTriggerEventListener::Instance()) listener->TriggerEvent(eventType, eventParam);
}

}  // namespace VantrelPuzzle::Battle::Skill
