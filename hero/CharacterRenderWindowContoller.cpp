/*
 * Shows one 3D model at a time: a request hides the current one, records itself as the selection,
 * switches on the render world for its kind and starts an asynchronous load. A finished model is
 * cached hidden and becomes visible only if the selection still names it, so loads may end in a
 * different order than they began. The cache entry is added before its load starts and a second
 * list marks loads in flight, which lets a repeated request wait for the first. After a wait the
 * window and the entry are looked up again, since either can be gone by then.
 */
#include "hero/CharacterRenderWindowContoller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "battle/Extension.h"
#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/MonsterTable.h"
#include "data/MountTable.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/ParticleManager.h"
#include "framework/sound/SoundManager.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

namespace VantrelPuzzle::Hero {

namespace {

// Puts a transform exactly on its parent, so a model stands at the desk and an effect at the
// effect centre. The values are relative to the parent, so callers set the parent first.
void ResetLocal(Engine::Transform* t) {
  if (!t) return;
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
}

// Ends at once with null, so LoadModel can return a task even when the table it needs is missing.
Engine::Task<GameItem::CharacterBase*> NoModel() { co_return nullptr; }

// A task of a derived pointer does not convert to a task of the base pointer, so this awaits the
// first and lets the pointer itself convert on return.
Engine::Task<GameItem::CharacterBase*> Widen(Engine::Task<GameItem::RiderBase*> load) {
  GameItem::RiderBase* model = co_await load;
  co_return model;
}

Engine::Task<GameItem::CharacterBase*> Widen(Engine::Task<GameItem::MountBase*> load) {
  GameItem::MountBase* model = co_await load;
  co_return model;
}

}  // namespace

// The name goes into the load warning and the model's object name, for example MOUNT_SCENE_12. A
// value outside the enum also gives NONE.
const char* CharacterSceneTypeName(CHARACTER_SCENE_TYPE type) {
  switch (type) {
    case CHARACTER_SCENE_TYPE::RIDER_SCENE:
      return "RIDER_SCENE";
    case CHARACTER_SCENE_TYPE::MOUNT_SCENE:
      return "MOUNT_SCENE";
    case CHARACTER_SCENE_TYPE::TOTALWAR_SCENE:
      return "TOTALWAR_SCENE";
    case CHARACTER_SCENE_TYPE::NONE:
      break;
  }
  return "NONE";
}

// Only the rider branch uses modelParts. This is a plain function, not a coroutine, so an
// exception from a table lookup leaves it directly; _LoadCharacter therefore makes the call itself
// inside its try block, not just the wait.
Engine::Task<GameItem::CharacterBase*> CharacterRenderWindowContoller::LoadModel(CHARACTER_SCENE_TYPE type,
                                                                                 int32_t tableId,
                                                                                 std::vector<std::string> modelParts) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  switch (type) {
    case CHARACTER_SCENE_TYPE::RIDER_SCENE:
      if (tables && tables->heroTable)
        return Widen(tables->heroTable->GetHeroData(tableId).LoadModelCharacter(std::move(modelParts)));
      break;
    case CHARACTER_SCENE_TYPE::MOUNT_SCENE:
      if (tables && tables->mountTable)
        return Widen(
            Common::Extension::LoadModelCharacter(*tables->mountTable, tableId, Drovane::AssetCacheType::OutGame));
      break;
    case CHARACTER_SCENE_TYPE::TOTALWAR_SCENE:
      if (tables && tables->monster)
        return Widen(
            Common::Extension::LoadModelCharacter(*tables->monster, tableId, Drovane::AssetCacheType::OutGame));
      break;
    case CHARACTER_SCENE_TYPE::NONE:
      break;
  }
  return NoModel();
}

// The first window to awake becomes the instance; a later one leaves it in place.
void CharacterRenderWindowContoller::Awake() {
  if (!_instance.IsAssigned()) _instance = this;
}

