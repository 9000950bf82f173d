#include "gameui/common/PriceGroupObject.h"

#include <string>

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Shop {

void PriceGroupObject::SetItemPrice(int32_t itemId, int64_t count, int32_t secondItemId, int64_t secondCount) {
  ShownItemId = itemId > 0 ? itemId : 0;
  ShownCount = itemId > 0 ? count : 0;
  Drovane::StandInLog::Record("PriceGroupObject.SetItemPrice " + std::to_string(itemId) + " " + std::to_string(count) +
                              " " + std::to_string(secondItemId) + " " + std::to_string(secondCount));
}

}  // namespace VantrelPuzzle::Shop
