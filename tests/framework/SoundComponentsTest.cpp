/*
 * Plays sounds through scene components and reads the outcome from the channel log of SoundTest.
 * Objects whose components play on enable are created inactive, configured and then activated, so
 * that the settings are in place when they start. Checks for a played clip come after at least one
 * frame, which the request needs to reach its channel.
 */
#include "SoundFixture.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/PlayBGM.h"
#include "framework/sound/PlaySfx.h"
#include "framework/sound/PlaySound.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/sound/ToggleSoundComponent.h"

using namespace Drovane;

namespace {

class SoundComponents : public SoundTest {};

TEST_F(SoundComponents, SoundPlayerKeepsOneEventAndPlaysItOnItsGroup) {
  MakeManager();
  Engine::GameObject* go = Engine::GameObject::Create("player");
  go->SetActive(false);
  auto* player = go->AddComponent<SoundPlayer>();
  EXPECT_EQ(player->_GetEventNum(), -1);
  // No event is set yet, so this plays nothing; otherwise the log below would hold more than one
  // clip.
  player->PlaySound();
  player->SetBGM(AUDIO_EVENT_BGM::BGM_목장);
  // Setting an event of one group clears the one held for another, so BGM reads NONE afterwards.
  player->SetSFX_UI(AUDIO_EVENT_SFX_UI::공통_클릭_일반);
  EXPECT_EQ(player->BGM(), AUDIO_EVENT_BGM::NONE);
  EXPECT_EQ(player->_GetEventNum(), 2003);
  go->SetActive(true);  // plays on enable
  Frame(2);
  EXPECT_EQ(Clips(), std::vector<std::string>{"SFX_Click"});

  // Voice takes the pooled path at full volume.
  player->SetSFX_Voice(AUDIO_EVENT_SFX_Voice::클레어_기본말하기);
  player->volumeScale = 0.25f;
  player->PlaySound();
  Frame(2);
  EXPECT_EQ(Plays().back().kind, Kind::Play);
  EXPECT_EQ(Plays().back().clip, "Voice_Claire_Talk");
}

TEST_F(SoundComponents, PlaySoundCustomWaitsForPlayAndItsDelay) {
  MakeManager();
  Engine::GameObject* go = Engine::GameObject::Create("clip");
  go->SetActive(false);
  auto* c = go->AddComponent<Drovane::PlaySound>();
  c->audioClip = Clip("sfx_click");
  c->mixerGroupType = AUDIO_GROUP::SFX_UI;
  c->playType = Drovane::PlaySound::PlayType::Custom;
  c->delaySconds = 0.5f;
  go->SetActive(true);
  // Longer than the 0.5 s delay, so silence here means that enabling a Custom component starts
  // nothing.
  Seconds(1.0f);
  EXPECT_TRUE(Plays().empty());
  c->Play();
  // At 0.25 s the delay is still running; the next wait brings the total to 0.75 s.
  Seconds(0.25f);
  EXPECT_TRUE(Plays().empty());
  Seconds(0.5f);
  EXPECT_EQ(Clips("SFX_UI"), std::vector<std::string>{"SFX_Click"});

  Engine::GameObject* sfx = Engine::GameObject::Create("sfx");
  sfx->SetActive(false);
  sfx->AddComponent<Drovane::PlaySfx>()->sfxClip = Clip("sfx_noise");
  sfx->SetActive(true);
  Frame(2);
  EXPECT_EQ(Plays().back().clip, "SFX_Noise");
  EXPECT_EQ(Plays().back().kind, Kind::Play);
}

TEST_F(SoundComponents, PlayBGMMadeBeforeTheManagerPlaysInItsFirstFrame) {
  Engine::GameObject* go = Engine::GameObject::Create("music");
  go->AddComponent<Drovane::PlayBGM>()->bgmClip = Clip("bgm_title");
  Frame(3);
  // Without a manager nothing plays, but the component holds on to its clip for later.
  EXPECT_TRUE(Plays().empty());
  MakeManager();
  Frame();
  EXPECT_EQ(Clips("BGM"), std::vector<std::string>{"BGM_Title"});
  EXPECT_FLOAT_EQ(manager->audioSource_BGM->volume(), 1.0f);
  EXPECT_TRUE(manager->audioSource_BGM->loop);
}

TEST_F(SoundComponents, ToggleClicksOnAndIsSilentOffWhenOffIsNone) {
  MakeManager();
  Engine::GameObject* go = Engine::GameObject::CreateUI("toggle");
  auto* toggle = go->AddComponent<Engine::Toggle>();
  auto* sound = go->AddComponent<ToggleSoundComponent>();
  sound->disableSoundId = AUDIO_EVENT_SFX_UI::NONE;
  Frame();
  toggle->SetIsOn(false);
  Seconds(0.25f);
  EXPECT_TRUE(Plays().empty());
  toggle->SetIsOn(true);
  Frame(2);
  EXPECT_EQ(Clips("SFX_UI"), std::vector<std::string>{"SFX_Click"});
}

}  // namespace
