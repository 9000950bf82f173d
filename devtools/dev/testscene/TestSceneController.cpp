/*
 * Turns one referenced object every frame, if it is set, and offers two fixed settings of the
 * engine-wide time scale.
 */
#include "devtools/dev/testscene/TestSceneController.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace VantrelPuzzle::DevTools {

void TestSceneController::Update() {
  if (Engine::GameObject* go = rotObject.Get())
    go->transform()->Rotate({0.0f, 50.0f * Engine::Time::deltaTime(), 0.0f});
}

// A small factor rather than 0 keeps time moving: one game second takes 1000 real ones.
void TestSceneController::SetTimeScaleSlow() { Engine::Time::SetTimeScale(0.001f); }
void TestSceneController::SetTimeScaleOne() { Engine::Time::SetTimeScale(1.0f); }
void TestSceneController::RemapReferences(const Engine::CloneMap& map) { map.Remap(rotObject); }

}  // namespace VantrelPuzzle::DevTools
