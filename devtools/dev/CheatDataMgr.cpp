/*
 * Keeps the console's rows under consecutive positions from 0, so a list index leads straight to
 * its row in the order given.
 */
#include "devtools/dev/CheatDataMgr.h"

namespace VantrelPuzzle::DevTools {

std::optional<CheatCommandData> CheatDataMgr::GetItemByIndex(int index) const {
  if (index < 0 || index >= ItemCount()) return std::nullopt;
  auto it = dicItems.find(index);
  if (it == dicItems.end()) return std::nullopt;
  return it->second;
}

void CheatDataMgr::DoMakeDataSource(const std::vector<CheatCommandData>& list) {
  // Without this a shorter new list would leave the tail of the old one behind.
  dicItems.clear();
  int32_t position = 0;
  for (const CheatCommandData& data : list) dicItems[position++] = data;
}

}  // namespace VantrelPuzzle::DevTools
