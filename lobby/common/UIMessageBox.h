#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle {

// Least form of the message box: no window yet, so the text goes to the log
// and the last one is kept for whoever asks.
class UIMessageBox {
 public:
  // Null title or button text use the box's defaults.
  static void ShowOK(const std::string& dec, const std::string* title = nullptr, std::function<void()> callbackOk = {},
                     const std::string* okButton = nullptr);
  static const std::string& LastMessage() { return _last; }

 private:
  static inline std::string _last;
};

}  // namespace VantrelPuzzle
