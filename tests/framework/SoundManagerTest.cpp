/*
 * Runs the sound manager over the sample catalog and checks which clip reaches which channel,
 * when, and how loud. The usual path is a request, a few frames for loading and queueing, then a
 * look at the channel log. Cool times, locks, delays and running fades all live in the manager, so
 * the waits between requests are chosen to end one effect before the next is tested.
 */
#include <algorithm>
#include <set>

#include "SoundFixture.h"
#include "engine/audio/AudioMixer.h"

using Drovane::AssetCacheType;
using Drovane::AUDIO_EVENT_BGM;
using Drovane::AUDIO_GROUP;
using Drovane::SoundManager;

namespace {

constexpr AssetCacheType kOut = AssetCacheType::OutGame;

TEST_F(SoundTest, RequestsByNumberPlayOnTheirGroupChannel) {
  MakeManager();
  struct Case {
    int event;
    std::string channel;
    Kind kind;
    std::string clip;
    double value;  // one-shot volume
  };
  // The one-shot volume is the row's own scale times the requested 0.5, so 2003 with a scale of
  // 0.8 plays at 0.4. Music is a plain Play, logged with the value 0. Each case uses another
  // event, so no cool time carries over.
  const Case cases[] = {
      {2003, "SFX_UI", Kind::PlayOneShot, "SFX_Click", 0.8 * 0.5},
      {3001, "SFX_Env", Kind::PlayOneShot, "SFX_Noise", 0.5 * 0.5},
      {4100, "SFX_Effect", Kind::PlayOneShot, "SFX_Dialogue_Text", 0.5},
      {5001, "SFX_PuzzleBoard_UI", Kind::PlayOneShot, "SFX_Block_Match", 0.5},
      {6001, "SFX_PuzzleBoard_Effect", Kind::PlayOneShot, "SFX_Skill_Attack_Up", 0.5},
      {3, "BGM", Kind::Play, "BGM_Ranch", 0.0},
  };
  for (const Case& c : cases) {
    Engine::AudioSource::ClearAllRequests();
    manager->PlaySound(c.event, kOut, 0.0f, 0.5f, false);
    Frame(2);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u) << c.event;
    EXPECT_EQ(plays[0].channel, c.channel) << c.event;
    EXPECT_EQ(plays[0].kind, c.kind) << c.event;
    EXPECT_EQ(plays[0].clip, c.clip) << c.event;
    EXPECT_NEAR(plays[0].value, c.value, 1e-6) << c.event;
  }
  // Voice (explicit group) and unknown groups take a pooled channel at full volume.
  Engine::AudioSource::ClearAllRequests();
  // By number alone 8000 would count as SFX_Effect, hence the explicit group.
  manager->PlaySound(8000, AUDIO_GROUP::SFX_Voice, kOut, 0.0f, 0.3f, false);
  manager->PlayAudioClip(Clip("sfx_click"), 0.3f, static_cast<AUDIO_GROUP>(1234), true, 0.0f, false);
  Frame(2);
  auto plays = Plays();
  ASSERT_EQ(plays.size(), 2u);
  for (const Play& p : plays) EXPECT_EQ(p.kind, Kind::Play);
  for (const auto& ch : manager->PooledChannels()) {
    if (ch->clip) {
      EXPECT_FLOAT_EQ(ch->volume(), 1.0f);
    }
  }
  EXPECT_EQ(plays[0].clip, "SFX_Click");  // the direct play arrives first: no load
  EXPECT_EQ(plays[1].clip, "Voice_Claire_Talk");
}

