#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::DevTools {

// Exercises the input locks: buttons start timed locks, typed digits start or
// cancel keyed ones, and the GUI lists every held lock as a button that
// cancels it. Keys come from the framework's key maker with this source name.
class InputLockTestCode : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, InputLockTestCode)
  ENGINE_COMPONENT(InputLockTestCode)
  static constexpr const char* Source = "UIInputLockTest\\InputLockTestCode";

  std::vector<std::string> msg;

  // 1 to 9: a dimmed lock of i seconds; any other value cancels every lock.
  void OnClickButton(int i);
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // One GUI pass (the draw hook calls it).
  void OnGUI();

 private:
  int _drawHook = 0;
};

}  // namespace VantrelPuzzle::DevTools
