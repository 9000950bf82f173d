/*
 * Gives the sound tests a common start and finish and shared helpers. A test calls MakeManager,
 * requests sounds, advances time with Frame or Seconds, then reads what reached the channels
 * through Plays and Clips, or what was logged through Logged. The engine state involved is global,
 * so it is reset around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/sound/SoundList.h"
#include "framework/sound/SoundManager.h"

// An empty world over the sample catalog and sound list, fresh stored
// settings, a seeded generator and a cleared channel log. Frames are 1/64 s.
class SoundTest : public ::testing::Test {
 protected:
  // A power of two, so adding up frame times stays exact in binary and tests can count frames.
  static constexpr float kFrame = 1.0f / 64.0f;
  using Kind = Engine::AudioSource::Request::Kind;

  struct Play {
    std::string channel;
    Kind kind;
    std::string clip;
    // The volume for a one-shot, the start time on the audio clock for a scheduled play.
    double value;
  };

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    Engine::Random::InitState(7);
    Engine::AudioSource::ClearAllRequests();
    token_ = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { logs.emplace_back(msg); });
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    // The listener captures this, so it has to go before the fixture is destroyed.
    Engine::Log::RemoveListener(token_);
  }

  Drovane::SoundManager* MakeManager() {
    manager = Drovane::SoundManager::Build(nullptr);
    return manager;
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  // Rounds to the nearest whole frame: 0.55 s is 35.2 frames and runs 35.
  static void Seconds(float s) { Frame(static_cast<int>(s * 64.0f + 0.5f)); }

  // Plays (not stops or refusals) from the channel log, optionally of one channel.
  static std::vector<Play> Plays(const std::string& channel = {}) {
    std::vector<Play> out;
    for (const auto& [name, r] : Engine::AudioSource::AllRequests()) {
      if (r.kind != Kind::Play && r.kind != Kind::PlayOneShot && r.kind != Kind::PlayScheduled) continue;
      if (!channel.empty() && name != channel) continue;
      out.push_back({name, r.kind, r.clip, r.value});
    }
    return out;
  }
  static std::vector<std::string> Clips(const std::string& channel = {}) {
    std::vector<std::string> out;
    for (const Play& p : Plays(channel)) out.push_back(p.clip);
    return out;
  }
  // Takes name and length from the catalog, or the address and 1 s without an entry. The clip is
  // created directly, so playing it waits for no load.
  static Engine::AudioClipPtr Clip(const std::string& address) {
    auto e = Engine::AssetCatalog::Find(address);
    return Engine::AudioClip::Create(e ? e->name : address, e ? e->length : 1.0f);
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : logs)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  Drovane::SoundManager* manager = nullptr;
  std::vector<std::string> logs;

 private:
  int token_ = 0;
};
