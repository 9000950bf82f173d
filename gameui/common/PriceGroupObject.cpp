#include "gameui/common/PriceGroupObject.h"

namespace VantrelPuzzle::Shop {

void PriceGroupObject::SetItemPrice(int32_t itemId, int64_t count, int32_t, int64_t) {
  ShownItemId = itemId > 0 ? itemId : 0;
  ShownCount = itemId > 0 ? count : 0;
}

}  // namespace VantrelPuzzle::Shop
