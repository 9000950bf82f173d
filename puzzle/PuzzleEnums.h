/*
 * Defines the numeric vocabulary of the puzzle board as scoped enums, plus the few operators and
 * checks that work on their raw numbers. Two enums, the block state and the board lock, are bit
 * sets that combine with | and are tested with &. The others hold one value at a time, and several
 * have gaps, aliases or a negative first value, so the number is not always a usable array index.
 * The ToString overloads declared here give names for some of them.
 */
#pragma once
#include <cstdint>

// The board's value kinds. They travel together between the board, its blocks,
// match finding and the neighbours that listen to the board.
namespace VantrelPuzzle::Puzzle {

// Colours fill 0 to 4, so SpawnBlockCount equals the number of colours and works as an exclusive
// upper bound. None (-1) and Mixed (6) lie outside that range and need a check before indexing by
// colour.
enum class PuzzleBlockType : int {
  None = -1,
  Red = 0,
  Blue = 1,
  Yellow = 2,
  Purple = 3,
  Green = 4,
  SpawnBlockCount = 5,
  Mixed = 6,
};

enum class PuzzleSpecialBlockType : int {
  None = 0,
  CrossBomb = 1,
  HorizonBomb = 2,
  VerticalBomb = 3,
  BigBomb = 4,
  ColorBomb = 5,
  StackBlock = 100,
  TimeBomb = 666,
};

// Relies on the bombs being numbered without a gap from CrossBomb (1) to ColorBomb (5). StackBlock
// (100) and TimeBomb (666) give false, as does None; a bomb added outside 1 to 5 would need this
// range changed.
inline bool IsBombKind(PuzzleSpecialBlockType t) {
  return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 5;
}

enum class ObstacleBlockType : int { None = 0, Wood = 1, Stone = 2, Ice = 3 };
enum class BlockEnhanceType : int { None = 0, Power = 1, Heal = 2, CriticalRateUp = 3, CriticalDamageUp = 4, DefenceIgnore = 5 };
enum class StackBlockType : int { Attack = 0, Heal = 1 };

// Each state from Moving to SkillTarget is a single bit, so a block can be in several at once. The
// names from ALL down are masks over those ten bits, and a new state means recomputing them.
enum class BlockState : int {
  None = 0,
  Moving = 1,
  MoveEnd = 2,
  Swapping = 4,
  Matching = 8,
  Breaking = 16,
  SpecialBlockChanging = 32,
  SpecialBlockCombining = 64,
  SpecialBlockActivating = 128,
  BombLinking = 256,
  SkillTarget = 512,
  ALL = 1023,
  // 1023 - 8: every bit except Matching.
  WithOutMatching = 1015,
  // 1023 - 2 - 32: every bit except MoveEnd and SpecialBlockChanging. A state of Moving | Matching
  // (9) overlaps it, while MoveEnd alone gives 0.
  CannotMove = 989,
  // 1023 - 1 - 2: every bit except Moving and MoveEnd.
  IsNotSkillTargetTableState = 1020,
  // 1023 - 4: every bit except Swapping.
  ForMatchOwner = 1019,
};
constexpr BlockState operator|(BlockState a, BlockState b) {
  return static_cast<BlockState>(static_cast<int>(a) | static_cast<int>(b));
}
// The result is still a scoped enum and does not convert to bool, so a test has to compare it with
// None.
constexpr BlockState operator&(BlockState a, BlockState b) {
  return static_cast<BlockState>(static_cast<int>(a) & static_cast<int>(b));
}
// Cutting back to the ten defined bits keeps the result comparable with the named masks: ~Matching
// is 1015, equal to WithOutMatching, where a plain int complement would give -9.
constexpr BlockState operator~(BlockState a) { return static_cast<BlockState>(~static_cast<int>(a) & 1023); }

// Opposites are neighbours for the straight directions (1 and 2, 3 and 4) but not for the
// diagonals: RightUp (5) opposes LeftDown (8), and LeftUp (6) opposes RightDown (7).
enum class BlockSwapDirection : uint8_t {
  None = 0,
  Right = 1,
  Left = 2,
  Up = 3,
  Down = 4,
  RightUp = 5,
  LeftUp = 6,
  RightDown = 7,
  LeftDown = 8,
};

enum class PuzzleBlockBreakType : int { Match = 0, SpecialBlock = 1, SpecialBlockUse = 2, TurnEnd = 3, Hit = 4 };

// Single bits that can be held together: Lock | TouchLock is 5, a value with no name of its own.
// Comparing with == therefore misses combined locks.
enum class PuzzleBoardLockType : int { None = 0, Lock = 1, ModeLock = 2, TouchLock = 4 };
constexpr PuzzleBoardLockType operator|(PuzzleBoardLockType a, PuzzleBoardLockType b) {
  return static_cast<PuzzleBoardLockType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr PuzzleBoardLockType operator&(PuzzleBoardLockType a, PuzzleBoardLockType b) {
  return static_cast<PuzzleBoardLockType>(static_cast<int>(a) & static_cast<int>(b));
}

// Who holds a lock bit. Callers outside the board share `External`, so their
// set/unset pairs behave as one switch; the board's own holders cannot be
// lifted by them.
enum class PuzzleLockOwner : int {
  External = 0,
  EndPuzzle = 1,
  Deadlock = 2,
  SuperBomb = 3,  // counted: held while any super bomb runs
  SpeedCreation = 4,
  SpeedSwap = 5,  // counted: held while any speed swap runs
  SpeedPhase = 6,
  // Number of owners, not an owner; it stays last and one above the highest value because ToString
  // uses it as its bound.
  Count = 7,
};
const char* ToString(PuzzleLockOwner o);

enum class PuzzleBoardEventType : int { GameStart = 0, BlockDespawn = 1, ObstacleHit = 2, BlockMatch = 3, Bomb = 4, Shuffle = 5 };

// Shapes take 1 to 3, bombs 11 to 21 and skills 22 to 24, with Bomb_Start as a marker below the
// first bomb.
enum class MatchType : int {
  None = 0,
  Horizon = 1,
  Vertical = 2,
  Rect = 3,
  Bomb_Start = 10,
  Bomb_Cross = 11,
  Bomb_Horizontal = 12,
  Bomb_Vertical = 13,
  Bomb_Big = 14,
  Bomb_Color = 15,
  Bomb_BigCross = 16,
  Bomb_Horizontal3 = 17,
  Bomb_Vertical3 = 18,
  Bomb_Greate = 19,
  Bomb_Super = 20,
  Bomb_ColorLink = 21,
  Skill_GuidedMissile = 22,
  Skill_ChainLightning = 23,
  Skill_TimeBomb = 24,
};

// Values 0 to 3 coincide with MatchType's None, Horizon, Vertical and Rect, but from 4 on the two
// enums part, so a cast between them is not a general conversion.
enum class MatchGrade : int { None = 0, Match3H = 1, Match3V = 2, Rect = 3, Match4H = 4, Match4V = 5, Match3And3 = 6, Match5 = 7 };

enum class PuzzleFxType : int {
  None = 0,
  BlockChange_Fire = 1,
  BlockChange_Ice = 2,
  BlockChange_Wind = 3,
  BlockChange_Light = 4,
  BlockChange_Dark = 5,
  SpecialBlockChange_Fire = 6,
  SpecialBlockChange_Ice = 7,
  SpecialBlockChange_Wind = 8,
  SpecialBlockChange_Light = 9,
  SpecialBlockChange_Dark = 10,
  BlockCrack = 11,
  RemoveSpecialBlock = 12,
  Obstacle_Wood_Create = 100,
  Obstacle_Wood_Break = 101,
  Obstacle_Stone_Create = 102,
  Obstacle_Stone_Break = 103,
  Obstacle_Ice_Create = 104,
  Obstacle_Ice_Break = 105,
  Obstacle_Remove_Start = 106,
  Obstacle_Remove_Line = 107,
  Obstacle_Remove_Target = 108,
  Obstacle_TimeBomb_Break = 109,
  Bomb_Create = 1000,
  Bomb_Cross = 1001,
  Bomb_Cross_Wick = 1002,
  Bomb_Horizon = 1003,
  Bomb_Horizon_Wick = 1004,
  Bomb_Vertical = 1005,
  Bomb_Vertical_Wick = 1006,
  Bomb_Big = 1007,
  Bomb_Big_Wick = 1008,
  Bomb_Color = 1009,
  Bomb_Color_Bullet = 1010,
  Bomb_Time = 1011,
  Bomb_Time_Wick = 1012,
  사용안함_BombLink_Bomb = 1100,
  BombLink_Great_Spawn = 1101,
  BombLink_Great_Bomb = 1102,
  BombLink_Super_Big_Spawn = 1103,
  BombLink_Super_Big_Bomb = 1104,
  BombLink_Super_Color_Spawn = 1105,
  BombLink_Super_Color_Bomb = 1106,
  BlockBreak_Fire = 1200,
  BlockBreak_Ice = 1201,
  BlockBreak_Wind = 1202,
  BlockBreak_Light = 1203,
  BlockBreak_Dark = 1204,
  BlockGlow_Fire = 1300,
  BlockGlow_Ice = 1301,
  BlockGlow_Wind = 1302,
  BlockGlow_Light = 1303,
  BlockGlow_Dark = 1304,
  // The glows from here follow the order of PuzzleSpecialBlockType, so 1304 plus the bomb's value
  // gives its glow: BigBomb (4) is 1308.
  BlockGlow_CrossBomb = 1305,
  BlockGlow_HorizonBomb = 1306,
  BlockGlow_VerticalBomb = 1307,
  BlockGlow_BigBomb = 1308,
  BlockGlow_ColorBomb = 1309,
  BlockEnhance_Fire_Attach = 1400,
  BlockEnhance_Ice_Attach = 1401,
  BlockEnhance_Wind_Attach = 1402,
  BlockEnhance_Light_Attach = 1403,
  BlockEnhance_Dark_Attach = 1404,
  BlockEnhance_Transition = 1405,
  // Two pairs of names share a value: a skill-use line and a bomb line are one row.
  SkillUseLine_User = 1500,
  SkillUseLine_Enemy = 1501,
  // Since this equals SkillUseLine_User, a switch listing both names would not compile because of
  // the duplicate case value.
  Match4Block_Line = 1500,
  Match4Block_Target = 1501,
  Match5Block_Line = 1502,
  Match5Block_Target = 1503,
  EnhanceBlock_Line = 1504,
  EnhanceBlock_Target = 1505,
  // Elements run Dark, Light, Fire, Ice, Wind here, unlike the Fire-first groups above, and each
  // shield is followed by its Destroy effect. An element offset taken from another group picks the
  // wrong row.
  Shield_Dark = 1600,
  Shield_Dark_Destroy = 1601,
  Shield_Light = 1602,
  Shield_Light_Destroy = 1603,
  Shield_Fire = 1604,
  Shield_Fire_Destroy = 1605,
  Shield_Ice = 1606,
  Shield_Ice_Destroy = 1607,
  Shield_Wind = 1608,
  Shield_Wind_Destroy = 1609,
  // Five grades per StackBlockType, attack first: 1700 + 5 * type + grade - 1, so Heal (1) at
  // grade 3 is 1707.
  StackBlock_Attack_Grade1 = 1700,
  StackBlock_Attack_Grade2 = 1701,
  StackBlock_Attack_Grade3 = 1702,
  StackBlock_Attack_Grade4 = 1703,
  StackBlock_Attack_Grade5 = 1704,
  StackBlock_Heal_Grade1 = 1705,
  StackBlock_Heal_Grade2 = 1706,
  StackBlock_Heal_Grade3 = 1707,
  StackBlock_Heal_Grade4 = 1708,
  StackBlock_Heal_Grade5 = 1709,
  StackBlock_LevelUp1 = 1710,
  StackBlock_LevelUp2 = 1711,
  StackBlock_LevelUp3 = 1712,
  StackBlock_LevelUp4 = 1713,
  StackBlock_LevelUp5 = 1714,
  StackBlock_GradeUp1 = 1715,
  StackBlock_GradeUp2 = 1716,
  StackBlock_GradeUp3 = 1717,
  StackBlock_GradeUp4 = 1718,
  StackBlock_GradeUp5 = 1719,
  StackBlock_Use1 = 1720,
  StackBlock_Use2 = 1721,
  StackBlock_Use3 = 1722,
  StackBlock_Use4 = 1723,
  StackBlock_Use5 = 1724,
  ChainLightning = 1800,
  ChainLightning_Hit = 1801,
  GuidedMissile = 1900,
};

enum class SkillTriggerEventType : int { SpecialBlockUse = 3, SpecialBlockLink = 4, BlockMatch = 7 };

enum class BattleModeType : int { None = 0, MountCapture = 1, Stage = 2, TotalWar = 3, Prologue = 4 };

// The battle record's counters the board raises by one.
enum class BattleCounter : int { match4Count = 0, match5Count = 1, specialBlockUseCount = 2 };

// Two values mean no link and they differ: -1 and 0. A test against zero alone misses
// NoLinkCombine.
enum class PuzzleSpecialBlockLinkType : int {
  NoLinkCombine = -1,
  NoLinkEffect = 0,
  BigCrossBomb = 1,
  HorizontalBomb3 = 2,
  VerticalBomb3 = 3,
  GreatBomb = 4,
  ColorBomb = 5,
  ColorCrossBomb = 6,
  ColorHVBomb = 7,
  ColorBigBomb = 8,
  SuperBomb_BigBomb = 9,
  SuperBomb_Color = 10,
};
const char* ToString(PuzzleSpecialBlockLinkType t);

// Damage number kinds of the battle interface.
enum class DamageType : int { Hit = 0, Critical = 1, Heal = 2, TimeBombDamage = 3 };

// Sound event numbers the board plays.
namespace PuzzleSound {
inline constexpr int BlockBreak = 5001;
inline constexpr int BlockMove = 5002;
inline constexpr int BlockMoveFailed = 5003;
inline constexpr int SpecialBlockCreate = 6108;
}  // namespace PuzzleSound

const char* ToString(PuzzleBlockType t);
const char* ToString(PuzzleSpecialBlockType t);
const char* ToString(BlockSwapDirection d);
const char* ToString(MatchType t);
const char* ToString(MatchGrade g);

}  // namespace VantrelPuzzle::Puzzle
