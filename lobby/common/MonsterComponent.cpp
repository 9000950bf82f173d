/*
 * Fills the monster panel in two stages: id, element, icon path and name at once, then the picture
 * after an asynchronous load. The coroutine holds a Ref to its own component across the wait and
 * checks it before touching a member again.
 */
#include "lobby/common/MonsterComponent.h"

#include <memory>

#include "data/MonsterTable.h"
#include "engine/CloneMap.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle {

Engine::Task<> MonsterComponent::SetMonsterData(const Data::MonsterData& monsterData) {
  // The row may be gone once the icon arrives: everything is read before the wait.
  Engine::Ref<MonsterComponent> self(this);
  _monsterId = monsterData.Id;
  _element = monsterData.ElementType;
  _iconPath = monsterData.MonsterIcon();
  Drovane::StandInLog::Record("MonsterComponent.SetMonsterData " + std::to_string(_monsterId));
  if (Engine::Text* name = monsterName.Get()) name->SetText(monsterData.LocalizedName());
  // A copy of its own, so the warning after the wait names the path this call loaded even if
  // another call has changed _iconPath.
  const std::string iconPath = _iconPath;
  // A row without an icon ends here, and the picture already shown stays.
  if (monsterData.Icon.empty()) co_return;
  auto load = Engine::Assets::LoadAssetAsync<Engine::Sprite>(iconPath);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  if (!self) co_return;
  if (!sprite) {
    Engine::Log::Warning("lobby: monster icon " + iconPath + " did not load");
    co_return;
  }
  if (Engine::Image* icon = self->monsterIcon.Get()) icon->sprite = sprite;
}

void MonsterComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(monsterName);
  map.Remap(monsterIcon);
}

}  // namespace VantrelPuzzle
