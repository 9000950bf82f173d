#pragma once
#include <functional>
#include <vector>

#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Light.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"

namespace VantrelPuzzle::Battle {

// The celebration of a captured mount, inside the separately lit "Capture
// Scene": binds the mount to the timeline of its species (bulls and horses
// have one) and swaps the arena's lighting for the scene's own.
class CaptureScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureScene)
  ENGINE_COMPONENT(CaptureScene)

  static constexpr const char* SceneName = "Capture Scene";
  static constexpr const char* MountAnimationTrackName = "Mount Animation Track";
  static constexpr float SkipBeforeEnd = 0.1f;

  // Builds the scene's objects (the scene registered under SceneName).
  static void BuildScene();

  Engine::Ref<Engine::PlayableDirector> timelineBull;
  Engine::Ref<Engine::PlayableDirector> timelineHorse;
  Engine::Ref<Engine::Transform> mountPivot;
  Engine::Ref<Engine::PlayableDirector> Director;
  Engine::TimelineAssetPtr Timeline;
  const Engine::TimelineTrack* MountAnimationTrack = nullptr;
  std::vector<Engine::Ref<Engine::Light>> lights;
  Engine::Color envColor{0.5f, 0.5f, 0.5f, 1.0f};

  void BindMount(Data::TotalCharacterType mountType, Engine::Animator* animator);
  // Without a celebration for the species the callback runs at once, logged.
  void PlayCaptureSuccess(Engine::GameObject* mountRoot, std::function<void()> callbackEnd);
  void Skip();
  bool HasCelebration() const { return Director.IsAssigned(); }
  Data::TotalCharacterType SelectedMountType() const { return _selectedMountType; }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Bind(Engine::PlayableDirector* director, Engine::Animator* animator);
  void _InitEnv();
  void _OnPlayEnd();

  Data::TotalCharacterType _selectedMountType = Data::TotalCharacterType::None;
  std::function<void()> _onEnd;
  int _stoppedToken = -1;
};

}  // namespace VantrelPuzzle::Battle
