#pragma once
#include <string>

#include "story/facility/Sequencer.h"

namespace VantrelPuzzle::Dialogue::Commands {

// Adds the game's seventeen sequencer commands to the fixed registry
// (idempotent). Each class is `SequencerCommand<Name>`.
void RegisterStoryCommands();

// Shows the toast for a localisation key at once (developer entry).
struct SequencerCommandShowToast {
  static void Test(const std::string& str);
};

}  // namespace VantrelPuzzle::Dialogue::Commands
