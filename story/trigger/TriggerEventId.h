#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace VantrelPuzzle::Trigger {

// Tutorial trigger ids. Each name is, character for character, the dialogue
// trigger key the story waits for; the numbers are what screens store.
enum class TriggerEventId : int32_t {};

struct TriggerEventIdName {
  int32_t id;
  const char* name;
};

// Every member, in number order.
std::span<const TriggerEventIdName> TriggerEventIds();
// The member's name, or "" for a number that names none.
std::string_view TriggerEventIdToName(TriggerEventId id);
// Exact look-up, or ASCII letters compared without regard to case.
std::optional<TriggerEventId> ParseTriggerEventId(std::string_view name, bool ignoreCase);

}  // namespace VantrelPuzzle::Trigger