void CharacterRenderWindowContoller::OnDestroy() {
  // The check keeps a second window's destruction from clearing the reference to the one in use.
  if (_instance.Get() == this) _instance.Reset();
}

// Registers each effect under its asset name, the same key that OnDisable releases and ShowEffect
// spawns by. The list should stay the same while the window is enabled, or the two calls no longer
// pair up.
void CharacterRenderWindowContoller::OnEnable() {
  if (effectsData.empty()) return;
  Drovane::ParticleManager* particles = Drovane::ParticleManager::Instance();
  if (!particles) return;
  for (const EffectData& effect : effectsData)
    particles->Regist(effect.effectAssetName, effect.effectAssetName, 1, 1, Drovane::AssetCacheType::Ingame);
}

void CharacterRenderWindowContoller::OnDisable() {
  Drovane::ParticleManager* particles = Drovane::ParticleManager::TryInstance();
  if (!particles) return;
  for (const EffectData& effect : effectsData) particles->UnRegist(effect.effectAssetName);
}

// Total war has no counterpart here and is reached only through LoadTotalwarCharacter. Other kinds
// become NONE, which loads no model and leaves the three render worlds switched off.
CHARACTER_SCENE_TYPE CharacterRenderWindowContoller::_ConvertType(GameItem::C_CharacterType type) {
  switch (type) {
    case GameItem::C_CharacterType::Rider:
      return CHARACTER_SCENE_TYPE::RIDER_SCENE;
    case GameItem::C_CharacterType::Mount:
      return CHARACTER_SCENE_TYPE::MOUNT_SCENE;
    default:
      return CHARACTER_SCENE_TYPE::NONE;
  }
}

// The hidden model stays in the cache, so showing it again needs no load.
void CharacterRenderWindowContoller::_HideShown() {
  if (GameItem::CharacterBase* shown = _shownCharacter.Get()) shown->gameObject()->SetActive(false);
  _shownCharacter.Reset();
}

// The selection has to be set before _LoadCharacter is called, because _SetUpCharacter compares
// the finished model with it and ignores one that does not match.
void CharacterRenderWindowContoller::_Show(CHARACTER_SCENE_TYPE type, int32_t tableId) {
  _HideShown();
  _selectedCharacter = LoadData{tableId, type, {}};
  _LoadScene(type);
}

void CharacterRenderWindowContoller::LoadHero(int32_t tableId, const std::vector<std::string>& modelParts) {
  _Show(CHARACTER_SCENE_TYPE::RIDER_SCENE, tableId);
  _LoadCharacter(_selectedCharacter, true, modelParts).Forget();
}

void CharacterRenderWindowContoller::LoadCharacter(GameItem::C_CharacterType type, int32_t tableId) {
  _Show(_ConvertType(type), tableId);
  _LoadCharacter(_selectedCharacter, true, {}).Forget();
}

Engine::Task<> CharacterRenderWindowContoller::LoadTotalwarCharacter(int32_t monsterTableId) {
  // The coroutine can outlive the window, so after the wait the window is reached through this
  // reference and not through the this pointer.
  Engine::Ref<CharacterRenderWindowContoller> self(this);
  _Show(CHARACTER_SCENE_TYPE::TOTALWAR_SCENE, monsterTableId);
  Engine::Task<> load = _LoadCharacter(_selectedCharacter, true, {});
  co_await load;
  CharacterRenderWindowContoller* me = self.Get();
  GameItem::CharacterBase* shown = me ? me->_shownCharacter.Get() : nullptr;
  if (shown && shown->animationController && shown->animationController->animator)
    shown->animationController->animator->SetTrigger("totalwar");
}

// Leaves the selection and the shown model alone: the model only goes into the cache, inactive,
// until a later request shows it.
void CharacterRenderWindowContoller::PreLoadCharacter(GameItem::C_CharacterType type, int32_t tableId) {
  _LoadCharacter(LoadData{tableId, _ConvertType(type), {}}, false, {}).Forget();
}