TEST_F(SoundTest, CoolTimeDropsRepeatsOfOneEventIncludingLockedOnes) {
  MakeManager();
  struct Case {
    float gap;
    size_t plays;
  };
  // After 0.05 s the repeat is dropped; after 0.1 s it already plays. The one second wait in each
  // round lets the previous round's cool time run out.
  for (const Case c : {Case{0.05f, 1}, Case{0.1f, 2}, Case{0.25f, 2}}) {
    Engine::AudioSource::ClearAllRequests();
    Seconds(1.0f);
    manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
    Engine::World::Step(c.gap);
    manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
    Frame(2);
    EXPECT_EQ(Plays("SFX_UI").size(), c.plays) << c.gap;
  }
  // A request the lock drops still starts a cool time.
  Engine::AudioSource::ClearAllRequests();
  Seconds(1.0f);
  manager->Lock();
  manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
  manager->Unlock();
  Engine::World::Step(0.05f);
  manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_TRUE(Plays("SFX_UI").empty());
  // A different event is not held by another's cool time.
  manager->PlaySound(2002, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_EQ(Clips("SFX_UI"), std::vector<std::string>{"SFX_Click_Fail"});
}

TEST_F(SoundTest, SeededChoicePlaysEveryClipOfAnEvent) {
  MakeManager();
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    manager->PlaySound(4001, kOut, 0.0f, 1.0f, false);
    // Eight frames between requests outlast the cool time, so all 40 play and the count can be
    // exact. The fixed seed makes the choices repeatable.
    Seconds(0.125f);
  }
  for (const std::string& c : Clips("SFX_Effect")) seen.insert(c);
  EXPECT_EQ(seen, (std::set<std::string>{"SFX_Card_Open_A", "SFX_Card_Open_B", "SFX_Card_Open_C"}));
  EXPECT_EQ(Plays("SFX_Effect").size(), 40u);
}

