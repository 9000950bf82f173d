/*
 * Invokes the event list if one is set, and otherwise logs a warning with the object's name.
 */
#include "devtools/dev/supporter/RuntimeMethodCallSupporter.h"

#include "engine/GameObject.h"
#include "engine/core/Log.h"

namespace Supporter {

void RuntimeMethodCallSupporter::SendMessage() {
  if (eventList) {
    eventList->Invoke();
    return;
  }
  Engine::Log::Warning("인스펙터 연결 확인.", gameObject()->name());
}

}  // namespace Supporter
