#pragma once
#include <cstdint>
#include <string>

#include "PellowCore.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "framework/asset/AssetCacheType.h"
#include "gameui/item/BaseItemComponent.h"

namespace VantrelPuzzle::GameItem {

// The views of one row kind (equipment, mount, mount baby). An id or a row
// reaches the view's own fill (`View::FillRow`: `_SetEquipment`,
// `_SetMountData`, `_SetMountBaby`) and then its icon (`_UpdateIcon`, or the
// awaited `_SetImage` for the async forms); none shows its `_ShowUnknown`
// look; a row of another kind is refused with its `NotOursMessage` logged and
// the view left as it was. The view's images load in `View::_LoadImages(self,
// generation)`, which the steps below share; a newer set of the view (a new
// generation) drops what an older one still loads. Instantiated for the three
// views in its .cpp.
template <class View, class Row>
class TypedItemComponent : public BaseItemComponent {
 public:
  using BaseItemComponent::SetItem;
  void SetItem(int32_t itemId, int64_t amount) override;
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) override;
  void SetItem(const Data::IItem* item, int64_t amount) override;
  Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) override;

  // Starts the view's images without waiting.
  virtual void _UpdateIcon();

 protected:
  Engine::Task<> _SetImage();
  // The item icon, then the row once it is still current; none otherwise.
  static Engine::Task<const Row*> _IconThenRow(Engine::Ref<View> self, uint64_t generation);
  // One sprite into one of the view's images; false once the view is gone or set again.
  static Engine::Task<bool> _SpriteInto(Engine::Ref<View> self, Engine::Ref<Engine::Image> View::*image,
                                        std::string address, Drovane::AssetCacheType cacheType, uint64_t generation);

  uint64_t _imageGeneration = 0;

 private:
  const Row* _Row(const Data::IItem* item);
};

}  // namespace VantrelPuzzle::GameItem
