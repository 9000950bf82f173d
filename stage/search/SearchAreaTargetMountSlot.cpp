/*
 * Fills one capture-mission slot: the count, bar and completion effect at once, the four pictures
 * as they load. SetMount raises _generation and starts _LoadPictures with that number; after each
 * wait the coroutine compares it and stops if the slot has since been given another mount. The
 * mount's row is kept for OnClickShowInfo, which opens the information window from it. A copied
 * slot goes through RemapReferences and then needs BindButton, since its template is made unbound.
 */
#include "stage/search/SearchAreaTargetMountSlot.h"

#include <memory>
#include <string>

#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/ItemViewSupport.h"
#include "hero/HeroItemPops.h"

using namespace VantrelPuzzle;

SearchAreaTargetMountSlot* SearchAreaTargetMountSlot::Make(Engine::GameObject* parent, bool bindButton) {
  Engine::GameObject* go = WindowParts::Child(parent, "targetMountSlot");
  auto* slot = go->AddComponent<SearchAreaTargetMountSlot>();
  slot->bgImg = WindowParts::AddImage(go, "bgImg");
  slot->itemIcon = WindowParts::AddImage(go, "itemIcon");
  slot->rarityMarkImg = WindowParts::AddImage(go, "rarityMarkImg");
  slot->elementalTypeMarkImg = WindowParts::AddImage(go, "elementalTypeMarkImg");
  slot->goalRateBarSlider = WindowParts::Child(go, "goalRateBarSlider")->AddComponent<Engine::Slider>();
  slot->goalTxt = WindowParts::AddText(go, "goalTxt");
  slot->completeFxObj = WindowParts::Child(go, "completeFxObj");
  slot->button = WindowParts::AddButton(go, "button");
  if (bindButton) slot->BindButton();
  return slot;
}

void SearchAreaTargetMountSlot::BindButton() {
  // The handler holds a Ref instead of `this`, so a touch that arrives after the slot is gone
  // finds null and does nothing.
  Engine::Ref<SearchAreaTargetMountSlot> self(this);
  Drovane::ButtonBinding::Bind(button.Get(), "OnClickShowInfo", [self] {
    if (SearchAreaTargetMountSlot* s = self.Get()) s->OnClickShowInfo();
  });
}

// Points the copy's references at its own parts instead of the template's. A new Ref member has to
// be added here too, or a copy would go on changing the template's part.
void SearchAreaTargetMountSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(bgImg);
  map.Remap(itemIcon);
  map.Remap(rarityMarkImg);
  map.Remap(elementalTypeMarkImg);
  map.Remap(goalRateBarSlider);
  map.Remap(goalTxt);
  map.Remap(completeFxObj);
  map.Remap(button);
  // A copy loads its own pictures.
  _pictureLoad = {};
}

void SearchAreaTargetMountSlot::SetMount(int32_t mountTableId, int32_t capturedCount, int32_t maxCount) {
  // Raised before anything else, so an older load that resumes later sees a different number and
  // leaves this mount's pictures alone.
  const uint64_t generation = ++_generation;
  // Cleared first: a picture that fails to load would otherwise leave the previous mount's in its place.
  for (Engine::Ref<Engine::Image>* image : {&bgImg, &itemIcon, &rarityMarkImg, &elementalTypeMarkImg})
    if (Engine::Image* i = image->Get()) i->sprite = nullptr;
  _pictureLoad = {};
  _mountTableData = nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // GetMountData raises an error for an unknown id. The pictures and _mountTableData are already
  // cleared by then, so a failed call doesn't leave the previous mount on show.
  if (tables && tables->mountTable) _mountTableData = &tables->mountTable->GetMountData(mountTableId);
  // With 3 of 5 captured the bar stands at 0.6 and the text reads 3/5. With a goal of 0 and a
  // count of 0 the slot is complete, so the division below is not reached.
  const bool complete = capturedCount >= maxCount;
  if (Engine::Slider* bar = goalRateBarSlider.Get())
    bar->SetValueWithoutNotify(complete ? 1.0f : static_cast<float>(capturedCount) / static_cast<float>(maxCount));
  if (Engine::Text* text = goalTxt.Get())
    text->SetText(complete ? Localization::GetLocalString("SystemInfo/Button_Complet")
                           : Engine::Format::Composite("{0}/{1}", capturedCount, maxCount));
  if (Engine::GameObject* fx = completeFxObj.Get()) fx->SetActive(complete);
  if (!_mountTableData) {
    Engine::Log::Warning("search: no mount table; capture mission slot of mount " + std::to_string(mountTableId) +
                         " shows no pictures");
    return;
  }
  // The task is kept so PictureLoad can be waited on, and Forget lets it run without a waiter
  // here.
  _pictureLoad = _LoadPictures(Engine::Ref<SearchAreaTargetMountSlot>(this), generation, _mountTableData);
  _pictureLoad.Forget();
}

// Static, with the slot passed as a Ref, because the slot may be destroyed while a picture loads;
// a member coroutine would resume on a dangling `this`.
Engine::Task<> SearchAreaTargetMountSlot::_LoadPictures(Engine::Ref<SearchAreaTargetMountSlot> self,
                                                        uint64_t generation, const Data::MountTableData* row) {
  using Atlas = Hero::GetGameUIAtlasPath;
  using Cache = Drovane::AssetCacheType;
  // Copied before the first wait: the row is only read here.
  const PellowBase::EquipmentRarityType rarity = row->Rarity;
  const PellowBase::CharacterElementType element = row->ElementType;
  const std::string icon = row->IconPath();
  const int32_t mountId = row->Id;
  // Stores which member to fill rather than an Image pointer, so the image is looked up on the
  // live slot only after its picture has loaded.
  struct Picture {
    std::string address;
    Cache cache;
    Engine::Ref<Engine::Image> SearchAreaTargetMountSlot::*image;
  };
  const Picture pictures[] = {
      {Atlas::GetItemRarityBgSpriteName(Atlas::AtlasTypes::Common, rarity), Cache::Overall,
       &SearchAreaTargetMountSlot::bgImg},
      {icon, Cache::OutGame, &SearchAreaTargetMountSlot::itemIcon},
      {Atlas::GetItemRarityRankSpriteName(Atlas::AtlasTypes::Common, rarity), Cache::OutGame,
       &SearchAreaTargetMountSlot::rarityMarkImg},
      {Atlas::GetElementSpriteName(Atlas::AtlasTypes::Common, element), Cache::Overall,
       &SearchAreaTargetMountSlot::elementalTypeMarkImg},
  };
  for (const Picture& picture : pictures) {
    std::shared_ptr<Engine::Sprite> sprite =
        co_await GameItem::ItemViewSupport::LoadSprite(picture.address, picture.cache);
    // Gone, or given another mount while this one loaded: the rest is not this slot's any more.
    if (!self || self->_generation != generation) co_return;
    // One missing picture leaves its own image empty and the loop goes on to the others.
    if (!sprite) {
      Engine::Log::Warning("search: capture mission slot picture " + picture.address + " of mount " +
                           std::to_string(mountId) + " did not load");
      continue;
    }
    if (Engine::Image* image = (self.Get()->*picture.image).Get()) image->sprite = sprite;
  }
}

void SearchAreaTargetMountSlot::OnClickShowInfo() {
  if (!_mountTableData) return;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  // Copied to a local so the window's callback captures the row and not the slot, which may be
  // gone when the window opens.
  const Data::MountTableData* row = _mountTableData;
  ui->Show<Hero::MountInfoPop>([row](Hero::MountInfoPop* pop) { pop->InitRewardView(*row); });
}
