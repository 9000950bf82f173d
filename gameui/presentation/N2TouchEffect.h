#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Canvas;
class ParticleSystem;
}  // namespace Engine

namespace VantrelPuzzle {

// Plays a touch effect where the primary pointer is released and shows a
// drag trail under it once it has moved `m_fDragDist` from where it went
// down; the trail stays `m_fDragEffectTime` seconds after the last drag.
// Both effects sit on the plane of the canvas the component lives under.
class N2TouchEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, N2TouchEffect)
  ENGINE_COMPONENT(N2TouchEffect)

  Engine::Ref<Engine::GameObject> m_goFxDragObj;
  Engine::Ref<Engine::GameObject> m_goFxTouchObj;
  float m_fDragEffectTime = 0.75f;
  float m_fDragDist = 0.1f;
  float m_ftime = 0.0f;
  bool m_bDrag = false;
  Engine::Vector3 m_vDownStartPos = Engine::Vector3::zero();

  Engine::GameObject* dragTrail() const { return m_trFxDrag.Get(); }
  Engine::ParticleSystem* touchEffect() const { return m_FxTouch.Get(); }

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _EachFrame();
  void _Step();
  // The canvas plane's point under the pointer; false off the canvas.
  bool _PointerOnCanvas(Engine::Vector3& world) const;

  Engine::Ref<Engine::GameObject> m_trFxDrag;
  Engine::Ref<Engine::ParticleSystem> m_FxTouch;
  Engine::Ref<Engine::GameObject> m_touchInstance;
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Coroutine _routine;
};

}  // namespace VantrelPuzzle
