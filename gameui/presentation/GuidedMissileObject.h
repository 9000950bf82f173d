#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Engine {
class Transform;
}

namespace VantrelPuzzle {

// A pooled missile that arches from one point to another along a Catmull-Rom
// path, eased in-cubic, its nose turned toward a point ahead; it calls back on
// arrival and goes back to its pool.
class GuidedMissileObject : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, GuidedMissileObject)
  ENGINE_COMPONENT(GuidedMissileObject)
  GuidedMissileObject() = default;
  GuidedMissileObject(const GuidedMissileObject& other)
      : Drovane::MonoBehaviourPoolObject(other), aniTr(other.aniTr), trailTr(other.trailTr) {}
  void RemapReferences(const Engine::CloneMap& map) override;

  static constexpr int Subdivisions = 10;
  // The catalog's missile effect: {"name"}; a body and a trail under it.
  static constexpr const char* TemplateKind = "GuidedMissileFx";
  static void RegisterTemplateKind();

  Engine::Ref<Engine::Transform> aniTr;
  Engine::Ref<Engine::Transform> trailTr;

  // Only x and y of the two points are used.
  void DoMoveMissile(std::function<void()> endCallAction, Engine::Vector3 startPos, Engine::Vector3 endPos,
                     float flyTime, float adj);
  void LookAtDirection(float rotationSpeed, Engine::Vector3 direction);
  bool IsMoveOn() const { return _isMoveOn; }
  // The five points of the last flight.
  const std::vector<Engine::Vector3>& ControlPoints() const { return _controlPoints; }
  // The point at a fraction of the last flight's path length.
  Engine::Vector3 PathPoint(float fraction) const;

  void OnSpawn(Drovane::BasePool* pool) override;

 private:
  void _Kill();
  bool _isMoveOn = false;
  Engine::Vector3 _prevPos = Engine::Vector3::zero();
  std::vector<Engine::Vector3> _controlPoints;
  std::vector<Engine::Vector3> _samples;
  std::vector<float> _lengths;
  std::vector<Engine::Tween> _tweens;
};

}  // namespace VantrelPuzzle
