#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "gameui/character/AnimationEventLinker.h"
#include "gameui/character/AnimatorControllerLoader.h"
#include "gameui/character/CharacterTemplates.h"
#include "gameui/presentation/MountFootFxEnvironment.h"

// A clean world and asset system over the sample catalog, the character kind
// registered, no battle hooks, error lines kept. Frames are 1/64 s.
class CharacterTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::GameItem::AnimatorControllerLoader::ClearCache();
    VantrelPuzzle::GameItem::AnimationEventLinker::ClearBattleHooks();
    VantrelPuzzle::GameItem::CharacterTemplates::RegisterKind();
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    VantrelPuzzle::GameItem::AnimationEventLinker::ClearBattleHooks();
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  static void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

  // A catalog model built as the game builds it.
  static Engine::GameObject* Build(const std::string& address) {
    Engine::AssetCatalog::Find(address);  // reads the catalog, which registers its templates
    return Engine::GameObject::Instantiate(address);
  }

  // The scene's foot effect environment, with one dust template per kind.
  static VantrelPuzzle::MountFootFxEnvironment* FootFxEnvironment(VantrelPuzzle::GameItem::C_MaterialType ground) {
    Engine::DeferAwake defer;
    auto* go = Engine::GameObject::Create("MountFootFxEnvironment");
    auto* environment = go->AddComponent<VantrelPuzzle::MountFootFxEnvironment>();
    for (auto type : {VantrelPuzzle::FX_TYPE::NORMAL, VantrelPuzzle::FX_TYPE::ATTACK}) {
      auto* fx = Engine::GameObject::Create(type == VantrelPuzzle::FX_TYPE::NORMAL ? "Dust" : "HitDust");
      fx->AddComponent<Drovane::ParticleObject>()->duration = 0.5f;
      fx->SetActive(false);
      environment->fXs.push_back({type, fx, nullptr, 0});
    }
    environment->groundmaterialType = ground;
    return environment;
  }

  std::vector<std::string> errors;

 private:
  int token_ = 0;
};
