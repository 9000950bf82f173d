#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "framework/ui/RuntimeField.h"

namespace VantrelPuzzle::UI {

// Darkens every image of a group: following amountDimmed each frame, or, with
// UpdateMode off, by a short animation on Activate.
class ImageGroupDimmed : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::UI, ImageGroupDimmed)
  ImageGroupDimmed() = default;
  ImageGroupDimmed(const ImageGroupDimmed& other)
      : Component(other),
        dimmedRatio(other.dimmedRatio),
        UpdateMode(other.UpdateMode),
        amountDimmed(other.amountDimmed),
        _black(other._black) {}
  ENGINE_COMPONENT(ImageGroupDimmed)

  static constexpr float ActivateSeconds = 0.5f;

  float dimmedRatio = 0.2f;
  bool UpdateMode = true;
  float amountDimmed = 0.0f;  // 0..1

  // Gathers the images (inactive ones too) and their colours.
  void Init();
  // Works only with UpdateMode off: animates towards the dimmed colours or back.
  void Activate(bool enable);
  void ChangeColorToBlack(bool enable);

  const std::vector<Engine::Ref<Engine::Image>>& Images() const { return images; }

  void Awake() override { Init(); }
  void Update() override;

 private:
  Engine::Routine _Animate(bool enable);

  bool _black = false;
  std::vector<Engine::Ref<Engine::Image>> images;
  std::vector<Engine::Color> originColor;
  std::vector<Engine::Color> targetColor;
  float _amountDimmedOld = 0.0f;
  Drovane::RuntimeField<Engine::Coroutine> _routine;
};

}  // namespace VantrelPuzzle::UI
