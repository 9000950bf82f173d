/*
 * Plays sprite frames on the fixed step with two clocks: m_TimeTotal measures the whole cycle and
 * m_TimeNext the current frame. Init derives the frame count and times the rest depends on, so it
 * must run before Play. FixedUpdateMe advances the clocks; Next shows a frame, fires its event and
 * decides how the cycle ends, and PlayLoop starts another one. With internalLoop_ off, the running
 * sequence finishes but is not repeated.
 */
#include "sprite/SpriteAnimator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Quill::TwoD {

namespace {
// Gives null for an index out of range; SetSprite then leaves that layer as it is.
Engine::SpritePtr At(const std::vector<Engine::SpritePtr>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}
}  // namespace

// An animator added before its set-up fields are filled stays quiet here;
// its builder calls Init once they are.
void SpriteAnimator::Awake() { Init(!directionSprites.empty() || !m_AnimationName.empty()); }

void SpriteAnimator::Init(bool logRefusal) {
  // The first direction with frames gives the count: a set may lack direction 0.
  m_SpriteMax = 0;
  for (const SpriteDirection& d : directionSprites) {
    if (!d.body.empty()) {
      m_SpriteMax = static_cast<int>(d.body.size());
      break;
    }
  }
  if (m_SpriteMax == 0 && logRefusal) {
    Engine::Log::Warningf("sprite: animator \"{}\" on {} has no frames; it will not play", m_AnimationName,
                          gameObject() ? gameObject()->name() : std::string());
  }
  // With 1.0 s of frames, a 0.5 s delay and speed 2, the cycle lasts 0.75 s; four frames then show
  // for 0.125 s each, as the delay is left out of the frame time.
  m_TotalDuration = (m_AnimationDuration + m_NextAnimationDelay) / m_Speed;
  m_NextRepeatRate = m_SpriteMax > 0 ? m_AnimationDuration / m_Speed / static_cast<float>(m_SpriteMax) : 0.0f;
  m_IdleAnimator.Reset();
  if (!m_IdleAnimationName.empty() && gameObject()) {
    for (SpriteAnimator* a : gameObject()->GetComponents<SpriteAnimator>()) {
      if (a->m_AnimationName == m_IdleAnimationName) {
        m_IdleAnimator = a;
        break;
      }
    }
  }
}

void SpriteAnimator::SetSpeed(float v) {
  // Written as a negated test so that NaN is refused too.
  if (!(v > 0.0f)) return;
  float prev = m_TotalDuration;
  m_Speed = v;
  m_TotalDuration = (m_AnimationDuration + m_NextAnimationDelay) / v;
  UpdateTimeCommon(prev);
}

void SpriteAnimator::SetTotalDuration(float t) {
  if (!(t > 0.0f)) return;
  float prev = m_TotalDuration;
  m_Speed = (m_AnimationDuration + m_NextAnimationDelay) / t;
  m_TotalDuration = t;
  UpdateTimeCommon(prev);
}

// Scales both clocks with the cycle: 0.4 s into a 1.0 s cycle becomes 0.2 s when the cycle shrinks
// to 0.5 s. The frame counter needs no change.
void SpriteAnimator::UpdateTimeCommon(float prevTotalDuration) {
  m_NextRepeatRate = m_SpriteMax > 0 ? m_AnimationDuration / m_Speed / static_cast<float>(m_SpriteMax) : 0.0f;
  if (prevTotalDuration > 0.0f) {
    float k = m_TotalDuration / prevTotalDuration;
    m_TimeTotal *= k;
    m_TimeNext *= k;
  }
}

void SpriteAnimator::SetDirection(int dir) {
  if (dir < 0 || dir > maxDirection() - 1) return;
  m_Direction = dir;
  // A single-frame set is redrawn at once; longer ones pick up the new direction with their next
  // frame.
  if (m_SpriteMax == 1) SetSprite(m_Direction, 0);
}

float SpriteAnimator::remainAnimationTime() const {
  return m_TotalDuration - (m_NextRepeatRate * static_cast<float>(m_SpriteCounter) + m_TimeNext);
}

// Counts on Stop or the cycle's end having set m_SpriteCounter to 0. A timed animation shows its
// first frame at once, without waiting for a fixed step.
void SpriteAnimator::Play() {
  if (state_ != STOP) return;
  if (m_SpriteMax == 0) return;
  state_ = PLAYING_FRAME;
  if (m_AnimationDuration + m_NextAnimationDelay > 0.0f) {
    internalLoop_ = true;
    m_IsNext = true;
    m_TimeTotal = 0.0f;
    m_TimeNext = 0.0f;
    m_TimeEventIndex = -1;
    Next();
  } else {
    SetSprite(m_Direction, 0);
  }
}

void SpriteAnimator::Stop() {
  m_SpriteCounter = 0;
  state_ = STOP;
}

// Moves just the cycle clock, not the frame shown, and must follow Play, which zeroes m_TimeTotal
// for a timed animation.
void SpriteAnimator::SetRandomAnimationPosition() {
  m_TimeTotal = Engine::Random::Range(0.0f, (m_AnimationDuration + m_NextAnimationDelay) / m_Speed);
}

void SpriteAnimator::SetSprite(int direction, int frame) {
  if (direction < 0 || direction >= maxDirection()) return;
  const SpriteDirection& d = directionSprites[static_cast<size_t>(direction)];
  SetSprite(At(d.body, frame), At(d.shadows, frame), At(d.colors, frame));
}

