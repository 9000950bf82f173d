/*
 * Draws immediate-mode buttons over world positions and scales the GUI to a reference size. The
 * object and transform overloads each resolve their target and pass it on, so the position
 * overload does all the projecting and drawing. All buttons share one static style, whose font
 * size is set again for each draw.
 */
#include "devtools/dev/supporter/OnGUISupporter.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/device/Screen.h"

namespace Supporter {

Engine::GUIStyle& OnGUISupporter::GUIStyleButton() {
  static Engine::GUIStyle style = [] {
    // Working on a copy keeps font size changes out of the skin itself.
    Engine::GUIStyle copy = Engine::GUI::skin().button;
    copy.fontSize = 20;
    return copy;
  }();
  return style;
}

// On a 1920 by 1080 screen, 1280 by 720 with ratio 1 scales by 1.5 on both axes, and ratio 2 by 3.
// The axes are scaled separately, so another aspect ratio stretches the GUI. No argument may be 0,
// as each ends up as a divisor or makes one 0.
void OnGUISupporter::GUIResizing(float width, float height, float ratio) {
  const float x = static_cast<float>(Engine::Screen::Width()) / (width / ratio);
  const float y = static_cast<float>(Engine::Screen::Height()) / (height / ratio);
  Engine::GUI::SetMatrix(Engine::GUIMatrix::Scale({x, y, 1.0f}));
}

bool OnGUISupporter::DrawGUIButtonOnObject(Engine::Camera* camera, Engine::Vector3 targetPos, float buttonScaleX,
                                           float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                           const std::string& message) {
  if (!camera) return false;
  // The camera's scale multiplies the target's x and y as well as the button's size, but not z.
  const Engine::Vector3 s = camera->transform()->lossyScale();
  const Engine::Vector3 p = camera->WorldToScreenPoint({targetPos.x * s.x, targetPos.y * s.y, targetPos.z});
  // The GUI's y axis points down, the screen point's up.
  const Engine::Rect rect(p.x - s.x * buttonScaleX / 2.0f + posAdditiveX,
                          static_cast<float>(Engine::Screen::Height()) - p.y - s.y * buttonScaleY / 2.0f - posAdditiveY,
                          s.x * buttonScaleX, s.y * buttonScaleY);
  // The rectangle is centred on the point. With scale 1, screen height 1080, point (400, 300), a
  // 50 by 50 button and no offset, its left is 400 - 25 = 375 and its top 1080 - 300 - 25 = 755. A
  // positive posAdditiveY moves it up.
  return Engine::GUI::Button(rect, message, GetGUIButtonStyle(fontSize));
}

bool OnGUISupporter::DrawGUIButtonOnObject(Engine::Camera* camera, Engine::GameObject* target, float buttonScaleX,
                                           float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                           const std::string& message) {
  // Checked here because the target is used before the camera check is reached.
  if (!target) return false;
  return DrawGUIButtonOnObject(camera, target->transform(), buttonScaleX, buttonScaleY, posAdditiveX, posAdditiveY,
                               fontSize, message);
}

bool OnGUISupporter::DrawGUIButtonOnObject(Engine::Camera* camera, Engine::Transform* target, float buttonScaleX,
                                           float buttonScaleY, float posAdditiveX, float posAdditiveY, int fontSize,
                                           const std::string& message) {
  if (!target) return false;
  return DrawGUIButtonOnObject(camera, target->position(), buttonScaleX, buttonScaleY, posAdditiveX, posAdditiveY,
                               fontSize, message);
}

bool OnGUISupporter::DrawGUIButtonSimply(Engine::Camera* camera, Engine::GameObject* target,
                                         const std::string& message) {
  return DrawGUIButtonOnObject(camera, target, 50.0f, 50.0f, 0.0f, 0.0f, 20, message);
}

Engine::GUIStyle& OnGUISupporter::GetGUIButtonStyle(int fontSize) {
  // Changes the shared style, so a reference kept from an earlier call takes on this size too.
  GUIStyleButton().fontSize = fontSize;
  return GUIStyleButton();
}

}  // namespace Supporter
