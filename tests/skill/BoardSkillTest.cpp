// The logics that act on the board: colours, enhancements, cracks, special
// blocks, spawn weights, stack blocks, obstacles, time bombs, chain lightning
// and guided missiles.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "SkillFixture.h"
#include "battle/AttackInfo.h"
#include "battle/BattlePuzzleServices.h"
#include "battle/EnemyTeam.h"
#include "battle/staging/PuzzleFxManager.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizationManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "framework/sound/SoundManager.h"
#include "gameui/presentation/GuidedMissileObject.h"
#include "gameui/presentation/LineObject.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/testing/PuzzleFixture.h"
#include "skill/logic/BlockSkills.h"
#include "skill/logic/DamageSkills.h"
#include "skill/logic/ObstacleSkills.h"
#include "skill/logic/StackBlockSkills.h"

using namespace SkillTesting;
using VantrelPuzzle::Puzzle::BlockState;
using VantrelPuzzle::Puzzle::MatchType;
using VantrelPuzzle::Puzzle::PuzzleBlock;
using VantrelPuzzle::Puzzle::PuzzleSpecialBlockType;
using VantrelPuzzle::Puzzle::Testing::PuzzleFixture;

namespace {

// The skill fixture with a real board whose stack-block answers come from the
// battle's services; the board draws from its own seeded source.
class BoardSkillTest : public SkillTest {
 protected:
  // Builds the board at the size of the parsed text. The services go into the manager before the
  // layout is loaded, so blocks that the text puts down already meet the battle's stack-block
  // answers. It returns void because ASSERT_EQ needs that, and a failed assertion leaves only this
  // helper, not the test that called it.
  void Load(std::string_view text) {
    ASSERT_EQ(board, nullptr) << "one board per test";
    auto layout = VantrelPuzzle::Puzzle::Testing::BoardLayout::Parse(text);
    board = std::make_unique<PuzzleFixture>(layout.width, layout.height, &boardRandom);
    services = std::make_unique<BattlePuzzleServices>(*battle);
    // The puzzle fixture's fakes answer everything but the skill questions, which go to the
    // services built on this test's battle.
    auto s = board->fakes.Services(&boardRandom);
    s.skills = services.get();
    board->manager->SetServices(s);
    board->Load(layout);
    // Keeps only the match type of each hit, in order of arrival. Tests read this list to learn
    // when a strike landed and what kind it was.
    board->board->OnBlockHit.Add([this](PuzzleBlock*, MatchType t) { hits.push_back(t); });
  }
  // The order matters: the board's manager holds a raw pointer to the services, and the services
  // refer to the battle, so board, services and base fixture go in that order.
  void TearDown() override {
    board.reset();
    services.reset();
    Engine::Assets::ResetForTests();
    SkillTest::TearDown();
  }
  // The battle's effect manager with the strike effects; the chain lightning
  // is a line, or with `lines` false a plain particle. Skills made after it
  // prepare their effects, which arrive a frame later.
  void Effects(bool lines = true) {
    // The reset comes first, so the test starts with no entries from elsewhere and the
    // registrations below are not wiped again.
    Engine::Assets::ResetForTests();
    PuzzleFxManager::RegisterTemplateKinds();
    VantrelPuzzle::LineObject::RegisterTemplateKind();
    VantrelPuzzle::GuidedMissileObject::RegisterTemplateKind();
    auto entry = [](const char* address, const char* guid, const char* kind, nlohmann::json params) {
      Engine::CatalogEntry e;
      e.address = address;
      e.guid = guid;
      e.kind = kind;
      e.params = std::move(params);
      Engine::AssetCatalog::Register(e);
    };
    // Both variants share one address and one guid, so the ChainLightning row below stays the same
    // and only the kind of object it leads to changes.
    entry("fx_line", kLineGuid, lines ? "LineFx" : "PuzzleFx",
          lines ? nlohmann::json{{"name", "fx_line"}, {"lineType", "Disappear"}, {"duration", 0.3}}
                : nlohmann::json{{"name", "fx_line"}, {"duration", 0.3}});
    entry("fx_spark", kSparkGuid, "PuzzleFx", {{"name", "fx_spark"}, {"duration", 0.5}});
    entry("fx_missile", kMissileGuid, "GuidedMissileFx", {{"name", "fx_missile"}});
    auto row = [](PuzzleFxType type, const char* guid) {
      PuzzleFx r;
      r.fxType = type;
      r.asset = Engine::AssetReference(guid);
      return r;
    };
    // Holds Awake back until this function returns, so that the manager wakes with customFx
    // already filled. Adding the component first and the rows later would otherwise wake it with
    // an empty list.
    Engine::DeferAwake defer;
    auto* manager = Engine::GameObject::Create("FxManager")->AddComponent<PuzzleFxManager>();
    manager->customFx = {row(PuzzleFxType::ChainLightning, kLineGuid),
                         row(PuzzleFxType::ChainLightning_Hit, kSparkGuid),
                         row(PuzzleFxType::GuidedMissile, kMissileGuid), row(PuzzleFxType::Bomb_Time, kSparkGuid)};
  }
  // Each guid appears twice, in a catalog entry and in a manager row. The two must agree, or the
  // effect type leads to no asset.
  static constexpr const char* kLineGuid = "00000000000000000000000000000b01";
  static constexpr const char* kSparkGuid = "00000000000000000000000000000b02";
  static constexpr const char* kMissileGuid = "00000000000000000000000000000b03";
  // Runs the logic directly, with no trigger and no event argument, so a test decides exactly when
  // it acts.
  void Run(SkillLogicBase* logic) { logic->Execution(nullptr); }
  // Turns seconds into frames at 64 a second, rounded to the nearest: 0.29 gives 19 frames (about
  // 0.297 s) and 0.02 gives 1. Time checks close to a limit depend on this rounding.
  void Seconds(float s) { PuzzleFixture::Step(static_cast<int>(s * 64.0f + 0.5f)); }
  std::string Text() const { return board->Text(); }

