#pragma once

namespace VantrelPuzzle::Battle {

// Registers the timeline track kinds staged timelines use ("hitSignal",
// "fullBodyIk", "attachedControl", "animator", "animatorState") with the
// timeline loader. Idempotent;
// every staged-timeline template kind calls it before loading.
void RegisterStagingTrackKinds();

}  // namespace VantrelPuzzle::Battle
