#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Fsm {

// One state of a graph file: its action, configured members and where each
// of the action's slots leads.
struct FsmStateDef {
  std::string name;
  std::string action;
  std::map<std::string, nlohmann::json> members;
  std::map<std::string, std::string> transitions;  // slot -> next state
};

struct FsmGraphDef {
  std::string fileName;
  std::string initial;
  std::vector<FsmStateDef> states;
  const FsmStateDef* Find(std::string_view name) const;
};

// Graph files (JSON):
//
//   {
//     "initial": "<state name>",
//     "states": [
//       { "name": "<unique state name>", "action": "<registered action class>",
//         "members": { "<member>": "<text>" },          (optional)
//         "transitions": { "<slot>": "<state name>" } } (every slot of the action)
//     ]
//   }
//
// Loading refuses, naming the file and the reason: malformed JSON, a missing
// or duplicate state name, an unknown action, an unknown member, a target
// that is no state, a slot the action does not declare, a declared slot left
// unbound, and whatever the caller's extra check says.
class FsmGraphLoader {
 public:
  struct Result {
    std::optional<FsmGraphDef> graph;
    std::string error;  // "<file>: <reason>" when refused
  };
  // An extra check over a graph that passed the structural ones: the reason
  // it is refused, or nullopt.
  using Check = std::function<std::optional<std::string>(const FsmGraphDef&)>;

  static Result Parse(std::string_view text, const std::string& fileName, const Check& check = {});
  static Result LoadFile(const std::string& path, const Check& check = {});
};

}  // namespace Engine::Fsm
