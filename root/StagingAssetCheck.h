#pragma once
#include <string>
#include <vector>

namespace VantrelPuzzle {

// The design check of the staged assets of an assets folder: every animator
// controller and timeline file parses (with the game's track kinds), and
// every catalog template of a model or staging kind builds without an error
// line. A problem names the file (and the entry) and what was wrong.
struct StagingAssetCheck {
  static std::vector<std::string> Run(const std::string& assetsDir);
};

}  // namespace VantrelPuzzle