TEST_F(SoundTest, DelayedEffectsWaitForTheLockUnlessForced) {
  MakeManager();
  // The third argument is the delay in seconds, and the last one forces the sound through the
  // lock.
  manager->PlaySound(4100, kOut, 1.0f, 1.0f, false);
  manager->PlaySound(2003, kOut, 1.0f, 1.0f, true);
  Frame(2);
  manager->Lock();
  // Two frames plus 0.875 s make about 0.91 s, just short of the delay; the next quarter second
  // passes it.
  Seconds(0.875f);
  EXPECT_TRUE(Plays().empty());
  Seconds(0.25f);  // both due; only the forced one plays under the lock
  EXPECT_EQ(Clips(), std::vector<std::string>{"SFX_Click"});
  Seconds(1.0f);
  // An effect already queued when the lock holds it back is kept, and plays in the first frame
  // after Unlock.
  EXPECT_EQ(manager->PendingEffects(), 1u);
  manager->Unlock();
  Frame();
  EXPECT_EQ(Clips(), (std::vector<std::string>{"SFX_Click", "SFX_Dialogue_Text"}));
  // Records are reused: the ten spare ones are all back.
  EXPECT_EQ(manager->SpareRecords(), 10u);
  // Locked effects requested now are dropped, not queued.
  manager->Lock();
  Engine::World::Step(0.25f);
  manager->PlaySound(4100, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_EQ(manager->PendingEffects(), 0u);
}

TEST_F(SoundTest, StopEffectSoundsDropsQueuedEffects) {
  MakeManager();
  manager->PlaySound(4100, kOut, 1.0f, 1.0f, false);
  Frame(2);
  EXPECT_EQ(manager->PendingEffects(), 1u);
  manager->StopEffectSounds(true);
  Seconds(2.0f);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundTest, AFailedClipLoadPlaysTheNoneClip) {
  MakeManager();
  Engine::Assets::InjectFailure("sfx_click", "gone");
  manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_EQ(Clips("SFX_UI"), std::vector<std::string>{"noneSoundClip"});
  manager->PlayAudioClip(nullptr, 1.0f, AUDIO_GROUP::SFX_UI, true, 0.0f, false);
  EXPECT_TRUE(Logged("AudioClip이 null 입니다."));
}

TEST_F(SoundTest, PoolGrowsWhenBusyAndPitchedChannelsComeBack) {
  MakeManager();
  ASSERT_EQ(manager->PooledChannels().size(), 6u);
  auto clip = Engine::AudioClip::Create("long", 2.0f);
  // Clips passed directly have no cool time here, so seven plays in one frame all get through. The
  // first six keep their channels busy for 2 s, and the seventh needs a new one.
  for (int i = 0; i < 6; ++i) manager->PlaySfxOneShot(clip, 1.0f);
  EXPECT_EQ(manager->PooledChannels().size(), 6u);
  manager->PlaySfxOneShot(clip, 1.0f);
  EXPECT_EQ(manager->PooledChannels().size(), 7u);
  for (const auto& ch : manager->PooledChannels()) EXPECT_EQ(ch->transform()->parent(), manager->transform());

  // The 2 s clips have ended, so the pitched play takes a free channel out of the pool, from 7 to
  // 6. It is kept apart until its pitch is back at 1, so that other sounds do not inherit it.
  Seconds(2.5f);
  manager->PlaySfxOneShotWithPitch(Engine::AudioClip::Create("short", 0.25f), 1.0f, 1.5f);
  ASSERT_EQ(manager->KeptChannels().size(), 1u);
  Engine::AudioSource* pitched = manager->KeptChannels()[0].Get();
  EXPECT_FLOAT_EQ(pitched->pitch(), 1.5f);
  EXPECT_EQ(manager->PooledChannels().size(), 6u);
  // Silent after 0.25 / 1.5 s; back within one 0.2 s keeping step.
  Seconds(0.25f / 1.5f + 0.2f + kFrame);
  EXPECT_TRUE(manager->KeptChannels().empty());
  EXPECT_EQ(manager->PooledChannels().size(), 7u);
  EXPECT_FLOAT_EQ(pitched->pitch(), 1.0f);
}

TEST_F(SoundTest, EffectChannelPitchFollowsTimeScale) {
  MakeManager();
  for (float scale : {0.5f, 0.0f, 1.0f}) {
    Engine::Time::SetTimeScale(scale);
    Frame();
    EXPECT_FLOAT_EQ(manager->audioSource_SFX_Effect->pitch(), scale);
  }
}

TEST_F(SoundTest, MusicRequestOfPlayingMusicDoesNotRestart) {
  MakeManager();
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(2);
  // Outlasts the cool time, so that the second request is turned down because its music is already
  // playing.
  Seconds(0.5f);
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(4);
  EXPECT_EQ(Clips("BGM"), std::vector<std::string>{"BGM_Ranch"});
  EXPECT_EQ(manager->BGMId(), 3);
}

// Reproduced fade: t carries from the fade-out into the fade-in, so after a
// fade-out of the full duration the new music jumps to volume 1.
TEST_F(SoundTest, FadeKeepsTimeAcrossOutAndInAndSettlesAtOne) {
  MakeManager();
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(2);
  ASSERT_FLOAT_EQ(manager->audioSource_BGM->volume(), 1.0f);
  // The routine's first step runs in the call, so 15 frames make 16 steps.
  manager->PlayBGM(Clip("bgm_worldmap"), 0.25f, true, 0.5f, false);
  Frame(15);
  EXPECT_NEAR(manager->audioSource_BGM->volume(), 0.5f, 1e-4);
  Frame(17);
  EXPECT_EQ(Clips("BGM").back(), "BGM_WorldMap");
  EXPECT_FLOAT_EQ(manager->audioSource_BGM->volume(), 1.0f);
  Frame();
  EXPECT_FALSE(manager->IsBGMRoutineRunning());

  // From silence, a fade-in shapes the volume toward the request, then settles at 1.
  manager->StopBGM(0.0f);
  Frame();
  // After 16 steps half the time is over, and half of the requested 0.5 gives 0.25. Step 32
  // reaches 0.5, and the step after it sets 1.
  manager->PlayBGM(Clip("bgm_ranch"), 0.5f, true, 0.5f, false);
  Frame(15);
  EXPECT_NEAR(manager->audioSource_BGM->volume(), 0.25f, 1e-4);
  Frame(16);
  EXPECT_FLOAT_EQ(manager->audioSource_BGM->volume(), 0.5f);  // reached what was asked
  Frame();
  EXPECT_FLOAT_EQ(manager->audioSource_BGM->volume(), 1.0f);
}

TEST_F(SoundTest, StopsThatDoNotApplyLeaveTheMusic) {
  MakeManager();
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(2);
  // Music 4 is not the one playing, and the loading lock blocks the general stop below. The 1.5 s
  // wait would reveal a stop that took effect. Stopping by number still works under that lock.
  manager->StopBGM(4);
  manager->LockBGMDuringLoading(true);
  manager->StopBGM(true);
  Seconds(1.5f);
  EXPECT_TRUE(manager->audioSource_BGM->isPlaying());
  EXPECT_EQ(Clips("BGM"), std::vector<std::string>{"BGM_Ranch"});
  // The current music's own stop fades it over 1 s.
  manager->StopBGM(3);
  Seconds(0.5f);
  EXPECT_NEAR(manager->audioSource_BGM->volume(), 0.5f, 0.02f);
  Seconds(0.55f);
  EXPECT_FALSE(manager->audioSource_BGM->isPlaying());
}

TEST_F(SoundTest, StopBGMWithFadePlaysTheSilentMusic) {
  MakeManager();
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(2);
  manager->Lock();  // forced: passes the scene-load lock
  manager->StopBGM(true);
  Seconds(1.0f);
  EXPECT_EQ(Clips("BGM").back(), "BGM_EMPTY");
  EXPECT_EQ(manager->BGMId(), SoundManager::BGM_EMPTY);
}

TEST_F(SoundTest, OlderMusicStillLoadingNeverPlaysAfterNewerRequestOrStop) {
  MakeManager();
  // Holds the first clip back beyond the second request. The ten frames that follow give the late
  // load time to finish, so an outdated play would show in the log.
  Engine::Assets::InjectDelay("bgm_ranch", 6);
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame();
  manager->PlaySound(4, kOut, 0.0f, 1.0f, false);
  Frame(10);
  EXPECT_EQ(Clips("BGM"), std::vector<std::string>{"BGM_WorldMap"});

  Engine::AudioSource::ClearAllRequests();
  Engine::Assets::InjectDelay("bgm_totalwar", 6);
  manager->PlaySound(16, kOut, 0.0f, 1.0f, false);
  Frame();
  manager->StopBGM(0.0f);
  Frame(10);
  EXPECT_TRUE(Clips("BGM").empty());
  EXPECT_FALSE(manager->audioSource_BGM->isPlaying());
}

TEST_F(SoundTest, ChainedMusicSchedulesTheLoopAfterTheIntro) {
  MakeManager();
  Seconds(1.0f);
  manager->PlayChainBGM(AUDIO_EVENT_BGM::BGM_전투_보스_시작, AUDIO_EVENT_BGM::BGM_전투_보스_루프,
                        AssetCacheType::Ingame);
  EXPECT_TRUE(manager->IsChainBGM());
  // Taken before the frames that load both clips. The loop is scheduled on this clock, one frame
  // for the arrival plus the intro's 4.5 s after this moment.
  double before = Engine::Time::dspTime();
  Frame(3);
  auto plays = Plays("BGM");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].kind, Kind::PlayOneShot);
  EXPECT_EQ(plays[0].clip, "BGM_Battle_Boss_Intro");
  EXPECT_EQ(plays[1].kind, Kind::PlayScheduled);
  EXPECT_EQ(plays[1].clip, "BGM_Battle_Boss_Loop");
  // Both arrive in the same frame, so the loop starts exactly an intro later.
  EXPECT_NEAR(plays[1].value, before + kFrame + 4.5, 1e-6);
  EXPECT_FALSE(manager->IsChainBGM());
  EXPECT_TRUE(manager->audioSource_BGM->loop);
}

