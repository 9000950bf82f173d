#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// SHA-256 over OpenSSL's libcrypto, fed in pieces (a download hashes as it
// copies, a few kilobytes per frame).
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Update(const void* data, size_t size);
  // Lower-case hex; the hasher starts over afterwards.
  std::string FinishHex();

  static std::string OfText(std::string_view text);
  // Nullopt when the file cannot be read.
  static std::optional<std::string> OfFile(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
