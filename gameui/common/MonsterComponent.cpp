/*
 * Fills monster and reward views from the data tables and loads their icons asynchronously through
 * LoadSprite. Both components guard against late icons with _iconGeneration: a setter raises it,
 * the load remembers the value, and a finished load sets its sprite only if the two still match. A
 * monster goes from id to row to icon path, and its caller can await the whole chain. A reward
 * goes from item to path and starts a load that nobody awaits. Either component may be destroyed
 * during the wait, so the code after it goes through an Engine::Ref.
 */
#include "gameui/common/MonsterComponent.h"

#include <memory>

#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

namespace {

Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSprite(const std::string& path) {
  if (path.empty()) co_return nullptr;
  if (Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance())
    co_return co_await assets->LoadAssetAsync<Engine::Sprite>(path, Drovane::AssetCacheType::Overall);
  // A scene without the asset manager (a bare battle) still shows its icons.
  auto load = Engine::Assets::LoadAssetAsync<Engine::Sprite>(path);
  co_return co_await load;
}

}  // namespace

Engine::Task<> MonsterComponent::SetMonsterID(int32_t monsterID) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MonsterData* row = nullptr;
  try {
    if (tables && tables->monster) row = &tables->monster->GetMonsterData(monsterID);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("lobby: monster view: ") + e.what());
  }
  // Reached with no row when the tables are not there or the lookup threw; only the throw is
  // logged. No field or widget has been touched yet.
  if (!row) co_return;
  co_await SetMonsterData(*row);
}

Engine::Task<> MonsterComponent::SetMonsterData(const Data::MonsterData& monsterData) {
  // The row may be gone once the icon arrives: everything is read before the wait.
  _monsterId = monsterData.Id;
  _element = monsterData.ElementType;
  if (GameItem::CharacterElement* badge = element.Get()) badge->SetElement(_element, 0);
  if (Engine::Text* name = monsterName.Get()) name->SetText(monsterData.LocalizedName());
  if (monsterData.Icon.empty()) {
    // There is nothing to load, but the counter must still rise, or a load running for the
    // previous monster would put its picture on this one.
    ++_iconGeneration;
    co_return;
  }
  co_await SetIcon(monsterData.MonsterIcon());
}

// The path is read again after the wait, so the caller's string must live until this task ends.
// The temporary passed by SetMonsterData does, because it awaits in the same expression.
Engine::Task<> MonsterComponent::SetIcon(const std::string& iconPath) {
  Engine::Ref<MonsterComponent> self(this);
  // Two quick calls take 1 and 2; if load 1 ends last it finds 2 in the counter and drops its
  // sprite.
  const uint64_t generation = ++_iconGeneration;
  _iconPath = iconPath;
  std::shared_ptr<Engine::Sprite> sprite = co_await LoadSprite(iconPath);
  // Gone, or a later setter started its own load: this icon is not the view's any more.
  if (!self || self->_iconGeneration != generation) co_return;
  if (!sprite) {
    Engine::Log::Warning("lobby: monster icon " + iconPath + " did not load");
    co_return;
  }
  if (Engine::Image* image = self->icon.Get()) image->sprite = sprite;
}

void MonsterComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(element);
  map.Remap(monsterName);
}

// Mount is not looked up by type: like a missing row it gives an empty path, so the count shows
// without an icon.
void RewardButton::SetReward(PellowBase::ItemType itemType, int64_t count) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* row = nullptr;
  if (tables && tables->itemTable && itemType != PellowBase::ItemType::Mount)
    row = tables->itemTable->GetItem(itemType);
  _Show(row ? row->IconPath() : std::string(), count);
}

void RewardButton::SetReward(int32_t itemId, int64_t count) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* row = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  _Show(row ? row->IconPath() : std::string(), count);
}

void RewardButton::_Show(const std::string& iconPath, int64_t count) {
  const uint64_t generation = ++_iconGeneration;
  // Hidden before the load, so the old picture never stands beside the new count. Only a
  // successful _Load turns it on again.
  if (Engine::Image* image = itemIcon.Get()) Drovane::Utils::SetObjectActive(image->gameObject(), false);
  if (Engine::Text* text = textCount.Get()) text->SetText(Engine::Format::Number(count, "N0"));
  if (!iconPath.empty()) _Load(Engine::Ref<RewardButton>(this), iconPath, generation).Forget();
}

// Static, with its own copy of the path and a Ref in place of `this`, because the task goes on
// after _Show has returned.
Engine::Task<> RewardButton::_Load(Engine::Ref<RewardButton> self, std::string iconPath, uint64_t generation) {
  std::shared_ptr<Engine::Sprite> sprite = co_await LoadSprite(iconPath);
  RewardButton* button = self.Get();
  if (!button || button->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* image = button->itemIcon.Get()) {
    image->sprite = sprite;
    Drovane::Utils::SetObjectActive(image->gameObject(), true);
  }
}

void RewardButton::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemIcon);
  map.Remap(textCount);
}

}  // namespace VantrelPuzzle
