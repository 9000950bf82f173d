/*
 * Steps all tweens and then each registered component once per frame, from one driver object made
 * on demand. The entry list is static and shared, so it is emptied when the current driver is
 * destroyed or found dead. Each entry points at its owner's flag, which guards against double
 * registration.
 */
#include "engine/anim/PlaybackDriver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/TweenManager.h"

namespace Engine {

PlaybackDriver* PlaybackDriver::Find() { return instance_.Get(); }

PlaybackDriver* PlaybackDriver::Ensure() {
  if (PlaybackDriver* d = instance_.Get()) return d;
  // A driver that died without its OnDestroy (or a first run): start clean.
  if (!instance_.IsNativeNull()) ClearAll();
  // While quitting no driver is made; Register then leaves the flag false.
  if (World::IsQuitting()) return nullptr;
  GameObject* go = GameObject::Create("[PlaybackDriver]");
  DontDestroyOnLoad(go);
  PlaybackDriver* d = go->AddComponent<PlaybackDriver>();
  instance_ = d;
  return d;
}

void PlaybackDriver::Register(Component* c, TickFn tick, bool* registered) {
  if (!c || *registered) return;
  if (!Ensure()) return;
  entries_.push_back({c, tick, registered});
  *registered = true;
}

int PlaybackDriver::registeredCount() { return static_cast<int>(entries_.size()); }

void PlaybackDriver::Update() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  TweenManager::Tick(scaled, unscaled);
  // Taken up front, so a component registered during a tick first ticks next frame. Entries are
  // reached by index because such a registration may reallocate the vector.
  const size_t n = entries_.size();
  bool drop = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = entries_[i].component.Get();
    if (!c) {
      // The flag may have lived inside the dead component, as ParticleSystem's does, so it must
      // not be written. The null marks the entry for removal after the loop, which keeps indexes
      // steady.
      entries_[i].registered = nullptr;
      drop = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      *entries_[i].registered = false;
      entries_[i].registered = nullptr;
      drop = true;
      continue;
    }
    entries_[i].tick(c, scaled, unscaled);
  }
  if (drop) std::erase_if(entries_, [](const Entry& e) { return e.registered == nullptr; });
}

void PlaybackDriver::ClearAll() {
  TweenManager::Clear();
  for (Entry& e : entries_) {
    if (e.registered && e.component.IsAssigned()) *e.registered = false;
  }
  entries_.clear();
}

void PlaybackDriver::OnDestroy() {
  // Only the current driver may wipe the shared state; another instance dying leaves it alone.
  if (instance_ == this) {
    ClearAll();
    instance_.Reset();
  }
}

}  // namespace Engine