CharacterRenderWorld* CharacterRenderWindowContoller::_WorldOf(CHARACTER_SCENE_TYPE type) const {
  switch (type) {
    case CHARACTER_SCENE_TYPE::RIDER_SCENE:
      return riderScene.Get();
    case CHARACTER_SCENE_TYPE::MOUNT_SCENE:
      return mountScene.Get();
    case CHARACTER_SCENE_TYPE::TOTALWAR_SCENE:
      return totalWarScene.Get();
    case CHARACTER_SCENE_TYPE::NONE:
      break;
  }
  return nullptr;
}

// At most one world stays active. With NONE no world matches, so all three go off and the selected
// world becomes null.
void CharacterRenderWindowContoller::_LoadScene(CHARACTER_SCENE_TYPE type) {
  for (CHARACTER_SCENE_TYPE t :
       {CHARACTER_SCENE_TYPE::RIDER_SCENE, CHARACTER_SCENE_TYPE::MOUNT_SCENE, CHARACTER_SCENE_TYPE::TOTALWAR_SCENE}) {
    if (CharacterRenderWorld* world = _WorldOf(t)) world->gameObject()->SetActive(t == type);
  }
  _selectedRenderWorld = _WorldOf(type);
}

// The pointer leads into the cache vector, so adding or erasing an entry can invalidate it. Look
// the entry up again after a wait instead of keeping the pointer.
CharacterRenderWindowContoller::LoadData* CharacterRenderWindowContoller::_Find(CHARACTER_SCENE_TYPE type,
                                                                                int32_t tableId) {
  auto it = std::find_if(_loadedChracters.begin(), _loadedChracters.end(),
                         [&](const LoadData& d) { return d.Same(type, tableId); });
  return it == _loadedChracters.end() ? nullptr : &*it;
}

