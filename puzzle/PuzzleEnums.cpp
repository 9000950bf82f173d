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

}  // namespace VantrelPuzzle::Puzzle
