/*
 * Checks when a particle system starts, ends and restarts, and how far its calls reach into child
 * systems. Each test builds objects in an empty world, sets the main settings, steps 1/64 s frames
 * and reads the state back.
 */
#include "VisualFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"

using namespace Engine;

namespace {
class Particles : public VisualTest {};
}  // namespace

TEST_F(Particles, ANonLoopingPlayEndsAfterDelayPlusDuration) {
  GameObject* go = GameObject::Create("hit");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  ps->Stop();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startDelay = 0.25f;
  ps->main.startColor = Color::red();
  ps->Play();
  // Delay plus duration is 0.75 s, or 48 frames, so the system still plays after 47 and ends on
  // the next one.
  Frames(47);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  Frames(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->main.loop = true;
  ps->Play();
  Frames(200);
  EXPECT_TRUE(ps->isPlaying()) << "loops never stop by themselves";
}

TEST_F(Particles, PlayOnAwakeRestartsOnEachActivationAndChildrenFollow) {
  GameObject* root = GameObject::Create("fx");
  auto* parent = root->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("spark");
  child->transform()->SetParent(root->transform());
  auto* sub = child->AddComponent<ParticleSystem>();
  for (ParticleSystem* p : {parent, sub}) {
    p->main.loop = false;
    p->main.duration = 1.0f;
  }
  root->SetActive(false);
  EXPECT_TRUE(parent->isStopped());
  root->SetActive(true);
  // 32 frames make 0.5 s, a nonzero time that the next activation has to bring back to 0.
  Frames(32);
  EXPECT_FLOAT_EQ(parent->time(), 0.5f);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_FLOAT_EQ(parent->time(), 0.0f) << "activation plays from the start";
  parent->Stop();
  EXPECT_TRUE(sub->isStopped());
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(sub->isStopped()) << "withChildren = false leaves children alone";
  Time::SetTimeScale(0.0f);
  // At normal speed the 1 s duration would run out after 64 frames.
  Frames(100);
  EXPECT_TRUE(parent->isPlaying()) << "scaled time: frozen at time scale 0";
}