  // Kept apart from the fixture's scripted `random`, so that the pushed values are used up by the
  // skills alone and a count of what remains says how many draws a skill made. It is declared
  // before the board, which holds a pointer to it, and so outlives it.
  VantrelPuzzle::Puzzle::SeededRandom boardRandom{3};
  std::unique_ptr<PuzzleFixture> board;
  std::unique_ptr<BattlePuzzleServices> services;
  std::vector<MatchType> hits;
};

TEST_F(BoardSkillTest, BlockChangeRecoloursFewerCandidatesThanAskedAndRefusesAll) {
  Load("R B Y\n"
       "B Y R\n"
       "Y+ P G");
  auto* change = Make<BlockChange>(
      R"({"components": [{"class": "BlockChange", "fields": {"타겟": "Fire", "변경": "Dark", "count": 3}}]})");
  // Each pushed number is an index into the candidates still left: 1 takes the red at (2, 1), then
  // 0 takes the only one remaining, at (0, 2). A third draw for the missing third block must not
  // happen.
  random.PushInt(1);  // of the two reds, the second first
  random.PushInt(0);
  Run(change);
  EXPECT_EQ(Text(), "P B Y\nB Y P\nY+ P G\n");
  EXPECT_EQ(Lines("blocks 2 changed Purple"), 1u);
  EXPECT_EQ(random.RemainingInts(), 0u);

  try {
    // The refusal comes while the logic is being made from its template, so no run is needed to
    // provoke it.
    Make<BlockChange>(R"({"components": [{"class": "BlockChange", "fields": {"변경": "ALL"}}]})");
    FAIL() << "ALL was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "BlockChange - 블럭 \"변경\" 타입에 ALL 타입은 지정할 수 없습니다.");
  }
}

TEST_F(BoardSkillTest, BlockEnhancePicksOnlyFreeNormalBlocksAndSharesOneEnhancer) {
  // Of the five reds, R^1 is already enhanced and R+ is a special block, so neither can be picked.
  // Row 0 is the bottom line of the text, so (0, 2) is the red at the top left.
  Load("R B R^1 G\n"
       "B R+ Y R\n"
       "R G B Y");
  board->At(3, 1)->SetState(BlockState::Swapping);  // busy: never picked
  board->At(0, 0)->SetState(BlockState::Moving);    // falling: may be picked
  auto* enhance = Make<BlockEnhance>(
      R"({"components": [{"class": "BlockEnhance", "fields": {"강화타입": "Power", "타겟": "Fire", "blockCount": 5,
          "enhanceRate": 2500}}]})");
  random.PushInt(0);
  random.PushInt(0);
  Run(enhance);
  EXPECT_EQ(random.RemainingInts(), 0u);  // two candidates: (0, 0) and (0, 2)
  // The pointers are compared, not the values: all blocks enhanced by one skill hold the same
  // enhancer object, so a change to it reaches each of them.
  EXPECT_EQ(board->At(0, 0)->Enhancer.get(), enhance->Enhancer().get());
  EXPECT_EQ(board->At(0, 2)->Enhancer.get(), enhance->Enhancer().get());
  EXPECT_EQ(board->At(3, 1)->Enhancer, nullptr);
  // Rates are written in ten-thousandths: 2500 / 10000 = 0.25.
  EXPECT_FLOAT_EQ(enhance->Enhancer()->EnhanceBlockValue, 0.25f);
  EXPECT_EQ(enhance->Enhancer()->EnhanceBlockType, VantrelPuzzle::Puzzle::BlockEnhanceType::Power);
  EXPECT_EQ(enhance->Enhancer()->EnhanceStatType, StatOwnerStatType::Hp);  // the template's default
  // One use is counted for each block enhanced, not one for the run.
  EXPECT_EQ(user->blockUses, 2);
}

TEST_F(BoardSkillTest, CracksSpecialBlocksAndRemovalsFollowTheirRules) {
  Load("R B+ Y\n"
       "B S3 R\n"
       "Y GT2 G");
  Run(Make<BlockWeakeness>(R"({"components": [{"class": "BlockWeakeness", "fields": {"타겟": "ALL"}}]})"));
  // The mark ~ is a crack. With the target ALL each normal block gets one, while the bomb, the
  // stack block and the time bomb are passed over.
  EXPECT_EQ(Text(), "R~ B+ Y~\nB~ S3 R~\nY~ GT2 G~\n");

  auto* remove = Make<RemoveSpecialBlock>(
      R"({"components": [{"class": "RemoveSpecialBlock", "fields": {"count": 5}}]})");
  // Five removals are asked for but only one block qualifies, so a single index is drawn.
  random.PushInt(0);
  Run(remove);
  // Read straight after the run with no frame stepped, so the square is still empty and nothing
  // has fallen into it.
  EXPECT_EQ(board->At(1, 2), nullptr);  // the cross bomb went; the stack block and time bomb stay
  EXPECT_EQ(board->At(1, 1)->SpecialBlockType(), PuzzleSpecialBlockType::StackBlock);
  EXPECT_EQ(board->At(1, 0)->SpecialBlockType(), PuzzleSpecialBlockType::TimeBomb);
  EXPECT_EQ(random.RemainingInts(), 0u);
}

TEST_F(BoardSkillTest, CreateSpecialBlockActsOnItsChance) {
  Load("R B\nB R");
  struct Case {
    float draw;
    bool acts;
  };
  // The losing case must come first, because both share one board: after the winning case (1, 1)
  // holds a bomb and the check for None would fail.
  for (const Case& c : {Case{10000.0f, false}, Case{9999.0f, true}}) {
    SCOPED_TRACE(c.draw);
    auto* create = Make<CreateSpecialBlock>(
        R"({"components": [{"class": "CreateSpecialBlock", "fields": {"specialBlockType": "BigBomb", "생성개수": 1,
            "확률": 10000}}]})");
    // The draw must be below the chance. At a chance of 10000 a draw of 9999 acts, while a draw of
    // exactly 10000 does not.
    random.PushFloat(c.draw);
    // A square is drawn only after the chance is won. Index 3 is the last of the four free blocks,
    // the one at (1, 1).
    if (c.acts) random.PushInt(3);
    Run(create);
    EXPECT_EQ(create->_targetFx, VantrelPuzzle::Puzzle::PuzzleFxType::Match5Block_Target);
    EXPECT_EQ(board->At(1, 1)->SpecialBlockType(),
              c.acts ? PuzzleSpecialBlockType::BigBomb : PuzzleSpecialBlockType::None);
  }
}

