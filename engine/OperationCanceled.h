#pragma once
#include <stdexcept>

namespace Engine {

// Ends a task whose wait was cancelled. Not an Engine::Error: cancellation is
// an expected outcome, and catch sites for errors must not swallow it.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

}  // namespace Engine
