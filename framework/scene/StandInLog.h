#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Drovane {

// The calls that stand-ins of other subsystems received, in order, for tests
// and the boot log. Each stand-in logs once that it is one (Announce) and
// records its calls; the screen or service behind it is not built here.
class StandInLog {
 public:
  static void Record(std::string call) { Calls().push_back(std::move(call)); }
  static void Announce(std::string_view who) {
    for (const auto& a : Announced())
      if (a == who) return;
    Announced().emplace_back(who);
    Engine::Log::Info(std::string(who) + ": stand-in (records its calls)");
  }
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static size_t Count(std::string_view call) {
    size_t n = 0;
    for (const auto& c : Calls()) n += c == call;
    return n;
  }
  static void Clear() { Calls().clear(); }

 private:
  static std::vector<std::string>& Announced() {
    static std::vector<std::string> a;
    return a;
  }
};

}  // namespace Drovane
