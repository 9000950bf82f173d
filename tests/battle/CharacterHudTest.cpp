// The HUD bars' update rule with its damage shake, the shield bar, the user
// HUD's mount elements and the calls the HUDs only record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/BattleTeamBase.h"
#include "battle/ui/CharacterHud.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/HPIndicator.h"
#include "battle/ui/SkillHud.h"
#include "battle/ui/UserEquipedMount.h"
#include "battle/ui/UserHud.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "skill/SkillLogicBase.h"

using namespace VantrelPuzzle::Battle;
using Element = PellowBase::CharacterElementType;
using VantrelPuzzle::Battle::Skill::StatData;
using VantrelPuzzle::Battle::Skill::StatOwnerStatType;

namespace {

// Drives the HUD bars through a minimal battle team and checks slider values, shake strengths,
// sprites and recorded call strings. The base fixture resets the world, builds a HUD and ties a
// team to it; tests then change HP or shield on the team and read the effect from the HUD. The
// derived fixtures add either a user HUD with mount icons, or an enemy team and an indicator that
// both HUDs share. Teams are released before the closing world reset, and tests of moving or
// fading parts step the world by hand.
class Team final : public BattleTeamBase {
 public:
  Team(CharacterHud* hud, float maxHp) : BattleTeamBase(hud) {
    // Each stat type gets an entry first, so a lookup of a stat the tests never touch still finds
    // one; Hp is then overwritten with the maximum.
    for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
      Stats().emplace(static_cast<StatOwnerStatType>(t), StatData(0));
    Stats()[StatOwnerStatType::Hp] = StatData(maxHp);
  }
  bool IsEnemySide() const override { return false; }
  VantrelPuzzle::GameItem::CharacterBase* CharacterBase() const override { return nullptr; }
  VantrelPuzzle::Data::TotalCharacterType CharacterType() const override {
    return VantrelPuzzle::Data::TotalCharacterType::MuscleMan;
  }
  void OnBattleStart() override {}
  Engine::Animator* Animator() const override { return nullptr; }
};

Engine::Slider* Bar(const char* name) { return Engine::GameObject::CreateUI(name)->AddComponent<Engine::Slider>(); }

// Works for a HUD type that has these three fields. The shield image sits on the slider's own
// object, so switching that object off hides both.
template <typename Hud>
Hud* MakeHud() {
  auto* hud = Engine::GameObject::CreateUI("Hud")->AddComponent<Hud>();
  hud->hpSlider = Bar("HP");
  hud->shieldSlider = Bar("Shield");
  // The template keyword is needed because the type of hud depends on Hud; without it the angle
  // bracket would be parsed as a less-than sign.
  hud->shieldBarImg = hud->shieldSlider->gameObject()->template AddComponent<Engine::Image>();
  return hud;
}

// Matches a whole entry, arguments included, and says nothing about the order of calls or how
// often one was made.
bool Recorded(const CharacterHud& hud, const std::string& call) {
  const auto& calls = hud.RecordedCalls();
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class CharacterHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    hud = MakeHud<CharacterHud>();
    // Passing the HUD to the constructor is enough to link the two: the name test finds this team
    // as the HUD's owner without calling SetOwner.
    team = std::make_unique<Team>(hud, 100);
  }
  void TearDown() override {
    // Released while the HUD it was given still exists, since the reset on the next line clears
    // the world's objects.
    team.reset();
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  CharacterHud* hud = nullptr;
  std::unique_ptr<Team> team;
};

TEST_F(CharacterHudTest, TheHpBarFollowsTheTeamAndShakesByTheShareLost) {
  struct Case {
    float maxHp, from, to;
    float bar;    // the HP bar's value after the change
    float shake;  // 0: no shake
  };
  // In the overkill row the loss is measured before HP is floored at 0: from 50 to -60 is 110 of
  // 100, capped at a share of 1, so 5 + 15 = 20. Measured from the floored value it would be 50 of
  // 100, or 12.5.
  const Case cases[] = {
      {100, 100, 70, 70, 9.5f},  // 30 of 100: 5 + 15 x 0.3
      {100, 100, 0, 0, 20},      // the whole maximum
      {100, 50, -60, 0, 20},     // an overkill clamps to the largest shake
      {100, 50, 80, 80, 0},      // a heal raises the bar without a shake
      {100, 60, 60, 60, 0},      // no change, no shake
      {0, 10, 5, 0, 20},         // no maximum yet: no division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxHp << ": " << c.from << " -> " << c.to);
    team->Stats()[StatOwnerStatType::Hp] = StatData(c.maxHp);
    // The bar needs room for its starting value: in the last row the maximum is 0 but the bar
    // starts at 10, so it is set up with 10. The change itself must then bring the bar's maximum
    // down to 0.
    hud->SetHpBar(std::max(c.maxHp, c.from), c.from);
    // Cleared so that the rows without a shake read 0 and not the strength left by the row before,
    // which is 20 ahead of the heal.
    hud->lastShakeStrength = 0;
    team->SetHP(c.to);
    EXPECT_FLOAT_EQ(hud->hpSlider->maxValue(), c.maxHp);
    EXPECT_FLOAT_EQ(hud->hpSlider->value(), c.bar);
    EXPECT_FLOAT_EQ(hud->lastShakeStrength, c.shake);
  }
  EXPECT_TRUE(Recorded(*hud, "HPIndicator.OnHpChanged"));
}

TEST_F(CharacterHudTest, WhileAShieldIsUpOnlyTheShieldBarMoves) {
  team->SetHP(100);
  hud->SetHpBar(100, 100);
  team->SetShieldHp(50);
  EXPECT_FLOAT_EQ(hud->shieldSlider->maxValue(), 50);
  EXPECT_FLOAT_EQ(hud->shieldSlider->value(), 50);

  team->SetHP(60);  // an HP change under the shield leaves the HP bar as it was
  EXPECT_FLOAT_EQ(hud->hpSlider->value(), 100);
  team->SetShield(20);
  EXPECT_FLOAT_EQ(hud->shieldSlider->value(), 20);
  // The share is taken of the shield's maximum, not of the HP maximum: 50 to 20 loses 30 of 50,
  // which is 0.6 and gives 14. Against 100 HP it would be 0.3 and 9.5.
  EXPECT_FLOAT_EQ(hud->lastShakeStrength, 5 + 15 * 0.6f);

  team->SetShield(0);  // the next update without a shield catches the HP bar up
  EXPECT_FLOAT_EQ(hud->shieldSlider->value(), 0);
  EXPECT_FLOAT_EQ(hud->hpSlider->value(), 60);
  // Equals the number of shield calls above, with 50, 20 and 0.
  EXPECT_EQ(hud->shieldRedraws, 3);
}

TEST_F(CharacterHudTest, TheShieldBarShowsOnlyForAnElementWithASprite) {
  auto fire = Engine::Sprite::Create("shield_fire", {0, 0, 10, 10});
  hud->shieldBarImgDic[Element::Fire] = fire;
  hud->Init();
  EXPECT_FALSE(hud->shieldSlider->gameObject()->activeSelf());
  hud->SetShieldImgBar(Element::Fire);
  EXPECT_TRUE(hud->shieldSlider->gameObject()->activeSelf());
  EXPECT_EQ(hud->shieldBarImg->sprite, fire);
  // Dark has no entry in the dictionary, so the bar that Fire has just shown must go away and not
  // stay up with the old sprite.
  hud->SetShieldImgBar(Element::Dark);
  EXPECT_FALSE(hud->shieldSlider->gameObject()->activeSelf());
}

TEST_F(CharacterHudTest, TheShieldSpritesSurviveTheirStoredForm) {
  auto ice = Engine::Sprite::Create("shield_ice", {0, 0, 10, 10});
  hud->shieldBarImgDic[Element::Ice] = ice;
  hud->shieldBarImgDic.OnBeforeSerialize();
  ASSERT_EQ(hud->shieldBarImgDic.keyData.size(), 1u);
  // Emptied so that the later lookup can only succeed through the rebuild from the stored lists.
  // This relies on clear() leaving those lists as OnBeforeSerialize filled them.
  hud->shieldBarImgDic.clear();
  hud->shieldBarImgDic.OnAfterDeserialize();
  hud->Init();
  hud->SetShieldImgBar(Element::Ice);
  EXPECT_TRUE(hud->shieldSlider->gameObject()->activeSelf());
  EXPECT_EQ(hud->shieldBarImg->sprite, ice);
}

TEST_F(CharacterHudTest, TheHudMarkersTravelWithACopyOfTheirObject) {
  Engine::GameObject* original = Engine::GameObject::Create("HudParts");
  original->AddComponent<SkillHud>();
  original->AddComponent<UserEquipedMount>();
  Engine::GameObject* copy = Engine::GameObject::Instantiate(original);
  EXPECT_NE(copy->GetComponent<SkillHud>(), nullptr);
  EXPECT_NE(copy->GetComponent<UserEquipedMount>(), nullptr);
}

TEST_F(CharacterHudTest, TheNameIsWrittenAndReadBack) {
  hud->characterName = Engine::GameObject::CreateUI("Name")->AddComponent<Engine::Text>();
  hud->SetName("Red Bull");
  EXPECT_EQ(team->TeamName(), "Red Bull");
  EXPECT_EQ(hud->characterName->text(), "Red Bull");
  EXPECT_EQ(hud->Owner(), team.get());
}

class UserHudTest : public CharacterHudTest {
 protected:
  void SetUp() override {
    // Has to come first, because it resets the world and would take the user HUD with it if that
    // were built earlier.
    CharacterHudTest::SetUp();
    user = MakeHud<UserHud>();
    for (int i = 0; i < 5; ++i) {
      user->mountIcons.emplace_back(Engine::GameObject::CreateUI("Mount")->AddComponent<Engine::Image>());
      sprites.push_back(Engine::Sprite::Create("element_" + std::to_string(i), {0, 0, 8, 8}));
    }
    user->mountElementIcons = sprites;
    // Called once the icons and sprites are in place; the tests expect the icons to be hidden from
    // here until an element is set.
    user->PrepareHud();
  }
  UserHud* user = nullptr;
  std::vector<Engine::SpritePtr> sprites;
};

TEST_F(UserHudTest, AMountSlotShowsItsElementSprite) {
  for (auto& icon : user->mountIcons) EXPECT_FALSE(icon->gameObject()->activeSelf()) << "hidden until set";
  struct Case {
    int slot;
    Element element;
    int sprite;
  };
  // Slots count from 1 and sprites from 0, and the sprite follows the element, not the slot: Wind
  // in slot 4 takes sprite 2, while Light in slot 3 takes sprite 3.
  const Case cases[] = {{1, Element::Fire, 0},
                        {2, Element::Ice, 1},
                        {3, Element::Light, 3},
                        {4, Element::Wind, 2},
                        {5, Element::Dark, 4}};
  for (const Case& c : cases) {
    user->SetMountElement(c.slot, c.element);
    Engine::Image* icon = user->mountIcons[static_cast<size_t>(c.slot - 1)].Get();
    EXPECT_TRUE(icon->gameObject()->activeSelf()) << c.slot;
    EXPECT_EQ(icon->sprite, sprites[static_cast<size_t>(c.sprite)]) << c.slot;
  }
  // The enum overload must reach the same icon as the number 3, at index 2, and replace the Light
  // sprite already showing there.
  user->SetMountElement(PellowBase::MountSlotType::Slot3, Element::Dark);
  EXPECT_EQ(user->mountIcons[2]->sprite, sprites[4]);
}

TEST_F(UserHudTest, ABadElementThrowsAndABadSlotIsSkipped) {
  try {
    user->SetMountElement(1, Element::ALL);
    // Reached only if nothing was thrown; FAIL then records the failure and returns from the test.
    FAIL() << "no error";
  } catch (const Engine::Error& e) {
    EXPECT_STREQ(e.what(), "Mount Element - 잘못된 CharacterElementType : ALL");
  }
  // The element has to be rejected before the icon is switched on, or a failed call would leave an
  // empty icon showing.
  EXPECT_FALSE(user->mountIcons[0]->gameObject()->activeSelf());
  // 0 and 6 lie just outside the five slots. Neither call may throw or light up a neighbouring
  // icon.
  user->SetMountElement(0, Element::Fire);
  user->SetMountElement(6, Element::Fire);
  for (auto& icon : user->mountIcons) EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(UserHudTest, TheRecordedPartsLogTheirCalls) {
  user->Init();
  user->SetPlayer(nullptr);
  user->OnSkillUse();
  user->OnSkillUseToBlock(0.25f, nullptr);
  for (const char* call :
       {"PuzzleFxManager.Prepare SkillUseLine_User", "HPIndicator.Player", "OnSkillUse", "OnSkillUseToBlock 0.25"})
    EXPECT_TRUE(Recorded(*user, call)) << call;

  auto* enemy = MakeHud<EnemyHud>();
  auto* skill = Engine::GameObject::Create("Skill")->AddComponent<VantrelPuzzle::Battle::Skill::SkillLogicBase>();
  skill->SkillName = "Stampede";
  enemy->Init();
  enemy->SetEnemy(nullptr);
  enemy->ShowSkillUse(skill);
  // A null skill is still recorded, with an empty name, which is why the expected entry ends in a
  // space.
  enemy->ShowSkillUse(nullptr);
  for (const char* call :
       {"PuzzleFxManager.Prepare SkillUseLine_Enemy", "HPIndicator.Enemy", "ShowSkillUse Stampede", "ShowSkillUse "})
    EXPECT_TRUE(Recorded(*enemy, call)) << call;
}

}  // namespace

namespace {

// A step of 1/64 second is exact in binary floating point, so frame counts convert to times
// without drift: 16 frames are 0.25 s and 32 are 0.5 s.
void Frames(int n) { Engine::World::StepFrames(n, 1.0f / 64.0f); }

TEST_F(CharacterHudTest, TheShakeStartsFromTheRestPositionAndEndsThere) {
  hud->hpDamageAniRectTr = static_cast<Engine::RectTransform*>(Engine::GameObject::CreateUI("Shaker")->transform());
  // A rest position away from the origin, so a shake that ended at zero instead of where it began
  // would be noticed.
  hud->hpDamageAniRectTr->SetAnchoredPosition({3, 4});
  hud->SetOwner(team.get());
  hud->SetHpBar(100, 100);
  team->SetHP(70);
  EXPECT_FLOAT_EQ(hud->lastShakeStrength, 9.5f);
  // 4 frames are 0.0625 s, well inside the 0.3 s shake.
  Frames(4);
  const Engine::Vector2 moving = hud->hpDamageAniRectTr->anchoredPosition();
  EXPECT_FLOAT_EQ(moving.x, 3);  // vertical only
  EXPECT_NE(moving.y, 4);
  // A loss during the shake starts the next one from the rest position.
  team->SetHP(40);
  // No frame has run since the second loss, so the return to rest must happen within SetHP itself.
  // Otherwise the new shake would take the displaced position as its base and the bar would drift
  // with repeated hits.
  EXPECT_EQ(hud->hpDamageAniRectTr->anchoredPosition(), (Engine::Vector2{3, 4}));
  Frames(32);  // past 0.3 s
  EXPECT_EQ(hud->hpDamageAniRectTr->anchoredPosition(), (Engine::Vector2{3, 4}));
}

class HPIndicatorTest : public CharacterHudTest {
 protected:
  void SetUp() override {
    CharacterHudTest::SetUp();
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    // The indicator follows HP changes only during the fight, so without this state the HP changes
    // in the tests would have no effect on it.
    battle->State = BattleState::Playing;
    Engine::GameObject* go = Engine::GameObject::Create("HPIndicator");
    // Lives until SetUp returns, so the indicator wakes only after its root, colour sets, lead
    // objects and both teams are assigned.
    Engine::DeferAwake defer;
    indicator = go->AddComponent<VantrelPuzzle::InGameUI::HPIndicator>();
    indicator->root = Engine::GameObject::Create("Root");
    colors = Engine::GameObject::Create("Colors")->AddComponent<VantrelPuzzle::InGameUI::HPIndicatorColor>();
    colors->enemySignificantLead = {1, 0, 0, 1};
    colors->enemySlightLead = {0, 1, 0, 1};
    colors->balanced = {0, 0, 0, 0};
    // An inactive model below the colour group, on a material others share.
    shared = std::make_shared<Engine::Material>();
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(colors->transform(), false);
    model->SetActive(false);
    modelRenderer = model->AddComponent<Engine::Renderer>();
    modelRenderer->SetMaterials({shared});
    indicator->colorSets = {colors};
    indicator->enemyLead = {Engine::GameObject::Create("EnemyLead")};
    indicator->playerLead = {Engine::GameObject::Create("PlayerLead")};
    enemyHud = MakeHud<CharacterHud>();
    enemy = std::make_unique<Team>(enemyHud, 100);
    hud->hpIndicator = indicator;
    enemyHud->hpIndicator = indicator;
    indicator->Player = team.get();
    indicator->Enemy = enemy.get();
  }
  void TearDown() override {
    // The enemy team goes before the base teardown resets the world that holds its HUD.
    enemy.reset();
    CharacterHudTest::TearDown();
  }
  BattleManager* battle = nullptr;
  VantrelPuzzle::InGameUI::HPIndicator* indicator = nullptr;
  VantrelPuzzle::InGameUI::HPIndicatorColor* colors = nullptr;
  CharacterHud* enemyHud = nullptr;
  std::unique_ptr<Team> enemy;
  Engine::MaterialPtr shared;
  Engine::Renderer* modelRenderer = nullptr;
};

using State = VantrelPuzzle::InGameUI::HPIndicatorState;

TEST_F(HPIndicatorTest, TheLeadRuleWarnsOnlyWhenThePlayerIsAtHalfOrLessAndBehind) {
  struct Case {
    float player, enemy;
    State state;
  };
  // The comments give player minus enemy. The last row, at -0.30, already counts as significant
  // and -0.15 as slight, so the border lies between them. The third row is -0.40 and still
  // balanced, because the player's own share is checked as well.
  const Case cases[] = {
      {0.40f, 0.75f, State::EnemySignificantLead},  // -0.35
      {0.40f, 0.55f, State::EnemySlightLead},       // -0.15
      {0.60f, 1.00f, State::Balanced},              // above half: never behind
      {0.30f, 0.10f, State::Balanced},              // the player ahead is not drawn
      {0.00f, 0.30f, State::EnemySignificantLead},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VantrelPuzzle::InGameUI::HPIndicator::StateOf(c.player, c.enemy), c.state) << c.player << " " << c.enemy;
}

TEST_F(HPIndicatorTest, ColoursFadeOverHalfASecondAndTheIndicatorHidesWhenBalancedAgain) {
  EXPECT_FALSE(indicator->root->activeSelf());
  enemy->SetHP(75);
  // 40 against 75, each of 100, is a lead of -0.35, so the colour fades from transparent black
  // towards opaque red.
  team->SetHP(40);
  EXPECT_EQ(indicator->CurrentState(), State::EnemySignificantLead);
  EXPECT_TRUE(indicator->root->activeSelf());
  EXPECT_TRUE(indicator->enemyLead[0]->activeSelf());
  EXPECT_FALSE(indicator->playerLead[0]->activeSelf());
  Frames(16);  // a quarter second: half way
  // One frame is 1/32 of the half-second fade, about 0.03, so the tolerance forgives being a
  // single frame off.
  EXPECT_NEAR(colors->CurrentColor().r, 0.5f, 0.05f);
  EXPECT_NEAR(colors->CurrentColor().a, 0.5f, 0.05f);
  ASSERT_NE(modelRenderer->material(), nullptr);
  // The model is inactive, so this also shows that the colour reaches renderers on switched-off
  // children.
  EXPECT_NE(modelRenderer->material(), shared.get()) << "a material of its own";
  EXPECT_EQ(modelRenderer->material()->GetColor("_Color").r, colors->CurrentColor().r) << "the renderer shows it";
  EXPECT_FALSE(shared->HasProperty("_Color")) << "the shared material keeps its colour";
  // 40 frames in total, or 0.625 s, which is past the end of the fade.
  Frames(24);
  EXPECT_FLOAT_EQ(colors->CurrentColor().r, 1.0f);
  EXPECT_FALSE(indicator->Fading());

  // Back to balanced: fades out, then hides.
  team->SetHP(60);
  // 60 of 100 is above half, so the state is balanced although the enemy still leads with 75.
  EXPECT_EQ(indicator->CurrentState(), State::Balanced);
  // The root has to stay active while the colour fades out, whereas the lead object goes off at
  // once.
  EXPECT_TRUE(indicator->root->activeSelf());
  EXPECT_FALSE(indicator->enemyLead[0]->activeSelf());
  Frames(40);
  EXPECT_FALSE(indicator->root->activeSelf());
  EXPECT_FLOAT_EQ(colors->CurrentColor().a, 0.0f);

  // Outside the fight nothing changes.
  battle->State = BattleState::Ended;
  // 10 against 75 would be a significant lead during the fight; here the state must stay as it
  // was.
  team->SetHP(10);
  EXPECT_EQ(indicator->CurrentState(), State::Balanced);
  colors->SetState(State::EnemySlightLead);
  // The ratio is clamped to 1: an unclamped blend from 0 towards a green of 1 would give 1.7.
  colors->SetColorRatio(1.7f);
  EXPECT_FLOAT_EQ(colors->CurrentColor().g, 1.0f);
}

}  // namespace