TEST_F(SoundTest, SwitchesStoreSettingsAndDriveTheMixer) {
  MakeManager();
  manager->EnableBGM(false);
  manager->EnableSFX(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("sound_bgm_onoff", 9), 0);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("sound_sfx_onoff", 9), 1);
  float db = 1.0f;
  ASSERT_TRUE(manager->audioMixer->GetFloat("BGMVolume", db));
  EXPECT_FLOAT_EQ(db, -80.0f);
  ASSERT_TRUE(manager->audioMixer->GetFloat("SFXVolume", db));
  EXPECT_FLOAT_EQ(db, 0.0f);

  // The next manager applies the stored switches when it is enabled.
  Engine::PlayerPrefs::SetInt("sound_sfx_onoff", 0);
  Engine::Object::DestroyImmediate(manager->gameObject());
  MakeManager();
  ASSERT_TRUE(manager->audioMixer->GetFloat("BGMVolume", db));
  EXPECT_FLOAT_EQ(db, -80.0f);
  ASSERT_TRUE(manager->audioMixer->GetFloat("SFXVolume", db));
  EXPECT_FLOAT_EQ(db, -80.0f);
}

TEST_F(SoundTest, NoSoundListMeansRequestsByNumberAreIgnored) {
  MakeManager();
  // The manager goes on without a list. A request is recorded even when its number cannot be
  // looked up, so requests grows though nothing plays.
  Engine::Object::DestroyImmediate(Drovane::SoundList::Instance->gameObject());
  manager->PlaySound(2003, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(manager->requests.size(), 1u);  // still recorded as asked
}

TEST_F(SoundTest, ClipsStayCachedUnderTheirTypeUntilReleased) {
  MakeManager();
  manager->PlaySound(3, kOut, 0.0f, 1.0f, false);
  Frame(2);
  EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_ranch"), 1);
  // The reference belongs to the cache type, not to the channel: releasing the type drops the
  // count to 0 although the music was not stopped first.
  Drovane::AddressablesManager::Instance()->ReleaseCache(kOut);
  EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_ranch"), 0);
}

}  // namespace
