/*
 * Creates a fresh browser on each enable and runs its screenshot batches as coroutines. A batch
 * request comes back through onBatchRequested, and the routine then alternates random looks and
 * captures until done or stopped by OnDisable.
 */
#include "devtools/dev/testscene/PartsMainUI.h"

#include "engine/CloneMap.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::DevTools {

void PartsMainUI::OnEnable() {
  auto* document = GetComponent<Engine::UIElements::UIDocument>();
  if (!document) {
    Engine::Log::Error("devtools: PartsMainUI on '" + name() + "' has no UIDocument");
    return;
  }
  // The old browser's rows go with the tree it built; start from a fresh tree.
  _controller = std::make_unique<PartSelectListController>();
  _controller->onBatchRequested = [this](int count) { StartCoroutine(_Batch(count)); };
  _controller->Initialize(document->rootVisualElement(), &_selectUI, CCSO.Get());
}

void PartsMainUI::OnDisable() { StopAllCoroutines(); }

Engine::Routine PartsMainUI::_Batch(int count) {
  ++_runningBatches;
  // The destructor lowers the count however the routine ends, even if its frame is destroyed while
  // suspended.
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{_runningBatches};
  for (int i = 0; i < count; ++i) {
    if (!_controller) break;
    _controller->RandomParts();
    _controller->CaptureImage();
    if (count >= 1000) co_await Engine::WaitForSecondsRealtime(0.05f);
    // CaptureImage names files by frame, so each shot needs its own.
    co_yield nullptr;
  }
}

void PartsMainUI::RemapReferences(const Engine::CloneMap& map) { map.Remap(CCSO); }

}  // namespace VantrelPuzzle::DevTools
