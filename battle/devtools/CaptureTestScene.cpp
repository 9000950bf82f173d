/*
 * Switches between the success and fail timelines of a capture, turning the other one off before
 * playing the chosen one.
 */
#include "battle/devtools/CaptureTestScene.h"

#include <memory>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::Battle {

void CaptureTestScene::Awake() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("hp0_down");
}

void CaptureTestScene::_TestMountSuccess() {
  if (Engine::PlayableDirector* fail = mountFail.Get()) fail->gameObject()->SetActive(false);
  Engine::PlayableDirector* success = mountSuccess.Get();
  if (!success) return;
  if (success->playableAsset) {
    // The asset may be shared: mute a copy.
    auto copy = std::make_shared<Engine::TimelineAsset>(*success->playableAsset);
    // Only tracks that are groups and carry exactly this name are muted; other tracks in the copy
    // stay as they were.
    for (Engine::TimelineTrack& track : copy->tracks)
      if (track.type == Engine::TimelineTrack::Type::Group && track.name == SuccessGroupName) track.muted = true;
    success->playableAsset = std::move(copy);
  }
  // The playing graph is built from the asset, so it is rebuilt after the swap for the muted
  // groups to take effect.
  success->RebuildGraph();
  success->gameObject()->SetActive(true);
  success->Play();
}

// The success object is switched off even if there is no fail timeline to play.
void CaptureTestScene::_TestMountFail() {
  if (Engine::PlayableDirector* success = mountSuccess.Get()) success->gameObject()->SetActive(false);
  Engine::PlayableDirector* fail = mountFail.Get();
  if (!fail) return;
  fail->gameObject()->SetActive(true);
  fail->Play();
}

void CaptureTestScene::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animator);
  map.Remap(mountSuccess);
  map.Remap(mountFail);
}

}  // namespace VantrelPuzzle::Battle
