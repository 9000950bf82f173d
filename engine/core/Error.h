#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// The one exception type the system raises for programming errors and codec
// failures; the message is the system's own text, unchanged.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
