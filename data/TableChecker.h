#pragma once
#include <string>
#include <vector>

namespace VantrelPuzzle::Data {

// The data tool's checks over an assets folder: every table file of the root
// and the localisation sheet parse, and the rules that a load does not
// enforce hold. Each problem is one line naming file and row.
class TableChecker {
 public:
  // Points the asset catalog at `assetsDir` while it runs.
  static std::vector<std::string> Check(const std::string& assetsDir);
  // Rewrites the import-time results in place (a temp file, then a rename):
  // the level effects' order and running sums and the signals' time order.
  // One line per file rewritten or per failure.
  static std::vector<std::string> Bake(const std::string& assetsDir);
};

}  // namespace VantrelPuzzle::Data
