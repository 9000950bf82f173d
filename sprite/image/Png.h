#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace Quill::Tools {

// PNG files of RGBA pictures. Writing is RGBA8, non-interlaced and
// deterministic (fixed compression, no time or text chunks); a channel c
// becomes nearbyint(c * 255), clamped. Reading gives v / 255 per channel and
// converts every colour type and depth to RGBA8. PNG input is untrusted: a
// decoding error or a picture over kMaxSide on a side is a reported failure.
class Png {
 public:
  static constexpr int kMaxSide = 16384;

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
