#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/core/Error.h"

namespace Engine {

// A failure of reading or writing a PNG, with libpng's reason or ours.
class PngError : public Error {
 public:
  using Error::Error;
};

// 8-bit RGBA rows, the top row first, as a PNG file stores them.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;  // width * height * 4
};

// PNG files through libpng. Reading takes any PNG libpng reads (palette,
// grey, 16-bit and interlaced pictures are converted) and gives 8-bit RGBA;
// PNG input is untrusted, so a picture over kMaxSide on a side or over
// kMaxPixels in all is refused before its pixels are allocated. Writing is
// RGBA8, non-interlaced and deterministic (no time or text chunks).
class Png {
 public:
  static constexpr int kMaxSide = 16384;
  // A decoded pixel costs 16 bytes as a Texture2D; this keeps one under 512 MiB.
  static constexpr int64_t kMaxPixels = int64_t{1} << 25;

  // Both throw PngError.
  static RgbaImage DecodeRgba(const uint8_t* data, size_t size);
  static std::vector<uint8_t> EncodeRgba(const RgbaImage& image);

  // Texture2D pictures: row 0 is the bottom row; a channel c becomes
  // nearbyint(c * 255), clamped, and a byte v reads back as v / 255.
  struct Decoded {
    std::shared_ptr<Texture2D> image;  // null on failure
    std::string error;                 // why, on failure
  };
  static std::vector<uint8_t> Encode(const Texture2D& image);  // throws PngError
  static Decoded Decode(const std::vector<uint8_t>& bytes);
  static Decoded Read(const std::filesystem::path& path);
  // Writes a temporary file beside the target, then renames it over the
  // target, so a failed write leaves the old file whole. False and `error` on failure.
  static bool Write(const std::filesystem::path& path, const Texture2D& image, std::string* error = nullptr);
  // The same, for any bytes.
  static bool WriteFileAtomic(const std::filesystem::path& path, const void* data, size_t size,
                              std::string* error = nullptr);
  static bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                              std::string* error = nullptr) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
  }
  static uint8_t ToByte(float c);
};

}  // namespace Engine
