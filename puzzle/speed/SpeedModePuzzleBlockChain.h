#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/speed/SpeedModeTypes.h"

namespace VantrelPuzzle::Puzzle {

// Draws a chain block's links: each link between two neighbours once, by
// its left or lower block.
class SpeedModePuzzleBlockChain : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, SpeedModePuzzleBlockChain)
  ENGINE_COMPONENT(SpeedModePuzzleBlockChain)

  // Right, left, up, down.
  std::array<Engine::Ref<PuzzleSpriteRenderer>, 4> LinkSpriteRLUD;

  BlockChainDirection Direction() const { return _direction; }
  void AddBlockChain(BlockChainDirection d) { _direction = _direction | d; }
  void RemoveBlockChain(BlockChainDirection d) { _direction = _direction & ~d; }
  void SetBlockChain(BlockChainDirection d) { _direction = d; }
  void SetDirection(BlockChainDirection d) { _direction = d; }
  void SetSprite(const Engine::SpritePtr& h, const Engine::SpritePtr& v);
  void Refresh();
  void Deactive();

 private:
  BlockChainDirection _direction = BlockChainDirection::None;
};

}  // namespace VantrelPuzzle::Puzzle
