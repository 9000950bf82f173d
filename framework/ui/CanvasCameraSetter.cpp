/*
 * Each enable looks the canvas up afresh and hands it whatever camera is main then.
 */
#include "framework/ui/CanvasCameraSetter.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Drovane {

void CanvasCameraSetter::OnEnable() {
  *canvas = GetComponent<Engine::Canvas>();
  if (Engine::Canvas* c = canvas->Get()) c->worldCamera = Engine::Camera::main();
}

}  // namespace Drovane
