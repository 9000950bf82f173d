/*
 * Runs the animators of one object as a set with one current at a time, and turns angles into
 * direction indices. Awake collects the animators, indexes them by name and forwards their events;
 * Play switches between them, handing over the direction kept here. A caller that names animations
 * to wait for must repeat the Play call until the switch happens.
 */
#include "sprite/SpriteAnimatorController.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Quill::TwoD {

void SpriteAnimatorController::Awake() {
  m_SpriteAnimators.clear();
  m_SpriteAnimatorDictionary.clear();
  m_BridgeTokens.clear();
  auto found = gameObject()->GetComponents<SpriteAnimator>();
  for (size_t i = 0; i < found.size(); ++i) {
    m_SpriteAnimators.emplace_back(found[i]);
    // An existing key is kept, so with a duplicate name Play finds the earlier animator.
    m_SpriteAnimatorDictionary.emplace(found[i]->m_AnimationName, static_cast<int>(i));
    m_BridgeTokens.push_back(found[i]->onAnimationEvent.AddListener([this](const std::string& name, int index) {
      if (onAnimationEvent.ListenerCount() > 0) onAnimationEvent.Invoke(name, index);
      OnAnimationEvent(name, index);
    }));
  }
}

void SpriteAnimatorController::OnDestroy() {
  // The listeners hold this object's pointer, so they are removed here; tokens and animators match
  // by index.
  for (size_t i = 0; i < m_SpriteAnimators.size(); ++i) {
    if (SpriteAnimator* a = m_SpriteAnimators[i].Get()) a->onAnimationEvent.RemoveListener(m_BridgeTokens[i]);
  }
  UpdateRegister::OnDestroy();
}

SpriteAnimator* SpriteAnimatorController::Current() const {
  if (m_AnimatorIndex < 0 || static_cast<size_t>(m_AnimatorIndex) >= m_SpriteAnimators.size()) return nullptr;
  return m_SpriteAnimators[static_cast<size_t>(m_AnimatorIndex)].Get();
}

const std::string* SpriteAnimatorController::currentAnimation() const {
  SpriteAnimator* a = Current();
  return a ? &a->m_AnimationName : nullptr;
}

void SpriteAnimatorController::Play(const std::string& anim, const std::vector<std::string>& waitAnims) {
  auto it = m_SpriteAnimatorDictionary.find(anim);
  if (it == m_SpriteAnimatorDictionary.end()) return;
  Play(it->second, waitAnims);
}

void SpriteAnimatorController::Play(int index, const std::vector<std::string>& waitAnims) {
  if (index < 0 || static_cast<size_t>(index) >= m_SpriteAnimators.size()) return;
  SpriteAnimator* next = m_SpriteAnimators[static_cast<size_t>(index)].Get();
  if (!next) return;
  if (index == m_AnimatorIndex) {
    // Asking for the current animation again keeps its frame and undoes an earlier request to let
    // it end.
    next->SetInternalLoop(true);
    return;
  }
  SpriteAnimator* current = Current();
  const std::string* currentName = currentAnimation();
  for (const std::string& wait : waitAnims) {
    if (!currentName || wait != *currentName) continue;
    // With "Attack" current and in waitAnims, the switch comes only once the attack has stopped or
    // reached its delay.
    if (current->state() == SpriteAnimator::STOP || current->state() == SpriteAnimator::PLAYING_DELAY) {
      current->Stop();
      m_AnimatorIndex = index;
      next->SetDirection(m_Direction);
      next->Play();
    } else {
      // Let the running sequence end; the caller asks again on later steps.
      current->SetInternalLoop(false);
    }
    return;
  }
  if (current) current->Stop();
  m_AnimatorIndex = index;
  // Set before Play, which draws its first frame at once in the animator's own direction.
  next->SetDirection(m_Direction);
  next->Play();
}

void SpriteAnimatorController::SetDirection(int value) {
  if (value < 0 || value > maxDirection() - 1) return;
  m_Direction = value;
  if (SpriteAnimator* a = Current()) a->SetDirection(value);
}

// Takes the first animator's count for the whole set.
int SpriteAnimatorController::maxDirection() const {
  if (m_SpriteAnimators.empty()) return 0;
  SpriteAnimator* first = m_SpriteAnimators.front().Get();
  return first ? first->maxDirection() : 0;
}

void SpriteAnimatorController::renderColor(bool value) {
  for (const auto& ref : m_SpriteAnimators) {
    SpriteAnimator* a = ref.Get();
    if (!a) continue;
    if (Engine::SpriteRenderer* r = a->colorRenderer()) r->gameObject()->SetActive(value);
  }
}

SpriteAnimator* SpriteAnimatorController::GetSpriteAnimator(const std::string& animationName) const {
  auto it = m_SpriteAnimatorDictionary.find(animationName);
  if (it == m_SpriteAnimatorDictionary.end()) return nullptr;
  return m_SpriteAnimators[static_cast<size_t>(it->second)].Get();
}

// For 8 directions the table is 1, 0, 7, 6, 5, 4, 3, 2: indices rise as the angle falls, starting
// with 0 at 90 degrees.
DirectionTools::DirectionTools(int maxDirection) : m_MaxDirection(maxDirection > 0 ? maxDirection : 0) {
  const int n = m_MaxDirection;
  const int q = n / 4;
  m_DirectionArray.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < q; ++i) m_DirectionArray[static_cast<size_t>(i)] = q - 1 - i;
  for (int k = 0; k < n - q; ++k) m_DirectionArray[static_cast<size_t>(q + k)] = n - 1 - k;
}

int DirectionTools::GetDirection(float alpha) const {
  const int n = m_MaxDirection;
  if (n <= 0) return 0;
  const float step = 360.0f / static_cast<float>(n);
  const float half = step / 2.0f;
  // One added turn is enough for atan2, which yields -180 to 180 degrees.
  if (alpha < 0.0f) alpha += 360.0f;
  // Sector i is centred on (i + 1) * step: with 8 directions, sector 0 runs from 22.5 up to 67.5
  // degrees and gives 1.
  for (int i = 0; i <= n - 2; ++i) {
    if (half + static_cast<float>(i) * step <= alpha && alpha < half + static_cast<float>(i + 1) * step) {
      return m_DirectionArray[static_cast<size_t>(i)];
    }
  }
  // The last sector straddles 0 and so needs two ranges: with 8 directions, 337.5 to 360 and 0 to
  // 22.5 both give 2.
  if ((360.0f - half <= alpha && alpha < 360.0f) || (0.0f <= alpha && alpha < half)) {
    return m_DirectionArray[static_cast<size_t>(n - 1)];
  }
  return 0;
}

int DirectionTools::GetDirection(float x, float z) const { return GetDirection(std::atan2(z, x) * 57.29578f); }

// Height is ignored and the angle runs from +x towards +z, so with 8 directions a target straight
// along +z gives 0.
int DirectionTools::GetDirection(Engine::Vector3 source, Engine::Vector3 target) const {
  return GetDirection(std::atan2(target.z - source.z, target.x - source.x) * 57.29578f);
}

}  // namespace Quill::TwoD