// The request and the part names are taken by value so that they live in the coroutine's frame; a
// reference to the caller's list could dangle once the load suspends.
Engine::Task<> CharacterRenderWindowContoller::_LoadCharacter(LoadData loadingData, bool setUp,
                                                              std::vector<std::string> modelParts) {
  Engine::Ref<CharacterRenderWindowContoller> self(this);
  const CHARACTER_SCENE_TYPE type = loadingData.type;
  const int32_t tableId = loadingData.tableId;
  auto inFlight = [](const CharacterRenderWindowContoller* me, CHARACTER_SCENE_TYPE t, int32_t id) {
    return std::any_of(me->_loading.begin(), me->_loading.end(), [&](const LoadData& d) { return d.Same(t, id); });
  };

  // An entry exists from the moment its load starts, so finding one does not yet mean there is a
  // model.
  if (_Find(type, tableId)) {
    if (inFlight(this, type, tableId)) {
      // Asked again before its model came: wait for that load, or for its end.
      Engine::Task<> wait = Engine::Task<>::WaitUntil([self, type, tableId, inFlight] {
        const CharacterRenderWindowContoller* me = self.Get();
        return !me || !inFlight(me, type, tableId);
      });
      co_await wait;
    }
    CharacterRenderWindowContoller* me = self.Get();
    if (!me) co_return;
    LoadData* hit = me->_Find(type, tableId);
    // A failed load removes its entry, and an entry of kind NONE has no model, so there may be
    // nothing to show even after the wait.
    if (!hit || !hit->loadedObj.IsAssigned()) co_return;
    // The cached model still wears the parts of an earlier request, while a fresh load receives
    // its parts through the loader.
    if (type == CHARACTER_SCENE_TYPE::RIDER_SCENE) me->_ChangeHeroModelParts(hit, modelParts);
    if (setUp) me->_SetUpCharacter(type, tableId);
    co_return;
  }

  // Makes room for one entry before adding it: with a limit of 20 and 20 entries, the front one
  // goes and the new one brings the count back to 20. A limit of zero or less counts as 1. A hit
  // does not move its entry, so age and not use decides what goes. An entry still loading can go
  // too; its model is then destroyed on arrival.
  while (static_cast<int>(_loadedChracters.size()) >= std::max(1, maxCacheSize)) {
    LoadData& oldest = _loadedChracters.front();
    if (GameItem::CharacterBase* model = oldest.loadedObj.Get()) {
      if (_shownCharacter.Get() == model) _shownCharacter.Reset();
      Engine::Object::DestroyImmediate(model->gameObject());
    }
    _loadedChracters.erase(_loadedChracters.begin());
  }
  _loadedChracters.push_back(LoadData{tableId, type, {}});
  // A NONE request takes a place in the cache but has nothing to load, so it is not marked as in
  // flight.
  if (type == CHARACTER_SCENE_TYPE::NONE) co_return;
  _loading.push_back(LoadData{tableId, type, {}});

  GameItem::CharacterBase* model = nullptr;
  try {
    const ModelLoader& loader = modelLoader;
    Engine::Task<GameItem::CharacterBase*> load =
        loader ? loader(type, tableId, modelParts) : LoadModel(type, tableId, modelParts);
    model = co_await load;
  } catch (const std::exception& e) {
    Engine::Log::Warningf("character view: {} {} did not load: {}", CharacterSceneTypeName(type), tableId, e.what());
    model = nullptr;
  }
  CharacterRenderWindowContoller* me = self.Get();
  if (me) {
    // Removes a single mark. A character pushed out while loading and then requested again has two
    // loads running, and the other one still needs its own mark.
    auto at = std::find_if(me->_loading.begin(), me->_loading.end(),
                           [&](const LoadData& d) { return d.Same(type, tableId); });
    if (at != me->_loading.end()) me->_loading.erase(at);
  }
  LoadData* entry = me ? me->_Find(type, tableId) : nullptr;
  if (!model) {
    // Nothing to keep: a later request loads it again.
    if (entry && !entry->loadedObj.IsAssigned()) {
      // The entry points into the vector's storage, so its distance from data() is the index to
      // erase.
      me->_loadedChracters.erase(me->_loadedChracters.begin() + (entry - me->_loadedChracters.data()));
    }
    co_return;
  }
  // The entry may also have been filled by another load of the same character, which leaves this
  // model without a place.
  if (!entry || entry->loadedObj.IsAssigned()) {
    // Pushed out of the cache (or the window went) while loading.
    Engine::Object::DestroyImmediate(model->gameObject());
    co_return;
  }
  entry->loadedObj = model;
  CharacterRenderWorld* world = me->_WorldOf(type);
  Engine::Transform* desk = world ? world->desk.Get() : nullptr;
  // The model stands on the desk if the world has one, else on the world itself, else on the
  // window.
  model->transform()->SetParent(desk ? desk : (world ? world->transform() : me->transform()), false);
  ResetLocal(model->transform());
  // Stays inactive until _SetUpCharacter picks it, so preloaded or outdated models do not appear.
  model->gameObject()->SetActive(false);
  model->EnablePlaneShadow(true);
  model->gameObject()->SetName(std::string(CharacterSceneTypeName(type)) + "_" + std::to_string(tableId));
  if (setUp) me->_SetUpCharacter(type, tableId);
}

void CharacterRenderWindowContoller::_SetUpCharacter(CHARACTER_SCENE_TYPE type, int32_t tableId) {
  // If A is requested and then B, A may finish last; the selection is B by then, so A stays cached
  // and hidden.
  if (!_selectedCharacter.Same(type, tableId)) return;
  LoadData* entry = _Find(type, tableId);
  GameItem::CharacterBase* model = entry ? entry->loadedObj.Get() : nullptr;
  if (!model) return;
  _HideShown();
  model->gameObject()->SetActive(true);
  _shownCharacter = model;
  ResetLocal(model->transform());
}

