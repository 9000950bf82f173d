/*
 * Runs AES-256-CBC through OpenSSL's EVP interface over one slice of a byte vector and splices the
 * result back in place of that slice. Encrypt256 and Decrypt256 differ only in the direction flag
 * they hand to _Run. The key and IV are set at construction and only read afterwards, and each
 * call makes its own cipher context, so calls do not depend on one another.
 */
#include "packets/shared/Encryptor.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace PellowBase {

Encryptor::Encryptor(std::string keyText) {
  std::copy_n(keyText.begin(), std::min(keyText.size(), aesKey.size()), aesKey.begin());
  std::copy_n(keyText.begin(), std::min(keyText.size(), aesIV.size()), aesIV.begin());
}

bool Encryptor::Encrypt256(std::vector<uint8_t>& buffer, size_t offset, size_t count) const {
  return _Run(true, buffer, offset, count);
}

bool Encryptor::Decrypt256(std::vector<uint8_t>& buffer, size_t offset, size_t count) const {
  return _Run(false, buffer, offset, count);
}

bool Encryptor::_Run(bool encrypt, std::vector<uint8_t>& buffer, size_t offset, size_t count) const {
  // The offset is tested first, so buffer.size() - offset cannot wrap below zero; comparing offset
  // + count instead could overflow and pass.
  if (offset > buffer.size() || count > buffer.size() - offset) return false;
  // EVP lengths are int, so count and the one extra block must both fit.
  if (count > static_cast<size_t>(INT32_MAX) - 16) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, aesKey.data(), aesIV.data(), encrypt ? 1 : 0) != 1)
    return false;
  // Padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32.
  std::vector<uint8_t> out(count + 16);
  int written = 0;
  int last = 0;
  // Output goes to a separate vector, so a failure here, such as bad padding found by the final
  // step, leaves the buffer as it was.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, buffer.data() + offset, static_cast<int>(count)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    return false;
  out.resize(static_cast<size_t>(written + last));
  const auto at = buffer.begin() + static_cast<std::ptrdiff_t>(offset);
  // The erase invalidates the iterator, which is why the insert position is computed again from
  // the offset.
  buffer.erase(at, at + static_cast<std::ptrdiff_t>(count));
  buffer.insert(buffer.begin() + static_cast<std::ptrdiff_t>(offset), out.begin(), out.end());
  return true;
}

}  // namespace PellowBase
