#pragma once
#include <string>

#include "story/facility/Sequencer.h"

namespace VantrelPuzzle::Dialogue::Commands {

// Adds the game's seventeen sequencer commands to the fixed registry
// (idempotent). Each class is `SequencerCommand<Name>`.
void RegisterStoryCommands();

// The ShowToast command's toast: the key's double quotes removed, its
// localised text shown at once. `Test` is the developer entry to it.
struct SequencerCommandShowToast {
  static void Show(const std::string& str);
#ifdef VANTREL_DEVELOPER_BUILD
  static void Test(const std::string& str) { Show(str); }
#endif
};

}  // namespace VantrelPuzzle::Dialogue::Commands
