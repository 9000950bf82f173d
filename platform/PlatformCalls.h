#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelPuzzle::Platform {

// Every call the platform stand-ins received, in order, for tests and the
// console. Entries never carry keys, tokens or device ids.
class PlatformCalls {
 public:
  static void Record(std::string call);
  static const std::vector<std::string>& All();
  static size_t Count(std::string_view prefix);
  static void Clear();
  // One listener (the console presenter); empty to remove.
  static void SetListener(std::function<void(const std::string&)> listener);
  // Logs once per service that it is a stand-in.
  static void Announce(std::string_view service);
};

}  // namespace VantrelPuzzle::Platform
