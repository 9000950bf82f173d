/*
 * Exercises the input lock manager from buttons, digit keys and an on-screen list. Each lock is
 * started under a key built from a source, a member name and a line number, and that same key is
 * needed to cancel it. The list is drawn through a world hook that exists while the component is
 * enabled.
 */
#include "devtools/dev/testscene/InputLockTestCode.h"

#include "engine/Input.h"
#include "engine/InputText.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIInputLockManager.h"

namespace VantrelPuzzle::DevTools {

namespace {

std::string Key(const char* member, int line) {
  return Drovane::Utils::AutoKeyGen(InputLockTestCode::Source, member, line);
}

}  // namespace

void InputLockTestCode::OnClickButton(int i) {
  // The key numbers are the lines the keys were made on; 5 to 9 share one.
  static constexpr int kLines[] = {20, 23, 26, 29, 36, 36, 36, 36, 36};
  // Any number outside 1 to 9 releases all locks, which also keeps the array index below in range.
  if (i < 1 || i > 9) {
    Drovane::UIInputLockManager::CancelLockAll();
    return;
  }
  // For i = 3 this takes kLines[2] = 26 and passes 3.0; for i = 7 the line is 36.
  Drovane::UIInputLockManager::StartLock(Key("OnClickButton", kLines[i - 1]), static_cast<float>(i), true);
}

void InputLockTestCode::Update() {
  if (!Engine::Input::anyKeyDown()) return;
  const std::string& typed = Engine::InputText::inputString();
  // Accepts exactly one digit: several characters typed in one frame are ignored.
  if (typed.size() != 1 || typed[0] < '0' || typed[0] > '9') return;
  const int n = typed[0] - '0';
  Engine::Log::Info(std::to_string(n));
  // Captures n by value, as the callback can run after Update has returned.
  auto end = [n] { Engine::Log::Info(std::to_string(n)); };
  if (n == 1)
    Drovane::UIInputLockManager::StartLock(Key("Update", 52), 1.0f, true, end);
  else if (n >= 2)
    Drovane::UIInputLockManager::StartLock(Key("Update", 62), static_cast<float>(n), true, end);
  else
    Drovane::UIInputLockManager::CancelLock(Key("Update", 52));
  Drovane::UIInputLockManager::DebugLockInfosKey();
}

void InputLockTestCode::OnEnable() {
  // 0 means no hook, so enabling twice does not draw the list twice.
  if (_drawHook == 0) _drawHook = Engine::World::AddDrawHook([this] { OnGUI(); });
}

void InputLockTestCode::OnDisable() {
  // The hook holds this component's pointer, so it must not outlive the enabled state.
  if (_drawHook != 0) Engine::World::RemoveDrawHook(_drawHook);
  _drawHook = 0;
}

void InputLockTestCode::OnGUI() {
  msg.clear();
  if (!Drovane::UIInputLockManager::TryGetLockInfos(msg)) return;
  const float width = static_cast<float>(Engine::Screen::Width()) - 100.0f;
  // One row per lock, at y 50, 150, 250 and so on. The row's text is the lock's key, so a click
  // can cancel it directly.
  for (size_t i = 0; i < msg.size(); ++i)
    if (Engine::GUI::Button({50.0f, 50.0f + 100.0f * static_cast<float>(i), width, 100.0f}, msg[i]))
      Drovane::UIInputLockManager::CancelLock(msg[i]);
}

}  // namespace VantrelPuzzle::DevTools
