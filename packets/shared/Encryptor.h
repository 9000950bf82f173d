#pragma once
#include <string>

namespace PellowBase {

// Known to both models as a type only: none of its state travels, and it has no
// parameterless constructor, so a decoder can fill one but never make one.
class Encryptor {
 public:
  explicit Encryptor(std::string keyText) : keyText_(std::move(keyText)) {}

 private:
  std::string keyText_;
};

}  // namespace PellowBase
