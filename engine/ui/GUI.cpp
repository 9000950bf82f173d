/*
 * Keeps one shared state that stands in for drawing and input: controls are appended to a
 * per-frame list, and their return values come from scripted clicks and holds. Button calls, plain
 * or layout, end in _Record, which starts a new list when the frame number has changed. Matrix,
 * skin, row cursor and pending input outlive the frame.
 */
#include "engine/ui/GUI.h"

#include <algorithm>
#include <set>

#include "engine/Time.h"

namespace Engine {

namespace {

struct State {
  std::vector<GUI::Control> drawn;
  int frame = -1;
  GUIMatrix matrix;
  GUISkin skin;
  std::vector<std::string> clicks;
  std::set<std::string> holds;
  bool horizontal = false;
  Vector3 rowCursor{};
};

State& S() {
  static State s;
  return s;
}

// A new frame starts a new record.
void Touch() {
  // Reached through _Record, so Drawn keeps returning the last frame that drew something until
  // another control is recorded.
  State& s = S();
  if (s.frame == Time::frameCount()) return;
  s.frame = Time::frameCount();
  s.drawn.clear();
}

}  // namespace

bool GUI::_Record(Kind kind, Rect rect, const std::string& label, int fontSize) {
  Touch();
  State& s = S();
  bool result = false;
  if (kind == Kind::RepeatButton) {
    // Holds are looked up, not consumed, and a repeat button leaves a pending click with its label
    // in the queue.
    result = s.holds.count(label) != 0;
  } else if (auto it = std::find(s.clicks.begin(), s.clicks.end(), label); it != s.clicks.end()) {
    // One queued entry serves one control: after two ScriptClick calls with the same label, the
    // first two matching buttons report true.
    s.clicks.erase(it);
    result = true;
  }
  // The matrix is stored by value, so a later SetMatrix does not alter controls already recorded.
  s.drawn.push_back(Control{kind, rect, label, fontSize, s.matrix, result});
  return result;
}

bool GUI::Button(Rect rect, const std::string& label) { return Button(rect, label, skin().button); }
bool GUI::Button(Rect rect, const std::string& label, const GUIStyle& style) {
  return _Record(Kind::Button, rect, label, style.fontSize);
}
bool GUI::RepeatButton(Rect rect, const std::string& label) { return RepeatButton(rect, label, skin().button); }
bool GUI::RepeatButton(Rect rect, const std::string& label, const GUIStyle& style) {
  return _Record(Kind::RepeatButton, rect, label, style.fontSize);
}

void GUI::BeginHorizontal(Vector3 origin) {
  S().horizontal = true;
  S().rowCursor = origin;
}

bool GUI::LayoutButton(const std::string& label, float width, float height) {
  State& s = S();
  const Rect rect(s.rowCursor.x, s.rowCursor.y, width, height);
  // The cursor moves after the rectangle is taken: from x 0 with width 100, two buttons in a row
  // land at x 0 and 100. Outside a row they stack by height instead.
  if (s.horizontal)
    s.rowCursor.x += width;
  else
    s.rowCursor.y += height;
  return _Record(Kind::LayoutButton, rect, label, s.skin.button.fontSize);
}

void GUI::EndHorizontal() {
  State& s = S();
  s.horizontal = false;
  s.rowCursor = {};
}

const GUIMatrix& GUI::matrix() { return S().matrix; }
void GUI::SetMatrix(const GUIMatrix& m) { S().matrix = m; }
GUISkin& GUI::skin() { return S().skin; }

const std::vector<GUI::Control>& GUI::Drawn() { return S().drawn; }

std::vector<GUI::Control> GUI::DrawnWithLabel(const std::string& label) {
  std::vector<Control> out;
  for (const Control& c : S().drawn)
    if (c.label == label) out.push_back(c);
  return out;
}

void GUI::ScriptClick(const std::string& label) { S().clicks.push_back(label); }

void GUI::ScriptHold(const std::string& label, bool held) {
  if (held)
    S().holds.insert(label);
  else
    S().holds.erase(label);
}

void GUI::ResetForTests() { S() = State{}; }

}  // namespace Engine
