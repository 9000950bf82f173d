#pragma once
#include "framework/core/Utils.h"
#include "framework/ui/ComponentSelector.h"

namespace VantrelPuzzle {

// A selector that shows a run of objects: every one from the selected index
// to the end. Used for grade stars.
template <typename T>
class ContinuousVisualizer : public Drovane::ComponentSelector<T> {
 public:
  void ShowAll() {
    for (auto& entry : this->selectObjects)
      if (T* e = entry.Get()) Drovane::Utils::SetObjectActive(e->gameObject(), true);
  }
  void OnSelected(int index) override {
    (void)index;
    for (size_t i = 0; i < this->selectObjects.size(); ++i)
      if (T* e = this->selectObjects[i].Get())
        Drovane::Utils::SetObjectActive(e->gameObject(), static_cast<int>(i) >= this->SelectedIndex);
  }
};

}  // namespace VantrelPuzzle
