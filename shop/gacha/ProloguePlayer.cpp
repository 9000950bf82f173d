/*
 * Builds the prologue object and moves it through its two animation steps. The template builder
 * puts the animator on a child, with a relay that hands the child's clip events up to the player.
 * PlayStep1 and PlayStep2 only start a sound and set a trigger; the end of a step comes back as a
 * clip event, so the animation sets the timing. The first end hands control to pauseCallback, and
 * whoever takes it has to call PlayStep2 later; the second end runs the end callback kept in
 * BattleInfo and removes the object.
 */
#include "shop/gacha/ProloguePlayer.h"

#include <utility>

#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "character/AnimatorControllerLoader.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Battle {

namespace {

// The animator sits on a child; its clip events come back to the player.
class PrologueEventRelay : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, PrologueEventRelay)
  ENGINE_COMPONENT(PrologueEventRelay)
  Engine::Ref<ProloguePlayer> player;
  void OnAnimationEvent(const Engine::AnimationEvent& event) override {
    if (ProloguePlayer* p = player.Get()) p->OnAnimationEvent(event);
  }
  // Keeps a cloned relay reporting to the clone's own player instead of the one it was copied
  // from.
  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(player); }
};

// Strict about params: a key other than "controller", or a controller that is not a string, such
// as {"controller": 5}, gives null instead of a default. With no params object the name stays
// "Prologue".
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
  // Loaded before any object is created, so a missing controller leaves nothing half built behind.
  Engine::AnimatorControllerPtr asset = GameItem::AnimatorControllerLoader::LoadFile(controller);
  if (!asset) {
    Engine::Log::Error("battle: prologue " + spec.address + " has no controller " + controller);
    return nullptr;
  }
  // Held until the function returns, so the components wake with the references below already set.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(spec.address);
  auto* player = root->AddComponent<ProloguePlayer>();
  Engine::GameObject* animated = Engine::GameObject::CreateUI("Animation");
  animated->transform()->SetParent(root->transform(), false);
  player->animator = animated->AddComponent<Engine::Animator>();
  player->animator->SetController(std::move(asset));
  animated->AddComponent<PrologueEventRelay>()->player = player;
  Engine::GameObject* skip = Engine::GameObject::CreateUI("SkipButton");
  skip->transform()->SetParent(root->transform(), false);
  skip->AddComponent<Engine::Button>();
  // Stays hidden until EnableSkipButton is called; EndStep1 hides it again.
  skip->SetActive(false);
  player->skipButton = skip;
  return root;
}

}  // namespace

void ProloguePlayer::RegisterTemplateKind() {
  if (!Engine::TemplateBuilders::Has(TemplateKind)) Engine::TemplateBuilders::Register(TemplateKind, &BuildPrologue);
}

void ProloguePlayer::_PlayStep(int sound, const char* trigger) {
  if (auto* manager = Drovane::SoundManager::Instance.Get())
    manager->PlaySound(sound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(trigger);
}

std::function<void(const std::string&)>& ProloguePlayer::OnPresent() {
  static std::function<void(const std::string&)> present;
  return present;
}

namespace {
void Present(const std::string& line) {
  // Without a listener the line is dropped.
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
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger("pause");
  Present("prologue pause");
  // Runs a copy, so a callback that replaces or clears pauseCallback does not destroy the function
  // being executed.
  if (auto callback = pauseCallback) callback();
}

void ProloguePlayer::EndStep2() {
  Engine::Log::Info("battle: the prologue has ended");
  Present("prologue end");
  // Emptied before it is called, so the callback runs once per assignment and may itself store a
  // new one.
  auto end = std::exchange(BattleInfo::Instance().endPrologue, {});
  if (end) end();
  if (BattleManager* battle = BattleManager::Instance())
    if (Engine::GameObject* camera = battle->puzzleCamera.Get()) camera->SetActive(false);
  Engine::Object::Destroy(gameObject());
}

void ProloguePlayer::OnAnimationEvent(const Engine::AnimationEvent& event) {
  // Matched by the exact event name in the clip; events with other names are ignored.
  if (event.functionName == "EndStep1")
    EndStep1();
  else if (event.functionName == "EndStep2")
    EndStep2();
}

void ProloguePlayer::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animator);
  map.Remap(skipButton);
}

}  // namespace VantrelPuzzle::Battle
