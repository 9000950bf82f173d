/*
 * Shows a combo count as one picture out of a list and leaves the flight to PuzzleFlyWidget.
 * StartAni picks the picture, moves the start inside the parent and passes both delay and callback
 * to _Begin. Build makes the sample object that RegisterTemplate offers.
 */
#include "gameui/common/PuzzleFlyCombo.h"

#include <algorithm>
#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

float PuzzleFlyCombo::StartAni(float delayTime, Engine::Vector2 startPos, int comboIdx, std::function<void()> endCall) {
  const int count = static_cast<int>(comboImgList.size());
  // With five pictures, combo 3 gives index 2 and combo 9 gives 4. Combo 0 gives -1, which matches
  // no picture, so the loop turns all of them off.
  _shownIndex = std::min(comboIdx, count) - 1;
  for (int i = 0; i < count; ++i)
    if (Engine::GameObject* image = comboImgList[static_cast<size_t>(i)].Get()) image->SetActive(i == _shownIndex);
  return _Begin(delayTime, _KeepInside(startPos), std::move(endCall));
}

// Limits the start only; the rise may still leave the parent. With bounds from -500 to 500, a
// width of 200 and a pivot of 0.5, x is held between -400 and 400, so 450 becomes 400.
Engine::Vector2 PuzzleFlyCombo::_KeepInside(Engine::Vector2 pos) const {
  const Engine::RectTransform* self = RectTr();
  const auto* parent = self ? dynamic_cast<const Engine::RectTransform*>(self->parent()) : nullptr;
  if (!parent) return pos;
  const Engine::Rect bounds = parent->rect();
  const Engine::Vector2 size = self->rect().size();
  const Engine::Vector2 pivot = self->pivot();
  // An axis the widget does not fit on is left as given.
  const auto clampAxis = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : v; };
  pos.x = clampAxis(pos.x, bounds.xMin() + size.x * pivot.x, bounds.xMax() - size.x * (1.0f - pivot.x));
  pos.y = clampAxis(pos.y, bounds.yMin() + size.y * pivot.y, bounds.yMax() - size.y * (1.0f - pivot.y));
  return pos;
}

void PuzzleFlyCombo::RemapReferences(const Engine::CloneMap& map) {
  PuzzleFlyWidget::RemapReferences(map);
  for (auto& image : comboImgList) map.Remap(image);
}

Engine::GameObject* PuzzleFlyCombo::Build(int imageCount) {
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI("PuzzleFlyCombo");
  auto* widget = root->AddComponent<PuzzleFlyCombo>();
  widget->canvasGroup = root->AddComponent<Engine::CanvasGroup>();
  for (int i = 1; i <= std::max(imageCount, 0); ++i) {
    Engine::GameObject* go = Engine::GameObject::CreateUI("Combo_" + std::to_string(i));
    go->transform()->SetParent(root->transform(), false);
    go->AddComponent<Engine::Image>();
    // The order matters: Combo_1 lands at index 0, the one StartAni shows for combo 1.
    widget->comboImgList.emplace_back(go);
  }
  return root;
}

void PuzzleFlyCombo::RegisterTemplate() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
    // Params that are not an object count as 5 pictures; other counts are held to 0..100.
    const int count = spec.params.is_object() ? spec.params.value("imageCount", 5) : 5;
    return Build(std::clamp(count, 0, 100));
  });
}

}  // namespace VantrelPuzzle
