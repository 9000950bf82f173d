#pragma once
#include <cstdint>

// The board's value kinds. They travel together between the board, its blocks,
// match finding and the neighbours that listen to the board.
namespace VantrelPuzzle::Puzzle {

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

inline bool IsBombKind(PuzzleSpecialBlockType t) {
  return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 5;
}

enum class ObstacleBlockType : int { None = 0, Wood = 1, Stone = 2, Ice = 3 };
enum class BlockEnhanceType : int { None = 0 };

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
  WithOutMatching = 1015,
  CannotMove = 989,
  IsNotSkillTargetTableState = 1020,
  ForMatchOwner = 1019,
};
constexpr BlockState operator|(BlockState a, BlockState b) {
  return static_cast<BlockState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr BlockState operator&(BlockState a, BlockState b) {
  return static_cast<BlockState>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr BlockState operator~(BlockState a) { return static_cast<BlockState>(~static_cast<int>(a) & 1023); }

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
enum class PuzzleLockOwner : int { External = 0, EndPuzzle = 1, Deadlock = 2, Count = 3 };

enum class PuzzleBoardEventType : int { GameStart = 0, BlockDespawn = 1, ObstacleHit = 2, BlockMatch = 3, Bomb = 4, Shuffle = 5 };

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
  Bomb_Create = 1000,
  Bomb_Cross_Wick = 1002,
  Bomb_Horizon_Wick = 1004,
  Bomb_Vertical_Wick = 1006,
  Bomb_Big_Wick = 1008,
  Bomb_Time_Wick = 1012,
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
  BlockGlow_CrossBomb = 1305,
  BlockGlow_HorizonBomb = 1306,
  BlockGlow_VerticalBomb = 1307,
  BlockGlow_BigBomb = 1308,
  BlockGlow_ColorBomb = 1309,
};

enum class SkillTriggerEventType : int { SpecialBlockUse = 3, SpecialBlockLink = 4, BlockMatch = 7 };

enum class BattleModeType : int { None = 0, MountCapture = 1, Stage = 2, TotalWar = 3, Prologue = 4 };

// The battle record's counters the board raises by one.
enum class BattleCounter : int { match4Count = 0, match5Count = 1, specialBlockUseCount = 2 };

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
