#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

class IPuzzleSound;

// The sides on which a chain block is linked to a neighbour of its line.
enum class BlockChainDirection : int { None = 0, Right = 1, Left = 2, Up = 4, Down = 8, All = 2147483647 };
constexpr BlockChainDirection operator|(BlockChainDirection a, BlockChainDirection b) {
  return static_cast<BlockChainDirection>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr BlockChainDirection operator&(BlockChainDirection a, BlockChainDirection b) {
  return static_cast<BlockChainDirection>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr BlockChainDirection operator~(BlockChainDirection a) {
  return static_cast<BlockChainDirection>(~static_cast<int>(a) & static_cast<int>(BlockChainDirection::All));
}
constexpr bool HasChain(BlockChainDirection set, BlockChainDirection bit) { return (set & bit) != BlockChainDirection::None; }

// A cell's mark in a chain record's text map of the board.
enum class E_DebugBlockChain : int { None = 0, Outline = 1, Chaining = 2, Matched = 3 };

struct SpeedBlockInfo {
  Engine::SpritePtr image;
};
using SpeedBlockDictionary = std::map<PuzzleBlockType, SpeedBlockInfo>;

struct SpeedBlockChainInfo {
  Engine::SpritePtr horizonChain;
  Engine::SpritePtr verticalChain;
  void Prepare() {}
};
using BlockChainDictionary = std::map<PuzzleBlockType, SpeedBlockChainInfo>;

// The speed board's clips, by name, played on the sound manager's effect
// channel.
class SpeedModeAudioClips {
 public:
  std::string Game_Quest_Pop_Hit_19_edit;
  std::vector<std::string> RisingCombo;
  int RisingComboIndex = 0;
  float pitch = 1.0f;

  static void PlaySfx(IPuzzleSound& sound, const std::string& clip, float volumeScale);
  void RisingComboIndexReset();
  // An empty clip list plays nothing.
  void PlayRisingCombo(IPuzzleSound& sound);
};

}  // namespace VantrelPuzzle::Puzzle
