#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace Engine {

class GameObject;

// A tween set up as data on an object (what a screen asset lays out): one
// property of the object animated from `from` to `to` over `duration` after
// `delay`. Owners find theirs by `id` among their descendants and replay them.
class TweenAnimation : public Component {
 public:
  ENGINE_COMPONENT(TweenAnimation)

  // Scale and LocalMove use all of from/to; AnchorPos x and y; Fade x (alpha
  // of the object's graphic); Color uses fromColor/toColor.
  enum class Property : int { Scale = 0, LocalMove = 1, AnchorPos = 2, LocalRotate = 3, Fade = 4, Color = 5 };

  std::string id;
  Property property = Property::Scale;
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};
  Engine::Color fromColor = Engine::Color::white();
  Engine::Color toColor = Engine::Color::white();
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  // Restarted each time the object is enabled.
  bool autoPlay = false;

  TweenAnimation() = default;
  // A copy starts without the original's running tween.
  TweenAnimation(const TweenAnimation& other);

  // Back to the start values and played from the beginning, delay included.
  void Restart();
  // Back to the start values, stopped.
  void Rewind();
  bool IsPlaying() const;
  int Restarts() const { return restarts_; }

  // The ones whose id matches, among the object and its descendants, inactive
  // ones included, in hierarchy order.
  static std::vector<TweenAnimation*> FindById(const GameObject* root, std::string_view id);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ApplyFrom();
  Tween tween_;
  int restarts_ = 0;
};

}  // namespace Engine
