/*
 * Checks where the typewriter gets its typing sound and how often it plays. The typewriter takes
 * its channel and clips from the sound manager some frames after it is added, so tests with sound
 * build the manager first and step the world until clips have loaded. Playback is judged by the
 * requests kept in a static log, which the tests read. That log, the world and the assets are
 * shared between tests and are therefore reset in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/sound/SoundManager.h"
#include "story/dialogue/DialogueTypewriterEffect.h"

using VantrelPuzzle::Dialogue::DialogueTypewriterEffect;

namespace {

// Clips of the sample catalog: the dialogue's text sound and two others.
constexpr const char* kTextClip = "dbcf0c79541a4157b937480fa0fcbf13";
constexpr const char* kOtherClip = "14620cf919e01466f92b820b3c2d1776";
constexpr const char* kThirdClip = "97ea0cbb48fa18bd487a2697d4d3c59c";

// Adds the comparison's true or false as 1 or 0 over the requests of all channels, so it does not
// matter which channel voiced the clip.
int OneShotsOf(const std::string& clip) {
  int n = 0;
  for (const auto& [channel, r] : Engine::AudioSource::AllRequests())
    n += r.kind == Engine::AudioSource::Request::Kind::PlayOneShot && r.clip == clip;
  return n;
}

class DialogueTypewriterSound : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    Engine::AudioSource::ClearAllRequests();
    Drovane::AddressablesManager::Instance();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
  }
  // A sound manager over a list whose text-sound rows name these clips.
  static Drovane::SoundManager* ManagerWithTextSounds(const std::vector<std::string>& clips) {
    // The rows share one event number, which makes their clips alternates of one event. The comma
    // goes before a row when something is already there, so an empty list still gives valid JSON,
    // `[]`.
    std::string rows;
    for (const std::string& clip : clips)
      rows += std::string(rows.empty() ? "" : ",") + R"({"audioEvent": 4100, "clip": ")" + clip +
              R"(", "volumeScale": 1.0})";
    Engine::CatalogEntry list;
    list.address = "TestSoundList";
    list.type = Engine::AssetType::Text;
    list.text = R"({"SFX_Effect": [)" + rows + "]}";
    // Registered before Build, which is given the list by its address.
    Engine::AssetCatalog::Register(list);
    return Drovane::SoundManager::Build(nullptr, "TestSoundList");
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(1.0f / 64.0f);
  }
  static std::string Name(const Engine::AudioClipPtr& clip) { return clip ? clip->name : std::string("<none>"); }
};

// Over the sample catalog and sound list: each non-blank letter is voiced
// with the text sound event's clip.
TEST_F(DialogueTypewriterSound, AnUnvoicedTypewriterTakesTheTextSoundEvent) {
  Drovane::SoundManager::Build(nullptr);
  auto* go = Engine::GameObject::Create("Panel");
  auto* typewriter = go->AddComponent<DialogueTypewriterEffect>();
  // The clip arrives some frames after the component is added, and typing has to wait for it to be
  // voiced. The cap of 200 frames ends the wait if no clip comes.
  for (int i = 0; i < 200 && !typewriter->audioClip; ++i) Engine::World::Step(1.0f / 64.0f);
  ASSERT_TRUE(typewriter->audioClip);
  // Three characters with one blank among them: two letters, so two one-shots.
  typewriter->StartTyping("가 나");
  for (int i = 0; i < 64 && typewriter->IsPlaying(); ++i) Engine::World::Step(1.0f / 64.0f);
  EXPECT_EQ(OneShotsOf(typewriter->audioClip->name), 2);
}

// Every loaded clip of the event becomes an alternate, in list order, and the
// first is the main clip; rows without a clip or whose clip does not load are left out.
TEST_F(DialogueTypewriterSound, EveryClipOfTheEventIsAnAlternateAndTheFirstIsTheMain) {
  // Has the form of a clip id but loads nothing, so the row naming it is dropped: two rows leave
  // one alternate.
  const std::string missing = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::vector<std::string> rows;
    size_t alternates;
  } cases[] = {
      {{kOtherClip, kTextClip, kThirdClip}, 3},
      {{missing, kTextClip}, 1},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.size());
    // The framework has run SetUp once for the whole test. Running it again gives the case a fresh
    // world, without the manager and typewriter of the case before.
    SetUp();
    Drovane::SoundManager* manager = ManagerWithTextSounds(c.rows);
    auto* typewriter = Engine::GameObject::Create("Panel")->AddComponent<DialogueTypewriterEffect>();
    // A fixed 120 frames, nearly two seconds, since the empty case has no clip whose arrival could
    // end the wait.
    Frames(120);
    EXPECT_EQ(typewriter->audioSource.Get(), manager->audioSource_SFX_Effect.Get())
        << "the effect channel is taken whether or not the event has clips";
    ASSERT_EQ(typewriter->alternateAudioClips.size(), c.alternates);
    if (c.alternates == 0) {
      EXPECT_FALSE(typewriter->audioClip);
      continue;
    }
    EXPECT_EQ(Name(typewriter->audioClip), Name(typewriter->alternateAudioClips.front()));
    std::vector<std::string> loaded;
    for (const auto& clip : typewriter->alternateAudioClips) loaded.push_back(Name(clip));
    if (c.alternates == 3) {
      std::vector<std::string> expected;
      for (const char* guid : {kOtherClip, kTextClip, kThirdClip}) {
        auto entry = Engine::AssetCatalog::FindByGuid(guid);
        ASSERT_TRUE(entry) << guid;
        // A loaded clip goes by its catalog entry's name, or by the address when that name is
        // empty.
        expected.push_back(entry->name.empty() ? entry->address : entry->name);
      }
      EXPECT_EQ(loaded, expected);
    }
  }
}

TEST_F(DialogueTypewriterSound, WithoutASoundManagerItStaysSilent) {
  auto* typewriter = Engine::GameObject::Create("Panel")->AddComponent<DialogueTypewriterEffect>();
  Frames(30);
  EXPECT_FALSE(typewriter->audioSource);
  EXPECT_FALSE(typewriter->audioClip);
  EXPECT_TRUE(typewriter->alternateAudioClips.empty());
  typewriter->StartTyping("가나");
  // About half a second is enough for two letters: typing ends by itself without a sound, and the
  // request log stays empty.
  Frames(30);
  EXPECT_FALSE(typewriter->IsPlaying());
  EXPECT_TRUE(Engine::AudioSource::AllRequests().empty());
}

}  // namespace
