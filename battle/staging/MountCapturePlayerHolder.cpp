#include "battle/staging/MountCapturePlayerHolder.h"

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/core/Error.h"

namespace VantrelPuzzle::Battle {

Engine::Task<MountCaptureTimelinePlayer*> MountCapturePlayerHolder::_Load(std::string address) {
  auto handle = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await handle;
  if (!go) throw Engine::Error("capture timeline " + address + " did not load");
  auto* player = go->GetComponent<MountCaptureTimelinePlayer>();
  if (!player) {
    Engine::Object::Destroy(go);
    throw Engine::Error("capture timeline " + address + " has no MountCaptureTimelinePlayer");
  }
  co_return player;
}

Engine::Task<> MountCapturePlayerHolder::Load(GameItem::CharacterBase* mount) {
  Engine::Ref<MountCapturePlayerHolder> self(this);
  Engine::Ref<GameItem::CharacterBase> mountRef(mount);
  BattleManager* battle = BattleManager::Instance();
  const Data::TotalCharacterType type =
      battle && battle->enemyTeam ? battle->enemyTeam->CharacterType() : Data::TotalCharacterType::None;
  std::string success;
  std::string failure;
  if (type == Data::TotalCharacterType::Bull) {
    success = bullSuccess;
    failure = bullFailure;
  } else if (type == Data::TotalCharacterType::Horse) {
    success = horseSuccess;
    failure = horseFailure;
  } else {
    co_return;
  }
  // Each one is ready and hidden before the next loads, so a failing second
  // load leaves the first usable.
  auto loadSuccess = _Load(success);
  MountCaptureTimelinePlayer* s = co_await loadSuccess;
  if (!self) co_return;
  Success = s;
  _Prepare(s, mountRef.Get());
  auto loadFailure = _Load(failure);
  MountCaptureTimelinePlayer* f = co_await loadFailure;
  if (!self) co_return;
  Failure = f;
  _Prepare(f, mountRef.Get());
}

void MountCapturePlayerHolder::_Prepare(MountCaptureTimelinePlayer* player, GameItem::CharacterBase* mount) {
  player->transform()->SetParent(transform(), false);
  player->InitComponent();
  player->BindMount(mount);
  DisableAllPlayer();
}

void MountCapturePlayerHolder::DisableAllPlayer() {
  if (auto* s = Success.Get()) s->gameObject()->SetActive(false);
  if (auto* f = Failure.Get()) f->gameObject()->SetActive(false);
}

void MountCapturePlayerHolder::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(Success);
  map.Remap(Failure);
}

}  // namespace VantrelPuzzle::Battle
