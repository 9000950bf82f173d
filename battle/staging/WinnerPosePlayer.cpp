/*
 * Builds winner poses from timeline assets, names them by character type and plays them with a
 * single end callback. The registered builder makes an object with a director and this player;
 * Play starts the director, and _OnPlayEnd reverts the fixer before telling the caller. A pose
 * that cannot be loaded or played is logged instead of holding up the battle.
 */
#include "battle/staging/WinnerPosePlayer.h"

#include <utility>

#include "battle/staging/StagingTrackKinds.h"
#include "data/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle {

namespace {

// A range test: it holds only while all mounts, and nothing else, lie between Bull and Boar in the
// enum.
bool IsMount(Data::TotalCharacterType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= static_cast<int32_t>(Data::TotalCharacterType::Bull) &&
         v <= static_cast<int32_t>(Data::TotalCharacterType::Boar);
}

std::string PoseName(Data::TotalCharacterType winner, Data::TotalCharacterType pair) {
  // The pair is ignored for a mount, so one pose serves it with every partner.
  if (IsMount(winner)) return "Win Mount_" + Data::EnumName(winner);
  return "Win " + Data::EnumName(winner) + "_" + Data::EnumName(pair);
}

Engine::GameObject* BuildPose(const Engine::TemplateSpec& spec) {
  // Without a "timeline" parameter, the template's address doubles as the timeline name.
  const std::string timeline = spec.params.is_object() ? spec.params.value("timeline", spec.address) : spec.address;
  Engine::TimelineAssetPtr asset;
  // The asset is loaded before any object is created, so a failed load leaves nothing to clean up.
  try {
    asset = Engine::TimelineAsset::Load(timeline);
  } catch (const std::exception& e) {
    Engine::Log::Error("battle: winner pose " + spec.address + ": " + e.what());
    return nullptr;
  }
  // Declared ahead of the object so that it covers the adding of the components and the setting of
  // the asset.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::Create(spec.address);
  auto* director = go->AddComponent<Engine::PlayableDirector>();
  director->playableAsset = std::move(asset);
  go->AddComponent<WinnerPosePlayer>();
  return go;
}

}  // namespace

void WinnerPosePlayer::RegisterTemplateKind() {
  RegisterStagingTrackKinds();
  // The check keeps a second call from registering the kind again.
  if (!Engine::TemplateBuilders::Has(TemplateKind)) Engine::TemplateBuilders::Register(TemplateKind, &BuildPose);
}

std::string WinnerPosePlayer::GetWinnerPosePrefabPath(Data::TotalCharacterType winner, Data::TotalCharacterType pair) {
  return PoseName(winner, pair);
}

std::string WinnerPosePlayer::GetWinnerPosePrefabPath_Perfect(Data::TotalCharacterType winner,
                                                              Data::TotalCharacterType pair) {
  return PoseName(winner, pair) + " Perfect";
}

void WinnerPosePlayer::Play(std::function<void()> onPlayEnd) {
  InitComponent();
  Engine::PlayableDirector* director = Director.Get();
  if (!director || !director->playableAsset) {
    Engine::Log::Error("battle: winner pose " + name() + " has nothing to play; it ends at once");
    if (onPlayEnd) onPlayEnd();
    return;
  }
  // Must come before the new callback is stored; otherwise stopping the old run would fire the new
  // run's callback.
  if (director->state() == Engine::PlayableDirector::PlayState::Playing) Stop();
  _ApplyHumonoidFixer();
  gameObject()->SetActive(true);
  _onPlayEnd = std::move(onPlayEnd);
  director->Play();
}

void WinnerPosePlayer::Fadeout() { _Fade(true, 1.3f); }

void WinnerPosePlayer::_OnPlayEnd() {
  _RevertHumonoidFixer();
  // Taken out first: the callback may play the pose again.
  auto onPlayEnd = std::exchange(_onPlayEnd, {});
  if (onPlayEnd) onPlayEnd();
}

}  // namespace VantrelPuzzle::Battle
