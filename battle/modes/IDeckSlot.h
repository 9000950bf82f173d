#pragma once
#include <cstdint>

#include "engine/Task.h"

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Battle {

// One rider-and-mount entry of a battle deck, and the loads of its skills.
class IDeckSlot {
 public:
  virtual ~IDeckSlot() = default;

  virtual int RiderID() const = 0;
  virtual int RiderLevel() const = 0;
  virtual int RiderSkillLevel() const = 0;
  virtual int RiderGrade() const = 0;
  virtual int MountID() const = 0;
  virtual int MountLevel() const = 0;
  virtual int MountSkillLevel() const = 0;
  virtual int MountOptionID() const = 0;
  virtual int MountGrade() const = 0;
  virtual bool IsLeader() const = 0;
  virtual void SetIsLeader(bool value) = 0;

  // A leader skill has no levels of its own: always level 1.
  Engine::Task<::VantrelPuzzle::Battle::Skill::SkillLogicBase*> LoadLeaderSkill(int skillID) const {
    return LoadSkill(skillID, 1);
  }
  Engine::Task<::VantrelPuzzle::Battle::Skill::SkillLogicBase*> LoadNormalSkill(int skillID) const {
    return LoadSkill(skillID, RiderSkillLevel());
  }
  Engine::Task<::VantrelPuzzle::Battle::Skill::SkillLogicBase*> LoadMountSkill(int skillID) const {
    return LoadSkill(skillID, MountSkillLevel());
  }

  // The skill table's own load: the configured instance under the battle
  // manager, or null for skill id 0 without touching the tables. A failed
  // asset load or table look-up fails the task with nothing parented.
  static Engine::Task<::VantrelPuzzle::Battle::Skill::SkillLogicBase*> LoadSkill(int skillID, int skillLevel);
};

}  // namespace VantrelPuzzle::Battle
