#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::Network {

// What the sessions and the controller show or start outside the network:
// boxes, toasts, the restart and the store page. Defaults go to what the game
// installed (its message box, toast and restart) and the log; tests put
// recorders here.
struct NetworkUi {
  using ShowOKFn = std::function<void(const std::string& text, const std::string* title, std::function<void()> onOk)>;
  static inline ShowOKFn ShowOK;
  static inline std::function<void(const std::string& text)> ShowToast;
  // GameSceneShotCut.RestartGame by default.
  static inline std::function<void()> RestartGame;
  static inline std::function<void(const std::string& url)> OpenUrl;

  // The game's windows and restart behind the defaults. Its start-up installs
  // them; the defaults look them up when called, so hooks set earlier still
  // reach them. Until then a call is a log line.
  struct GameDefaults {
    ShowOKFn ShowOK;
    std::function<void(const std::string& text)> ShowToast;
    std::function<void()> RestartGame;
  };
  static void InstallGameDefaults(GameDefaults defaults);

  static void UseDefaults();
  static void CallShowOK(const std::string& text, const std::string* title, std::function<void()> onOk);
  static void CallShowToast(const std::string& text);
  static void CallRestartGame();
  static void CallOpenUrl(const std::string& url);

 private:
  static inline GameDefaults _gameDefaults;
};

}  // namespace VantrelPuzzle::Network
