#pragma once
#include <cstdint>
#include <memory>

namespace VantrelPuzzle::Network {

// What the mirror reads of the exploration battle last fought: the battle
// layer registers it; with none registered no capture mount is known.
class ISearchBattleInfo {
 public:
  virtual ~ISearchBattleInfo() = default;
  virtual int32_t SearchMapId() const = 0;
  // The mount the search point gives (or the last capture answer named); 0 for none.
  virtual int32_t SearchMountId() const = 0;

  static void Register(std::shared_ptr<ISearchBattleInfo> info) { _current = std::move(info); }
  static ISearchBattleInfo* Current() { return _current.get(); }

 private:
  static inline std::shared_ptr<ISearchBattleInfo> _current;
};

}  // namespace VantrelPuzzle::Network
