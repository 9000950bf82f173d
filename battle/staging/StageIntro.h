#pragma once
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

// Plays one intro timeline and relays its signals to the battle manager and
// the current battle mode. The signals reach it by name through the
// `SignalReceiver` on its object.
class StageIntroTimeline : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageIntroTimeline)
  ENGINE_COMPONENT(StageIntroTimeline)

  Engine::Ref<Engine::PlayableDirector> Director;

  bool IsPlayable() const { return Director.IsAssigned() && Director->playableAsset != nullptr; }
  // Runs until the intro signals completion, or until its director stops
  // (an intro without a completion signal would otherwise wait for ever).
  Engine::Routine Play();
  bool WaitingComplete() const { return _waitingComplete; }

  void OnCharacterAppearance();
  void OnIntroComplete() { _waitingComplete = false; }
  void MountRoar();
  void TotalWarFullScreenEnd();
  void TotalWarCloseSkipUI();
  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(Director); }

 protected:
  void Awake() override;

 private:
  bool _waitingComplete = false;
  bool _directorStopped = false;
};

// Chooses the stage's scene decoration and the intro of the battle's mode.
class StageIntroSelector : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageIntroSelector)
  ENGINE_COMPONENT(StageIntroSelector)

  std::vector<Engine::Ref<Engine::GameObject>> selectObjs;
  Engine::Ref<StageIntroTimeline> captureModeIntro;
  Engine::Ref<StageIntroTimeline> stageIntro;
  Engine::Ref<StageIntroTimeline> totalwarIntro;

  // Null for a mode without an intro (None, Prologue).
  StageIntroTimeline* GetIntro(Puzzle::BattleModeType modeType);
  void RemapReferences(const Engine::CloneMap& map) override {
    for (auto& obj : selectObjs) map.Remap(obj);
    map.Remap(captureModeIntro);
    map.Remap(stageIntro);
    map.Remap(totalwarIntro);
  }
};

}  // namespace VantrelPuzzle::Battle