void SpriteAnimator::SetSprite(const Engine::SpritePtr& body, const Engine::SpritePtr& shadow,
                               const Engine::SpritePtr& color) {
  if (body) {
    if (auto* r = m_BodyRenderer.Get()) r->SetSprite(body);
  }
  if (shadow) {
    if (auto* r = m_ShadowRenderer.Get()) r->SetSprite(shadow);
  }
  if (color) {
    if (auto* r = m_ColorRenderer.Get()) r->SetSprite(color);
  }
}

void SpriteAnimator::SetDefaultSprite() {
  for (int d = 0; d < maxDirection(); ++d) {
    const SpriteDirection& dir = directionSprites[static_cast<size_t>(d)];
    if (!dir.body.empty() && dir.body[0]) {
      SetSprite(d, 0);
      return;
    }
  }
}

void SpriteAnimator::SetDefaultAnimation(int direction) {
  SetSprite(direction, m_AnimationFrameEvents.empty() ? 0 : m_AnimationFrameEvents[0]);
}

Engine::SpritePtr SpriteAnimator::GetBodySprite(int direction, int index) const {
  if (direction < 0 || direction >= maxDirection()) return nullptr;
  return At(directionSprites[static_cast<size_t>(direction)].body, index);
}

Engine::SpritePtr SpriteAnimator::GetShadowSprite(int direction, int index) const {
  if (direction < 0 || direction >= maxDirection()) return nullptr;
  return At(directionSprites[static_cast<size_t>(direction)].shadows, index);
}

Engine::SpritePtr SpriteAnimator::GetColorSprite(int direction, int index) const {
  if (direction < 0 || direction >= maxDirection()) return nullptr;
  return At(directionSprites[static_cast<size_t>(direction)].colors, index);
}

void SpriteAnimator::Notify(int index) {
  if (onAnimationEvent.ListenerCount() > 0) onAnimationEvent.Invoke(m_AnimationName, index);
}

void SpriteAnimator::Next() {
  const SpriteDirection* dir =
      m_Direction < maxDirection() ? &directionSprites[static_cast<size_t>(m_Direction)] : nullptr;
  int frames = dir ? static_cast<int>(dir->body.size()) : 0;
  // The counter passes the last frame when a delay follows, or when this direction has fewer
  // frames than m_SpriteMax; the idle sibling's first frame, or else this one's, fills the gap.
  if (m_SpriteCounter < frames) {
    SetSprite(m_Direction, m_SpriteCounter);
  } else if (SpriteAnimator* idle = m_IdleAnimator.Get()) {
    SetSprite(idle->GetBodySprite(m_Direction, 0), idle->GetShadowSprite(m_Direction, 0),
              idle->GetColorSprite(m_Direction, 0));
  } else {
    SetSprite(m_Direction, 0);
  }
  for (size_t i = 0; i < m_AnimationFrameEvents.size(); ++i) {
    if (m_AnimationFrameEvents[i] == m_SpriteCounter) {
      // Listeners get the position in the event list, not the frame number: {1} reports 0. The
      // search stops at the first match, so a duplicate frame notifies once.
      Notify(static_cast<int>(i));
      break;
    }
  }
  m_SpriteCounter += 1;
  // A delay adds one pass: four frames run the counter through 0 to 4, the last pass showing the
  // resting pose.
  if (m_SpriteCounter < m_SpriteMax + (m_NextAnimationDelay != 0.0f ? 1 : 0)) return;
  m_SpriteCounter = 0;
  // Holds the frame clock until PlayLoop, so no frame of the next cycle shows early.
  m_IsNext = false;
  if (m_NextAnimationDelay > 0.0f) {
    state_ = PLAYING_DELAY;
  } else if (m_NextAnimationDelay == 0.0f && !internalLoop_) {
    state_ = STOP;
  }
}

void SpriteAnimator::PlayLoop() {
  m_TimeNext = 0.0f;
  // Subtracting keeps the overshoot: a 0.7 s cycle on 1/64 s steps ends at 0.703 and the next
  // starts at 0.003, so cycles do not drift.
  m_TimeTotal -= m_TotalDuration;
  state_ = PLAYING_FRAME;
  m_IsNext = true;
  m_TimeEventIndex = -1;
  Next();
}

void SpriteAnimator::FixedUpdateMe() {
  if (state_ != PLAYING_FRAME && state_ != PLAYING_DELAY) return;
  const float dt = Engine::Time::fixedDeltaTime();
  if (internalLoop_) {
    m_TimeTotal += dt;
    if (m_TimeTotal >= m_TotalDuration) PlayLoop();
  }
  if (m_IsNext) {
    m_TimeNext += dt;
    if (m_TimeNext >= m_NextRepeatRate) {
      m_TimeNext -= m_NextRepeatRate;
      Next();
    }
  }
  for (size_t i = 0; i < m_AnimationTimeEvents.size(); ++i) {
    // An event fires at most once per cycle, and times must ascend: with {0.5, 0.2}, entry 1 fires
    // first and entry 0 is then skipped.
    if (static_cast<int>(i) > m_TimeEventIndex && m_TimeTotal >= m_AnimationTimeEvents[i]) {
      m_TimeEventIndex = static_cast<int>(i);
      Notify(static_cast<int>(i));
    }
  }
}

}  // namespace Quill::TwoD
