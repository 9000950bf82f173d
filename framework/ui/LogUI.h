#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Drovane {

// A panel listing the engine's log lines in a text widget, the device id
// masked in what it shows.
class LogUI : public Engine::Component {
 public:
  ENGINE_COMPONENT(LogUI)

  Engine::Ref<Engine::Text> logText;

  const std::string& receivedLogs() const { return _reveicedLogs; }

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void HandleLog(Engine::LogType type, std::string_view message);

  std::string _reveicedLogs;
  int _listenerToken = 0;
};

}  // namespace Drovane
