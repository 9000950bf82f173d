/*
 * Sprays an item's particles toward a counter and floats a "+N" text over the building. Enabled
 * counters add themselves to one shared list; the constraint picks from it by item type and moves
 * its own transform onto the chosen counter in LateUpdate. AttractEffect joins the parts: InitItem
 * picks the counter and starts the icon load, then Emit shows the attractor, fires the particles
 * and hides the attractor after lifeTime. Parts are held as Engine::Ref and checked for null at
 * use, so a missing one is skipped. The amount text is separate from the spray and is drawn from a
 * pool.
 */
#include "ranch/building/AttractEffect.h"

#include <algorithm>
#include <cmath>

#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolManager.h"
#include "framework/sound/SoundPlayer.h"
#include "gameui/item/ItemViewSupport.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

bool ActiveInScene(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

// ---- counters ----

std::vector<Engine::Ref<ItemAttractorTarget>>& ItemAttractorTarget::Targets() {
  // The list is built on the first call, so a counter enabled early already finds it ready.
  static std::vector<Engine::Ref<ItemAttractorTarget>> targets;
  return targets;
}

void ItemAttractorTarget::OnEnable() { Targets().emplace_back(this); }

void ItemAttractorTarget::OnDisable() {
  auto& targets = Targets();
  // The sweep also removes entries whose component is gone, so dead references do not pile up.
  std::erase_if(targets, [this](const Engine::Ref<ItemAttractorTarget>& t) { return !t.Get() || t.Get() == this; });
}

// ---- constraint ----

ItemAttractorTarget* ItemAttractorTargetPosConstraint::GetTarget() {
  // The drop is lasting: a counter that is hidden and later shown again is followed only after
  // another SetTarget.
  if (ItemAttractorTarget* target = _target.Get(); target && !ActiveInScene(target)) _target = nullptr;
  return _target.Get();
}

// An exact match wins wherever it stands in the list. With generic A, generic B and a matching C,
// C is taken; without C, B is, because each generic found replaces the one before. A call with
// None matches at the first test and so takes A. The wanted type is stored even when the call
// fails, so it can differ from the type of the kept target.
bool ItemAttractorTargetPosConstraint::SetTarget(PellowBase::ItemType targetItemType) {
  _targetItemType = targetItemType;
  ItemAttractorTarget* generic = nullptr;
  for (const auto& ref : ItemAttractorTarget::Targets()) {
    ItemAttractorTarget* target = ref.Get();
    // This also rejects null, so the target can be used freely below.
    if (!ActiveInScene(target)) continue;
    if (target->getItemType() == targetItemType) {
      _target = target;
      return true;
    }
    if (target->getItemType() == PellowBase::ItemType::None) generic = target;
  }
  if (!generic) return false;
  _target = generic;
  return true;
}

void ItemAttractorTargetPosConstraint::OnEnable() { _originPos = transform()->position(); }

void ItemAttractorTargetPosConstraint::LateUpdate() {
  ItemAttractorTarget* target = GetTarget();
  if (!target) return;
  const Engine::Vector3 at = target->transform()->position();
  if (constraintType == ConstraintType::WorldToWorld) {
    transform()->SetPosition(at);
    return;
  }
  // A canvas once found is kept; while there is none, the search runs again on each update.
  if (!_worldSpaceCanvas.Get()) _worldSpaceCanvas = GetComponentInParent<Engine::Canvas>(true);
  Engine::Canvas* canvas = _worldSpaceCanvas.Get();
  Engine::Camera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
  // Without a canvas camera screen and world points are the same.
  auto toWorld = [camera](Engine::Vector3 screen) { return camera ? camera->ScreenToWorldPoint(screen) : screen; };
  auto toScreen = [camera](Engine::Vector3 world) { return camera ? camera->WorldToScreenPoint(world) : world; };
  // The counter's x and y are read as screen coordinates and its z is dropped, so the depth comes
  // from the camera conversion alone.
  transform()->SetPosition(toWorld({at.x, at.y, 0.0f}));
  Engine::Transform* start = _start.Get();
  Engine::Transform* emitter = attractEffectObject.Get();
  if (!start || !emitter) return;
  // The start is a world point. Going through the screen with z set to 0 gives the emitter the
  // same depth input as the attractor above.
  const Engine::Vector3 screen = toScreen(start->position());
  emitter->SetPosition(toWorld({screen.x, screen.y, 0.0f}));
}

// References into the cloned tree have to be pointed at the copy's own parts; a new Ref field of
// that kind belongs in this list.
void ItemAttractorTargetPosConstraint::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_target);
  map.Remap(_start);
  map.Remap(attractEffectObject);
  map.Remap(_worldSpaceCanvas);
}

