/*
 * Checks which effect type the spawn methods of blocks and stack records pick, using recorded
 * effects that remember their number. Each test builds a small layout, puts a block or record into
 * one state after another, calls the spawn methods directly and compares what TypeOf reads back. A
 * null effect means nothing is spawned for that state. Sounds and attached effects are looked up
 * in the fixture's log, which is cleared first so that older lines cannot match.
 */
#include "PuzzleTestFixture.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/testing/RecordedFx.h"

using namespace VantrelPuzzle::Puzzle;

namespace {

// The type a recording effect was spawned as; 0 for none.
int TypeOf(const Drovane::MonoBehaviourPoolObject* fx) {
  // A dynamic_cast of null gives null, so a missing effect and one that is not a RecordedFx both
  // read as 0. The tables below can therefore write 0 for "no effect".
  const auto* recorded = dynamic_cast<const Testing::RecordedFx*>(fx);
  return recorded ? recorded->fxType : 0;
}

}  // namespace

TEST_F(PuzzleTest, EachColourSpawnsItsOwnEffects) {
  MakeLayout("R B Y\nP G R\n");
  struct Case {
    PuzzleBlockType colour;
    int breakFx, glow, enhance, change, specialChange;
  } cases[] = {
      {PuzzleBlockType::Red, 1200, 1300, 1400, 1, 6},    {PuzzleBlockType::Blue, 1201, 1301, 1401, 2, 7},
      {PuzzleBlockType::Yellow, 1203, 1303, 1403, 4, 9}, {PuzzleBlockType::Purple, 1204, 1304, 1404, 5, 10},
      {PuzzleBlockType::Green, 1202, 1302, 1402, 3, 8},
  };
  PuzzleBlock* b = fx->At(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    // Written straight to the field: ChangeBlockType would attach a change effect of its own, as
    // the last test here shows.
    b->BlockType = c.colour;
    EXPECT_EQ(TypeOf(b->_SpawnBreakEffect()), c.breakFx);
    EXPECT_EQ(TypeOf(b->_SpawnGlowEffect()), c.glow);
    // The hint has no type of its own; it reuses the glow's, so Red gives 1300 for both.
    EXPECT_EQ(TypeOf(b->_SpawnHintEffect()), c.glow);
    EXPECT_EQ(TypeOf(b->_SpawnEnhanceAttachFx()), c.enhance);
    EXPECT_EQ(TypeOf(b->_SpawnBlockChangeFx(c.colour)), c.change);
    EXPECT_EQ(TypeOf(b->_SpawnSpecialBlockChangeFx()), c.specialChange);
    EXPECT_EQ(b->_SpawnBombWickFx(), nullptr);
    EXPECT_EQ(b->_SpawnSpecialBlockBreakFx(), nullptr);
  }
  EXPECT_EQ(b->_SpawnBlockChangeFx(PuzzleBlockType::Mixed), nullptr);
  // One type for the transition, outside the 1400 to 1404 that the colours use for the attached
  // effect.
  EXPECT_EQ(TypeOf(b->_SpawnEnhanceTransitionFx()), 1405);
}

TEST_F(PuzzleTest, EachSpecialKindSpawnsOnlyItsGlowAndWick) {
  MakeLayout("R B Y\nP G R\n");
  struct Case {
    PuzzleSpecialBlockType kind;
    // A ColorBomb glows but has no wick, and a TimeBomb has neither, only the break effect 109.
    int glow, wick, specialBreak;
  } cases[] = {
      {PuzzleSpecialBlockType::CrossBomb, 1305, 1002, 0},    {PuzzleSpecialBlockType::HorizonBomb, 1306, 1004, 0},
      {PuzzleSpecialBlockType::VerticalBomb, 1307, 1006, 0}, {PuzzleSpecialBlockType::BigBomb, 1308, 1008, 0},
      {PuzzleSpecialBlockType::ColorBomb, 1309, 0, 0},       {PuzzleSpecialBlockType::TimeBomb, 0, 0, 109},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    PuzzleBlock* b = fx->At(1, 0);
    // The same block goes from kind to kind, so from the second case on it is already special when
    // it changes.
    b->ChangeNormalToSpecial(c.kind, false);
    EXPECT_EQ(TypeOf(b->_SpawnGlowEffect()), c.glow);
    EXPECT_EQ(TypeOf(b->_SpawnBombWickFx()), c.wick);
    EXPECT_EQ(TypeOf(b->_SpawnSpecialBlockBreakFx()), c.specialBreak);
    // Special blocks get no break, hint or enhancement effect.
    EXPECT_EQ(b->_SpawnBreakEffect(), nullptr);
    EXPECT_EQ(b->_SpawnHintEffect(), nullptr);
    EXPECT_EQ(b->_SpawnEnhanceAttachFx(), nullptr);
  }
}

