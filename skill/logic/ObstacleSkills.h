#pragma once
#include <string>
#include <vector>

#include "skill/logic/BlockSkills.h"

namespace VantrelPuzzle::Battle::Skill {

// Covers free blocks with obstacles, up to a cap on the board.
class ObstacleBlock_Create : public SkillLogic_BlockBase {
 public:
  SKILL_PART(ObstacleBlock_Create)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  Puzzle::ObstacleBlockType 장애물타입 = Puzzle::ObstacleBlockType::None;
  int32_t maxObstacle = 0;
  int32_t createCount = 0;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// Hits obstacles and, in the same run, time bombs.
class ObstacleBlock_Remove : public SkillLogic_BlockBase {
 public:
  SKILL_PART(ObstacleBlock_Remove)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  static bool _RemovableSpecialBlockType(Puzzle::PuzzleSpecialBlockType type) {
    return type == Puzzle::PuzzleSpecialBlockType::TimeBomb;
  }
  int32_t removeCount = 1;
  int32_t damage = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void _ApplyToBlock(PuzzleBlock* block);
  void _ApplyToSpecialBlock(PuzzleBlock* block);
};

// Turns free blocks into time bombs; only the enemy's bombs hurt.
class CreateTimeBomb : public SkillLogic_BlockBase {
 public:
  SKILL_PART(CreateTimeBomb)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  Puzzle::PuzzleSpecialBlockType blockType = Puzzle::PuzzleSpecialBlockType::TimeBomb;
  int32_t maxTimeBombCount = 0;
  int32_t 폭탄_생성_수 = 0;
  int32_t 데미지_비율 = 1000;
  // No level text feeds parameter 3: the template's value holds.
  int32_t 폭탄_턴 = 4;
  float DamageRate = 0.0f;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

}  // namespace VantrelPuzzle::Battle::Skill
