#pragma once

namespace Engine {

class RectTransform;

// There is no layout solver; rebuild requests are recorded on the rectangle
// (forced ones) and counted here (marked ones), so tests can assert on them.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  static void MarkLayoutForRebuild(RectTransform* rect);
  static int markCount() { return marks_; }
  static void ResetCounts() { marks_ = 0; }

 private:
  static inline int marks_ = 0;
};

}  // namespace Engine
