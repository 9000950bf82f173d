#pragma once
#include "engine/ui/elements/Controls.h"
#include "engine/ui/elements/VisualTreeAsset.h"

namespace VantrelPuzzle {

// A label whose font size follows its width (or height): ratio x the side.
// Documents declare it as "LabelAutoFit" with "ratio" (0.1; from 0.0 up to
// but not including 0.9) and "ratio-axis" ("Horizontal" or "Vertical").
class LabelAutoFit : public Engine::UIElements::Label {
 public:
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  static constexpr const char* TypeName = "LabelAutoFit";

  float ratio = 0.1f;
  Axis axis = Axis::Horizontal;

  // Registers the element type once.
  static void Declare();
  // What the traits do for a label made from a document: read the two
  // attributes, start at 1 px and follow geometry changes.
  void InitFromAttributes(const Engine::UIElements::AttributeBag& bag);

 private:
  void _OnGeometryChanged(const Engine::UIElements::GeometryChangedEvent& e);
  int _geometryToken = 0;
};

}  // namespace VantrelPuzzle
