/*
 * Logs failures of tasks and forwards the main-thread check and posting to World.
 */
#include "engine/Task.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace Engine::Detail {

void LogTaskFailure(const std::exception_ptr& error, const char* how) {
  try {
    // Rethrowing is how the type behind an exception_ptr is found; error must not be null. Nothing
    // derived from std::exception escapes.
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    // Cancellation is an outcome, not a failure.
  } catch (const std::exception& ex) {
    Log::Exception(std::string("task: ") + how + " failed: " + ex.what());
  } catch (...) {
    Log::Exception(std::string("task: ") + how + " failed with an unknown exception");
  }
}

bool OnMainThread() { return World::OnMainThread(); }
void PostToMainThread(std::function<void()> fn) { World::PostToMainThread(std::move(fn)); }

}  // namespace Engine::Detail
