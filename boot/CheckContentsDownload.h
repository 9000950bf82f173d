#pragma once
#include <memory>

#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Asks the size of the PreDown content: up to four queries, then the
// "CDN Error" box, whose OK starts the check again from the first try.
class CheckContentsDownload : public Engine::Fsm::FsmAction {
 public:
  static constexpr int MaxTries = 4;
  Engine::Fsm::FsmEvent needDownload{this, "needDownload"};
  Engine::Fsm::FsmEvent noNeed{this, "noNeed"};
  void OnEnter() override;
  void CheckDownloadAvailable(int tryCount);
};

}  // namespace VantrelPuzzle::Boot
