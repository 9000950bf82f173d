#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;
class PuzzleBlock;

// One cell of the grid, holding at most one block. Squares live as long as the
// board (children of its root), so the board may keep plain pointers to them.
class PuzzleSquare : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleSquare)

  PuzzleBoard* Board = nullptr;
  int IndexX = 0;
  int IndexY = 0;
  PuzzleBlock* Block = nullptr;
  PuzzleSquare* NextSquare = nullptr;  // below
  PuzzleSquare* PrevSquare = nullptr;  // above

  void Init(PuzzleBoard* board, int indexX, int indexY);
  void SetNextSquare(PuzzleSquare* square);
  void SetBlock(PuzzleBlock* block);
  void RemoveBlock() { SetBlock(nullptr); }
  void SwapBlock(PuzzleSquare* otherSquare);
  PuzzleBlock* SpawnBlock();
  void CheckNeighborEffect(PuzzleBlockBreakType breakType);
  void DebugIndexInfo(std::string_view prefix) const;

  PuzzleSquare* LeftSquare() const;
  PuzzleSquare* RightSquare() const;
  PuzzleSquare* UpSquare() const;
  PuzzleSquare* DownSquare() const;
  Engine::Vector3 FxPosition() const;
  Engine::Vector3 LocalPosition() const;
};

}  // namespace VantrelPuzzle::Puzzle