TEST_F(BoardSkillTest, SpawnRateReplacesOneColoursWeight) {
  Load("R B\nB R");
  auto weight = [this](VantrelPuzzle::Puzzle::PuzzleBlockType colour) {
    for (const auto& info : board->board->BlockSpawnInfos())
      if (info.type == colour) return info.ratio;
    // No expected weight is negative, so a colour missing from the spawn list fails the check
    // instead of passing as zero.
    return -1.0f;
  };
  struct Case {
    const char* element;
    int rate;
    VantrelPuzzle::Puzzle::PuzzleBlockType colour;
    float expected;
  };
  using VantrelPuzzle::Puzzle::PuzzleBlockType;
  // The cases run one after another on the same board, so each starts from the weights the last
  // one left. The rate is the new weight itself: Fire goes from 10000 to 20000 and stays there on
  // the second run. ALL names no single colour and leaves green at 10000.
  const Case cases[] = {{"Fire", 20000, PuzzleBlockType::Red, 20000},
                        {"Fire", 20000, PuzzleBlockType::Red, 20000},  // set again, not added
                        {"Ice", 0, PuzzleBlockType::Blue, 0},
                        {"ALL", 5000, PuzzleBlockType::Green, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    Run(Make(std::string(R"({"components": [{"class": "IncreaseBlockSpawnRate", "fields": {"blockType": ")") +
             c.element + R"(", "spawnRate": )" + std::to_string(c.rate) + "}}]}"));
    EXPECT_FLOAT_EQ(weight(c.colour), c.expected);
  }
  // A colour that no case names keeps its starting weight.
  EXPECT_FLOAT_EQ(weight(PuzzleBlockType::Yellow), 10000);
}

TEST_F(BoardSkillTest, StackBlocksGoToTheHighestFreeRowUpToTheirCap) {
  Load("R B+ G\n"
       "B Y R\n"
       "G R B");
  auto* create = Make<StackBlock_Create>(
      R"({"components": [{"class": "StackBlock_Create", "fields": {"생성개수": 3, "최대개수": 2}}]})");
  EXPECT_FALSE(services->IsMax());
  // Only two indexes are queued although three blocks are asked for: the run stays within the top
  // row, where B+ is special and just R and G are free.
  random.PushInt(0);
  random.PushInt(0);
  Run(create);  // the top row has two free blocks: both become stack blocks, above the cap
  EXPECT_EQ(Text(), "S0 B+ S0\nB Y R\nG R B\n");
  EXPECT_TRUE(services->IsMax());
  Run(create);  // full: nothing
  EXPECT_EQ(Lines("stack created"), 1u);

  // 22 levels and then 7 more would make 29, but the level stops at 25, which is grade 5.
  auto* level = Make<StackBlock_LevelUp>(
      R"({"components": [{"class": "StackBlock_LevelUp", "fields": {"레벨업갯수": 22}}]})");
  Run(level);
  // The field is changed on the live logic, so the second run uses the new count without a new
  // skill.
  level->레벨업갯수 = 7;
  Run(level);
  // A stack block's level and grade are kept by the board under the block's id, not on the block
  // itself.
  auto* param = board->board->GetPuzzleBlockParam<VantrelPuzzle::Puzzle::StackBlockParam>(board->At(0, 2)->BlockID);
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->level, 25);
  EXPECT_EQ(param->grade, 5);

  // The template is static and belongs to the skill that set it, so destroying that skill clears
  // it. DestroyImmediate makes this visible on the next line, without a frame in between.
  Engine::Object::DestroyImmediate(create->gameObject());
  EXPECT_FALSE(StackBlock_Create::Template.has_value());
  EXPECT_TRUE(services->IsMax());  // no stack-block skill: none is owed
}

// Where a run puts stack blocks: the highest row with a free normal block
// takes them all; the sound plays whenever the run is not refused by its cap.
struct StackCreateCase {
  const char* name;
  const char* layout;
  int create;
  int most;
  int busyX, busyY;  // a block held in a swap, or -1
  // How many indexes the run has to draw. That many zeros are queued and none may remain, so this
  // also checks how many blocks are chosen.
  int picks;
  const char* after;
  int sounds;
};

class StackBlockCreateTest : public BoardSkillTest, public ::testing::WithParamInterface<StackCreateCase> {};

TEST_P(StackBlockCreateTest, FillsTheHighestRowWithFreeNormalBlocks) {
  const StackCreateCase& c = GetParam();
  // Created before the run, so that its request list holds the sounds the run asks for.
  Drovane::SoundManager* sound = Drovane::SoundManager::CreateInstance();
  // The template comes first: stack blocks of the layout join its list.
  auto* create =
      Make<StackBlock_Create>(R"({"components": [{"class": "StackBlock_Create", "fields": {"생성개수": )" +
                              std::to_string(c.create) + R"(, "최대개수": )" + std::to_string(c.most) + "}}]}");
  Load(c.layout);
  if (c.busyX >= 0) board->At(c.busyX, c.busyY)->SetState(BlockState::Swapping);
  // An index of 0 takes the first candidate still left, which exists whenever one block is free.
  for (int i = 0; i < c.picks; ++i) random.PushInt(0);
  Run(create);
  EXPECT_EQ(random.RemainingInts(), 0u);
  EXPECT_EQ(Text(), c.after);
  int sounds = 0;
  // Adds the comparison's bool, 1 or 0, and so counts the matching requests.
  for (const auto& r : sound->requests) sounds += r.audioEventNum == 6150;
  EXPECT_EQ(sounds, c.sounds);
}

