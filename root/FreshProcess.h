#pragma once
#include <string>

namespace VantrelPuzzle::DevTools {

// The client's process-wide state as at a process start, with its settings,
// platform state and caches under `dir` (config/, cache/), and the boot
// pointed at a lobby on 127.0.0.1:`lobbyPort`: what every in-process run of
// the whole client (boot tests, battle runs, benchmarks) does before a boot.
void StartFreshProcess(const std::string& dir, int lobbyPort);

}  // namespace VantrelPuzzle::DevTools
