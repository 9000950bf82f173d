#pragma once
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A button style of the immediate-mode GUI; copies are independent.
struct GUIStyle {
  int fontSize = 0;
};

struct GUISkin {
  GUIStyle button;
};

// The GUI matrix as the recorder keeps it: a scale and a translation (no
// rotation), applied to every rectangle drawn after it is set.
struct GUIMatrix {
  Vector3 scale{1.0f, 1.0f, 1.0f};
  Vector3 translation{};
  static GUIMatrix Scale(Vector3 s) { return GUIMatrix{s, {}}; }
};

// The immediate-mode GUI of the draw pass (World.h, phase 6), recorded as
// data: each control drawn in a frame is kept with its rectangle (in GUI
// coordinates, before the matrix), label, font size and the matrix it was
// drawn under. Clicks and holds are scripted by label: a click is reported by
// the first button with that label drawn in the next frame that draws one; a
// hold makes a repeat button report true in every frame until released.
// Horizontal rows lay layout buttons side by side from the row's origin.
class GUI {
 public:
  enum class Kind { Button, RepeatButton, LayoutButton };
  struct Control {
    Kind kind = Kind::Button;
    Rect rect;
    std::string label;
    int fontSize = 0;
    GUIMatrix matrix;
    bool result = false;
  };

  static bool Button(Rect rect, const std::string& label);
  static bool Button(Rect rect, const std::string& label, const GUIStyle& style);
  static bool RepeatButton(Rect rect, const std::string& label);
  static bool RepeatButton(Rect rect, const std::string& label, const GUIStyle& style);

  // Layout: buttons of a horizontal row, each `width` by `height`, placed left to right.
  static void BeginHorizontal(Vector3 origin = {});
  static bool LayoutButton(const std::string& label, float width = 100.0f, float height = 30.0f);
  static void EndHorizontal();

  static const GUIMatrix& matrix();
  static void SetMatrix(const GUIMatrix& m);
  static GUISkin& skin();

  // What the current (or last) frame drew, in order.
  static const std::vector<Control>& Drawn();
  // The controls of that frame with this label.
  static std::vector<Control> DrawnWithLabel(const std::string& label);

  static void ScriptClick(const std::string& label);
  static void ScriptHold(const std::string& label, bool held);

  static void ResetForTests();

 private:
  static bool _Record(Kind kind, Rect rect, const std::string& label, int fontSize);
};

}  // namespace Engine
