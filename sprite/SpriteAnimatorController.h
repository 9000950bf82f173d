#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

// Switches between the animators of one character by name, keeping one
// facing direction for all; a switch can wait until an animation in progress
// (an attack) has finished its frame sequence.
class SpriteAnimatorController : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteAnimatorController)
  ENGINE_COMPONENT(SpriteAnimatorController)

  SpriteAnimator::OnAnimationEventDelegate onAnimationEvent;

  // Finds the animators of the object (those added later are not known).
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdateMe() override {}

  void Play(const std::string& anim, const std::vector<std::string>& waitAnims);
  void Play(int index, const std::vector<std::string>& waitAnims);
  // The current animation's name, or null when none was played yet.
  const std::string* currentAnimation() const;
  int direction() const { return m_Direction; }
  // Negative values and values past the last direction are ignored.
  void SetDirection(int value);
  int maxDirection() const;
  // Set only: shows or hides every animator's colour overlay.
  void renderColor(bool value);
  // The animator under that name, or null for an unknown name.
  SpriteAnimator* GetSpriteAnimator(const std::string& animationName) const;
  const std::vector<Engine::Ref<SpriteAnimator>>& spriteAnimators() const { return m_SpriteAnimators; }

 protected:
  // Called after the subscribers, for each event of each animator.
  virtual void OnAnimationEvent(const std::string& animationName, int animationEventIndex) {
    (void)animationName;
    (void)animationEventIndex;
  }

 private:
  SpriteAnimator* Current() const;

  std::vector<Engine::Ref<SpriteAnimator>> m_SpriteAnimators;
  std::vector<int> m_BridgeTokens;
  std::map<std::string, int> m_SpriteAnimatorDictionary;
  int m_AnimatorIndex = -1;
  int m_Direction = 0;
};

// Turns an angle or a direction on the ground plane into the number of a baked
// direction: direction d faces d * 360 / n degrees clockwise from +z.
class DirectionTools {
 public:
  explicit DirectionTools(int maxDirection);

  // Degrees counter-clockwise from +x in the (x, z) plane.
  int GetDirection(float alpha) const;
  int GetDirection(float x, float z) const;
  int GetDirection(Engine::Vector3 source, Engine::Vector3 target) const;
  int maxDirection() const { return m_MaxDirection; }
  const std::vector<int>& directionArray() const { return m_DirectionArray; }

 private:
  std::vector<int> m_DirectionArray;
  int m_MaxDirection = 0;
};

}  // namespace Quill::TwoD
