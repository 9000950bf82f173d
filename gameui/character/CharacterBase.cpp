/*
 * Ties a character model to its companion components and passes battle events on to them. Awake
 * fills the missing references and then calls Init; damage, timed effects and shadow calls go
 * through those references and skip what is absent. Ride links two models to each other, and
 * GetBone searches the hierarchy through a cache. AutoSet and FixNames are separate from this
 * flow: they rewrite references and names on the model.
 */
#include "gameui/character/CharacterBase.h"

#include <fmt/format.h>

#include <cctype>
#include <functional>

#include "data/BattleFxTable.h"
#include "data/DataTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "framework/core/ParticleManager.h"
#include "framework/core/Utils.h"
#include "gameui/presentation/Text3DForEditor.h"

namespace VantrelPuzzle::GameItem {

namespace {

template <typename T>
void FindIfMissing(const Engine::Component* self, Engine::Ref<T>& field) {
  if (!field.IsAssigned()) field = Drovane::Utils::FindComponent<T>(self);
}

template <typename T>
void FindInChildrenIfMissing(const Engine::Component* self, Engine::Ref<T>& field) {
  if (!field.IsAssigned()) field = self->GetComponentInChildren<T>();
}

// Checks the object itself, then each child's whole subtree in order, so with duplicate names the
// first one met on that walk wins.
Engine::Transform* FindByName(Engine::GameObject* go, std::string_view name) {
  if (go->name() == name) return go->transform();
  for (Engine::GameObject* child : go->children())
    if (Engine::Transform* t = FindByName(child, name)) return t;
  return nullptr;
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// '#' before each occurrence of the colour words.
std::string MarkColours(std::string name, const std::vector<std::string_view>& words) {
  for (std::string_view word : words) {
    // The insertion moves the word one place right, so the search resumes just past it. In
    // "hair_black" the word is found at 5, the name becomes "hair_#black", and the search goes on
    // from 11, its end.
    for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + word.size() + 1))
      name.insert(at, 1, '#');
  }
  return name;
}

void CollectRenderers(Engine::GameObject* go, std::vector<Engine::GameObject*>& out) {
  if (go->GetComponent<Engine::Renderer>()) out.push_back(go);
  for (Engine::GameObject* child : go->children()) CollectRenderers(child, out);
}

}  // namespace

void CharacterBase::Awake() {
  FindIfMissing(this, animationController);
  FindInChildrenIfMissing(this, characterSounds);
  FindInChildrenIfMissing(this, gradeEffectController);
  if (!_Shaker.IsAssigned()) {
    // The shake is recognised by a cast to its interface, and the first match in component order
    // is taken. It is held as a plain component reference, which RemapReferences can handle, and
    // Shaker() casts it back.
    for (Engine::Component* c : gameObject()->GetComponents<Engine::Component>())
      if (dynamic_cast<IShake*>(c)) {
        _Shaker = c;
        break;
      }
  }
  // Init is virtual and comes last, so an override can already use the references looked up above.
  Init();
}

IShake* CharacterBase::Shaker() const { return dynamic_cast<IShake*>(_Shaker.Get()); }

void CharacterBase::Init() {
  FindIfMissing(this, partsHolder);
  FindIfMissing(this, characterTransformHolder);
}

void CharacterBase::OnDamage() {
  ++damageCount;
  if (IShake* shake = Shaker()) shake->StartShake();
  if (CharacterPartsHolder* parts = partsHolder.Get()) parts->Twinkle(0.1f);
}

// The pair is stored before the call to the target, and that ends the mutual recursion. For
// A.Ride(B), A stores B, B stores A and calls A.Ride(B), which returns at the check; then B runs
// InitRide, and A after it. A pair already written by SetPairCharacter makes this return without
// InitRide.
void CharacterBase::Ride(CharacterBase* target) {
  if (!target || _pairCharacter == target) return;
  _pairCharacter = target;
  target->Ride(this);
  InitRide();
}

Engine::Transform* CharacterBase::GetBone(std::string_view boneName) {
  const size_t key = std::hash<std::string_view>{}(boneName);
  // A cached entry counts only while its reference is assigned; otherwise the hierarchy is
  // searched again and the entry replaced.
  if (auto it = _boneCache.find(key); it != _boneCache.end() && it->second.IsAssigned()) return it->second.Get();
  Engine::Transform* found = FindByName(gameObject(), boneName);
  if (found) _boneCache[key] = found;
  return found;
}

