#pragma once
#include <vector>

#include "PellowEnums.h"
#include "engine/assets/AssetReference.h"
#include "framework/core/SerializedDictionary.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

// Stats for test battles set up in the editor, held by the battle's
// configuration. No battle flow reads them.
struct TestStat {
  float attack = 0.0f;
  float defense = 0.0f;
  int hp = 0;
  float criticalRate = 0.0f;
  float criticalDamage = 0.0f;
  int fireAttack = 0;
  int iceAttack = 0;
  int windAttack = 0;
  int lightAttack = 0;
  int darkAttack = 0;
  int fireResistance = 0;
  int iceResistance = 0;
  int windResistance = 0;
  int lightResistance = 0;
  int darkResistance = 0;
};

struct TestMonsterStat : TestStat {
  int criticalResistance = 0;
  int defenseBreak = 0;
  int id = 0;
  Puzzle::PuzzleBlockType blockType{};
  std::vector<Engine::AssetReference> skills;
};

// Equipment ids by slot.
class TestEquipDictionary : public Drovane::SerializedDictionary<PellowBase::EquipmentSlotType, int> {};
// Mount ids by slot.
class TestMountDictionary : public Drovane::SerializedDictionary<PellowBase::MountSlotType, int> {};

struct TestHeroStat {
  int heroId = 0;
  int heroLevel = 0;
  TestEquipDictionary equips;
  TestMountDictionary mounts;
};

}  // namespace VantrelPuzzle::Battle