// In the first case three blocks are asked for and the top row has one free, so one is made and
// the rest do not spill into the row below. In the busy case the top row has a swapping R and a
// special B+, so the bottom row's first block is taken. At the cap, the S0 of the layout already
// fills the one place, and the run is refused before its sound.
INSTANTIATE_TEST_SUITE_P(
    Rows, StackBlockCreateTest,
    ::testing::Values(StackCreateCase{"OneFreeOnTopTakesOneOfThree", "R+ B+ G B+ Y+\nB Y R G B\nG R B Y R", 3, 2, -1,
                                      -1, 1, "R+ B+ S0 B+ Y+\nB Y R G B\nG R B Y R\n", 1},
                      StackCreateCase{"ABusyTopRowGivesWayToTheNext", "R B+\nB Y", 1, 1, 0, 1, 1, "R B+\nS0 Y\n", 1},
                      StackCreateCase{"NoFreeBlockStillSounds", "R+ B+\nG+ Y+", 1, 1, -1, -1, 0, "R+ B+\nG+ Y+\n", 1},
                      StackCreateCase{"AtTheCapNothing", "S0 B\nB R", 1, 1, -1, -1, 0, "S0 B\nB R\n", 0},
                      StackCreateCase{"NoCountNothing", "R B\nB R", 0, 1, -1, -1, 0, "R B\nB R\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardSkillTest, StackBlockCreateSetsTheBattlesTemplateAndPreparesItsTypesEffects) {
  struct Case {
    const char* type;
    VantrelPuzzle::Puzzle::StackBlockType expected;
    PuzzleFxType grades, others;
  };
  const Case cases[] = {
      {"Attack", VantrelPuzzle::Puzzle::StackBlockType::Attack, PuzzleFxType::StackBlock_Attack_Grade1,
       PuzzleFxType::StackBlock_Heal_Grade1},
      {"Heal", VantrelPuzzle::Puzzle::StackBlockType::Heal, PuzzleFxType::StackBlock_Heal_Grade1,
       PuzzleFxType::StackBlock_Attack_Grade1},
  };
  // Steps through effect types by number, so it relies on the grades of each group following one
  // another in the enum.
  auto offset = [](PuzzleFxType first, int i) { return static_cast<PuzzleFxType>(static_cast<int>(first) + i); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PuzzleFxManager* manager = nullptr;
    {
      // The inner braces end the deferral before the skill is made: the manager wakes with all its
      // rows in place and is ready when the skill prepares its effects.
      Engine::DeferAwake defer;
      manager = Engine::GameObject::Create("FxManager")->AddComponent<PuzzleFxManager>();
      // Gives a row to each stack-block effect, those of the other type included. An effect found
      // unprepared later was therefore left out by the skill and not for want of a row.
      for (int t = static_cast<int>(PuzzleFxType::StackBlock_Attack_Grade1);
           t <= static_cast<int>(PuzzleFxType::StackBlock_Use5); ++t) {
        PuzzleFx row;
        row.fxType = static_cast<PuzzleFxType>(t);
        row.asset = Engine::AssetReference(kSparkGuid);
        manager->customFx.push_back(row);
      }
    }
    auto* create =
        Make<StackBlock_Create>(std::string(R"({"components": [{"class": "StackBlock_Create", "fields": {"타입": ")") +
                                c.type + R"(", "블럭배율": 25000, "발동_후_자동생성": false, "최대개수": 3}}]})");
    ASSERT_TRUE(StackBlock_Create::Template.has_value());
    EXPECT_EQ(StackBlock_Create::Template->type, c.expected);
    // The block ratio is also in ten-thousandths: 25000 becomes 2.5.
    EXPECT_FLOAT_EQ(StackBlock_Create::Template->ratio, 2.5f);
    EXPECT_FALSE(StackBlock_Create::Template->autoRespawn);
    EXPECT_EQ(StackBlock_Create::Template->maxCount, 3);
    // The list exists from the moment the skill is made, and is empty because no board has been
    // loaded.
    ASSERT_TRUE(StackBlock_Create::StackBlocks.has_value());
    EXPECT_TRUE(StackBlock_Create::StackBlocks->empty());
    ASSERT_TRUE(StackBlock_Create::ColorGradients.has_value());
    const Engine::Color top = (*StackBlock_Create::ColorGradients)[3].top;
    const Engine::Color bottom = (*StackBlock_Create::ColorGradients)[3].bottom;
    // Each pair of hex digits is one channel over 255, so DC is 220 / 255, about 0.863. No alpha
    // is given, and the colour comes out opaque.
    EXPECT_NEAR(top.r, 0xFF / 255.0f, 1e-6f);  // #FFDC87 over #E2781E
    EXPECT_NEAR(top.g, 0xDC / 255.0f, 1e-6f);
    EXPECT_NEAR(bottom.b, 0x1E / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bottom.a, 1.0f);
    // The level-up, grade-up and use effects serve both types. The grade effects are prepared for
    // the skill's own type only.
    for (int i = 0; i < StackBlock_Create::GradeMax; ++i) {
      EXPECT_TRUE(manager->IsPrepared(offset(PuzzleFxType::StackBlock_LevelUp1, i)));
      EXPECT_TRUE(manager->IsPrepared(offset(PuzzleFxType::StackBlock_GradeUp1, i)));
      EXPECT_TRUE(manager->IsPrepared(offset(PuzzleFxType::StackBlock_Use1, i)));
      EXPECT_TRUE(manager->IsPrepared(offset(c.grades, i)));
      EXPECT_FALSE(manager->IsPrepared(offset(c.others, i)));
    }
    // Both objects go before the next case, so that its skill finds neither the old static
    // template nor the old manager.
    Engine::Object::DestroyImmediate(create->gameObject());
    Engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(StackBlock_Create::Template.has_value());
    EXPECT_FALSE(StackBlock_Create::StackBlocks.has_value());
    EXPECT_FALSE(StackBlock_Create::ColorGradients.has_value());
  }
}

TEST_F(BoardSkillTest, StackLevelUpByChanceRaisesEveryStackBlockOnAWinningDraw) {
  // Made before the board, so that the stack blocks in the layout join this template's list and
  // can be raised.
  Make<StackBlock_Create>(R"({"components": [{"class": "StackBlock_Create", "fields": {"최대개수": 3}}]})");
  Load("S0 B S4\nB R S24");
  auto* rate = Make<StackBlock_LevelUpRate>(
      R"({"components": [{"class": "StackBlock_LevelUpRate", "fields": {"레벨업갯수": 2, "확률": 5000}}]})");
  // Packs level and grade into one number, level times ten plus grade, so 61 reads as level 6,
  // grade 1. A block without stack data gives -1.
  auto level = [this](int x, int y) {
    auto* p = board->board->GetPuzzleBlockParam<VantrelPuzzle::Puzzle::StackBlockParam>(board->At(x, y)->BlockID);
    return p ? p->level * 10 + p->grade : -1;
  };
  random.PushFloat(5000.0f);  // not below the chance
  Run(rate);
  EXPECT_EQ(level(0, 1), 0);
  // One winning draw raises all three blocks, with no draw for each: 0 + 2 = 2, 4 + 2 = 6, and 24
  // + 2 = 26, which is held at 25.
  random.PushFloat(4999.0f);
  Run(rate);
  EXPECT_EQ(level(0, 1), 20);   // level 2, grade 0
  EXPECT_EQ(level(2, 1), 61);   // level 6, grade 1
  EXPECT_EQ(level(2, 0), 255);  // capped at 25, grade 5
  EXPECT_EQ(random.RemainingFloats(), 0u);
}

