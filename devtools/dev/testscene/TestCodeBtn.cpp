/*
 * Draws a debug button through a draw hook held while the component is enabled, and can log the
 * hierarchy path of each camera found.
 */
#include "devtools/dev/testscene/TestCodeBtn.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/GUI.h"
#include "framework/ui/DScreenLog.h"

namespace VantrelPuzzle::DevTools {

void TestCodeBtn::OnEnable() {
  // An id of 0 means no hook, so a repeated enable does not add a second one.
  if (_drawHook == 0) _drawHook = Engine::World::AddDrawHook([this] { OnGUI(); });
}

void TestCodeBtn::OnDisable() {
  if (_drawHook != 0) Engine::World::RemoveDrawHook(_drawHook);
  _drawHook = 0;
}

void TestCodeBtn::OnGUI() { (void)Engine::GUI::Button({100, 210, 300, 100}, "인벤토리 체크"); }

void TestCodeBtn::FindCanvas() {
  for (Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>())
    Drovane::DScreenLog::Log(GetFullPath(camera->transform()), Drovane::LogColor::GREEN_ISH);
}

std::string TestCodeBtn::GetFullPath(const Engine::Transform* transform) {
  std::string path;
  // Climbs to the root and prepends each name: "/Cam" first, then "/Root/Cam". A null transform
  // gives an empty path.
  for (const Engine::Transform* t = transform; t; t = t->parent()) path = "/" + t->gameObject()->name() + path;
  return path;
}

}  // namespace VantrelPuzzle::DevTools
