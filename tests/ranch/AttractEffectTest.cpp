// The collect spray: how many icons fly, which counter of the top bar they
// fly to and when it is given up, the attractor's show and hide, the
// constraint following its counter, and the pooled "+N" over a building.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "MiniGameFixture.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "ranch/building/AttractEffect.h"

namespace {

using namespace VantrelPuzzle::Ranch::Building::UI;
using PellowBase::ItemType;

class AttractEffectTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    // 1001 gold, 5001 food, 7001 an exp book.
    tables->itemTable = std::make_shared<VantrelPuzzle::Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json{{"datas",
                                            {{{"Id", 1001}, {"Type", 1}, {"Value", 0}},
                                             {{"Id", 5001}, {"Type", 5}, {"Value", 0}},
                                             {{"Id", 7001}, {"Type", 7}, {"Value", 0}}}}},
                            "ItemTable");
  }
  // The object is inactive while the component is added, so that its type is in place before it is
  // enabled for the first time; enabled earlier, it would come up with the default type.
  ItemAttractorTarget* Counter(const std::string& name, ItemType type) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* target = go->AddComponent<ItemAttractorTarget>();
    target->_myType = type;
    go->SetActive(true);
    return target;
  }
  // Asks through GetTarget, which gives null for a target that has become inactive; the raw
  // _target field can still hold it.
  static ItemAttractorTarget* Followed(AttractEffect* effect) {
    return effect->attractorParticle->attractorTargetConstraint->GetTarget();
  }
};

TEST(AttractEffectCount, ABabyFliesAloneAndOthersAsFifteenTimesTheStrengthAtLeastTwo) {
  struct Case {
    int32_t item;
    float r;
    int particles;
  };
  // The product with 15 is cut off, not rounded: 0.19 gives 2.85 and so 2. 0.1 gives 1.5, cut to 1
  // and raised to the minimum of 2. The last three items show the borders of the single icon:
  // 4000005 and 4999999 fly alone even at different strengths, while 5000000 is counted by
  // strength again.
  for (const Case& c : {Case{201, 1.0f, 15}, Case{201, 0.1f, 2}, Case{201, 0.2f, 3}, Case{201, 0.19f, 2},
                        Case{4000005, 1.0f, 1}, Case{4999999, 0.1f, 1}, Case{5000000, 1.0f, 15}}) {
    SCOPED_TRACE(std::to_string(c.item) + " r " + std::to_string(c.r));
    EXPECT_EQ(AttractEffect::ParticleCount(c.item, c.r), c.particles);
  }
}

TEST_F(AttractEffectTest, AnItemFliesToItsOwnCounterElseTheGenericOneElseKeepsItsTarget) {
  ItemAttractorTarget* gold = Counter("gold", ItemType::Gold);
  ItemAttractorTarget* generic = Counter("any", ItemType::None);
  AttractEffect* effect = AttractEffect::Build(Engine::GameObject::Create("spray"));
  ItemAttractorTargetPosConstraint* constraint = effect->attractorParticle->attractorTargetConstraint.Get();

  // The counters exist before the first aim, and InitItem looks for one by the item's Type from
  // the table.
  effect->InitItem(1001);
  EXPECT_EQ(Followed(effect), gold);
  EXPECT_EQ(effect->attractorParticle->getItemType(), ItemType::Gold);
  // Loading the next item aims again: no food counter, so the generic one.
  effect->InitItem(5001);
  EXPECT_EQ(Followed(effect), generic);
  EXPECT_TRUE(constraint->SetTarget(ItemType::Gold));
  EXPECT_EQ(Followed(effect), gold);

  gold->gameObject()->SetActive(false);
  generic->gameObject()->SetActive(false);
  EXPECT_FALSE(constraint->SetTarget(ItemType::Gold));
  // The raw field is read first, because the Followed call on the next line drops the inactive
  // target.
  EXPECT_EQ(constraint->_target.Get(), gold) << "with neither, the previous target stays";
  EXPECT_EQ(Followed(effect), nullptr) << "but an inactive one is dropped when asked for";
}

TEST_F(AttractEffectTest, ACounterDisabledBetweenEmissionsIsDroppedAndTheNextEmissionFindsAnother) {
  ItemAttractorTarget* gold = Counter("gold", ItemType::Gold);
  AttractEffect* effect = AttractEffect::Build(Engine::GameObject::Create("spray"));
  Frame();
  effect->InitItem(1001);
  effect->Emit(1.0f);
  EXPECT_EQ(Followed(effect), gold);
  EXPECT_EQ(effect->attractorParticle->attractParticleSys->emittedCount, 15);

  gold->gameObject()->SetActive(false);
  ItemAttractorTarget* later = Counter("gold again", ItemType::Gold);
  // No InitItem in between: Emit itself has to notice that its target is inactive and look for
  // another counter of the same type.
  effect->Emit(1.0f);
  EXPECT_EQ(Followed(effect), later);
}