TEST_F(BoardSkillTest, StackShieldSparesStackAttacksAndCompounds) {
  Load("R B\nB R");
  auto* shield = Make<StackAttackShield>(
      R"({"components": [{"class": "StackAttackShield", "fields": {"피해감소율": 9000}}]})");
  // Sends one hit of 1000 from the enemy to the user and returns what got through, or -1 if there
  // was no result. HP is set back to 1000 each time so that hits can be compared, and the damage
  // is read before the result returns to its pool.
  auto hit = [this](AttackType type) {
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->attacker = enemy.get();
    info->target = user.get();
    info->attackType = type;
    info->skillDamage = 1000;
    user->SetHP(1000);
    AttackResult* result = user->TakeDamage(info);
    const float dealt = result ? result->finalDamage : -1.0f;
    if (result) battle->AttackResultPool.Release(result);
    return dealt;
  };
  // A reduction of 9000 is 0.9, so a tenth gets through: 1000 becomes 100. The second run applies
  // the same share to what is left, giving 10. Adding the two rates would have made 1.8, more than
  // the whole hit.
  Run(shield);
  EXPECT_NEAR(hit(AttackType::Skill), 100.0f, 0.01f);
  Run(shield);
  EXPECT_NEAR(hit(AttackType::Skill), 10.0f, 0.01f);
  // Tried on its own, outside the user's damage path, to show that a stack-block attack passes
  // with its full 1000.
  StackShieldDamageModifier modifier;
  modifier.SetDamageReductionRate(0.9f);
  AttackInfo stack;
  stack.attackType = AttackType::StackBlock;
  EXPECT_FLOAT_EQ(modifier.CalcDamage(1000, stack), 1000);
}

TEST_F(BoardSkillTest, ObstaclesAndTimeBombsKeepTheirCaps) {
  // The w marks make four wood obstacles, and RT3 and BT3 are time bombs. With a cap of 5 there is
  // room for 5 - 4 = 1 of the three obstacles asked for, hence one draw.
  Load("wR wB wY\n"
       "wG B  R\n"
       "Y RT3 BT3");
  auto* create = Make<ObstacleBlock_Create>(
      R"({"components": [{"class": "ObstacleBlock_Create", "fields": {"장애물타입": "Stone", "maxObstacle": 5,
          "createCount": 3}}]})");
  random.PushInt(0);
  Run(create);  // four on the board: one more
  EXPECT_EQ(Lines("obstacle 1 Stone"), 1u);
  EXPECT_EQ(random.RemainingInts(), 0u);

  // The count applies to obstacles and to time bombs separately: two of each are hit for 1, which
  // takes four draws in all.
  auto* remove = Make<ObstacleBlock_Remove>(
      R"({"components": [{"class": "ObstacleBlock_Remove", "fields": {"removeCount": 2, "damage": 1}}]})");
  random.PushInt(0);
  random.PushInt(0);
  random.PushInt(0);
  random.PushInt(0);
  Run(remove);
  EXPECT_EQ(Lines("obstacle hit 2 by 1"), 1u);
  EXPECT_EQ(Lines("bomb hit 2 by 1"), 1u);
  EXPECT_EQ(random.RemainingInts(), 0u);
}

TEST_F(BoardSkillTest, ObstaclesCoverFreeBlocksSpecialOrNotAndRefuseNone) {
  Drovane::SoundManager* sound = Drovane::SoundManager::CreateInstance();
  std::vector<std::string> errors;
  // The listener writes into the local `errors` by reference, so it has to be removed before the
  // test returns.
  const int token = Engine::Log::AddListener([&errors](Engine::LogType type, std::string_view msg, std::string_view) {
    if (type == Engine::LogType::Error) errors.emplace_back(msg);
  });
  Load(
      "wR B+ Y\n"
      "B  R  G");
  // Y is held in a swap, which takes it out of the candidates. With the wood-covered R also out,
  // B+, B, R and G are left.
  board->At(2, 1)->SetState(BlockState::Swapping);
  // The cap leaves room for 9 - 1 = 8 and nine are asked for, so what limits this run is the
  // number of free blocks.
  auto* create = Make<ObstacleBlock_Create>(
      R"({"components": [{"class": "ObstacleBlock_Create", "fields": {"장애물타입": "Ice", "maxObstacle": 9,
          "createCount": 9}}]})");
  for (int i = 0; i < 4; ++i) random.PushInt(0);
  Run(create);
  EXPECT_EQ(random.RemainingInts(), 0u);  // four candidates: the bomb and three free normal blocks
  EXPECT_EQ(board->At(1, 1)->ObstacleType, VantrelPuzzle::Puzzle::ObstacleBlockType::Ice);
  EXPECT_EQ(board->At(0, 1)->ObstacleType, VantrelPuzzle::Puzzle::ObstacleBlockType::Wood);  // never covered again
  EXPECT_EQ(board->At(2, 1)->ObstacleType, VantrelPuzzle::Puzzle::ObstacleBlockType::None);  // busy
  EXPECT_EQ(user->blockUses, 4);
  int sounds = 0;
  for (const auto& r : sound->requests) sounds += r.audioEventNum == 6003;
  EXPECT_EQ(sounds, 1);
  // With no candidate the run draws nothing, but still reports a count of zero.
  Run(create);  // nothing free is left
  EXPECT_EQ(Lines("obstacle 0 Ice"), 1u);

  // No obstacle type is given, so the type stays at its zero value, None. The run logs an error
  // naming that number and leaves the block uncovered.
  auto* none = Make<ObstacleBlock_Create>(
      R"({"components": [{"class": "ObstacleBlock_Create", "fields": {"maxObstacle": 9, "createCount": 1}}]})");
  // Frees the last uncovered block, so that the run has a candidate and gets as far as the type
  // check.
  board->At(2, 1)->UnsetState(BlockState::Swapping);
  random.PushInt(0);
  Run(none);
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(board->At(2, 1)->ObstacleType, VantrelPuzzle::Puzzle::ObstacleBlockType::None);
  EXPECT_EQ(errors, std::vector<std::string>{"잘못된 장애물 타입 : 0"});
}

