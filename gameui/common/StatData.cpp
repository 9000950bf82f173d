/*
 * Keeps the buffs of each stat with their sum, and offers buff operations by stat type on top. The
 * owner's calls find the stat in its map, turn a fraction into an amount unless the stat is held
 * in points, and pass it to AddChanger. Every change to a buff list ends in _CalcStat, which keeps
 * BuffStat and TotalStat current.
 */
#include "gameui/common/StatData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace VantrelPuzzle::Battle::Skill {

void StatData::AddChanger(const IStatChanger& changer, float statValue) {
  for (Buff& b : _buffs) {
    if (b.changer == &changer && !b.alive.expired()) {
      // Replacing in place keeps the buff's position and does not stack: 5 and then 8 from one
      // changer leaves 8, not 13.
      b.value = statValue;
      _CalcStat();
      return;
    }
  }
  // An address reused by a new changer after the old one died is a new key.
  std::erase_if(_buffs, [&](const Buff& b) { return b.changer == &changer; });
  _buffs.push_back({&changer, changer.Liveness(), statValue});
  _CalcStat();
}

void StatData::RemoveChanger(const IStatChanger& changer) {
  auto before = _buffs.size();
  // A buff whose changer has died stays, even when a new changer has the same address.
  std::erase_if(_buffs, [&](const Buff& b) { return b.changer == &changer && !b.alive.expired(); });
  if (_buffs.size() != before) _CalcStat();
}

void StatData::RemoveAllBuff(RemoveBuffType removeBuffType) {
  _removePool.clear();
  for (const Buff& b : _buffs) {
    // This test has to precede the calls through changer, since the pointer of an expired buff
    // dangles.
    if (b.alive.expired()) continue;
    if (!b.changer->IsRemovable()) continue;
    if (removeBuffType == RemoveBuffType::Bad && b.changer->IsGoodEffect()) continue;
    if (removeBuffType == RemoveBuffType::Good && !b.changer->IsGoodEffect()) continue;
    _removePool.insert(b.changer);
  }
  if (_removePool.empty()) return;
  // The handle is tested again because a dead buff may carry the same address as a live changer in
  // the set.
  std::erase_if(_buffs, [](const Buff& b) { return !b.alive.expired() && _removePool.count(b.changer) != 0; });
  _removePool.clear();
  _CalcStat();
}

void StatData::_CalcStat() {
  // Summing afresh keeps float rounding errors from piling up over many adds and removals.
  _buffStat = 0.0f;
  for (const Buff& b : _buffs) _buffStat += b.value;
}

StatData& IStatOwner::Stat(StatOwnerStatType statType) {
  auto it = _stats.find(statType);
  if (it == _stats.end())
    throw std::out_of_range("The given key '" + std::to_string(static_cast<int32_t>(statType)) +
                            "' was not present in the dictionary.");
  return it->second;
}

const StatData& IStatOwner::Stat(StatOwnerStatType statType) const {
  return const_cast<IStatOwner*>(this)->Stat(statType);
}

void IStatOwner::AddStatBuff_Absolute(StatOwnerStatType statType, const IStatChanger& statChanger, float value) {
  Stat(statType).AddChanger(statChanger, value);
}

void IStatOwner::AddStatBuff_Relative(StatOwnerStatType statType, const IStatChanger& statChanger, float value) {
  if (IsPointStat(statType)) return AddStatBuff_Absolute(statType, statChanger, value);
  StatData& stat = Stat(statType);
  // Only the base counts, so relative buffs do not compound: on a base of 200, two changers with
  // 0.1 add 20 each.
  stat.AddChanger(statChanger, stat.BaseStat() * value);
}

void IStatOwner::AddStatBuff_ReferenceValue(StatOwnerStatType statType, const IStatChanger& statChanger, float value,
                                            float referenceValue) {
  if (IsPointStat(statType)) return AddStatBuff_Absolute(statType, statChanger, value);
  Stat(statType).AddChanger(statChanger, value * referenceValue);
}

void IStatOwner::RemoveStatBuff(StatOwnerStatType statType, const IStatChanger& statChanger) {
  Stat(statType).RemoveChanger(statChanger);
}

void IStatOwner::RemoveAllBuff(RemoveBuffType removeBuffType) {
  for (auto& [type, stat] : _stats) stat.RemoveAllBuff(removeBuffType);
}

}  // namespace VantrelPuzzle::Battle::Skill
