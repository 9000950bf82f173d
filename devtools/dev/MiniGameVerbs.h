#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::DevTools {

// The console's `pick <0|1|2>`: waits for the pub's cups to offer the pick,
// taps that cup and, once it opens, prints what it shows beside what the
// server granted; it fails when they differ.
void InstallMiniGameVerbs(std::function<void(const std::string& kind, const std::string& text)> print);

}  // namespace VantrelPuzzle::DevTools
