// What the HUDs show of skill use: lines from the HUD roots to the squares,
// the enemy's skill banners and their pool, the buff fill and the slot flash.
#include <gtest/gtest.h>

#include <string>

#include "PellowEnums.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/BuffIndicator.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/SkillUseIndicator.h"
#include "battle/ui/SkillUseIndicatorForSlot.h"
#include "battle/ui/UserHud.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/PoolManager.h"
#include "gameui/presentation/LineObject.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/SkillLogicBase.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::InGameUI::SkillUseIndicator;
using VantrelPuzzle::Puzzle::PuzzleFxType;

namespace {

constexpr float kFrame = 1.0f / 64.0f;
// These guids only have to match between the catalog entries of SetUp and the references the tests
// build.
constexpr const char* kUserLineGuid = "00000000000000000000000000000b01";
constexpr const char* kEnemyLineGuid = "00000000000000000000000000000b02";
constexpr const char* kSlotFxGuid = "00000000000000000000000000000b03";

// World, assets, quality settings and template builders are global, so the fixture resets them
// before a test and again after it.
class SkillUseHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::QualitySettings::ResetForTests();
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    // Level 1 is the middle of the three names; the banner test sets its own level for each case.
    Engine::QualitySettings::SetQualityLevel(1);
    // A line effect: one line renderer below a connect line of 0.5 s.
    Engine::TemplateBuilders::Register("TestLine", [](const Engine::TemplateSpec& spec) {
      Engine::GameObject* go = Engine::GameObject::Create(spec.address);
      auto* line = go->AddComponent<VantrelPuzzle::LineObject>();
      line->duration = 0.5f;
      Engine::GameObject* child = Engine::GameObject::Create("Line");
      child->transform()->SetParent(go->transform(), false);
      // Two points, the start and the end, which the line test reads back as positions 0 and 1.
      child->AddComponent<Engine::LineRenderer>()->SetPositionCount(2);
      return go;
    });
    // The slot's flash: two particle systems, the longer one inactive.
    Engine::TemplateBuilders::Register("TestSlotFx", [](const Engine::TemplateSpec& spec) {
      Engine::GameObject* go = Engine::GameObject::Create(spec.address);
      go->AddComponent<Engine::ParticleSystem>()->main.duration = 0.5f;
      Engine::GameObject* child = Engine::GameObject::Create("Long");
      child->transform()->SetParent(go->transform(), false);
      child->AddComponent<Engine::ParticleSystem>()->main.duration = 1.5f;
      // The long system is inactive on purpose: a search that skipped inactive children would find
      // 0.5 s and not 1.5 s.
      child->SetActive(false);
      return go;
    });
    Entry("line_user", kUserLineGuid, "TestLine");
    Entry("line_enemy", kEnemyLineGuid, "TestLine");
    Entry("slot_fx", kSlotFxGuid, "TestSlotFx");
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::TemplateBuilders::Unregister("TestLine");
    Engine::TemplateBuilders::Unregister("TestSlotFx");
    Engine::QualitySettings::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  // Ties a guid to a builder: the entry's kind has to equal a name given to
  // TemplateBuilders::Register. For example, kSlotFxGuid leads to "TestSlotFx".
  static void Entry(const std::string& address, const std::string& guid, const std::string& kind) {
    Engine::CatalogEntry e;
    e.address = address;
    e.guid = guid;
    e.kind = kind;
    Engine::AssetCatalog::Register(e);
  }
  // Steps n frames of 1/64 s, a fraction a float holds exactly, so 32 frames are exactly half a
  // second.
  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  // Makes the effect manager with one line effect for each side. The rows are added while the
  // defer object is alive, so that the component wakes with its list filled.
  static void Manager() {
    Engine::DeferAwake defer;
    auto* manager = Engine::GameObject::Create("FxManager")->AddComponent<Skill::PuzzleFxManager>();
    for (auto [type, guid] : {std::pair{PuzzleFxType::SkillUseLine_User, kUserLineGuid},
                              std::pair{PuzzleFxType::SkillUseLine_Enemy, kEnemyLineGuid}}) {
      Skill::PuzzleFx row;
      row.fxType = type;
      row.asset = Engine::AssetReference(guid);
      manager->customFx.push_back(row);
    }
  }
  static VantrelPuzzle::Puzzle::PuzzleSquare* Square(Engine::Vector3 at) {
    Engine::GameObject* go = Engine::GameObject::Create("Square");
    go->transform()->SetPosition(at);
    return go->AddComponent<VantrelPuzzle::Puzzle::PuzzleSquare>();
  }
  // Works for either HUD type, as both have a skillLineFxRoot. The root is not parented to the
  // HUD, so its world position is exactly the one passed in. Init is left to the caller.
  template <typename Hud>
  static Hud* MakeHud(Engine::Vector3 root) {
    auto* hud = Engine::GameObject::CreateUI("Hud")->AddComponent<Hud>();
    Engine::GameObject* lineRoot = Engine::GameObject::Create("SkillLineFxRoot");
    lineRoot->transform()->SetPosition(root);
    hud->skillLineFxRoot = lineRoot->transform();
    return hud;
  }
};

