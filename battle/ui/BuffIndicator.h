#pragma once
#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace VantrelPuzzle::InGameUI {

// One buff's icon with the share of its time left as a radial fill.
class BuffIndicator : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, BuffIndicator)
  ENGINE_COMPONENT(BuffIndicator)

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> remainTime;

  BuffIndicator() = default;
  BuffIndicator(const BuffIndicator& other)
      : Drovane::MonoBehaviourPoolObject(other), icon(other.icon), remainTime(other.remainTime) {}

  // 0..1 of the time left.
  void SetRemainTime(float value) {
    if (Engine::Image* fill = remainTime.Get()) fill->SetFillAmount(value);
  }

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(icon);
    map.Remap(remainTime);
  }
};

}  // namespace VantrelPuzzle::InGameUI