TEST_F(BoardSkillTest, TheEnemysTimeBombsCarryAShareOfOneFullHit) {
  auto owner = std::make_unique<EnemyTeam>(nullptr);
  // The owner gets an entry for each stat type, all zero, so that Attack alone decides the damage
  // worked out below.
  for (int t = 0; t < StatOwnerStatTypeCount; ++t)
    owner->Stats().emplace(static_cast<StatOwnerStatType>(t), StatData(0));
  owner->Stats()[StatOwnerStatType::Attack] = StatData(400);
  owner->Enemy = user.get();
  Load("R B\nB R");
  auto* bombs = Make<CreateTimeBomb>(
      R"({"components": [{"class": "CreateTimeBomb", "fields": {"maxTimeBombCount": 1, "폭탄_생성_수": 3,
          "데미지_비율": 2500, "폭탄_턴": 6}}]})");
  // Hands the skill to the enemy team. Left with the user, its bombs would do no damage.
  bombs->SetOwner(owner.get());
  // Candidates are listed column by column from the bottom: (0, 0), (0, 1), (1, 0), (1, 1). Index
  // 2 is therefore (1, 0). Three bombs are asked for, but the cap of 1 allows a single draw.
  random.PushInt(2);
  Run(bombs);
  auto* bomb = board->At(1, 0);
  ASSERT_EQ(bomb->SpecialBlockType(), PuzzleSpecialBlockType::TimeBomb);
  auto* param = board->board->GetPuzzleBlockParam<VantrelPuzzle::Puzzle::TimeBombParam>(bomb->BlockID);
  ASSERT_NE(param, nullptr);
  EXPECT_FLOAT_EQ(param->damage, 100.0f);  // 400 against no defence, a quarter
  EXPECT_EQ(param->turn, 6);
  EXPECT_EQ(param->hp, 1);
  Run(bombs);  // at the cap
  EXPECT_EQ(Lines("bomb 1 damage 100.00 turns 6"), 1u);
  // Counts bomb lines of any content: the second run, made at the cap, must not even report a
  // zero.
  EXPECT_EQ(Lines("bomb "), 1u);
}

TEST_F(BoardSkillTest, TheUsersTimeBombsAreHarmless) {
  Load("R B Y\nB Y R\nY R B");
  auto* bombs = Make<CreateTimeBomb>(
      R"({"components": [{"class": "CreateTimeBomb", "fields": {"maxTimeBombCount": 2, "폭탄_생성_수": 3}}]})");
  random.PushInt(0);
  random.PushInt(0);
  Run(bombs);  // owned by the user: harmless bombs
  // The cap of 2 cuts the three bombs asked for. The template gives no turn count, so the 4 is the
  // logic's default.
  EXPECT_EQ(Lines("bomb 2 damage 0.00 turns 4"), 1u);
}

// Six strikes over a board of four (start included): the used list empties
// once. A strike whose effect is not a line neither waits nor lands.
struct StrikeCase {
  const char* name;
  bool manager;
  bool lines;
  // Strikes expected to land: all six when the effect is a line, none otherwise.
  size_t strikes;
};

class ChainLightningTest : public BoardSkillTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ChainLightningTest, WrapsAroundAndSkipsStrikesWithoutALine) {
  const StrikeCase& c = GetParam();
  // Comes before the skill is made, since a skill prepares its effects only then.
  if (c.manager) Effects(c.lines);
  Load("R B\nB R");
  // The lightning picks its path at random, so a seeded source replaces the scripted one and no
  // indexes have to be queued.
  BattleRandom::Use(&boardRandom);
  auto* chain = Make<ChainLightning>(
      R"({"components": [{"class": "ChainLightning", "fields": {"번개갯수": 6}}]})");
  Seconds(1.0f / 64);  // the effects arrive
  Run(chain);
  EXPECT_EQ(user->blockUses, 1);  // the owner's line to the start square, strikes or not
  // 19 frames are about 0.297 s, just short of the line's 0.3 s. The single frame after it makes
  // 0.3125 s, and the first strike lands.
  Seconds(0.29f);
  EXPECT_TRUE(hits.empty());
  Seconds(0.02f);
  EXPECT_EQ(hits.size(), c.strikes ? 1u : 0u);
  // 102 more frames bring the total to 122. Six strikes of 20 frames each need 120, so the last
  // one has landed by now.
  Seconds(0.3f * 5 + 0.1f);
  // A strike may come to a square whose block is already gone and then reports 0 blocks. Both
  // forms are counted, because the test is about strikes and not about blocks hit.
  EXPECT_EQ(Lines("blocks 1 lightning ") + Lines("blocks 0 lightning "), c.strikes);
  EXPECT_EQ(hits.empty(), c.strikes == 0);
  for (MatchType t : hits) EXPECT_EQ(t, MatchType::Skill_ChainLightning);
}

