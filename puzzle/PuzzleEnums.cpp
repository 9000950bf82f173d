/*
 * Turns enum values into fixed names, one ToString overload per enum, so the argument's type
 * selects the table. Five overloads use a switch, while the lock owner and link type ones index a
 * name array after a range check. Each returns a pointer to a string literal, so callers have
 * nothing to free and the pointer stays valid for the whole run. Values without a name give a
 * fallback text instead of a null pointer.
 */
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

const char* ToString(PuzzleBlockType t) {
  switch (t) {
    case PuzzleBlockType::None: return "None";
    case PuzzleBlockType::Red: return "Red";
    case PuzzleBlockType::Blue: return "Blue";
    case PuzzleBlockType::Yellow: return "Yellow";
    case PuzzleBlockType::Purple: return "Purple";
    case PuzzleBlockType::Green: return "Green";
    case PuzzleBlockType::SpawnBlockCount: return "SpawnBlockCount";
    case PuzzleBlockType::Mixed: return "Mixed";
  }
  // Reached when the int holds no listed value, such as 7 cast to the enum. With no default case
  // above, a compiler can still warn when a new enumerator is left out.
  return "?";
}

const char* ToString(PuzzleSpecialBlockType t) {
  switch (t) {
    case PuzzleSpecialBlockType::None: return "None";
    case PuzzleSpecialBlockType::CrossBomb: return "CrossBomb";
    case PuzzleSpecialBlockType::HorizonBomb: return "HorizonBomb";
    case PuzzleSpecialBlockType::VerticalBomb: return "VerticalBomb";
    case PuzzleSpecialBlockType::BigBomb: return "BigBomb";
    case PuzzleSpecialBlockType::ColorBomb: return "ColorBomb";
    case PuzzleSpecialBlockType::StackBlock: return "StackBlock";
    case PuzzleSpecialBlockType::TimeBomb: return "TimeBomb";
  }
  return "?";
}

const char* ToString(BlockSwapDirection d) {
  switch (d) {
    case BlockSwapDirection::None: return "None";
    case BlockSwapDirection::Right: return "Right";
    case BlockSwapDirection::Left: return "Left";
    case BlockSwapDirection::Up: return "Up";
    case BlockSwapDirection::Down: return "Down";
    case BlockSwapDirection::RightUp: return "RightUp";
    case BlockSwapDirection::LeftUp: return "LeftUp";
    case BlockSwapDirection::RightDown: return "RightDown";
    case BlockSwapDirection::LeftDown: return "LeftDown";
  }
  return "?";
}

const char* ToString(MatchType t) {
  switch (t) {
    case MatchType::None: return "None";
    case MatchType::Horizon: return "Horizon";
    case MatchType::Vertical: return "Vertical";
    case MatchType::Rect: return "Rect";
    case MatchType::Bomb_Cross: return "Bomb_Cross";
    case MatchType::Bomb_Horizontal: return "Bomb_Horizontal";
    case MatchType::Bomb_Vertical: return "Bomb_Vertical";
    case MatchType::Bomb_Big: return "Bomb_Big";
    case MatchType::Bomb_Color: return "Bomb_Color";
    case MatchType::Bomb_BigCross: return "Bomb_BigCross";
    case MatchType::Bomb_Horizontal3: return "Bomb_Horizontal3";
    case MatchType::Bomb_Vertical3: return "Bomb_Vertical3";
    case MatchType::Bomb_Greate: return "Bomb_Greate";
    case MatchType::Bomb_Super: return "Bomb_Super";
    case MatchType::Bomb_ColorLink: return "Bomb_ColorLink";
    // Catches the three Skill_ values (22 to 24), but also Bomb_Start (10) and any number outside
    // the enum, so this text alone does not identify the value.
    default: return "Effect";
  }
}

const char* ToString(MatchGrade g) {
  switch (g) {
    case MatchGrade::None: return "None";
    case MatchGrade::Match3H: return "Match3H";
    case MatchGrade::Match3V: return "Match3V";
    case MatchGrade::Rect: return "Rect";
    case MatchGrade::Match4H: return "Match4H";
    case MatchGrade::Match4V: return "Match4V";
    case MatchGrade::Match3And3: return "Match3And3";
    case MatchGrade::Match5: return "Match5";
  }
  return "?";
}

const char* ToString(PuzzleLockOwner o) {
  // Position must equal the enum value: SpeedSwap is 5 and sits at index 5. A new owner needs its
  // name here at the same place.
  static constexpr const char* names[] = {"External", "EndPuzzle", "Deadlock", "SuperBomb",
                                          "SpeedCreation", "SpeedSwap", "SpeedPhase"};
  const int i = static_cast<int>(o);
  // Count itself is refused, so 7 gives "?". The bound follows the enum and not the array, so
  // raising Count without adding a name would read past the end.
  return i >= 0 && i < static_cast<int>(PuzzleLockOwner::Count) ? names[i] : "?";
}

const char* ToString(PuzzleSpecialBlockLinkType t) {
  static constexpr const char* names[] = {"NoLinkCombine", "NoLinkEffect", "BigCrossBomb", "HorizontalBomb3",
                                          "VerticalBomb3", "GreatBomb", "ColorBomb", "ColorCrossBomb",
                                          "ColorHVBomb", "ColorBigBomb", "SuperBomb_BigBomb", "SuperBomb_Color"};
  // The enum starts at -1, so adding one makes NoLinkCombine index 0 and SuperBomb_Color (10)
  // index 11.
  const int i = static_cast<int>(t) + 1;
  // 12 is the array's length written by hand; a new name stays unreachable until it is raised too.
  return i >= 0 && i < 12 ? names[i] : "?";
}

}  // namespace VantrelPuzzle::Puzzle
