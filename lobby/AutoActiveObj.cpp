/*
 * Enabling queues a check for the next frame, and the check sets the target's active state from
 * the source that checkType selects.
 */
#include "lobby/AutoActiveObj.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Lobby {

void AutoActiveObj::OnEnable() {
  // The object may be destroyed before the queued call runs, so the lambda holds a Ref and tests
  // it.
  Engine::Ref<AutoActiveObj> self(this);
  Drovane::Utils::CallAfterFrame([self] {
    if (AutoActiveObj* obj = self.Get()) obj->CheckActiveObj();
  });
}

void AutoActiveObj::CheckActiveObj() {
  switch (checkType) {
    case AutoActiveObjType::SeasonPassOnCheck: {
      Network::ServerDataContainer* mirror = Network::ServerDataContainer::Instance();
      // Without a mirror the target is hidden.
      Drovane::Utils::SetObjectActive(targetObj, mirror && mirror->IsSeasonPassOpened());
      break;
    }
    case AutoActiveObjType::FollowTargetObj: {
      Engine::GameObject* follow = followTargetObj.Get();
      // A missing follow object leaves the target as it was.
      if (follow) Drovane::Utils::SetObjectActive(targetObj, follow->activeSelf());
      break;
    }
    default:
      break;
  }
}

void AutoActiveObj::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(targetObj);
  map.Remap(followTargetObj);
}

}  // namespace VantrelPuzzle::Lobby
