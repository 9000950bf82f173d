#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace Quill::Tools {

// PNG files of RGBA pictures. Writing is RGBA8, non-interlaced and
// deterministic (our own filter choice and fixed-Huffman DEFLATE, no time or
// text chunks); a channel c becomes nearbyint(c * 255), clamped. Reading takes
// 8-bit RGBA or RGB (alpha 255), non-interlaced, and gives v / 255 per
// channel; other kinds are refused by name. PNG input is untrusted: a decoding
// error, a picture over kMaxSide on a side or over kMaxPixels in all is a
// reported failure.
class Png {
 public:
  static constexpr int kMaxSide = 16384;
  // A decoded pixel costs 16 bytes as a Texture2D; this keeps one under 512 MiB.
  static constexpr int64_t kMaxPixels = int64_t{1} << 25;

  struct Decoded {
    std::shared_ptr<Engine::Texture2D> image;  // null on failure
    std::string error;                         // why, on failure
  };

  static std::vector<uint8_t> Encode(const Engine::Texture2D& image);
  static Decoded Decode(const std::vector<uint8_t>& bytes);
  static Decoded Read(const std::filesystem::path& path);
  // Writes a temporary file beside the target, then renames it over the
  // target, so a failed write leaves the old file whole. False and `error` on failure.
  static bool Write(const std::filesystem::path& path, const Engine::Texture2D& image, std::string* error = nullptr);
  // The same, for any bytes.
  static bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                              std::string* error = nullptr);
  static uint8_t ToByte(float c);
};

}  // namespace Quill::Tools
