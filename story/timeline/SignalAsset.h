#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace VantrelPuzzle {

// A signal asset by address: one shared object per address, so emitters and
// receivers compare signals by identity.
class SignalAsset {
 public:
  explicit SignalAsset(std::string address) : _address(std::move(address)) {}
  const std::string& address() const { return _address; }
  // The one object of that address (made on first use; none for "").
  static std::shared_ptr<const SignalAsset> Get(std::string_view address);

 private:
  std::string _address;
};

using SignalAssetPtr = std::shared_ptr<const SignalAsset>;

}  // namespace VantrelPuzzle