// The live line copies of a side, by the root they hang under.
VantrelPuzzle::LineObject* LineUnder(Engine::Transform* root) {
  // Looks at direct children only and returns the first line found; null tells the tests that no
  // line is out under this root.
  for (int i = 0; i < root->childCount(); ++i)
    if (auto* line = root->GetChild(i)->GetComponent<VantrelPuzzle::LineObject>()) return line;
  return nullptr;
}

// Follows one line for each side from spawn to return, then tries a missing square and a missing
// effect manager.
TEST_F(SkillUseHudTest, EachHudDrawsItsLineFromItsRootToJustInFrontOfTheSquare) {
  Manager();
  auto* user = MakeHud<UserHud>({0, -3, 0});
  auto* enemy = MakeHud<EnemyHud>({0, 5, 0});
  user->Init();
  enemy->Init();
  Frame(2);  // the templates arrive

  VantrelPuzzle::Puzzle::PuzzleSquare* square = Square({2, 1, 0});
  // The two delays differ so that the lines end at different times: the user's after 0.25 + 0.5 =
  // 0.75 s, the enemy's after 0.5 s.
  user->OnSkillUseToBlock(0.25f, square);
  enemy->OnSkillUseToBlock(0.0f, square);
  struct Case {
    Engine::Transform* root;
    Engine::Vector3 start;
  };
  for (const Case& c : {Case{user->skillLineFxRoot.Get(), {0, -3, 0}}, Case{enemy->skillLineFxRoot.Get(), {0, 5, 0}}}) {
    VantrelPuzzle::LineObject* line = LineUnder(c.root);
    ASSERT_NE(line, nullptr) << "the line hangs under the HUD's root";
    ASSERT_EQ(line->LineRenderers().size(), 1u);
    const Engine::LineRenderer* r = line->LineRenderers()[0].Get();
    EXPECT_EQ(r->GetPosition(0), c.start);
    // The square lies at z 0 and the line ends at z -1; x and y are the square's own.
    EXPECT_EQ(r->GetPosition(1), (Engine::Vector3{2, 1, -1}));
  }
  // A connect line goes back after its delay and duration: the user's 0.25 s later.
  Frame(36);
  // 36 frames are 0.5625 s: past the enemy's 0.5 s, short of the user's 0.75 s.
  EXPECT_EQ(LineUnder(enemy->skillLineFxRoot.Get()), nullptr);
  EXPECT_NE(LineUnder(user->skillLineFxRoot.Get()), nullptr);
  // 56 frames in all, 0.875 s, which is past the user's end too.
  Frame(20);
  EXPECT_EQ(LineUnder(user->skillLineFxRoot.Get()), nullptr);

  // Without a square the spawn is left as it is; without an effect nothing happens.
  user->OnSkillUseToBlock(0.0f, nullptr);
  EXPECT_NE(LineUnder(user->skillLineFxRoot.Get()), nullptr);
  // The reset takes the effect manager away, and the earlier HUDs and square with it; their
  // pointers must not be used from here on.
  Engine::World::Reset();
  auto* bare = MakeHud<UserHud>({0, 0, 0});
  bare->Init();
  bare->OnSkillUseToBlock(0.0f, Square({0, 0, 0}));
  EXPECT_EQ(bare->skillLineFxRoot->childCount(), 0);
  bare->OnSkillUse();  // no skill-use effect: nothing
}

