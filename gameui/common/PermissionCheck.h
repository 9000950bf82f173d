#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle {

// Asks, on Android only, for the device permissions the game may use. The
// platform shows one request at a time and drops the others, so each is asked
// only once the one before it is answered.
class PermissionCheck : public Drovane::Singleton<PermissionCheck> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PermissionCheck)
  ENGINE_COMPONENT(PermissionCheck)

  static constexpr const char* Permissions[] = {"android.permission.CAMERA", "android.permission.ACCESS_FINE_LOCATION",
                                                "android.permission.ACCESS_COARSE_LOCATION",
                                                "android.permission.READ_EXTERNAL_STORAGE",
                                                "android.permission.WRITE_EXTERNAL_STORAGE"};

  std::deque<std::string> checkpermission;
  // What it wrote to the on-screen log, in order.
  std::vector<std::string> screenLines;

  void Check_Android();
  void Android_Check_Start();
  void Android_Check_Queue();
  bool Running() const { return _routine.IsRunning(); }

  // A denial, permanent or not, changes nothing.
  void PermissionCallbacks_PermissionGranted(const std::string&) {}
  void PermissionCallbacks_PermissionDenied(const std::string&) {}
  void PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string&) {}

 private:
  Engine::Routine _AskInTurn();
  void _ScreenLog(const std::string& text);
  Engine::Coroutine _routine;
};

}  // namespace VantrelPuzzle
