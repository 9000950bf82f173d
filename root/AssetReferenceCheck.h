#pragma once
#include <string>
#include <vector>

namespace VantrelPuzzle {

// The design check of what the data refers to: every effect, icon and model
// a table row names is in the catalog, every effect the board shows has a
// row in the effect manager, and every sprite character's baked sets hold
// frames. A problem names the table (or catalog entry), the row and the
// missing asset, so a gap is found when the assets are checked, not in play.
struct AssetReferenceCheck {
  static std::vector<std::string> Run(const std::string& assetsDir);
};

}  // namespace VantrelPuzzle
