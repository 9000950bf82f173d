/*
 * Registers four listeners with the swipe detector at start, each logging its own text, and
 * removes them at destruction by the tokens kept in between.
 */
#include "devtools/dev/testscene/MouseSwipeEvent_Test.h"

#include "framework/core/MouseSwipeEvent.h"
#include "framework/ui/DScreenLog.h"

namespace VantrelPuzzle::DevTools {

void MouseSwipeEvent_Test::Start() {
  Drovane::MouseSwipeEvent* swipes = Drovane::MouseSwipeEvent::Instance();
  if (!swipes) return;
  // The listener keeps only the pointer, which stays valid because the texts passed in are string
  // literals.
  auto log = [](const char* text) { return [text] { Drovane::DScreenLog::Log(text, Drovane::LogColor::GREEN_ISH); }; };
  _tokens[0] = swipes->OnSwipeLeft.AddListener(log("OnLeft"));
  _tokens[1] = swipes->OnSwipeRight.AddListener(log("OnRight"));
  _tokens[2] = swipes->OnSwipeUp.AddListener(log("OnUp"));
  _tokens[3] = swipes->OnSwipeDown.AddListener(log("OnDown"));
}

void MouseSwipeEvent_Test::OnDestroy() {
  // Without an instance there is nothing left to unregister from.
  Drovane::MouseSwipeEvent* swipes = Drovane::MouseSwipeEvent::TryInstance();
  if (!swipes) return;
  swipes->OnSwipeLeft.RemoveListener(_tokens[0]);
  swipes->OnSwipeRight.RemoveListener(_tokens[1]);
  swipes->OnSwipeUp.RemoveListener(_tokens[2]);
  swipes->OnSwipeDown.RemoveListener(_tokens[3]);
}

}  // namespace VantrelPuzzle::DevTools