INSTANTIATE_TEST_SUITE_P(Effects, ChainLightningTest,
                         ::testing::Values(StrikeCase{"lines", true, true, 6}, StrikeCase{"plain", true, false, 0},
                                           StrikeCase{"none", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardSkillTest, GuidedMissilesLandAfterTheirFlightWhetherShownOrNot) {
  auto* missile = Make<GuidedMissile>(R"({"components": [{"class": "GuidedMissile"}]})");
  EXPECT_FLOAT_EQ(missile->FlyTime(5), 1.35f);
  EXPECT_FLOAT_EQ(missile->FlyTime(30), 2.0f);

  Load("R B\nB R");
  // No effect manager exists in this test, so the missiles fly unseen, and their landing has to
  // come from the flight time alone.
  BattleRandom::Use(&boardRandom);
  auto* volley = Make<GuidedMissile>(
      R"({"components": [{"class": "GuidedMissile", "fields": {"미사일갯수": 5}}]})");
  Run(volley);
  Seconds(0.5f);
  EXPECT_TRUE(hits.empty());
  Seconds(3.0f);
  // Three free squares besides the start: two missiles are not fired.
  EXPECT_EQ(Lines("blocks 1 missile") + Lines("blocks 0 missile"), 3u);
  for (MatchType t : hits) EXPECT_EQ(t, MatchType::Skill_GuidedMissile);
}

TEST_F(BoardSkillTest, ShownMissilesFlyTheirTimeAndLandWithTheirSound) {
  Drovane::SoundManager* sound = Drovane::SoundManager::CreateInstance();
  // Counts the requests so far for one sound number. It reads the live list, so it can be called
  // before and after the landing.
  auto sounds = [sound](int number) {
    int n = 0;
    for (const auto& r : sound->requests) n += r.audioEventNum == number;
    return n;
  };
  Effects();
  Load("R B\nB R");
  BattleRandom::Use(&boardRandom);
  auto* volley = Make<GuidedMissile>(
      R"({"components": [{"class": "GuidedMissile", "fields": {"미사일갯수": 5, "minFlyTime": 1.5, "maxFlyTime": 3}}]})");
  Seconds(1.0f / 64);  // the effects arrive
  Run(volley);
  EXPECT_EQ(user->blockUses, 1);
  // 93 frames are about 1.453 s, below the minimum flight of 1.5 s, so nothing may have landed or
  // sounded yet.
  Seconds(1.45f);  // neighbours fly the shortest flight
  EXPECT_EQ(sounds(6109), 0);
  EXPECT_TRUE(hits.empty());
  Seconds(1.0f);
  // Three free squares besides the start: three land, two are never fired.
  EXPECT_EQ(sounds(6109), 3);
  EXPECT_EQ(Lines("blocks 1 missile") + Lines("blocks 0 missile"), 3u);
  EXPECT_FALSE(hits.empty());
  for (MatchType t : hits) EXPECT_EQ(t, MatchType::Skill_GuidedMissile);
}

}  // namespace

namespace {

TEST_F(BoardSkillTest, AGoneSkillStrikesNoMore) {
  Effects();
  Load("R B Y\nB Y R\nY R B");
  BattleRandom::Use(&boardRandom);
  auto* chain = Make<ChainLightning>(
      R"({"components": [{"class": "ChainLightning", "fields": {"번개갯수": 5}}]})");
  auto* volley = Make<GuidedMissile>(
      R"({"components": [{"class": "GuidedMissile", "fields": {"미사일갯수": 4}}]})");
  Seconds(1.0f / 64);  // the effects arrive
  Run(chain);
  Run(volley);
  // 22 frames are about 0.344 s: past the first strike at 0.3125 s and well before a second one,
  // which needs another 0.3 s.
  Seconds(0.35f);
  const size_t before = hits.size();
  EXPECT_EQ(before, 1u);  // the first strike; no missile has landed yet
  Engine::Object::Destroy(chain->gameObject());
  Engine::Object::Destroy(volley->gameObject());
  // Long enough for the four strikes still owed, at about 0.3 s each, and for the missiles in
  // flight. Hits that do not grow therefore mean both were stopped.
  Seconds(4.0f);
  EXPECT_EQ(hits.size(), before);
}

}  // namespace

namespace {

// The battle scene goes while missiles fly, a damage-over-time routine runs,
// a shield and a heal modifier are placed, a match buff counts and a timed
// trigger waits: later frames and events run nothing of the gone skills.
TEST_F(BoardSkillTest, TheBattleEndingMidEffectLeavesNothingRunning) {
  Load("R B Y\nB Y R\nY R B");
  BattleRandom::Use(&boardRandom);
  // Handler counts are taken before the skills exist and compared after they are gone, so handlers
  // that belong to the fixture do not disturb the check.
  const size_t matchHandlers = listener->HandlerCount(SkillTriggerEventType::BlockMatch);
  const size_t hpHandlers = listener->HandlerCount(SkillTriggerEventType::HPChange);
  // The first five start on GameStart, IncreaseDamage waits for its two-second trigger, and
  // IncreaseDamageByHP has no trigger at all.
  const char* templates[] = {
      R"({"components": [{"class": "GuidedMissile", "fields": {"미사일갯수": 4}}, {"class": "SkillTrigger_GameStart"}]})",
      R"({"components": [{"class": "DotDamage", "fields": {"대미지비율": 100, "시간주기": 1}},
          {"class": "SkillTrigger_GameStart"}, {"class": "SkillTargetEnemy"}]})",
      R"({"components": [{"class": "ElementalShield", "fields": {"공격가능한속성": ["Fire"]}}, {"class": "SkillTrigger_GameStart"}]})",
      R"({"components": [{"class": "ChangeHealAmount", "fields": {"회복비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})",
      R"({"components": [{"class": "ActiveStatChangeByMatch"}, {"class": "SkillTrigger_GameStart"}]})",
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_Time", "fields": {"seconds": 2}}]})",
      R"({"components": [{"class": "IncreaseDamageByHP"}]})",
  };
  std::vector<SkillLogicBase*> skills;
  for (const char* t : templates) skills.push_back(Make(t));
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  // Short enough that each effect is still pending: the damage routine's period is 1 s, the timed
  // trigger needs 2 s, and the missiles are still flying.
  Seconds(0.2f);
  ASSERT_TRUE(hits.empty());  // the missiles are still in the air
  for (SkillLogicBase* skill : skills) Engine::Object::Destroy(skill->gameObject());
  // One frame lets the destroyed skills finish going before the log size, the enemy's HP and the
  // handler counts are taken as the baseline.
  Seconds(1.0f / 64);
  const size_t lines = log.size();
  const float enemyHP = enemy->HP();
  EXPECT_EQ(listener->HandlerCount(SkillTriggerEventType::BlockMatch), matchHandlers);
  EXPECT_EQ(listener->HandlerCount(SkillTriggerEventType::HPChange), hpHandlers);

  // Covers the missile flights, several periods of the damage routine and the two-second trigger.
  // Any of them still alive would show in the hits, the HP or the log.
  Seconds(4.0f);
  // Gives the match buff a match to count. The HP change on the next line does the same for the
  // skill that follows HP.
  RaiseMatch(Match({{VantrelPuzzle::Puzzle::MatchGrade::Match3H, VantrelPuzzle::Puzzle::PuzzleBlockType::Red}}));
  user->SetHP(500);
  AttackInfo* info = battle->AttackInfoPool.Get();
  info->attacker = enemy.get();
  info->target = user.get();
  info->attackType = AttackType::Skill;
  info->skillDamage = 100;
  // The shield let only Fire through, so an Ice hit is the one that would show it if it were still
  // in place.
  info->elementType = CharacterElementType::Ice;
  if (AttackResult* result = user->TakeDamage(info)) {
    EXPECT_FLOAT_EQ(result->finalDamage, 100);  // no shield is left to block it
    battle->AttackResultPool.Release(result);
  }
  // Lowered first so that the heal has room: a full 200 shows that the 5000 heal ratio no longer
  // applies.
  user->SetHP(100);
  EXPECT_FLOAT_EQ(user->TakeHeal(200), 200);  // nor a heal factor
  EXPECT_TRUE(hits.empty());
  EXPECT_FLOAT_EQ(enemy->HP(), enemyHP);
  // Covers the events raised above as well as the frames: a gone skill that answered any of them
  // with a log line would make the log longer.
  EXPECT_EQ(log.size(), lines);
}

}  // namespace

