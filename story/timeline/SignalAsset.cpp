/*
 * Hands out one lasting object per address from a map shared by the whole program. Entries are
 * never erased, so comparing pointers stays valid.
 */
#include "story/timeline/SignalAsset.h"

#include <map>
#include <mutex>

namespace VantrelPuzzle {

std::shared_ptr<const SignalAsset> SignalAsset::Get(std::string_view address) {
  if (address.empty()) return nullptr;
  // Guards both look-up and insertion, so two threads asking for a new address get the same
  // object.
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const SignalAsset>, std::less<>> assets;
  std::lock_guard guard(lock);
  auto it = assets.find(address);
  if (it == assets.end())
    it = assets.emplace(std::string(address), std::make_shared<SignalAsset>(std::string(address))).first;
  return it->second;
}

}  // namespace VantrelPuzzle