void CharacterRenderWindowContoller::_ChangeHeroModelParts(LoadData* cachedData,
                                                           const std::vector<std::string>& modelParts) {
  GameItem::CharacterBase* model = cachedData ? cachedData->loadedObj.Get() : nullptr;
  GameItem::CharacterPartsHolder* parts = model ? model->partsHolder.Get() : nullptr;
  if (!parts) return;
  // Hiding all parts first keeps those of the previous outfit from staying on beside the new ones.
  // Empty names are skipped.
  parts->HideAll();
  for (const std::string& name : modelParts)
    if (!name.empty()) parts->Show(name);
}

// Picture and sound are independent: a type without an entry in effectsData, or one whose particle
// does not spawn, can still play its sound. If a type is listed twice, the first entry is used.
void CharacterRenderWindowContoller::ShowEffect(CHARACTER_EFFECT_TYPE effectType) {
  auto effect =
      std::find_if(effectsData.begin(), effectsData.end(), [&](const EffectData& e) { return e.type == effectType; });
  if (effect != effectsData.end()) {
    Drovane::ParticleManager* particles = Drovane::ParticleManager::Instance();
    if (Drovane::ParticleObject* fx = particles ? particles->Spawn(effect->effectAssetName) : nullptr) {
      CharacterRenderWorld* world = _selectedRenderWorld.Get();
      fx->transform()->SetParent(world ? world->effectCenter.Get() : nullptr, false);
      ResetLocal(fx->transform());
    }
  }
  int soundEvent = 0;
  if (effectType == CHARACTER_EFFECT_TYPE::레벨업) soundEvent = 4600;
  if (effectType == CHARACTER_EFFECT_TYPE::승급) soundEvent = 4602;
  if (soundEvent == 0) return;
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(soundEvent, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

void CharacterRenderWindowContoller::AnimateSocialCharacter() {
  GameItem::CharacterBase* shown = _shownCharacter.Get();
  if (shown && shown->animationController && shown->animationController->animator)
    shown->animationController->animator->SetTrigger("social");
}

void CharacterRenderWindowContoller::RotateCharacter(float dRotate, float duration) {
  GameItem::CharacterBase* shown = _shownCharacter.Get();
  if (!shown) return;
  // Each turn adds its own share on top of whatever else turns the model.
  Engine::Ref<Engine::Transform> target(shown->transform());
  // The tween's callback runs after this method has returned, so the angle applied so far lives on
  // the heap. For tween values 0, 10 and 30 the steps are 0, 10 and 20, which add up to 30; a
  // second turn running at the same time keeps its own count.
  auto applied = std::make_shared<float>(0.0f);
  Engine::Tweens::FromTo(
      [target, applied](float angle) {
        Engine::Transform* t = target.Get();
        if (!t) return;
        const float step = angle - *applied;
        *applied = angle;
        t->SetLocalRotation(t->localRotation() * Engine::Quaternion::AngleAxis(step, Engine::Vector3::up()));
      },
      0.0f, dRotate, duration)
      .SetTarget(shown->transform());
}

// A rightward delta of 10 turns the model by -30 degrees over 0.2 seconds. The flag is set even
// without a window, so the tap that ends the drag is still swallowed.
void CharacterRenderDrag::MouseDragTargetModel(Engine::Vector2 scaledDelta) {
  _isLongTouch = true;
  if (CharacterRenderWindowContoller* window = CharacterRenderWindowContoller::Instance())
    window->RotateCharacter(scaledDelta.x * -3.0f, 0.2f);
}

void CharacterRenderDrag::OnClickModelView() {
  if (_isLongTouch) {
    _isLongTouch = false;
    return;
  }
  if (CharacterRenderWindowContoller* window = CharacterRenderWindowContoller::Instance())
    window->AnimateSocialCharacter();
}

}  // namespace VantrelPuzzle::Hero
