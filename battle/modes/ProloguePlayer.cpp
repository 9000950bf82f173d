/*
 * Builds the prologue object from a catalog template and runs its two animation steps. A step
 * waits for its sound clip, then fires an animator trigger and plays the sound; the step's end
 * comes back as an animation event on the animated child, whose handler passes it to the player.
 * The end of step 1 pauses the animation and runs the pause callback, and the end of step 2
 * finishes the prologue and destroys the object. Whoever owns the player starts step 2, as nothing
 * here does so after the pause.
 */
#include "battle/modes/ProloguePlayer.h"

#include <utility>

#include "battle/BattleManager.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundList.h"
#include "framework/sound/SoundManager.h"
#include "gameui/character/AnimatorControllerLoader.h"

namespace VantrelPuzzle::Battle {

namespace {

// Params are checked strictly: any key other than "controller", or a controller that is not a
// string, logs an error and yields null. A spec without a params object falls back to the
// controller named "Prologue".
Engine::GameObject* BuildPrologue(const Engine::TemplateSpec& spec) {
  std::string controller = "Prologue";
  if (spec.params.is_object()) {
    for (const auto& [key, value] : spec.params.items()) {
      if (key == "controller" && value.is_string()) {
        controller = value.get<std::string>();
      } else {
        Engine::Log::Error("battle: prologue " + spec.address + " has an unknown or malformed param '" + key + "'");
        return nullptr;
      }
    }
  }
  // The controller is loaded before any object is created, so a failed load returns null with
  // nothing to clean up.
  Engine::AnimatorControllerPtr asset = GameItem::AnimatorControllerLoader::LoadFile(controller);
  if (!asset) {
    Engine::Log::Error("battle: prologue " + spec.address + " has no controller " + controller);
    return nullptr;
  }
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(spec.address);
  auto* player = root->AddComponent<ProloguePlayer>();
  player->prologueName = spec.address;
  Engine::GameObject* animated = Engine::GameObject::CreateUI("Animation");
  animated->transform()->SetParent(root->transform(), false);
  player->_animator = animated->AddComponent<Engine::Animator>();
  player->_animator->SetController(std::move(asset));
  // The animator must already be on this object, because SetProloguePlayer looks it up there.
  animated->AddComponent<PrologueAnimationEventHandler>()->SetProloguePlayer(player);
  Engine::GameObject* skip = Engine::GameObject::CreateUI("SkipButton");
  skip->transform()->SetParent(root->transform(), false);
  skip->AddComponent<Engine::Button>();
  // The button starts hidden and stays so until EnableSkipButton is called; EndStep1 hides it
  // again.
  skip->SetActive(false);
  player->skipButton = skip;
  return root;
}

}  // namespace

// The Has test makes repeated calls harmless: only the first one registers the builder.
void ProloguePlayer::RegisterTemplateKind() {
  if (!Engine::TemplateBuilders::Has(TemplateKind)) Engine::TemplateBuilders::Register(TemplateKind, &BuildPrologue);
}

void ProloguePlayer::_PlayStep(int sound, const char* trigger) {
  // The clip may finish loading after the player is destroyed, so the callback holds a Ref and
  // gives up when it no longer resolves, instead of using a raw this.
  Engine::Ref<ProloguePlayer> self(this);
  auto start = [self, sound, trigger](Engine::AudioClipPtr) {
    ProloguePlayer* player = self.Get();
    if (!player) return;
    if (Engine::Animator* anim = player->_animator.Get()) anim->SetTrigger(trigger);
    if (auto* manager = Drovane::SoundManager::Instance.Get())
      manager->PlaySound(sound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, true);
  };
  Drovane::SoundManager* manager = Drovane::SoundManager::Instance.Get();
  Drovane::SoundList* list = Drovane::SoundList::Instance.Get();
  const auto* clips = list ? list->getClips(sound) : nullptr;
  if (!manager || !clips || clips->empty()) {
    // No clip to wait for: the step must not stall the boot.
    Engine::Log::Warningf("battle: prologue sound {} has no clip; the step starts without it", sound);
    // Runs the same start code at once; its clip argument is unused, so null is fine.
    start(nullptr);
    return;
  }
  manager->LoadClip(sound, start, Drovane::AssetCacheType::OutGame);
}

// One hook shared by all players, returned by reference so that it can be assigned. While it is
// empty, Present does nothing.
std::function<void(const std::string&)>& ProloguePlayer::OnPresent() {
  static std::function<void(const std::string&)> present;
  return present;
}

namespace {
void Present(const std::string& line) {
  if (auto& present = ProloguePlayer::OnPresent()) present(line);
}
}  // namespace

void ProloguePlayer::PlayStep1() {
  Present("prologue step 1");
  _PlayStep(Step1Sound, "start_step1");
}
void ProloguePlayer::PlayStep2() {
  Present("prologue step 2");
  _PlayStep(Step2Sound, "start_step2");
}

void ProloguePlayer::EnableSkipButton() {
  if (Engine::GameObject* button = skipButton.Get()) button->SetActive(true);
}

void ProloguePlayer::EndStep1() {
  if (Engine::GameObject* button = skipButton.Get()) button->SetActive(false);
  if (auto* manager = Drovane::SoundManager::Instance.Get()) manager->StopEffectSounds(true);
  if (Engine::Animator* anim = _animator.Get()) anim->SetTrigger("pause");
  Present("prologue pause");
  // Runs a copy, so the callback may replace or clear _pauseCallback without destroying the
  // function that is executing. It comes last, once the button, sounds and animator are settled.
  if (auto callback = _pauseCallback) callback();
}

void ProloguePlayer::EndStep2() {
  Engine::Log::Info("battle: the prologue has ended");
  Present("prologue end");
  BattleMode_Prologue::EndPrologueStep();
  if (BattleManager* battle = BattleManager::Instance())
    if (Engine::GameObject* camera = battle->puzzleCamera.Get()) camera->SetActive(false);
  // Destruction comes after the prologue step has been ended and the camera switched off, so
  // neither depends on this object being gone.
  Engine::Object::Destroy(gameObject());
}

void ProloguePlayer::OnAnimationEvent(const Engine::AnimationEvent& event) {
  if (event.functionName == "EndStep1")
    EndStep1();
  else if (event.functionName == "EndStep2")
    EndStep2();
}

// A cloned template still refers to the original's children; remapping points the copy at its own
// animator and button.
void ProloguePlayer::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_animator);
  map.Remap(skipButton);
}

// ---- PrologueAnimationEventHandler ----

void PrologueAnimationEventHandler::SetProloguePlayer(ProloguePlayer* prologuePlayer) {
  _prologuePlayer = prologuePlayer;
  _animator = gameObject()->GetComponent<Engine::Animator>();
}

void PrologueAnimationEventHandler::PauseAnimation() {
  if (ProloguePlayer* player = _prologuePlayer.Get()) player->EndStep1();
}

void PrologueAnimationEventHandler::OnAnimationEvent(const Engine::AnimationEvent& event) {
  if (event.functionName == "PauseAnimation") {
    PauseAnimation();
    return;
  }
  // Events other than the pause go on to the player, which acts on "EndStep1" and "EndStep2" and
  // ignores the rest.
  if (ProloguePlayer* player = _prologuePlayer.Get()) player->OnAnimationEvent(event);
}

void PrologueAnimationEventHandler::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_prologuePlayer);
  map.Remap(_animator);
}

}  // namespace VantrelPuzzle::Battle
