#pragma once
#include <string>

#include "engine/core/Vector3.h"
#include "engine/ui/GUI.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Supporter {

// Immediate-mode GUI helpers for test code: scale the GUI to a reference
// resolution and draw a button over a world position. Call them in a draw pass.
class OnGUISupporter {
 public:
  // The GUI matrix becomes a pure scale: GUI laid out for width/ratio by
  // height/ratio fills the screen.
  static void GUIResizing(float width, float height, float ratio);
  // False, drawing nothing, without a camera; else whether the button was clicked.
  static bool DrawGUIButtonOnObject(Engine::Camera* camera, Engine::Vector3 targetPos, float buttonScaleX,
                                    float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                    const std::string& message);
  static bool DrawGUIButtonOnObject(Engine::Camera* camera, Engine::GameObject* target, float buttonScaleX,
                                    float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                    const std::string& message);
  static bool DrawGUIButtonOnObject(Engine::Camera* camera, Engine::Transform* target, float buttonScaleX,
                                    float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                    const std::string& message);
  // 50 by 50, no offset, font size 20.
  static bool DrawGUIButtonSimply(Engine::Camera* camera, Engine::GameObject* target, const std::string& message);
  // The shared button style: a copy of the skin's with font size 20, made
  // when first used (the skin is set up by then).
  static Engine::GUIStyle& GUIStyleButton();
  // The shared style at this font size, which it keeps until the next call.
  static Engine::GUIStyle& GetGUIButtonStyle(int fontSize);
};

}  // namespace Supporter
