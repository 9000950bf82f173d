/*
 * Blends a group of images between the colours Init gathered and darker copies of them, in Update
 * or in a coroutine started by Activate. The three lists share one index, so entry i of each
 * belongs to the same image.
 */
#include "framework/ui/ImageGroupDimmed.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace VantrelPuzzle::UI {

void ImageGroupDimmed::Init() {
  images.clear();
  originColor.clear();
  targetColor.clear();
  for (Engine::Image* image : gameObject()->GetComponentsInChildren<Engine::Image>(true)) {
    Engine::Color c = image->color;
    images.emplace_back(image);
    originColor.push_back(c);
    // The ratio is subtracted, not multiplied, and alpha is kept: 0.2 turns a red of 0.9 into 0.7.
    targetColor.emplace_back(c.r - dimmedRatio, c.g - dimmedRatio, c.b - dimmedRatio, c.a);
  }
}

void ImageGroupDimmed::Update() {
  if (amountDimmed == _amountDimmedOld) return;
  for (size_t i = 0; i < images.size(); ++i) {
    Engine::Image* image = images[i].Get();
    if (!image) continue;
    image->color =
        _black ? Engine::Color::black() : targetColor[i] * amountDimmed + originColor[i] * (1.0f - amountDimmed);
  }
  _amountDimmedOld = amountDimmed;
}

void ImageGroupDimmed::Activate(bool enable) {
  if (UpdateMode) return;
  Init();
  if (images.empty()) return;
  // Two animations at once would both write the same images.
  if (_routine->IsRunning()) StopCoroutine(*_routine);
  *_routine = StartCoroutine(_Animate(enable));
}

Engine::Routine ImageGroupDimmed::_Animate(bool enable) {
  float elapsed = 0.0f;
  while (elapsed <= ActivateSeconds) {
    elapsed += Engine::Time::deltaTime();
    float r = std::min(elapsed / ActivateSeconds, 1.0f);
    for (size_t i = 0; i < images.size(); ++i) {
      Engine::Image* image = images[i].Get();
      if (!image) continue;
      Engine::Color goal = enable ? targetColor[i] : originColor[i];
      // Blends from the image's present colour, not the starting one, so it closes in faster than
      // linearly. The last pass has r = 1 and lands on the goal.
      image->color = _black ? Engine::Color::black() : goal * r + image->color * (1.0f - r);
    }
    co_yield nullptr;
  }
}

void ImageGroupDimmed::ChangeColorToBlack(bool enable) {
  _black = enable;
  // Outside the 0..1 range of amountDimmed, so the next Update repaints even if the amount has not
  // changed.
  _amountDimmedOld = -1.0f;
}

}  // namespace VantrelPuzzle::UI
