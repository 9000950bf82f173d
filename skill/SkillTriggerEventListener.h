#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "battle/RecordPool.h"
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle::Skill {

enum class SkillTriggerEventType : int32_t {
  GameStart = 0,
  CaptureModeStart = 1,
  CaptureModeMatch = 2,
  SpecialBlockUse = 3,
  SpecialBlockLink = 4,
  Attack = 5,
  TakeDamage = 6,
  BlockMatch = 7,
  HPChange = 8,
  StackBlockUse = 9,
  MaxCombo = 10,
  MaxComboContinous = 11,
};

class ISkillTriggerEventParam {
 public:
  virtual ~ISkillTriggerEventParam() = default;
  virtual void Clear() = 0;
};

class EventParam_StackBlockUse final : public ISkillTriggerEventParam {
 public:
  Puzzle::StackBlockType stackBlockType = Puzzle::StackBlockType::Attack;
  Puzzle::PuzzleSquare* square = nullptr;
  int32_t stackBlockLevel = 0;
  int32_t stackBlockGrade = 0;
  float damage = 0.0f;
  // Type and damage are left for the next user to overwrite.
  void Clear() override {
    square = nullptr;
    stackBlockLevel = 0;
    stackBlockGrade = 0;
  }
};

// One pool per record type.
template <typename TParam>
class EventParamPool {
 public:
  static TParam* Get() { return Pool().Get(); }
  // A record that goes back to the pool when the handle ends.
  class Scoped {
   public:
    explicit Scoped(TParam* record) : _record(record) {}
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    ~Scoped() {
      if (_record) Release(_record);
    }
    TParam* operator->() const { return _record; }
    TParam* get() const { return _record; }

   private:
    TParam* _record;
  };
  static Scoped Get(TParam*& value) {
    value = Get();
    return Scoped(value);
  }
  static void Release(TParam* toRelease) { Pool().Release(toRelease); }
  static RecordPool<TParam>& Pool() {
    static RecordPool<TParam> pool(10, 10000);
    return pool;
  }
};

// The battle's one event hub. Parameters: GameStart, SpecialBlockLink,
// MaxComboContinous none; SpecialBlockUse PuzzleBlock*; Attack AttackInfo*;
// TakeDamage AttackResult*; BlockMatch PuzzleMatch*; HPChange BattleTeamBase*;
// StackBlockUse EventParam_StackBlockUse*; MaxCombo bool.
class SkillTriggerEventListener : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle::Skill, SkillTriggerEventListener)
  ENGINE_COMPONENT(SkillTriggerEventListener)

  using Handler = std::function<void(const std::any& eventParam)>;
  using Token = uint64_t;

  static SkillTriggerEventListener* Instance() { return _instance; }

  // The same handler registered twice runs twice; the token removes one registration.
  Token RegistHandler(SkillTriggerEventType eventType, Handler handler);
  void UnregistHandler(SkillTriggerEventType eventType, Token token);
  // Over the list as it stands when the call begins; a throwing handler stops
  // this event's dispatch and the exception reaches the raiser.
  void TriggerEvent(SkillTriggerEventType eventType, const std::any& eventParam = {});
  size_t HandlerCount(SkillTriggerEventType eventType) const;

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  using HandlerList = std::vector<std::pair<Token, Handler>>;
  static inline SkillTriggerEventListener* _instance = nullptr;
  std::map<SkillTriggerEventType, HandlerList> _eventHandler;
  // One reused copy per nesting depth (a deque keeps the outer ones in place
  // as it grows): a dispatch allocates nothing once warm.
  std::deque<HandlerList> _snapshots;
  size_t _depth = 0;
  Token _next = 1;
};

// Raises through the running listener; nothing without one.
void RaiseSkillEvent(SkillTriggerEventType eventType, const std::any& eventParam = {});

}  // namespace VantrelPuzzle::Battle::Skill
