#include "platform/PlatformCalls.h"

#include <set>

#include "engine/core/Log.h"

namespace VantrelPuzzle::Platform {
namespace {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> l;
  return l;
}
}  // namespace

void PlatformCalls::Record(std::string call) {
  Calls().push_back(std::move(call));
  if (Listener()) Listener()(Calls().back());
}
const std::vector<std::string>& PlatformCalls::All() { return Calls(); }
size_t PlatformCalls::Count(std::string_view prefix) {
  size_t n = 0;
  for (const auto& c : Calls()) n += c.rfind(prefix, 0) == 0;
  return n;
}
void PlatformCalls::Clear() { Calls().clear(); }
void PlatformCalls::SetListener(std::function<void(const std::string&)> listener) { Listener() = std::move(listener); }
void PlatformCalls::Announce(std::string_view service) {
  static std::set<std::string, std::less<>> announced;
  if (announced.contains(service)) return;
  announced.emplace(service);
  Engine::Log::Info("platform: " + std::string(service) + " is a stand-in (records its calls, answers from its script)");
}

}  // namespace VantrelPuzzle::Platform