// ---- particles ----

bool ItemAttractorParticle::_ItemType(int32_t itemId, PellowBase::ItemType& type, std::string* iconPath) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->GetItem(itemId) : nullptr;
  // A plain id without a row reads as none: there is no type to aim at, so the counter stays.
  if (!item) {
    Engine::Log::Warningf("ranch: attract effect item {} has no item row", itemId);
    return false;
  }
  type = item->ItemType();
  if (iconPath) *iconPath = item->IconPath();
  return true;
}

// The result of SetTarget is ignored: with no matching or generic counter, the constraint goes on
// following its previous one.
void ItemAttractorParticle::SetConstraint(int32_t itemId) {
  PellowBase::ItemType type = PellowBase::ItemType::None;
  if (!_ItemType(itemId, type, nullptr)) return;
  if (ItemAttractorTargetPosConstraint* constraint = attractorTargetConstraint.Get()) constraint->SetTarget(type);
}

void ItemAttractorParticle::SetItemId(int32_t itemId) { SetItemAsync(itemId).Forget(); }

Engine::Task<> ItemAttractorParticle::SetItemAsync(int32_t itemId) {
  PellowBase::ItemType type = PellowBase::ItemType::None;
  std::string icon;
  if (!_ItemType(itemId, type, &icon)) co_return;
  if (ItemAttractorTargetPosConstraint* constraint = attractorTargetConstraint.Get()) constraint->SetTarget(type);
  _itemType = type;
  // Each load takes a number. If loads 1 and 2 overlap and 1 finishes last, 1 no longer equals
  // _load and its icon is discarded. An id without a row returns earlier, so a load already
  // running still applies.
  const uint64_t load = ++_load;
  // The component may be destroyed while the sprite loads, so it is reached through a Ref after
  // the wait.
  Engine::Ref<ItemAttractorParticle> self(this);
  auto sprite = co_await GameItem::ItemViewSupport::LoadSprite(icon, Drovane::AssetCacheType::Overall);
  // Only the latest item's icon applies.
  if (ItemAttractorParticle* me = self.Get(); me && me->_load == load) me->_sheetSprite = std::move(sprite);
}

int ItemAttractorParticle::Emit(int count) {
  Engine::ParticleSystem* particles = attractParticleSys.Get();
  return particles ? particles->Emit(count) : 0;
}

void ItemAttractorParticle::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(attractParticleSys);
  map.Remap(attractorTargetConstraint);
}

// ---- the spray ----

AttractEffect* AttractEffect::Build(Engine::GameObject* go) {
  auto* effect = go->AddComponent<AttractEffect>();
  Engine::GameObject* emitter = Child(go, "attractorParticle");
  auto* particle = emitter->AddComponent<ItemAttractorParticle>();
  auto* system = emitter->AddComponent<Engine::ParticleSystem>();
  // The system must not start by itself; particles are released through Emit.
  system->main.playOnAwake = false;
  particle->attractParticleSys = system;
  Engine::GameObject* follow = Child(go, "attractorTargetConstraint");
  auto* constraint = follow->AddComponent<ItemAttractorTargetPosConstraint>();
  constraint->_start = go->transform();
  constraint->attractEffectObject = emitter->transform();
  particle->attractorTargetConstraint = constraint;
  effect->attractorParticle = particle;
  Engine::GameObject* target = Child(go, "attractTarget");
  target->SetActive(false);
  effect->attractTarget = target;
  return effect;
}

void AttractEffect::Start() {
  _sound = GetComponent<Drovane::SoundPlayer>();
  if (Engine::GameObject* target = attractTarget.Get()) target->SetActive(false);
}

// A generic counter counts as no target here, so _Emit searches again and can move to a counter of
// the item's own type.
bool AttractEffect::_HasAttractTarget() {
  ItemAttractorParticle* particle = attractorParticle.Get();
  ItemAttractorTargetPosConstraint* constraint = particle ? particle->attractorTargetConstraint.Get() : nullptr;
  ItemAttractorTarget* target = constraint ? constraint->GetTarget() : nullptr;
  return target && target->getItemType() != PellowBase::ItemType::None;
}

// _init lets _Emit repeat this call later. Before the first InitItem, an emission leaves the
// counter alone and takes its particle count from the default _tableId.
void AttractEffect::InitItem(int32_t itemId) {
  ItemAttractorParticle* particle = attractorParticle.Get();
  if (particle && !_HasAttractTarget()) particle->SetConstraint(itemId);
  if (particle) particle->SetItemAsync(itemId).Forget();
  _tableId = itemId;
  _init = true;
}

