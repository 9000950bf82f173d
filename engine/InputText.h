#pragma once
#include <string>

namespace Engine {

// The text typed in a frame (the keyboard's characters, in order), applied
// with the other input in phase (1) of the frame (World.h): injected text is
// seen by the next frame only.
class InputText {
 public:
  static const std::string& inputString();
  static void Inject(std::string text);
};

}  // namespace Engine
