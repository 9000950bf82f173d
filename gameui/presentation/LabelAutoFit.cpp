/*
 * Keeps a label's font size proportional to one of its sides. Declare registers a factory and an
 * attribute reader under the type name; the reader calls InitFromAttributes, which subscribes to
 * geometry changes, and each change recomputes the size.
 */
#include "gameui/presentation/LabelAutoFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace VantrelPuzzle {

using namespace Engine::UIElements;

void LabelAutoFit::Declare() {
  if (VisualElementFactories::Find(TypeName)) return;
  VisualElementFactories::Register(TypeName, {[] { return std::make_unique<LabelAutoFit>(); },
                                              [](VisualElement& e, const AttributeBag& bag) {
                                                if (auto* label = dynamic_cast<LabelAutoFit*>(&e))
                                                  label->InitFromAttributes(bag);
                                              }});
}

void LabelAutoFit::InitFromAttributes(const AttributeBag& bag) {
  ratio = bag.Float("ratio", 0.1f, 0.0f, 0.9f);
  // The axis may be given by name or by its enum number; unknown text logs a warning and falls
  // back to the width.
  const std::string axisText = bag.String("ratio-axis", "Horizontal");
  if (axisText == "Vertical" || axisText == "1") {
    axis = Axis::Vertical;
  } else {
    if (axisText != "Horizontal" && axisText != "0")
      Engine::Log::Warning("ui: LabelAutoFit ratio-axis '" + axisText + "' is unknown; measuring the width");
    axis = Axis::Horizontal;
  }
  style.fontSize = 1.0f;
  // A nonzero token means the callback is already registered, so reading attributes again does not
  // subscribe twice.
  if (_geometryToken == 0)
    _geometryToken = RegisterCallback<GeometryChangedEvent>([this](GeometryChangedEvent& e) { _OnGeometryChanged(e); });
}

void LabelAutoFit::_OnGeometryChanged(const GeometryChangedEvent& e) {
  const float side = axis == Axis::Vertical ? e.newRect.height : e.newRect.width;
  const float target = side * ratio;
  // With ratio 0.1, a width of 200 takes the font from 1 to 20. A width of 201 asks for 20.1, a
  // change of 0.005, below the 0.01 limit, so 20 stays. The divisor is at least 1, which avoids
  // dividing by a size of zero.
  const float current = style.fontSize;
  // Small changes are left alone so a label does not flicker between sizes.
  if (std::fabs(current - target) / std::max(current, 1.0f) > 0.01f) style.fontSize = target;
}

}  // namespace VantrelPuzzle
