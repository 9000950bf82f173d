/*
 * Keeps recent log lines in static state shared by all callers. ScreenViewLog adds numbered,
 * masked lines and restarts the quiet timer; Update advances that timer and clears the lines. The
 * timeout therefore needs a live component, which CreateInstance or a placed object provides,
 * while adding lines does not.
 */
#include "framework/ui/DScreenLog.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "framework/ui/DeviceIdMask.h"

namespace Drovane {

void DScreenLog::SetTextColor() {
  // Both CreateInstance and Awake call this, so a filled table is left as it is.
  if (!dic_color.empty()) return;
  static constexpr const char* hex[] = {"FF0000", "FF9933", "669999", "55CC29", "99CCFF", "FFFF00",
                                        "CC6699", "D96EBF", "66FFCC", "FFFFFF", "666699", "AC5930",
                                        "AC5980", "BAC74A", "E38B81", "E65751", "00008F", "A9A9A9"};
  // The index is the LogColor value, so the table must keep the enum's order: 0 is RED, 17 is
  // GRAY.
  for (int i = 0; i < 18; ++i) dic_color[static_cast<LogColor>(i)] = hex[i];
}

void DScreenLog::CreateInstance() {
  if (mInstance.IsAssigned()) return;
  Engine::GameObject* go = Engine::GameObject::Create("[DScreenLog]");
  go->AddComponent<DScreenLog>();
  Engine::GameObject::DontDestroyOnLoad(go);
  SetTextColor();
}

void DScreenLog::Awake() {
  // The first instance stays registered; a later one returns without replacing it.
  if (mInstance.IsAssigned()) return;
  mInstance = this;
  if (!gameObject()->parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
  SetTextColor();
}

void DScreenLog::OnDestroy() {
  // Only the registered instance clears the reference, so destroying a duplicate leaves the first
  // one in place.
  if (mInstance.Get() == this) mInstance.Reset();
}

void DScreenLog::ScreenViewLog(const std::string& _str) {
  if (!Engine::Application::IsPlaying()) return;
  if (static_cast<int>(mLines.size()) >= MaxLines) mLines.erase(mLines.begin());
  ++nLineCount;
  mLines.push_back(Engine::Format::Composite("{0} : {1}", nLineCount, DeviceIdMask::Masked(_str)));
  fNowTime = 0.0f;
}

void DScreenLog::Update() {
  if (nLineCount < 1) return;
  fNowTime += Engine::Time::deltaTime();
  // Numbering starts again at 1 after the clear.
  if (fNowTime > ClearAfterSeconds) {
    mLines.clear();
    nLineCount = 0;
    fNowTime = 0.0f;
  }
}

int DScreenLog::GetFontSize() { return Engine::Screen::Height() / 1080 * 40; }

std::string DScreenLog::LogCallback(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
  std::string tag;
  switch (type) {
    case Engine::LogType::Error:
      tag = "[E] ";
      break;
    case Engine::LogType::Assert:
      tag = "[As] ";
      break;
    case Engine::LogType::Warning:
      tag = "[W] ";
      break;
    case Engine::LogType::Log:
      tag = "[D] ";
      break;
    case Engine::LogType::Exception:
      tag = "[Ex] ";
      break;
  }
  // A warning logged at 9:05:07.12 becomes "[W] [9:05:07.12] text", with any stack trace on the
  // next line.
  std::string line = tag + Engine::Format::Composite("[{0:H:mm:ss.ff}] {1}", Engine::DateTime::Now(), message);
  if (!stackTrace.empty()) line += "\n" + stackTrace;
  return line;
}

void DScreenLog::ResetForTests() {
  mLines.clear();
  nLineCount = 0;
  fNowTime = 0.0f;
}

}  // namespace Drovane