// Runs at two quality levels, since the level decides how many banners the pool makes up front.
TEST_F(SkillUseHudTest, EnemyBannersNameTheSkillAndGoBackAfterTheirLongestAnimation) {
  struct Case {
    int quality;
    int made;
    int afterEleven;
  };
  for (const Case& c : {Case{1, 10, 15}, Case{0, 3, 12}}) {
    // A fresh world for each case keeps the last case's pool out of the counts. The level is set
    // before the HUD wakes, because the pool is expected to be filled by then.
    Engine::World::Reset();
    Engine::QualitySettings::SetQualityLevel(c.quality);
    Engine::GameObject* template_ = Engine::GameObject::CreateUI("Banner");
    auto* banner = template_->AddComponent<SkillUseIndicator>();
    Engine::GameObject* label = Engine::GameObject::CreateUI("Name");
    label->transform()->SetParent(template_->transform(), false);
    banner->skillName = label->AddComponent<Engine::Text>();
    template_->AddComponent<Engine::TweenAnimation>()->duration = 0.5f;
    // Two animations of 0.5 s and 1 s on one object: the banner has to last as long as the longer,
    // whichever is found first.
    auto* longer = template_->AddComponent<Engine::TweenAnimation>();
    longer->duration = 1.0f;
    longer->property = Engine::TweenAnimation::Property::Fade;
    template_->SetActive(false);
    EnemyHud* hud = nullptr;
    {
      // The banner and its root are assigned before this scope ends; the pool is looked up right
      // after it.
      Engine::DeferAwake defer;
      hud = Engine::GameObject::CreateUI("EnemyHud")->AddComponent<EnemyHud>();
      hud->skillUseIndicator = banner;
      hud->skillIndicatorRoot = Engine::GameObject::CreateUI("BannerRoot")->transform();
    }
    // The pool is found by the template component itself, the same pointer the HUD was given.
    Drovane::BasePool* pool = Drovane::PoolManager::Instance()->GetRegistedPool(banner);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Tag(), "BattlePool");
    EXPECT_EQ(pool->objectCount(), c.made) << "quality " << c.quality;

    auto* skill = Engine::GameObject::Create("Skill")->AddComponent<VantrelPuzzle::Battle::Skill::SkillLogicBase>();
    skill->SkillName = "Stampede";
    hud->ShowSkillUse(skill);
    ASSERT_EQ(hud->skillIndicatorRoot->childCount(), 1);
    auto* shown = hud->skillIndicatorRoot->GetChild(0)->GetComponent<SkillUseIndicator>();
    EXPECT_FLOAT_EQ(shown->Duration(), 1.0f) << "the longest of its animations";
    EXPECT_EQ(shown->skillName->text(), "Stampede");
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    // 60 frames are 0.9375 s; the 8 that follow make 1.0625 s, just past the banner's 1 s.
    Frame(60);
    EXPECT_EQ(pool->SpawnedCount(), 1) << "still up before 1 s";
    Frame(8);
    EXPECT_EQ(pool->SpawnedCount(), 0) << "back in its pool";
    // No frame passes between these calls, so no banner returns and all eleven are out together: a
    // pool of 10 ends at 15, one of 3 at 12.
    for (int i = 0; i < 11; ++i) hud->ShowSkillUse(skill);
    EXPECT_EQ(pool->objectCount(), c.afterEleven) << "the pool grows when empty";
    hud->ShowSkillUse(nullptr);  // no skill: no banner
    EXPECT_EQ(pool->SpawnedCount(), 11);
  }
}

// Only the wind reference is set, so the other elements show what a load without a template does.
TEST_F(SkillUseHudTest, TheBuffFillAndTheSlotFlashOfItsElement) {
  auto* buff = Engine::GameObject::CreateUI("Buff")->AddComponent<VantrelPuzzle::InGameUI::BuffIndicator>();
  buff->remainTime = Engine::GameObject::CreateUI("Fill")->AddComponent<Engine::Image>();
  buff->SetRemainTime(0.25f);
  EXPECT_FLOAT_EQ(buff->remainTime->fillAmount(), 0.25f);

  Drovane::AddressablesManager::CreateInstance();
  auto* slot = Engine::GameObject::Create("Slot")->AddComponent<VantrelPuzzle::InGameUI::SkillUseIndicatorForSlot>();
  slot->activeWind = Engine::AssetReference(kSlotFxGuid);
  Engine::Transform* parent = Engine::GameObject::Create("FxParent")->transform();
  auto none = slot->LoadAsset(PellowBase::CharacterElementType::Fire, parent);  // no template for fire
  auto all = slot->LoadAsset(PellowBase::CharacterElementType::ALL, parent);
  Frame(2);
  // Both loads still complete, so a caller waiting on them is not held up, and no instance is left
  // behind.
  EXPECT_TRUE(none.IsCompleted());
  EXPECT_TRUE(all.IsCompleted());
  EXPECT_EQ(slot->ActiveFxInstance(), nullptr);

  auto wind = slot->LoadAsset(PellowBase::CharacterElementType::Wind, parent);
  Frame(3);
  ASSERT_TRUE(wind.IsCompleted());
  Engine::GameObject* fx = slot->ActiveFxInstance();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), parent);
  EXPECT_FALSE(fx->activeSelf()) << "hidden until shown";
  EXPECT_FLOAT_EQ(slot->Duration(), 1.5f) << "inactive particle systems count";
  slot->ShowFx();
  EXPECT_TRUE(fx->activeSelf());
  // 90 frames are 1.41 s, inside the 1.5 s; ten more make 1.56 s, and the flash has hidden itself.
  Frame(90);
  EXPECT_TRUE(fx->activeSelf());
  Frame(10);
  EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