void CharacterBase::HitSignal(float ratio) {
  hitSignals.push_back(ratio);
  Engine::Log::Infof("character: {} Hit:{}", name(), ratio);
  Text3DForEditor::ShowText(fmt::format("Hit:{}", ratio), transform()->position() + Engine::Vector3{0, 2, 0});
}

void CharacterBase::PlayFxSignal(std::vector<Data::FxSignal> fxSignals) {
  if (fxSignals.empty()) return;
  // The list is moved into the routine, which takes it by value because it goes on reading it over
  // later frames, after the caller has returned.
  StartCoroutine(_PlayFxSignal(std::move(fxSignals)));
}

Engine::Routine CharacterBase::_PlayFxSignal(std::vector<Data::FxSignal> fxSignals) {
  float elapsed = 0.0f;
  for (const Data::FxSignal& signal : fxSignals) {
    // elapsed adds up the waits asked for, not measured time. Signals at 0.5, 0.2 and 1.0 wait
    // 0.5, play the second at once, then wait another 0.5; list order is kept.
    if (elapsed < signal.time) {
      co_yield Engine::WaitForSeconds(signal.time - elapsed);
      elapsed = signal.time;
    }
    // Looked up again for each signal, since the tables may have gone during a wait. Without them
    // the whole list ends, while a missing pivot or an unregistered prefab further down skips just
    // that signal.
    Data::DataTable* tables = Data::DataTable::Instance();
    if (!tables || !tables->battleFx) co_return;
    // An id the table lacks raises its not-found error, which ends the list.
    const Data::BattleFxData& fx = tables->battleFx->GetData(signal.fx_id);
    CharacterTransformHolder* holder = characterTransformHolder.Get();
    Engine::Transform* pivot = holder ? holder->GetTransformFirst(fx.CharacterPivot) : nullptr;
    auto* particles = Drovane::ParticleManager::Instance();
    if (!pivot || !particles || !particles->IsRegisted(fx.FxPrefab)) continue;
    if (auto* spawned = particles->Spawn(fx.FxPrefab)) Drovane::Utils::AttachTransform(spawned, pivot);
  }
}

// Awake does not search for planeShadow, so this has an effect only where the reference was
// assigned.
void CharacterBase::EnablePlaneShadow(bool enable) {
  if (CharacterPlaneShadow* shadow = planeShadow.Get()) shadow->EnableShadow(enable);
}

// Unlike Awake, this searches again even for references that are already set, and it looks for the
// animator from this component, not from the animation controller.
void CharacterBase::AutoSet() {
  partsHolder = Drovane::Utils::FindComponent<CharacterPartsHolder>(this);
  characterTransformHolder = Drovane::Utils::FindComponent<CharacterTransformHolder>(this);
  if (CharacterAnimationController* animation = animationController.Get())
    animation->animator = Drovane::Utils::FindComponent<Engine::Animator>(this);
}

// Names that already hold a '#' are not marked again, so a second run changes nothing. Parts are
// lower-cased first and matched in lower case: "Hair_Black" becomes "hair_#black". Mesh names keep
// their case and match only the capitalised words: "Hair_Black" becomes "Hair_#Black".
void CharacterBase::FixNames() {
  partsHolder = Drovane::Utils::FindComponent<CharacterPartsHolder>(this);
  if (CharacterPartsHolder* parts = partsHolder.Get()) {
    for (PartsPresetData& preset : parts->partsPreset)
      for (PartsData& part : preset.partsData) {
        part.name = ToLowerInvariant(part.name);
        if (part.name.find('#') == std::string::npos)
          part.name = MarkColours(part.name, {"black", "yellow", "white", "brown"});
      }
  }
  std::vector<Engine::GameObject*> meshes;
  CollectRenderers(gameObject(), meshes);
  for (Engine::GameObject* mesh : meshes)
    if (mesh->name().find('#') == std::string::npos)
      mesh->SetName(MarkColours(mesh->name(), {"Black", "Yellow", "White", "Brown"}));
}

void CharacterBase::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animationController);
  map.Remap(partsHolder);
  map.Remap(characterTransformHolder);
  map.Remap(gradeEffectController);
  map.Remap(characterSounds);
  map.Remap(planeShadow);
  map.Remap(_Shaker);
  map.Remap(_pairCharacter);
  // Cached bones point into the original hierarchy.
  _boneCache.clear();
}

}  // namespace VantrelPuzzle::GameItem
