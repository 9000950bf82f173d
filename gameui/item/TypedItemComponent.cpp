/*
 * Carries the shared set and load steps of the equipment, mount and mount baby views. The id forms
 * look up the row and pass it to the row forms, where _Row checks it, the view's fill function
 * writes it and _SetImage starts the images. Each _SetImage call raises _imageGeneration, and the
 * loading steps compare their own number with it after every wait.
 */
#include "gameui/item/TypedItemComponent.h"

#include <string>

#include "PellowCore.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/ItemViewSupport.h"
#include "gameui/item/MountBabyItemComponent.h"
#include "gameui/item/MountItemComponent.h"

namespace VantrelPuzzle::GameItem {

template <class View, class Row>
void TypedItemComponent<View, Row>::SetItem(int32_t itemId, int64_t amount) {
  // The temporary string lives until the end of the full expression, so its c_str() stays valid
  // during the lookup.
  SetItem(FindItem(itemId, std::string(View::EngineTypeShortName()).c_str()), amount);
}

template <class View, class Row>
Engine::Task<> TypedItemComponent<View, Row>::SetItemAsync(int32_t itemId, int64_t amount) {
  return SetItemAsync(FindItem(itemId, std::string(View::EngineTypeShortName()).c_str()), amount);
}

template <class View, class Row>
void TypedItemComponent<View, Row>::SetItem(const Data::IItem* item, int64_t) {
  if (const Row* row = _Row(item)) {
    // The downcast relies on View deriving from TypedItemComponent<View, Row>; a view must pass
    // itself as the first argument.
    View& view = static_cast<View&>(*this);
    (view.*View::FillRow)(*row);
    view._UpdateIcon();
  }
}

template <class View, class Row>
Engine::Task<> TypedItemComponent<View, Row>::SetItemAsync(const Data::IItem* item, int64_t) {
  const Row* row = _Row(item);
  // A finished task lets callers await the result even when there is nothing to load.
  if (!row) return Engine::Task<>::CompletedTask();
  View& view = static_cast<View&>(*this);
  (view.*View::FillRow)(*row);
  return view._SetImage();
}

template <class View, class Row>
const Row* TypedItemComponent<View, Row>::_Row(const Data::IItem* item) {
  if (!item) {
    static_cast<View&>(*this)._ShowUnknown();
    return nullptr;
  }
  const Row* row = dynamic_cast<const Row*>(item);
  if (!row) Engine::Log::Error(View::NotOursMessage);
  return row;
}

template <class View, class Row>
void TypedItemComponent<View, Row>::_UpdateIcon() {
  _SetImage().Forget();
}

template <class View, class Row>
Engine::Task<> TypedItemComponent<View, Row>::_SetImage() {
  // The increment comes first, so this load carries the newest number and any earlier one is out
  // of date from here on.
  return View::_LoadImages(Engine::Ref<View>(static_cast<View*>(this)), ++_imageGeneration);
}

template <class View, class Row>
Engine::Task<const Row*> TypedItemComponent<View, Row>::_IconThenRow(Engine::Ref<View> self, uint64_t generation) {
  View* view = self.Get();
  if (!view || !view->ItemData()) co_return nullptr;
  // Keeps the previous item's icon out of sight while the new one loads.
  SetShown(view->itemIcon.Get(), false);
  Engine::Task<> icon = view->SetItemIcon(view->ItemData()->IconPath());
  co_await icon;
  view = self.Get();
  if (!view || view->_imageGeneration != generation) co_return nullptr;
  // The row is taken from the view after the wait, once the generation has proved that it is still
  // the same set.
  co_return dynamic_cast<const Row*>(view->ItemData());
}

template <class View, class Row>
Engine::Task<bool> TypedItemComponent<View, Row>::_SpriteInto(Engine::Ref<View> self,
                                                              Engine::Ref<Engine::Image> View::*image,
                                                              std::string address, Drovane::AssetCacheType cacheType,
                                                              uint64_t generation) {
  auto load = ItemViewSupport::LoadSprite(std::move(address), cacheType);
  auto sprite = co_await load;
  View* view = self.Get();
  if (!view || view->_imageGeneration != generation) co_return false;
  // A missing sprite leaves the old picture in place and still returns true: the result says that
  // the view is current, not that the image changed.
  if (Engine::Image* target = (view->*image).Get(); target && sprite) target->sprite = sprite;
  co_return true;
}

// The template bodies live in this .cpp, so each view needs an explicit instantiation here; a new
// one without it fails to link.
template class TypedItemComponent<EquipItemComponent, Data::EquipmentTableData>;
template class TypedItemComponent<MountItemComponent, Data::MountTableData>;
template class TypedItemComponent<MountBabyItemComponent, Data::MountBabyTableData>;

}  // namespace VantrelPuzzle::GameItem
