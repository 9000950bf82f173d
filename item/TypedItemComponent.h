#pragma once
#include <cstdint>

#include "engine/Task.h"
#include "item/BaseItemComponent.h"

namespace VantrelPuzzle::GameItem {

// The views of one row kind (equipment, mount, mount baby). An id or a row
// reaches the view's own `_Fill(row)` and then its icon (`_UpdateIcon`, or the
// awaited `_SetImage` for the async forms); none shows its `_ShowUnknown`
// look; a row of another kind is refused with its `NotOursMessage` logged and
// the view left as it was. Instantiated for the three views in its .cpp.
template <class View, class Row>
class TypedItemComponent : public BaseItemComponent {
 public:
  using BaseItemComponent::SetItem;
  void SetItem(int32_t itemId, int64_t amount) override;
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) override;
  void SetItem(const Data::IItem* item, int64_t amount) override;
  Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) override;

 private:
  const Row* _Row(const Data::IItem* item);
};

}  // namespace VantrelPuzzle::GameItem
