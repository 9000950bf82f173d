#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/sound/SoundManager.h"
#include "story/dialogue/DialogueTypewriterEffect.h"

using VantrelPuzzle::Dialogue::DialogueTypewriterEffect;

namespace {

int OneShotsOf(const std::string& clip) {
  int n = 0;
  for (const auto& [channel, r] : Engine::AudioSource::AllRequests())
    n += r.kind == Engine::AudioSource::Request::Kind::PlayOneShot && r.clip == clip;
  return n;
}

}  // namespace

// Over the sample catalog and sound list: a typewriter the scene gave no clip
// voices each non-blank letter with the text sound event's clip.
TEST(DialogueTypewriterSound, AnUnvoicedTypewriterTakesTheTextSoundEvent) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  Engine::PlayerPrefs::ResetForTests();
  Engine::AudioSource::ClearAllRequests();
  Drovane::AddressablesManager::Instance();
  Drovane::SoundManager::Build(nullptr);
  auto* go = Engine::GameObject::Create("Panel");
  auto* typewriter = go->AddComponent<DialogueTypewriterEffect>();
  for (int i = 0; i < 200 && !typewriter->audioClip; ++i) Engine::World::Step(1.0f / 64.0f);
  ASSERT_TRUE(typewriter->audioClip);
  typewriter->StartTyping("가 나");
  for (int i = 0; i < 64 && typewriter->IsPlaying(); ++i) Engine::World::Step(1.0f / 64.0f);
  EXPECT_EQ(OneShotsOf(typewriter->audioClip->name), 2);
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
}