// r = 1.0 gives 15, r = 0.25 gives 3.75 and so 3, and r = 0.1 gives 1, which is raised to 2. Zero
// and negative r also give 2. The mount baby range ignores r.
int AttractEffect::ParticleCount(int32_t tableId, float r) {
  if (tableId >= Data::ItemTable::MountBabyItemMinID && tableId <= Data::ItemTable::MountBabyItemMaxID) return 1;
  const int n = static_cast<int>(r * 15.0f);
  return n >= 3 ? n : 2;
}

// Each emission gets its own run number. With a lifeTime of 5, emissions at seconds 0 and 3 wake
// at 5 and 8: the first finds _run changed and leaves, and the second hides the attractor.
void AttractEffect::Emit(float r) { StartCoroutine(_Emit(r, ++_run)); }

Engine::Routine AttractEffect::_Emit(float r, uint64_t run) {
  Engine::GameObject* target = attractTarget.Get();
  // Without an attractor object nothing is played, neither particles nor sound, and _emitted keeps
  // its old value.
  if (!target) co_return;
  target->SetActive(true);
  // A counter may have appeared since the item was set.
  if (!_HasAttractTarget() && _init) InitItem(_tableId);
  _emitted = ParticleCount(_tableId, r);
  if (ItemAttractorParticle* particle = attractorParticle.Get()) particle->Emit(_emitted);
  if (Drovane::SoundPlayer* sound = _sound.Get()) sound->PlaySound();
  co_await Engine::WaitForSeconds(lifeTime);
  // A later emission keeps the target shown for its own life time.
  if (run != _run) co_return;
  // The object is fetched again because it may have been destroyed during the wait.
  if (Engine::GameObject* shown = attractTarget.Get()) shown->SetActive(false);
}

void AttractEffect::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(attractorParticle);
  map.Remap(attractTarget);
  map.Remap(_sound);
}

// ---- the floating amount ----

ProduceAmountIndicator* ProduceAmountIndicator::Spawn(ProduceAmountIndicator* original, Engine::Transform* parent) {
  // Null is also returned when there is no pool manager or the pool yields no copy, so callers
  // must check the result.
  if (!original) return nullptr;
  Pool(original);
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  if (!pools) return nullptr;
  ProduceAmountIndicator* copy = pools->Spawn<ProduceAmountIndicator>(original, parent);
  if (copy) copy->gameObject()->SetActive(true);
  return copy;
}

void ProduceAmountIndicator::Pool(ProduceAmountIndicator* original) {
  Drovane::PoolManager* pools = original ? Drovane::PoolManager::Instance() : nullptr;
  if (pools && !pools->IsRegisted(original)) original->RegistPool(BuildingManager::PoolTag, 10, 5);
}

void ProduceAmountIndicator::Start() { _Measure(); }

void ProduceAmountIndicator::_Measure() {
  // The measurement is made once per copy, so later changes to the tweens do not alter the
  // duration.
  if (_measured) return;
  _measured = true;
  _duration = 0.0f;
  // Child objects are searched too, but only tweens on this very object count. A delay of 0.5 with
  // a duration of 1.0, beside a plain 1.2, gives 1.5 seconds.
  for (Engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true))
    if (tween->gameObject() == gameObject()) _duration = std::max(_duration, tween->delay + tween->duration);
}

float ProduceAmountIndicator::Duration() {
  _Measure();
  return _duration;
}

// This overload waits for the full duration, fractions included: 1.5 seconds stay 1.5.
void ProduceAmountIndicator::Show(int32_t value) {
  if (Engine::Text* t = amount.Get()) t->SetText("+" + std::to_string(value));
  gameObject()->SetActive(true);
  for (Engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true))
    if (tween->gameObject() == gameObject()) tween->Restart();
  StartCoroutine(_DespawnLater(Duration()));
}

// A duration of 1.8 seconds gives 1000 milliseconds here, and 0.9 gives 0, which despawns at once.
void ProduceAmountIndicator::Show(const std::string& text) {
  if (Engine::Text* t = amount.Get()) t->SetText(text);
  gameObject()->SetActive(true);
  for (Engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true))
    if (tween->gameObject() == gameObject()) tween->Restart();
  // Whole seconds, as milliseconds of game time; under a second it goes now.
  const int milliseconds = static_cast<int>(std::trunc(Duration())) * 1000;
  if (milliseconds <= 0)
    Despawn();
  else
    Despawn(milliseconds);
}

Engine::Routine ProduceAmountIndicator::_DespawnLater(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  Despawn();
}

void ProduceAmountIndicator::RemapReferences(const Engine::CloneMap& map) { map.Remap(amount); }

}  // namespace VantrelPuzzle::Ranch::Building::UI
