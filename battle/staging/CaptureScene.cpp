/*
 * Builds and plays the celebration shown after a successful capture. BindMount comes first: it
 * selects the species' director and ties the mount's animator to its track. PlayCaptureSuccess
 * then places the mount, starts the timeline and replaces the battle's surroundings with the
 * scene's own lighting. The end callback runs when the director stops, or at once when there is no
 * celebration to play.
 */
#include "battle/staging/CaptureScene.h"

#include <algorithm>
#include <utility>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "gameui/presentation/UICutsceneSkip.h"

namespace VantrelPuzzle::Battle {

namespace {

Engine::PlayableDirector* Celebration(Engine::Transform* parent, const char* name, const char* timeline) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* director = go->AddComponent<Engine::PlayableDirector>();
  try {
    director->playableAsset = Engine::TimelineAsset::Load(timeline);
  } catch (const std::exception& e) {
    // A director without a timeline: that species shows no celebration.
    Engine::Log::Error(std::string("battle: capture scene: ") + e.what());
  }
  return director;
}

}  // namespace

void CaptureScene::BuildScene() {
  // Holds back Awake until the function ends, because CaptureScene::Awake needs the timeline
  // references that are assigned below.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::Create("CaptureScene");
  auto* scene = root->AddComponent<CaptureScene>();
  scene->timelineBull = Celebration(root->transform(), "Timeline_Bull", "Capture_Bull_Celebration");
  scene->timelineHorse = Celebration(root->transform(), "Timeline_Horse", "Capture_Horse_Celebration");
  Engine::GameObject* pivot = Engine::GameObject::Create("MountPivot");
  pivot->transform()->SetParent(root->transform(), false);
  scene->mountPivot = pivot->transform();
  Engine::GameObject* light = Engine::GameObject::Create("CaptureLight");
  light->transform()->SetParent(root->transform(), false);
  scene->lights.emplace_back(light->AddComponent<Engine::Light>());
  // Stays off until _InitEnv lights the scene, so it does not add to the battle's lighting.
  light->SetActive(false);
  scene->envColor = {0.62f, 0.58f, 0.52f, 1.0f};
}

void CaptureScene::Awake() {
  if (auto* bull = timelineBull.Get()) bull->gameObject()->SetActive(false);
  if (auto* horse = timelineHorse.Get()) horse->gameObject()->SetActive(false);
}

void CaptureScene::BindMount(Data::TotalCharacterType mountType, Engine::Animator* animator) {
  if (mountType == Data::TotalCharacterType::Horse)
    _Bind(timelineHorse.Get(), animator);
  else if (mountType == Data::TotalCharacterType::Bull)
    _Bind(timelineBull.Get(), animator);
  // Recorded for every species, including those without a timeline; PlayCaptureSuccess compares it
  // to decide which timeline object to activate.
  _selectedMountType = mountType;
}

void CaptureScene::_Bind(Engine::PlayableDirector* director, Engine::Animator* animator) {
  Director = director;
  Timeline = director ? director->playableAsset : nullptr;
  MountAnimationTrack = nullptr;
  if (!director) return;
  // Matches by both type and name; if several tracks qualify, the last one is bound.
  if (Timeline)
    for (const Engine::TimelineTrack* track : Timeline->GetOutputTracks())
      if (track->type == Engine::TimelineTrack::Type::Animation && track->name == MountAnimationTrackName)
        MountAnimationTrack = track;
  if (MountAnimationTrack)
    director->SetGenericBinding(MountAnimationTrack->name, animator ? animator->gameObject() : nullptr);
}

void CaptureScene::PlayCaptureSuccess(Engine::GameObject* mountRoot, std::function<void()> callbackEnd) {
  // Done before _InitEnv deactivates World, as a mount still parented under it would disappear
  // too.
  if (mountRoot)
    if (Engine::Transform* pivot = mountPivot.Get()) mountRoot->transform()->SetParent(pivot, false);
  if (auto* bull = timelineBull.Get())
    bull->gameObject()->SetActive(_selectedMountType == Data::TotalCharacterType::Bull);
  if (auto* horse = timelineHorse.Get())
    horse->gameObject()->SetActive(_selectedMountType == Data::TotalCharacterType::Horse);
  Engine::PlayableDirector* director = Director.Get();
  // A director whose timeline failed to load has no asset and counts as no celebration.
  const bool celebration = director && director->playableAsset;
  if (celebration) {
    _onEnd = std::move(callbackEnd);
    Engine::Ref<CaptureScene> self(this);
    // A token of zero or more means a listener is already attached; adding another would call
    // _OnPlayEnd twice for one stop.
    if (_stoppedToken < 0)
      _stoppedToken = director->stopped.AddListener([self](Engine::PlayableDirector*) {
        if (auto* scene = self.Get()) scene->_OnPlayEnd();
      });
    // Started only after the callback is stored and the listener attached, so that a stop cannot
    // be missed.
    director->Play();
  }
  _InitEnv();
  if (!celebration) {
    // Another species has no celebration to wait for: the capture goes on at once.
    Engine::Log::Error("battle: no capture celebration for this mount; it ends at once");
    // Still valid here, since the callback is moved into _onEnd only on the celebration path.
    if (callbackEnd) callbackEnd();
    return;
  }
  UICutsceneSkip::Show(director);
}

void CaptureScene::Skip() {
  // Jumps close to the end instead of stopping, so the callback still comes through the director's
  // stopped event. A timeline shorter than SkipBeforeEnd clamps to 0.
  if (Engine::PlayableDirector* director = Director.Get())
    director->SetTime(std::max(0.0f, director->duration() - SkipBeforeEnd));
}

void CaptureScene::_InitEnv() {
  if (Engine::GameObject* world = Engine::GameObject::Find("World")) world->SetActive(false);
  // Turns off every light found before enabling the scene's own; in the reverse order the scene's
  // lights would go dark as well.
  for (Engine::Light* light : Engine::FindObjectsOfType<Engine::Light>()) light->gameObject()->SetActive(false);
  for (auto& light : lights)
    if (Engine::Light* l = light.Get()) l->gameObject()->SetActive(true);
  Engine::RenderSettings::ambientMode = Engine::RenderSettings::AmbientMode::Flat;
  Engine::RenderSettings::ambientLight = envColor;
  Engine::RenderSettings::fog = false;
}

void CaptureScene::_OnPlayEnd() {
  if (Engine::PlayableDirector* director = Director.Get())
    if (_stoppedToken >= 0) director->stopped.RemoveListener(_stoppedToken);
  // Resetting the token lets the next play attach its listener again.
  _stoppedToken = -1;
  // Emptied before the call, so the callback runs once at most and may itself start another
  // capture without its new callback being wiped.
  if (auto onEnd = std::exchange(_onEnd, {})) onEnd();
}

void CaptureScene::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(timelineBull);
  map.Remap(timelineHorse);
  map.Remap(mountPivot);
  map.Remap(Director);
  for (auto& light : lights) map.Remap(light);
}

}  // namespace VantrelPuzzle::Battle
