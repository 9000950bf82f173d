#pragma once
#include <map>
#include <optional>
#include <vector>

#include "devtools/dev/CheatCommandData.h"
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::DevTools {

// The console list's rows by position (from 0).
class CheatDataMgr : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, CheatDataMgr)
  ENGINE_COMPONENT(CheatDataMgr)

  std::map<int32_t, CheatCommandData> dicItems;

  int32_t ItemCount() const { return static_cast<int32_t>(dicItems.size()); }
  // None for a position below 0 or not below ItemCount.
  std::optional<CheatCommandData> GetItemByIndex(int index) const;
  void Init(const std::vector<CheatCommandData>& list) { DoMakeDataSource(list); }
  void DoMakeDataSource(const std::vector<CheatCommandData>& list);
};

}  // namespace VantrelPuzzle::DevTools
