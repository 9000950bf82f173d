/*
 * Fills one character cell of a team slot in two steps: the level and grade marks change at once,
 * while the icon and the element badge come later from a coroutine. Each SetItemData call takes a
 * new generation number, and the coroutine compares it after each wait, so a slow load cannot
 * paint a character the cell has already dropped. RemapReferences passes the widget references
 * through a clone map.
 */
#include "stage/StageTeamSlotItem.h"

#include <memory>
#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gameui/common/CharacterListItemData.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/ItemViewSupport.h"

namespace VantrelPuzzle::Stage {

namespace {

// Marks at or past count are switched off too, so a lower grade clears what a higher one left:
// with five marks and a count of 3, indices 0 to 2 show and 3 and 4 hide. Zero or less hides them
// all.
void ShowFirst(std::vector<Engine::Ref<Engine::GameObject>>& marks, int32_t count) {
  for (size_t i = 0; i < marks.size(); ++i)
    if (Engine::GameObject* mark = marks[i].Get()) mark->SetActive(static_cast<int64_t>(i) < count);
}

}  // namespace

void StageTeamSlotItem::Init() {
  ShowFirst(nowGrade, 0);
  ShowFirst(birhGrade, 0);
}

void StageTeamSlotItem::SetItemData(const Hero::CharacterListItemData& itemData) {
  Init();
  // Raised before the placeholder check, so an empty cell also makes a running load stale.
  const uint64_t generation = ++_generation;
  if (dynamic_cast<const Hero::VirtualItemData*>(&itemData)) {
    // The placeholder of an empty cell carries no character.
    Engine::Log::Warning("stage: team slot given an empty cell; nothing shown");
    if (Engine::Text* level = tmpLevel.Get()) level->gameObject()->SetActive(false);
    return;
  }
  const Network::C_CharacterType type = itemData.CharacterType();
  if (Engine::Text* level = tmpLevel.Get()) {
    const bool rider = type == Network::C_CharacterType::Rider;
    level->gameObject()->SetActive(rider);
    if (rider) level->SetText(std::to_string(itemData.level()));
  }
  ShowFirst(nowGrade, itemData.nowGrad());
  ShowFirst(birhGrade, itemData.birthGrad());
  // The coroutine gets a Ref and plain values, not itemData itself, which is only borrowed for
  // this call.
  _iconLoad =
      _LoadIcons(Engine::Ref<StageTeamSlotItem>(this), generation, type, itemData.tabelId(), itemData.elementType());
  _iconLoad.Forget();
}

Engine::Task<> StageTeamSlotItem::_LoadIcons(Engine::Ref<StageTeamSlotItem> self, uint64_t generation,
                                             Network::C_CharacterType charType, int32_t tableId,
                                             PellowBase::CharacterElementType element) {
  using Atlas = Hero::GetGameUIAtlasPath;
  const std::string iconAddress = Atlas::GetCharIconSpriteName(charType, tableId);
  std::shared_ptr<Engine::Sprite> icon =
      co_await GameItem::ItemViewSupport::LoadSprite(iconAddress, Drovane::AssetCacheType::Overall);
  // Gone, or set up again while the picture loaded: this character is not the slot's any more.
  if (!self || self->_generation != generation) co_return;
  if (!icon) {
    Engine::Log::Warning("stage: team slot icon of character " + std::to_string(tableId) + " (" +
                         (iconAddress.empty() ? std::string("no row") : iconAddress) + ") did not load");
    co_return;
  }
  if (Engine::Image* image = self->charIcon.Get()) image->sprite = icon;
  std::shared_ptr<Engine::Sprite> badge = co_await GameItem::ItemViewSupport::LoadSprite(
      Atlas::GetElementSpriteName(Atlas::AtlasTypes::Common, element), Drovane::AssetCacheType::Overall);
  // The second wait opens the same gap as the first, so owner and generation are tested again. A
  // missing badge still leaves the new icon in place.
  if (!self || self->_generation != generation || !badge) co_return;
  if (Engine::Image* image = self->attryIcon.Get()) image->sprite = badge;
}

void StageTeamSlotItem::SetSelectBox(bool on) {
  if (Engine::GameObject* box = selectBoxGo.Get()) box->SetActive(on);
}

void StageTeamSlotItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(charIcon);
  map.Remap(attryIcon);
  map.Remap(tmpLevel);
  for (auto& mark : nowGrade) map.Remap(mark);
  for (auto& mark : birhGrade) map.Remap(mark);
  map.Remap(selectBoxGo);
}

}  // namespace VantrelPuzzle::Stage
