/*
 * Keeps the message text for LastMessage and logs it, then returns without waiting.
 */
#include "lobby/common/UIMessageBox.h"

#include "engine/core/Log.h"

namespace VantrelPuzzle {

void UIMessageBox::ShowOK(const std::string& dec, const std::string*, std::function<void()>, const std::string*) {
  _last = dec;
  Engine::Log::Info("ui: message box: " + dec);
}

}  // namespace VantrelPuzzle
