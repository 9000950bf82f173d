#pragma once
#include "PellowRecords.h"
#include "battle/modes/IDeckSlot.h"
#include "engine/assets/AssetReference.h"

namespace VantrelPuzzle::Battle {

// A deck slot with plain fields, set in the editor or made from an entry of
// the player's deck. The asset references and `notUse` are carried only: the
// skill loads go through the skill table.
class BattleDeckSlot : public IDeckSlot {
 public:
  BattleDeckSlot() = default;
  // The entry's slot number, mount level, mount skill level and mount grade 1,
  // everything else 0, not the leader.
  explicit BattleDeckSlot(const PellowBase::DeckInfo& deckInfo);

  bool notUse = false;
  int riderId = 0;
  int riderLevel = 0;
  int riderSkillLevel = 0;
  int riderGrade = 0;
  Engine::AssetReference leaderSkillPrefab;
  Engine::AssetReference normalSkillPrefab;
  int mountId = 0;
  int mountLevel = 0;
  int mountSkillLevel = 0;
  int mountOptionId = 0;
  int mountGrade = 0;
  Engine::AssetReference mountSkillPrefab;
  int slotId = 0;

  int RiderID() const override { return riderId; }
  int RiderLevel() const override { return riderLevel; }
  int RiderSkillLevel() const override { return riderSkillLevel; }
  int RiderGrade() const override { return riderGrade; }
  int MountID() const override { return mountId; }
  int MountLevel() const override { return mountLevel; }
  int MountSkillLevel() const override { return mountSkillLevel; }
  int MountOptionID() const override { return mountOptionId; }
  int MountGrade() const override { return mountGrade; }
  bool IsLeader() const override { return _isLeader; }
  void SetIsLeader(bool value) override { _isLeader = value; }

 private:
  bool _isLeader = false;
};

}  // namespace VantrelPuzzle::Battle
