#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PellowBase {

// AES-256 in CBC mode with PKCS7 padding, key and IV taken from the key text
// (its first 32 and 16 bytes; a shorter text is zero-filled). The model knows it
// as a type only: none of its state travels, and it has no parameterless
// constructor, so a decoder can fill one but never make one. No key is built in:
// whoever makes one brings its key.
class Encryptor {
 public:
  explicit Encryptor(std::string keyText);

  // Replace buffer[offset, offset + count) with its encryption; the range grows
  // by the padding. False (buffer untouched) for a range outside the buffer.
  bool Encrypt256(std::vector<uint8_t>& buffer, size_t offset, size_t count) const;
  // The reverse; false (buffer untouched) for a range outside the buffer, a
  // length that is not whole blocks, a wrong key or broken padding.
  bool Decrypt256(std::vector<uint8_t>& buffer, size_t offset, size_t count) const;

 private:
  bool _Run(bool encrypt, std::vector<uint8_t>& buffer, size_t offset, size_t count) const;

  std::array<uint8_t, 32> aesKey{};
  std::array<uint8_t, 16> aesIV{};
};

}  // namespace PellowBase
