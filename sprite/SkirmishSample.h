#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "sprite/MovingCharacter.h"

namespace Quill::TwoD {

// The sample skirmish: baked Knights, team 0 a melee, a ranged and an area
// fighter against three melee fighters, placed by the engine's seeded random.
class SkirmishSample {
 public:
  struct Outcome {
    std::vector<std::string> hits;  // "step <k>: <name> -<damage> hp <hp>"
    int steps = 0;
    int standingTeam = -1;      // -1 while both teams stand
    std::vector<int> standing;  // live characters per team at the end
  };

  // Builds the scene from the Knight's baked sets under `spriteFolder`
  // (<folder>/Knight/Idle, Move, Attack) and plays it at 1/64 s steps until one
  // team has fallen or `maxSteps` have passed.
  static Outcome Run(const std::filesystem::path& spriteFolder, int seed, int maxSteps);

  // One fighter with Idle, Move and Attack animators over `directions`.
  static MovingCharacter* MakeFighter(const std::string& name, int team, Character::RangeType range,
                                      const std::vector<SpriteDirection>& idle,
                                      const std::vector<SpriteDirection>& move,
                                      const std::vector<SpriteDirection>& attack);
};

}  // namespace Quill::TwoD
