#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Drovane {

enum class LogColor : int {
  RED = 0,
  ORAGE,
  DULL_GREEN,
  GREEN,
  BRIGHT_BLUE,
  YELLOW,
  DULL_RED,
  PURPLE,
  GREEN_ISH,
  WHITE,
  DARK_PURPLE,
  BROWN_ISH,
  BROWN_ISH2,
  DIRTY_GREEN,
  WASH_RAD,
  CERULEAN_BLUE,
  CERULEAN_BLUE2,
  GRAY,
};

// The on-screen log: keeps the last 21 lines and forgets them after 20 s of
// silence. Nothing draws them. The device id is masked in what it keeps.
class DScreenLog : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, DScreenLog)
  ENGINE_COMPONENT(DScreenLog)

  static constexpr int MaxLines = 21;
  static constexpr float ClearAfterSeconds = 20.0f;

  static inline std::map<LogColor, std::string> dic_color;
  static inline std::vector<std::string> mLines;
  static inline int nLineCount = 0;
  static inline float fNowTime = 0.0f;
  static inline Engine::Ref<DScreenLog> mInstance;

  static void CreateInstance();
  static void ScreenViewLog(const std::string& _str);
  // Screens call it; it shows nothing.
  static void Log(const std::string& _text, LogColor logColor) {
    (void)_text;
    (void)logColor;
  }
  static int GetFontSize();
  // The line as it would be shown; it is not kept.
  static std::string LogCallback(const std::string& message, const std::string& stackTrace, Engine::LogType type);

  static void ResetForTests();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void SetTextColor();
};

}  // namespace Drovane
