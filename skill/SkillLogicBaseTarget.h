#pragma once
#include <vector>

#include "engine/Ref.h"
#include "puzzle/ListPool.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle::Skill {

class IHitable;
class ISkillTarget;
class IStatOwner;
class SkillTargetBase;

// A target list from the shared pool, handed back when its holder goes.
template <typename T>
class PooledList {
 public:
  static Puzzle::ListPool<T>& Pool() {
    static Puzzle::ListPool<T> pool;
    return pool;
  }
  PooledList() = default;
  explicit PooledList(std::vector<T>* list) : _list(list) {}
  PooledList(PooledList&& o) noexcept : _list(std::exchange(o._list, nullptr)) {}
  PooledList& operator=(PooledList&& o) noexcept {
    if (this != &o) {
      Pool().Release(_list);
      _list = std::exchange(o._list, nullptr);
    }
    return *this;
  }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;
  ~PooledList() { Pool().Release(_list); }

  const std::vector<T>& Items() const {
    static const std::vector<T> none;
    return _list ? *_list : none;
  }
  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }
  size_t size() const { return Items().size(); }

 private:
  std::vector<T>* _list = nullptr;
};

// A logic acting on gathered combatants: the owner without target parts,
// otherwise whom the target parts select, in order.
class SkillLogicBaseTarget : public SkillLogicBase {
 protected:
  PooledList<ISkillTarget*> _GetSkillTargets() const;
  // Distinct, first occurrence first.
  PooledList<IStatOwner*> _GetStatOwnerTargets() const;
  PooledList<IHitable*> _GetHitableTargets() const;

 private:
  // The object's target parts, found on the first gathering (the parts are
  // all in place by then) and kept: gathering allocates nothing after it.
  mutable std::vector<Engine::Ref<SkillTargetBase>> _targetParts;
  mutable bool _targetPartsFound = false;
};

}  // namespace VantrelPuzzle::Battle::Skill
