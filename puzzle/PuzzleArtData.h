/*
 * Sprite tables for blocks, specials, enhancements and obstacles, looked up through the maps at
 * the end. Obstacles choose their image by hit points, stack blocks their frames by grade and heal
 * flag.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

// The manager's art data, filled with the scene.
struct PuzzleBlockInfo {
  Engine::SpritePtr image;
  Engine::SpritePtr crackImage;
};

struct SpecialBlockInfo {
  std::vector<Engine::SpritePtr> createSprites;
  std::vector<Engine::SpritePtr> idleSprites;
};

struct EnhanceBlockInfo {
  Engine::SpritePtr image;
};

// One image per hit point; the full-strength image comes last.
struct IceObstacleInfo {
  // One image per remaining hit point, the first for one point.
  std::vector<Engine::SpritePtr> levelImages;
  // Hit points are clamped to the list. With three images, 2 gives the second, 5 the third and 0
  // the first; an empty list gives null.
  Engine::SpritePtr GetImage(int obstacleHP) const {
    if (levelImages.empty()) return nullptr;
    if (obstacleHP < 1) return levelImages.front();
    const size_t i = static_cast<size_t>(obstacleHP - 1);
    return i < levelImages.size() ? levelImages[i] : levelImages.back();
  }
};

// Two sets of the same shape, one plain and one for heal blocks; each getter picks the set by its
// flag.
struct StackBlockInfo {
  std::vector<Engine::SpritePtr> create, lockState, grade1, grade2, grade3, grade4, grade5, gradeMaxStart;
  std::vector<Engine::SpritePtr> healCreate, healLockState, healGrade1, healGrade2, healGrade3, healGrade4,
      healGrade5, healGradeMaxStart;

  const std::vector<Engine::SpritePtr>& GetCreateSprites(bool heal) const { return heal ? healCreate : create; }
  // Grade 0 is the locked look and 1 to 5 are the levels. Other grades give null, so check before
  // use. The pointer leads into this struct and lasts no longer than it does.
  const std::vector<Engine::SpritePtr>* GetSprites(int grade, bool heal) const {
    switch (grade) {
      case 0: return heal ? &healLockState : &lockState;
      case 1: return heal ? &healGrade1 : &grade1;
      case 2: return heal ? &healGrade2 : &grade2;
      case 3: return heal ? &healGrade3 : &grade3;
      case 4: return heal ? &healGrade4 : &grade4;
      case 5: return heal ? &healGrade5 : &grade5;
      default: return nullptr;
    }
  }
  const std::vector<Engine::SpritePtr>& GetMaxGradeStartSprites(bool heal) const {
    return heal ? healGradeMaxStart : gradeMaxStart;
  }
};

using PuzzleBlockDictionary = std::map<PuzzleBlockType, PuzzleBlockInfo>;
using SpecialBlockDictionary = std::map<PuzzleSpecialBlockType, SpecialBlockInfo>;
using EnhanceBlockDictionary = std::map<BlockEnhanceType, EnhanceBlockInfo>;
using ObstacleBlockDictionary = std::map<ObstacleBlockType, IceObstacleInfo>;

}  // namespace VantrelPuzzle::Puzzle
