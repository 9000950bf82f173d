/*
 * Collects engine log lines and shows them in a text widget. OnEnable subscribes once, each line
 * then reaches HandleLog through the listener, and OnDestroy unsubscribes. Disabling the panel
 * does not end the subscription, so lines logged while it is hidden are still collected.
 */
#include "framework/ui/LogUI.h"

#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/ui/DeviceIdMask.h"

namespace Drovane {

namespace {
const char* TypeName(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Error:
      return "Error";
    case Engine::LogType::Assert:
      return "Assert";
    case Engine::LogType::Warning:
      return "Warning";
    case Engine::LogType::Log:
      return "Log";
    case Engine::LogType::Exception:
      return "Exception";
  }
  // Reached only by a value outside the cases above.
  return "Log";
}
}  // namespace

void LogUI::OnEnable() {
  // One subscription for the panel's life, however often it is shown.
  if (_listenerToken != 0) return;
  // The listener holds a Ref instead of a bare pointer and checks it on each call before using the
  // panel.
  Engine::Ref<LogUI> self(this);
  _listenerToken = Engine::Log::AddListener([self](Engine::LogType type, std::string_view message, std::string_view) {
    if (LogUI* panel = self.Get()) panel->HandleLog(type, message);
  });
}

void LogUI::HandleLog(Engine::LogType type, std::string_view message) {
  _reveicedLogs += "[";
  _reveicedLogs += TypeName(type);
  _reveicedLogs += "] : ";
  // Masked before it is stored, so receivedLogs() returns the masked text as well.
  _reveicedLogs += DeviceIdMask::Masked(message);
  _reveicedLogs += "\n";
  if (Engine::Text* text = logText.Get()) text->SetText(_reveicedLogs);
}

void LogUI::OnDestroy() {
  if (_listenerToken != 0) Engine::Log::RemoveListener(_listenerToken);
  _listenerToken = 0;
}

void LogUI::RemapReferences(const Engine::CloneMap& map) { map.Remap(logText); }

}  // namespace Drovane