TEST_F(PuzzleTest, ObstacleEffectsFollowTheObstacleKind) {
  MakeLayout("R B Y\nP G R\n");
  PuzzleBlock* b = fx->At(2, 1);
  // Has to come before the loop, while the block is still plain and has no obstacle effects.
  EXPECT_EQ(b->_SpawnObstacleCreateFx(), nullptr);
  EXPECT_EQ(b->_SpawnObstacleBreakFx(), nullptr);
  struct Case {
    ObstacleBlockType type;
    int create, hit;
  } cases[] = {
      {ObstacleBlockType::Wood, 100, 101}, {ObstacleBlockType::Stone, 102, 103}, {ObstacleBlockType::Ice, 104, 105}};
  for (const Case& c : cases) {
    b->ObstacleType = c.type;
    EXPECT_EQ(TypeOf(b->_SpawnObstacleCreateFx()), c.create);
    EXPECT_EQ(TypeOf(b->_SpawnObstacleBreakFx()), c.hit);
  }
}

TEST_F(PuzzleTest, StackRecordSpawnsTheEffectsOfItsGrade) {
  MakeLayout("S0 B Y\nY P G\n");
  PuzzleBlock* s = fx->At(0, 1);
  // The record is found by the block's ID, not through the block itself.
  StackBlockParam* param = fx->board->GetPuzzleBlockParam<StackBlockParam>(s->BlockID);
  ASSERT_NE(param, nullptr);
  struct Case {
    int level;
    int text, levelUp, gradeUp, use, sound;
  } cases[] = {
      {0, 1700, 1710, 1715, 1720, 6151}, {10, 1701, 1711, 1716, 1721, 6152}, {25, 1704, 1714, 1719, 1724, 6155}};
  for (const Case& c : cases) {
    // Back to 0 first, so that a case does not build on the level left by the one before. Level 10
    // picks the second entry of each effect range (1701, 1711, 1716, 1721) and level 25 the fifth.
    param->level = 0;
    param->AddStack(c.level);
    fx->log.Clear();
    EXPECT_EQ(TypeOf(param->SpawnFx()), c.text);
    EXPECT_EQ(TypeOf(param->SpawnLevelUpFx()), c.levelUp);
    EXPECT_EQ(TypeOf(param->SpawnUseFx()), c.use);
    // Find gives -1 when no line matches: the three spawns above are silent, and only the grade-up
    // below plays a sound.
    EXPECT_EQ(fx->log.Find("sound"), -1);
    EXPECT_EQ(TypeOf(param->SpawnGradeUpFx()), c.gradeUp);
    EXPECT_GE(fx->log.Find(fmt::format("sound {}", c.sound)), 0);
  }
  // A record no board made spawns nothing.
  StackBlockParam loose;
  EXPECT_EQ(loose.SpawnUseFx(), nullptr);
  EXPECT_EQ(loose.SpawnGradeUpFx(), nullptr);
}

TEST_F(PuzzleTest, AColourChangeAttachesTheNewColoursEffectInFrontOfTheBlock) {
  MakeLayout("R B Y\nP G R\n");
  PuzzleBlock* b = fx->At(0, 0);
  fx->log.Clear();
  b->ChangeBlockType(PuzzleBlockType::Green);
  EXPECT_EQ(b->AttachedFxCount(), 1u);
  // 3 is Green's change type, the same number the colour table above expects from
  // _SpawnBlockChangeFx.
  EXPECT_GE(fx->log.Find("fx 3 at"), 0);
  EXPECT_EQ(b->BlockType, PuzzleBlockType::Green);
}
