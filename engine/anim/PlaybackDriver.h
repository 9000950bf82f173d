#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {

// The one per-frame step of tweens, animators, particle systems and audio
// sources. It is a hidden component on its own object ("[PlaybackDriver]",
// kept across scene loads), made on first need, so it runs in the update
// phase of the frame order in World.h: tweens first, then the registered
// components in the order they registered. A world reset destroys it, and
// with it every tween and registration.
class PlaybackDriver final : public Component {
 public:
  using TickFn = void (*)(Component* c, float scaledDelta, float unscaledDelta);

  PlaybackDriver() = default;

  // The live driver, made when there is none.
  static PlaybackDriver* Ensure();
  // The live driver or null.
  static PlaybackDriver* Find();
  // Ticks `c` every frame while it is active and enabled. `*registered` is
  // set now and cleared when the driver drops the component, so the component
  // registers again on its next enable.
  static void Register(Component* c, TickFn tick, bool* registered);
  static int registeredCount();

  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    Ref<Component> component;
    TickFn tick;
    bool* registered;
  };
  static void ClearAll();
  static inline Ref<PlaybackDriver> instance_;
  static inline std::vector<Entry> entries_;
};

}  // namespace Engine
