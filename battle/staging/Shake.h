#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "gameui/character/IShake.h"
#include "puzzle/IBoardShake.h"

namespace VantrelPuzzle::Battle {

// Shakes its own object's local position in x and y. Shakes may overlap:
// each later one shakes about wherever the earlier ones have moved the
// object, and the object returns to where it stood before the first only
// when the last one ends.
class Shake : public Engine::Component, public GameItem::IShake, public Puzzle::IBoardShake {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, Shake)
  Shake() = default;
  // A copy is idle: shakes under way belong to the original.
  Shake(const Shake& other)
      : Component(other), durationTime(other.durationTime), strength(other.strength), vibrato(other.vibrato) {}
  ENGINE_COMPONENT(Shake)

  float durationTime = 0.15f;
  // The largest swing, in units of the local position.
  float strength = 0.3f;
  // Direction changes per second of duration.
  int vibrato = 30;

  void StartShake() override;

  int CallCount() const { return _callCount; }
  Engine::Vector3 Origin() const { return _origin; }

 private:
  int _callCount = 0;
  Engine::Vector3 _origin = Engine::Vector3::zero();
};

}  // namespace VantrelPuzzle::Battle
