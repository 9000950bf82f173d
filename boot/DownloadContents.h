#pragma once
#include <memory>

#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Downloads the PreDown content with its progress on the title; the end of
// the download fires `downloadComplete`.
class DownloadContents : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent downloadComplete{this, "downloadComplete"};
  void OnEnter() override;
  void OnDownloadComplete();
};

}  // namespace VantrelPuzzle::Boot
