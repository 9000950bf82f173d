/*
 * Checks audio sources by playing clips of known length for a counted number of 1/64 s frames and
 * reading whether they still sound and at what position. The last test covers the mixer's exposed
 * parameters, its groups and its request record, and runs without frames.
 */
#include "VisualFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

using namespace Engine;

namespace {
class Audio : public VisualTest {
 protected:
  AudioSource* Make(float clipLength) {
    auto* s = GameObject::Create("channel")->AddComponent<AudioSource>();
    // The length is in seconds, so 0.5 makes a clip of 32 frames at pitch 1.
    s->clip = AudioClip::Create("click", clipLength);
    return s;
  }
};
}  // namespace

TEST_F(Audio, ANonLoopingClipStopsWhenItsLengthHasPassedAtItsPitch) {
  struct Case {
    float pitch;
    int frames;  // frames of 1/64 s until silent
  };
  // The duration is the length divided by the size of the pitch: 0.5 s at pitch 2 is 16 frames and
  // at 0.5 is 64. A negative pitch takes as long as its positive counterpart.
  for (Case c : {Case{1.0f, 32}, Case{2.0f, 16}, Case{0.5f, 64}, Case{-1.0f, 32}}) {
    World::Reset();
    AudioSource* s = Make(0.5f);
    s->SetPitch(c.pitch);
    s->Play();
    // Stops one frame early, so that the check catches a clip ending too soon as well as too late.
    Frames(c.frames - 1);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    Frames(1);
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
  }
}

TEST_F(Audio, PlaybackFollowsRealTimeNotTheTimeScaleAndLoopsWrap) {
  AudioSource* s = Make(0.5f);
  s->loop = true;
  Time::SetTimeScale(0.0f);
  s->Play();
  Frames(40);
  EXPECT_TRUE(s->isPlaying());
  // 40 frames of a 32-frame loop leave 8, even though the time scale is 0.
  EXPECT_FLOAT_EQ(s->time(), 8.0f / 64.0f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(10);
  s->UnPause();
  EXPECT_FLOAT_EQ(s->time(), 8.0f / 64.0f) << "paused time stands";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(Audio, ScheduledAndDelayedPlaysStartOnTime) {
  AudioSource* s = Make(0.25f);
  s->PlayScheduled(Time::dspTime() + 0.5);
  EXPECT_TRUE(s->isPlaying()) << "a scheduled source reports playing";
  EXPECT_TRUE(s->isScheduled());
  // The start lies 32 frames ahead; after 31 the source is still waiting.
  Frames(31);
  EXPECT_TRUE(s->isScheduled());
  Frames(1);
  EXPECT_FALSE(s->isScheduled());
  Frames(16);
  EXPECT_FALSE(s->isPlaying()) << "0.25 s clip ended 0.25 s after its start";

  s->PlayDelayed(0.25f);
  Frames(16);
  // The 16 frames of delay are used up exactly, so the position is still 0; the next 8 frames
  // count in full.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(s->time(), 8.0f / 64.0f);
}

TEST_F(Audio, OneShotsKeepTheSourceBusyUntilTheLastEnds) {
  AudioSource* s = Make(1.0f);
  // One-shots bring their own clips, so the source needs none to play them.
  s->clip = nullptr;
  s->PlayOneShot(AudioClip::Create("a", 0.25f), 0.5f);
  s->PlayOneShot(AudioClip::Create("b", 0.5f));
  EXPECT_EQ(s->oneShotCount(), 2);
  Frames(16);
  EXPECT_EQ(s->oneShotCount(), 1);
  EXPECT_TRUE(s->isPlaying());
  Frames(16);
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(s->requests().size(), 2u);
  EXPECT_EQ(s->requests()[0].kind, AudioSource::Request::Kind::PlayOneShot);
  EXPECT_EQ(s->requests()[0].clip, "a");
  // The recorded value of a one-shot is the volume scale passed with it.
  EXPECT_DOUBLE_EQ(s->requests()[0].value, 0.5);
}

TEST_F(Audio, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
  AudioSource* s = Make(1.0f);
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->requests().back().kind, AudioSource::Request::Kind::Refused);
  // With playOnAwake off, enabling must leave the source silent; the play refused earlier is not
  // caught up.
  s->playOnAwake = false;
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "no clip, no sound";
}

TEST(AudioMixerData, OnlyExposedParametersAreSetAndEveryRequestIsRecorded) {
  Log::SetQuiet(true);
  AudioMixerPtr mixer = AudioMixer::Create("Main");
  mixer->ExposeParameter("BGMVolume");
  mixer->ExposeParameter("SFXVolume");
  EXPECT_TRUE(mixer->SetFloat("BGMVolume", -80.0f));
  EXPECT_FALSE(mixer->SetFloat("MasterVolume", -10.0f));
  // Starts at a value neither parameter has, so the reads prove that GetFloat wrote to it. An
  // exposed parameter that was never set reads 0.
  float v = 1.0f;
  EXPECT_TRUE(mixer->GetFloat("BGMVolume", v));
  EXPECT_FLOAT_EQ(v, -80.0f);
  EXPECT_TRUE(mixer->GetFloat("SFXVolume", v));
  EXPECT_FLOAT_EQ(v, 0.0f);
  // Reads are recorded as well as writes: two SetFloat and two GetFloat calls, with the refused
  // one second.
  ASSERT_EQ(mixer->requests().size(), 4u);
  EXPECT_FALSE(mixer->requests()[1].ok);
  EXPECT_EQ(mixer->requests()[1].name, "MasterVolume");
  AudioMixerGroupPtr sfx = mixer->Group("SFX");
  EXPECT_EQ(mixer->Group("SFX"), sfx);
  // The mixer is reached through lock(), so a group does not keep its mixer alive.
  EXPECT_EQ(sfx->audioMixer.lock(), mixer);
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 2u);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(AudioMixer::LinearToDecibels(0.5f)), 0.5f);
}