namespace {

// The board, damage and combo logics' descriptions in Korean: the level texts replace the
// fields as each logic says (both texts, or one, or as written).
TEST_F(SkillTest, BoardLogicDescriptionsTakeTheirLevelTexts) {
  std::ifstream in(std::string(SKILL_TEST_SOURCE_DIR) + "/../../assets/localization/Localization.csv",
                   std::ios::binary);
  std::stringstream sheet;
  sheet << in.rdbuf();
  VantrelPuzzle::Localization::ImportSheet(sheet.str(), "localization/Localization.csv");
  VantrelPuzzle::LocalizationManager::SetCurrentLanguageCode("ko");
  struct Case {
    const char* logic;
    const char* fields;
    // A whole JSON object, pasted in as the component's fields.
    const char* text0;
    const char* text1;
    const char* expected;
  };
  // Obstacle creation, level-up by chance, damage over time and adding combos change only when
  // both texts are given; with one, the fields stand. Stack level-up, the shield, lightning,
  // missiles and combo time need the first text alone. A text is shown as written where it is a
  // plain count, so "3.0" stays "3.0", while a chance is turned into a percentage: 7000 gives 70%.
  const Case cases[] = {
      {"ObstacleBlock_Create", R"({"장애물타입": "Ice", "maxObstacle": 5, "createCount": 2})", "", "",
       "얼음 장애물 2개 생성 (최대 5개)"},
      {"ObstacleBlock_Create", R"({"장애물타입": "Ice", "maxObstacle": 5, "createCount": 2})", "7", "3",
       "얼음 장애물 3개 생성 (최대 7개)"},
      {"ObstacleBlock_Create", R"({"장애물타입": "Ice", "maxObstacle": 5, "createCount": 2})", "7", "",
       "얼음 장애물 2개 생성 (최대 5개)"},
      {"CreateTimeBomb", R"({"maxTimeBombCount": 2, "폭탄_생성_수": 1})", "4", "3", "시한 폭탄 3개 생성 (최대 4개)"},
      {"ObstacleBlock_Remove", R"({"removeCount": 2, "damage": 1})", "3", "2", "장애물 3개에 피해 2"},
      {"StackBlock_Create", R"({"타입": "Heal"})", "", "", "회복 스택 블록 생성"},
      {"StackBlock_LevelUp", R"({"레벨업갯수": 2})", "5", "", "스택 블록 레벨 5 증가"},
      {"StackBlock_LevelUpRate", R"({"레벨업갯수": 2, "확률": 5000})", "4", "", "50% 확률로 스택 블록 레벨 2 증가"},
      {"StackBlock_LevelUpRate", R"({"레벨업갯수": 2, "확률": 5000})", "4", "7000", "70% 확률로 스택 블록 레벨 4 증가"},
      {"StackAttackShield", R"({"피해감소율": 9000})", "2500", "",
       "스택 공격을 제외한 다른 공격의 피해를 감소(0.25) 시킨다(임시)"},
      {"ChainLightning", R"({"번개갯수": 2})", "6", "", "번개 6회 연쇄 공격"},
      {"GuidedMissile", R"({"미사일갯수": 2})", "", "", "유도 미사일 2발 발사"},
      {"GuidedMissile", R"({"미사일갯수": 2})", "3.0", "", "유도 미사일 3.0발 발사"},
      {"DotDamage", R"({"대미지비율": 100, "시간주기": 1})", "300", "", "1초마다 최대 체력의 1.0% 피해"},
      {"DotDamage", R"({"대미지비율": 100, "시간주기": 1})", "300", "2", "2초마다 최대 체력의 3.0% 피해"},
      {"Combo_AddCount", R"({"확률": 2500, "콤보갯수": 2})", "", "", "25% 확률로 콤보 2 추가"},
      {"Combo_AddCount", R"({"확률": 2500, "콤보갯수": 2})", "5000", "", "25% 확률로 콤보 2 추가"},
      {"Combo_AddCount", R"({"확률": 2500, "콤보갯수": 2})", "5000", "3.0", "50% 확률로 콤보 3.0 추가"},
      {"Combo_ChangeTime", R"({"콤보유지시간": 0.5})", "", "", "콤보 유지 시간 0.5초 증가"},
      {"Combo_ChangeTime", R"({"콤보유지시간": 0.5})", "0.75", "", "콤보 유지 시간 0.75초 증가"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.logic) + " " + c.text0 + "/" + c.text1);
    SkillLogicBase* logic =
        Make(std::string(R"({"components": [{"class": ")") + c.logic + R"(", "fields": )" + c.fields + "}]}");
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetSkillDescription(c.text0, c.text1, ""), c.expected);
  }
  // The sheet and the language are global, so both are reset to keep Korean texts out of the tests
  // that follow.
  VantrelPuzzle::Localization::ResetForTests();
  VantrelPuzzle::LocalizationManager::ResetForTests();
}

}  // namespace
