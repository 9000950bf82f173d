#pragma once

namespace Drovane {

// The comparison rule that conditions across the game name by number.
enum class CompareType : int {
  이상 = 0,  // origin >= value
  이하 = 1,  // origin <= value
  초과 = 2,  // origin > value
  미만 = 3,  // origin < value
};

}  // namespace Drovane
