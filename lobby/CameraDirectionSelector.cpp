/*
 * Turns the horizontal camera-to-object direction and the object's facing into an angle from 0 to
 * 360, then into a sprite direction number.
 */
#include "lobby/CameraDirectionSelector.h"

#include <cmath>

#include "engine/Transform.h"

namespace VantrelPuzzle::Lobby {

void CameraDirectionSelector::OnEnable() {
  // Looked up only when unset, so an assigned camera is kept.
  if (!camera) camera = Engine::Camera::main();
  if (playAni) {
    if (auto* a = spriteAnimator.Get()) a->Play();
  }
}

int CameraDirectionSelector::DirectionIndex(float angle, float start, int n) {
  if (n <= 0) return 0;
  const float step = 360.0f / static_cast<float>(n);
  // With start 45 and n 4, step is 90: angle 0 gives 0, 100 gives 1 and 350 gives 3. Truncation is
  // toward zero, so start 0 and angle 10 give -0.39 and still 0.
  return static_cast<int>(std::trunc((start + angle - step / 2.0f) / step));
}

void CameraDirectionSelector::LateUpdate() {
  if (!enable) return;
  Engine::Camera* cam = camera.Get();
  Quill::TwoD::SpriteAnimator* animator = spriteAnimator.Get();
  if (!cam || !animator) return;
  Engine::Vector3 d = transform()->position() - cam->transform()->position();
  d.y = 0.0f;
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // A camera straight above or below has no horizontal direction; the angle then stays 0.
  d = len < 0.00001f ? Engine::Vector3{0, 0, 0} : Engine::Vector3{d.x / len, 0.0f, d.z / len};
  const Engine::Vector3 f = transform()->forward();
  // The signed angle from d to the facing about the world up axis.
  const float flen = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
  float a = 0.0f;
  if (len >= 0.00001f && flen > 0.0f) {
    float cosA = (d.x * f.x + d.z * f.z) / flen;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    cosA = std::fmax(-1.0f, std::fmin(1.0f, cosA));
    a = std::acos(cosA) * 57.29578f;
    const float crossY = d.z * f.x - d.x * f.z;
    // acos gives no side, so the sign comes from the cross product: d (0,0,1) and facing (-1,0,0)
    // give -90, which becomes 270 below.
    if (crossY < 0.0f) a = -a;
  }
  if (a < 0.0f) a += 360.0f;
  animator->SetDirection(DirectionIndex(a, startAngle, directionNum));
}

}  // namespace VantrelPuzzle::Lobby
