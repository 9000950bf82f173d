#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/core/Vector3.h"
#include "puzzle/BlockEnhancer.h"
#include "skill/SkillEnums.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBlock;
class PuzzleBoard;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle::Skill {

using Puzzle::PuzzleBlock;
using Puzzle::PuzzleFxType;

// The board logics that pick blocks at random, and what they share: the pick,
// the board's candidate lists and the skill line with its delayed effect.
class SkillLogic_BlockBase : public SkillLogicBase {
 public:
  // The battle's one board, or none.
  static Puzzle::PuzzleBoard* MainBoard();

 protected:
  // Calls `blockFunction` on min(blockCount, size) blocks drawn without
  // repetition; the list is consumed.
  static void _ProcessBlockFunction(std::vector<PuzzleBlock*>& blockList, int blockCount,
                                    const std::function<void(PuzzleBlock*)>& blockFunction);
  // The owner's skill line to the block's square now, the target effect in
  // front of the block after the line's delay (0.3 s for a game-start skill).
  void _PresentOnBlock(PuzzleBlock* block, PuzzleFxType targetFx);
  static void _SpawnFx(PuzzleFxType type, Engine::Vector3 position);

 private:
  Engine::Routine _SpawnFxAfter(float delay, PuzzleFxType type, Engine::Vector3 position);
};

// The board's list, handed back when the holder goes.
class BoardBlockList {
 public:
  BoardBlockList(Puzzle::PuzzleBoard* board, const std::function<bool(PuzzleBlock*)>& condition);
  BoardBlockList(const BoardBlockList&) = delete;
  BoardBlockList& operator=(const BoardBlockList&) = delete;
  ~BoardBlockList();
  std::vector<PuzzleBlock*>& Items() { return *_list; }
  bool empty() const { return !_list || _list->empty(); }
  size_t size() const { return _list ? _list->size() : 0; }

 private:
  Puzzle::PuzzleBoard* _board;
  std::vector<PuzzleBlock*>* _list = nullptr;
};

// Recolours blocks, then lets the recoloured ones match.
class BlockChange : public SkillLogic_BlockBase {
 public:
  SKILL_PART(BlockChange)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  CharacterElementType 타겟 = CharacterElementType::Fire;
  CharacterElementType 변경 = CharacterElementType::Fire;
  int32_t count = 1;
  Puzzle::PuzzleBlockType _타겟 = Puzzle::PuzzleBlockType::None;
  Puzzle::PuzzleBlockType _변경 = Puzzle::PuzzleBlockType::None;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  bool _usable = false;
};

// Lays the one enhancer of the skill on blocks; an attack built from such a
// block reads it.
class BlockEnhance : public SkillLogic_BlockBase {
 public:
  SKILL_PART(BlockEnhance)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  Puzzle::BlockEnhanceType 강화타입 = Puzzle::BlockEnhanceType::None;
  CharacterElementType 타겟 = CharacterElementType::Fire;
  StatOwnerStatType 스탯타입 = StatOwnerStatType::Hp;
  int32_t enhanceRate = 1000;
  int32_t blockCount = 1;
  Puzzle::PuzzleBlockType _타겟 = Puzzle::PuzzleBlockType::None;
  const std::shared_ptr<Puzzle::BlockEnhancer>& Enhancer() const { return _enhancer; }

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void _ApplyToBlock(PuzzleBlock* block);
  bool _CheckStatTypeOn() const { return 강화타입 == Puzzle::BlockEnhanceType::Heal; }

 private:
  std::shared_ptr<Puzzle::BlockEnhancer> _enhancer;
};

// Cracks every normal block of its colour.
class BlockWeakeness : public SkillLogicBase {
 public:
  SKILL_PART(BlockWeakeness)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  CharacterElementType 타겟 = CharacterElementType::Fire;
  Puzzle::PuzzleBlockType _타겟 = Puzzle::PuzzleBlockType::None;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// By chance turns normal blocks into one kind of special block.
class CreateSpecialBlock : public SkillLogic_BlockBase {
 public:
  SKILL_PART(CreateSpecialBlock)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  static inline const Puzzle::PuzzleSpecialBlockType _SpecialBlockTypes[5] = {
      Puzzle::PuzzleSpecialBlockType::CrossBomb, Puzzle::PuzzleSpecialBlockType::HorizonBomb,
      Puzzle::PuzzleSpecialBlockType::VerticalBomb, Puzzle::PuzzleSpecialBlockType::BigBomb,
      Puzzle::PuzzleSpecialBlockType::ColorBomb};
  Puzzle::PuzzleSpecialBlockType specialBlockType = Puzzle::PuzzleSpecialBlockType::CrossBomb;
  int32_t 생성개수 = 0;
  int32_t 확률 = 5000;
  PuzzleFxType _lineFx = PuzzleFxType::None;
  PuzzleFxType _targetFx = PuzzleFxType::None;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void _ApplyToBlock(PuzzleBlock* block);
};

// Removes bombs from the board; stack blocks and time bombs stay.
class RemoveSpecialBlock : public SkillLogic_BlockBase {
 public:
  SKILL_PART(RemoveSpecialBlock)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  static bool _RemovableSpecialBlockType(Puzzle::PuzzleSpecialBlockType type);
  int32_t count = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// Sets one colour's spawn weight (replacing it) for the rest of the battle.
class IncreaseBlockSpawnRate : public SkillLogicBase {
 public:
  SKILL_PART(IncreaseBlockSpawnRate)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  CharacterElementType blockType = CharacterElementType::Fire;
  int32_t spawnRate = 10000;
  // A developer aid: writes the spawn-weight rule to the log.
  static void _PrintManual();

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

}  // namespace VantrelPuzzle::Battle::Skill
