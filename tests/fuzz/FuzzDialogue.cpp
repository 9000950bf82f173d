// Downloaded dialogue data against arbitrary bytes: the first byte picks a
// conversation database, a condition, a script or a sequence; each is parsed
// (and run) or refused with an error, never a crash or an unbounded run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "story/facility/ConversationDatabase.h"
#include "story/facility/DialogueScript.h"
#include "story/facility/Sequencer.h"

using namespace VantrelPuzzle::Dialogue::Facility;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetQuiet(true);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  DialogueVariables vars;
  vars.Set("Progress", DialogueValue::Int(1));
  vars.Set("TriggerId", DialogueValue::String("시작_로비"));
  ScriptError error;
  switch (data[0] % 4) {
    case 0: {
      std::string why;
      std::vector<std::string> problems;
      auto db = ConversationDatabase::Parse(text, "fuzz", why, &problems);
      if (!db) break;
      for (const auto& c : db->conversations())
        for (const auto& e : c.entries) {
          DialogueValue v;
          e.condition.Evaluate(vars, v, error);
          e.script.Run(vars, error);
          ParseSequence(e.sequence, &problems);
        }
      break;
    }
    case 1: {
      DialogueExpression e;
      DialogueValue v;
      if (e.Parse(text, error)) e.Evaluate(vars, v, error);
      break;
    }
    case 2: {
      DialogueScript s;
      if (s.Parse(text, error)) s.Run(vars, error);
      break;
    }
    default: {
      std::vector<std::string> problems;
      ParseSequence(text, &problems);
      break;
    }
  }
  return 0;
}
