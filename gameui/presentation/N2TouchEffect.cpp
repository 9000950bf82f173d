/*
 * Follows the primary pointer once a frame from a coroutine and moves two effect instances made in
 * Awake. A press records a start point, enough movement turns it into a drag, and a release plays
 * the touch effect and clears the drag state. The trail is hidden by a deadline rather than by the
 * release, so it outlasts the drag.
 */
#include "gameui/presentation/N2TouchEffect.h"

#include "engine/CloneMap.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace VantrelPuzzle {

namespace {

// Far off screen until the first touch.
const Engine::Vector3 kParked{10000.0f, 10000.0f, 10000.0f};

}  // namespace

void N2TouchEffect::Awake() {
  if (const Engine::GameObject* drag = m_goFxDragObj.Get()) {
    Engine::GameObject* trail =
        Engine::GameObject::Instantiate(drag, kParked, Engine::Quaternion::identity(), transform());
    m_trFxDrag = trail;
    trail->SetActive(false);
  }
  if (const Engine::GameObject* touch = m_goFxTouchObj.Get()) {
    Engine::GameObject* fx =
        Engine::GameObject::Instantiate(touch, kParked, Engine::Quaternion::identity(), transform());
    m_touchInstance = fx;
    // The particle system may sit on a child, and inactive ones count too; _Step moves that
    // system's own transform, not the instance's root.
    m_FxTouch = fx->GetComponentInChildren<Engine::ParticleSystem>(true);
  }
}

void N2TouchEffect::OnEnable() {
  // Looked up on each enable, so a component moved under another canvas picks up the new one.
  canvas = GetComponentInParent<Engine::Canvas>(true);
  // Two loops at once would run _Step twice a frame, so an old one is stopped first.
  if (_routine.IsRunning()) StopCoroutine(_routine);
  _routine = StartCoroutine(_EachFrame());
}

Engine::Routine N2TouchEffect::_EachFrame() {
  for (;;) {
    _Step();
    co_yield nullptr;
  }
}

bool N2TouchEffect::_PointerOnCanvas(Engine::Vector3& world) const {
  const Engine::Canvas* c = canvas.Get();
  if (!c) return false;
  const auto* rect = dynamic_cast<const Engine::RectTransform*>(c->transform());
  const Engine::Vector3 screen = Engine::Input::mousePosition();
  const Engine::Camera* camera = c->worldCamera.Get();
  Engine::Vector2 local;
  // The pointer goes from screen to the canvas's local space and then to a world point at local z
  // = 0, which keeps the effects on the canvas plane. On false, world is left untouched.
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, camera, local))
    return false;
  world = rect->TransformPoint({local.x, local.y, 0.0f});
  return true;
}

void N2TouchEffect::_Step() {
  Engine::Vector3 point;
  if (Engine::Input::GetMouseButtonUp(0)) {
    if (Engine::ParticleSystem* fx = m_FxTouch.Get(); fx && _PointerOnCanvas(point)) {
      fx->transform()->SetPosition(point);
      fx->Play();
    }
    // Cleared even when the effect could not be placed, so the next press starts afresh. A zero
    // start point stands for "none recorded yet".
    m_bDrag = false;
    m_vDownStartPos = Engine::Vector3::zero();
  }
  Engine::GameObject* trail = m_trFxDrag.Get();
  if (Engine::Input::GetMouseButton(0)) {
    if (trail && _PointerOnCanvas(point)) {
      // The trail follows the pointer while still hidden, because its position is also what the
      // drag distance is measured from.
      trail->transform()->SetPosition(point);
      if (m_bDrag) {
        trail->SetActive(true);
        // Each drag frame pushes the deadline on. With 0.75 seconds and a last drag frame at time
        // 10, the trail is hidden on the first frame after 10.75 with the button up.
        m_ftime = Engine::Time::time() + m_fDragEffectTime;
      } else if (m_vDownStartPos.sqrMagnitude() < 1e-10f) {
        m_vDownStartPos = trail->transform()->position();
      } else if ((trail->transform()->position() - m_vDownStartPos).magnitude() > m_fDragDist) {
        m_bDrag = true;
      }
    }
  } else if (trail && m_ftime < Engine::Time::time()) {
    trail->SetActive(false);
  }
}

void N2TouchEffect::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(m_goFxDragObj);
  map.Remap(m_goFxTouchObj);
  map.Remap(m_trFxDrag);
  map.Remap(m_FxTouch);
  map.Remap(m_touchInstance);
  map.Remap(canvas);
}

}  // namespace VantrelPuzzle
