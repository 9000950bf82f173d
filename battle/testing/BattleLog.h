#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace Engine {
class RenderTexture;
}
namespace Drovane {
class UIManager;
class SoundManager;
}  // namespace Drovane

namespace VantrelPuzzle::Battle {
class BattleManager;
class StageResultUI;
}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::Battle::Testing {

// What a battle showed and did, one line per observation with its frame:
// manager events (attacks, deaths, the end), states, HP, time scale, skill
// events, sounds, windows and packets sent, and what the result and defeat
// windows show (triggers, reward slots, the picture behind them). The same seed gives the same log
// byte for byte, so nothing here depends on the clock or on addresses.
class BattleLog {
 public:
  BattleLog();
  ~BattleLog();
  BattleLog(const BattleLog&) = delete;
  BattleLog& operator=(const BattleLog&) = delete;

  // Starts the log (at the battle's start); lines before it are dropped.
  void Start();
  bool Started() const { return _started; }
  // After every frame: polls what has no event and hooks a new battle scene.
  void AfterFrame();
  void Add(const std::string& line);
  // Forgets the lines and waits for the next Start.
  void Clear() {
    _lines.clear();
    _started = false;
  }

  const std::vector<std::string>& Lines() const { return _lines; }
  std::string Text() const;
  bool Has(const std::string& needle) const;
  // The frame of the first line containing `needle`, or -1.
  int64_t FrameOf(const std::string& needle) const;
  // The index of the first line containing `needle`, or -1: orders lines of one frame.
  int64_t LineOf(const std::string& needle) const;
  bool WriteTo(const std::string& path) const;
  // Writes through a temporary file, so a reader never sees half a log.
  static bool WriteText(const std::string& path, const std::string& text);

 private:
  void _Hook();
  void _ObserveEndWindows();
  void _ObserveCapture();

  bool _started = false;
  int64_t _frame = 0;
  std::vector<std::string> _lines;
  // Weak handles, not addresses: a new manager or window may be allocated
  // where the destroyed one was, and must still be taken as new.
  Engine::Ref<BattleManager> _hookedManager;
  Engine::Ref<Drovane::UIManager> _hookedUi;
  Engine::Ref<Drovane::SoundManager> _hookedSound;
  int _uiToken = 0;
  int _state = -1;
  float _userHp = -1e30f;
  float _enemyHp = -1e30f;
  float _timeScale = 1.0f;
  size_t _dialogueTriggers = 0;
  Engine::Ref<StageResultUI> _resultWindow;
  size_t _resultTriggers = 0;
  std::string _resultSlots;
  std::weak_ptr<Engine::RenderTexture> _renderTarget;
  std::string _captureShowing;  // the capture timeline or celebration playing
};

}  // namespace VantrelPuzzle::Battle::Testing
