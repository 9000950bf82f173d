/*
 * Fills one slot with its required count at once and its background later. SetData hides the
 * background and starts an asynchronous sprite load, and _LoadBackground shows the image again
 * only if the slot still exists and no later SetData has raised the generation.
 */
#include "gameui/presentation/BuildingStationMissionItemAssignSlot.h"

#include <memory>
#include <string>

#include "data/TableErrors.h"
#include "data/VantrelAtlasPathMaker.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle {

void BuildingStationMissionItemAssignSlot::SetData(int32_t slot, int32_t index, int32_t characterType,
                                                   uint8_t requireAmount) {
  _slot = slot;
  _index = index;
  if (Engine::Text* text = requireCountText.Get()) text->SetText(std::to_string(requireAmount));
  static const char* const sprites[] = {"icon_slot_all", "icon_slot_rider", "icon_slot_mount"};
  // Keeps the index inside the three sprite names; type 1 picks icon_slot_rider.
  if (characterType < 0 || characterType > 2)
    throw Data::OutOfRangeError("characterType " + std::to_string(characterType) + " is out of range");
  // Hidden first so that a reused slot doesn't show the previous type's sprite while the new one
  // loads.
  if (Engine::Image* bg = bgAssignCharacterType.Get()) bg->gameObject()->SetActive(false);
  const std::string path =
      VantrelAtlasPathMaker::GetAtlasPath(VantrelAtlasPathMaker::AtlasType::FarmUI, sprites[characterType]);
  _LoadBackground(Engine::Ref<BuildingStationMissionItemAssignSlot>(this), path, ++_generation).Forget();
}

// Static, with the slot held by reference and the path by value, because the slot may be destroyed
// while the load is awaited. If two SetData calls pass generations 1 and 2, the first load finds 2
// in the slot and stops, whichever ends first.
Engine::Task<> BuildingStationMissionItemAssignSlot::_LoadBackground(
    Engine::Ref<BuildingStationMissionItemAssignSlot> self, std::string path, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  Engine::Task<std::shared_ptr<Engine::Sprite>> load =
      assets->LoadAssetAsync<Engine::Sprite>(path, Drovane::AssetCacheType::OutGame);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  BuildingStationMissionItemAssignSlot* slot = self.Get();
  // A newer SetData owns the background now; a failed load keeps it hidden.
  if (!slot || slot->_generation != generation || !sprite) co_return;
  if (Engine::Image* bg = slot->bgAssignCharacterType.Get()) {
    bg->sprite = sprite;
    bg->gameObject()->SetActive(true);
  }
}

// With the image reference emptied, a load that ends after this has nothing to show its sprite on.
void BuildingStationMissionItemAssignSlot::OnCleanUp() {
  bgAssignCharacterType = {};
  requireCountText = {};
  VantrelBehaviour::OnCleanUp();
}

void BuildingStationMissionItemAssignSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(bgAssignCharacterType);
  map.Remap(requireCountText);
}

}  // namespace VantrelPuzzle
