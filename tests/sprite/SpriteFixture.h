/*
 * Gives the sprite tests a character object with body, shadow and color renderers, and a fixture
 * that starts each test in a reset world with a known fixed step. Rig::Add builds named sprites
 * with MakeDirection, fills in an animator and initializes it; tests then step it and read the
 * result through shown. Animators added to one Rig share its renderers.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "sprite/SpriteAnimator.h"

namespace SpriteTest {

// Sprites named "<tag><direction>_<frame>" so a test reads which frame shows.
inline Quill::TwoD::SpriteDirection MakeDirection(const std::string& tag, int direction, int frames) {
  Quill::TwoD::SpriteDirection d;
  // Tag W, direction 1 and two frames give the bodies W1_0 and W1_1, with sW1_0 and cW1_0 beside
  // the first. Zero frames leave all three layers empty.
  for (int i = 0; i < frames; ++i) {
    std::string n = tag + std::to_string(direction) + "_" + std::to_string(i);
    d.body.push_back(Engine::Sprite::Create(n, {0, 0, 4, 4}));
    d.shadows.push_back(Engine::Sprite::Create("s" + n, {0, 0, 4, 4}));
    d.colors.push_back(Engine::Sprite::Create("c" + n, {0, 0, 4, 4}));
  }
  return d;
}

// A character object with the three renderers its animators share.
struct Rig {
  // Must stay the first member: the renderers below are initialized in declaration order, and
  // Child reads go.
  Engine::GameObject* go = Engine::GameObject::Create("Knight");
  Engine::SpriteRenderer* body = Child("Body");
  Engine::SpriteRenderer* shadow = Child("Shadow");
  Engine::SpriteRenderer* color = Child("Color");

  Engine::SpriteRenderer* Child(const std::string& name) {
    auto* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(go->transform(), false);
    return c->AddComponent<Engine::SpriteRenderer>();
  }

  // Frames per direction; the tag defaults to the name's first letter.
  Quill::TwoD::SpriteAnimator* Add(const std::string& name, float duration, float delay, std::vector<int> frames,
                                   std::string idle = {}) {
    auto* a = go->AddComponent<Quill::TwoD::SpriteAnimator>();
    a->m_AnimationName = name;
    a->m_IdleAnimationName = std::move(idle);
    a->m_AnimationDuration = duration;
    a->m_NextAnimationDelay = delay;
    a->SetBodyRenderer(body);
    a->SetShadowRenderer(shadow);
    a->SetColorRenderer(color);
    // The place in frames is the direction number, so {0, 4} leaves direction 0 empty and gives
    // direction 1 four frames.
    for (size_t d = 0; d < frames.size(); ++d)
      a->directionSprites.push_back(MakeDirection(name.substr(0, 1), static_cast<int>(d), frames[d]));
    // Comes last, once the names, times, renderers and sprites are in place.
    a->Init();
    return a;
  }

  std::string shown() const { return body->sprite ? body->sprite->name : std::string("-"); }
};

class SpriteWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Set anew for each test, since a test may change it. 1/64 is exact in binary, so step counts
    // can be compared exactly.
    Engine::Time::SetFixedDeltaTime(1.0f / 64);
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view message, std::string_view) {
      if (type == Engine::LogType::Warning || type == Engine::LogType::Error) warnings.emplace_back(message);
    });
  }
  void TearDown() override {
    // The listener holds this fixture's address, so it must go before the fixture does.
    Engine::Log::RemoveListener(token_);
    Engine::World::Reset();
  }
  std::vector<std::string> warnings;

 private:
  int token_ = 0;
};

}  // namespace SpriteTest