TEST_F(AttractEffectTest, TheAttractorShowsForItsLifeTimeAndNothingEmitsWithoutIt) {
  AttractEffect* effect = AttractEffect::Build(Engine::GameObject::Create("spray"));
  effect->lifeTime = 1.0f;
  Frame();
  EXPECT_FALSE(effect->attractTarget->activeSelf());
  effect->InitItem(7001);
  effect->Emit(1.0f);
  EXPECT_TRUE(effect->attractTarget->activeSelf());
  // Frames are 1/64 s, so this is 0.5 s. The second emission moves the hiding from 1 s to 1.5 s:
  // after 40 more frames the first life time is over (72 frames, 1.125 s) and the attractor still
  // shows, and after another 30 the second is over too (70 frames, 1.09 s).
  Frame(32);
  // A second emission keeps it shown for its own life time.
  effect->Emit(0.5f);
  // 15 * 0.5 = 7.5, cut to 7. The count belongs to the last emission and is not added to the first
  // one's 15.
  EXPECT_EQ(effect->EmittedCount(), 7);
  Frame(40);
  EXPECT_TRUE(effect->attractTarget->activeSelf());
  Frame(30);
  EXPECT_FALSE(effect->attractTarget->activeSelf());

  AttractEffect* bare = Engine::GameObject::Create("bare")->AddComponent<AttractEffect>();
  bare->Emit(1.0f);
  EXPECT_EQ(bare->EmittedCount(), 0) << "no attractor target: no emission";
}

TEST_F(AttractEffectTest, TheConstraintFollowsItsCounterEveryFrame) {
  ItemAttractorTarget* gold = Counter("gold", ItemType::Gold);
  AttractEffect* effect = AttractEffect::Build(Engine::GameObject::Create("spray"));
  ItemAttractorTargetPosConstraint* constraint = effect->attractorParticle->attractorTargetConstraint.Get();
  constraint->constraintType = ItemAttractorTargetPosConstraint::ConstraintType::WorldToWorld;
  effect->InitItem(1001);
  // Moved after InitItem has aimed, so the position cannot have come from the aiming; the frame
  // has to copy it.
  gold->transform()->SetPosition({3.0f, 4.0f, 5.0f});
  Frame();
  EXPECT_FLOAT_EQ(constraint->transform()->position().x, 3.0f);
  EXPECT_FLOAT_EQ(constraint->transform()->position().z, 5.0f);

  // Without a canvas camera the counter's screen point is taken as it is, at depth 0.
  constraint->constraintType = ItemAttractorTargetPosConstraint::ConstraintType::WorldToUI;
  gold->transform()->SetPosition({7.0f, 8.0f, 9.0f});
  // The effect's own position feeds attractEffectObject: its y of 2 is kept and its z of 6 becomes
  // 0, while the counter's y is 8.
  effect->transform()->SetPosition({1.0f, 2.0f, 6.0f});
  Frame();
  EXPECT_FLOAT_EQ(constraint->transform()->position().x, 7.0f);
  EXPECT_FLOAT_EQ(constraint->transform()->position().z, 0.0f);
  EXPECT_FLOAT_EQ(constraint->attractEffectObject->position().y, 2.0f);
  EXPECT_FLOAT_EQ(constraint->attractEffectObject->position().z, 0.0f);
}

TEST_F(AttractEffectTest, TheAmountGoesBackToItsPoolAfterItsLongestTween) {
  struct Case {
    float tween;
    bool text;
    int framesShown;  // of 1/64 s
  };
  // 1.5 s: a number waits it all, a text its whole seconds; 0.8 s: a text goes at once.
  for (const Case& c : {Case{1.5f, false, 96}, Case{1.5f, true, 64}, Case{0.8f, true, 0}}) {
    SCOPED_TRACE(std::to_string(c.tween) + (c.text ? " text" : " number"));
    Engine::GameObject* hud = Engine::GameObject::Create("hud");
    Engine::GameObject* go = Engine::GameObject::Create("indicator");
    go->transform()->SetParent(hud->transform(), false);
    auto* original = go->AddComponent<ProduceAmountIndicator>();
    original->amount = go->AddComponent<Engine::Text>();
    auto* tween = go->AddComponent<Engine::TweenAnimation>();
    tween->duration = c.tween;
    // Spawn hands out a copy from the pool, so the checks below read the copy's text and state,
    // not the original's.
    ProduceAmountIndicator* shown = ProduceAmountIndicator::Spawn(original, hud->transform());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, original);
    if (c.text)
      shown->Show(std::string("fail +3"));
    else
      shown->Show(3);
    EXPECT_EQ(shown->amount->text(), c.text ? "fail +3" : "+3");
    // The indicator must still show one frame before its time and be gone one frame after it. With
    // 0 frames it is hidden inside Show, and its text could still be read above because the pool
    // keeps the object.
    if (c.framesShown > 0) {
      Frame(c.framesShown - 1);
      EXPECT_TRUE(shown->gameObject()->activeSelf());
      Frame(2);
    }
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    EXPECT_FALSE(shown->IsSpawned) << "handed back to the pool";
  }
}

}  // namespace
