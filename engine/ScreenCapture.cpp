#include "engine/ScreenCapture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"
#include "engine/device/Screen.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct CaptureState {
  std::string baseFolder;
  std::vector<std::string> requests;
};

CaptureState& State() {
  static CaptureState s;
  return s;
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  PutU32(out, Crc32(out, start));
}

// Deflate with the fixed codes: literals, and runs of the previous byte as
// matches at distance 1.
class FixedDeflate {
 public:
  void Literal(int v) {
    if (v < 144)
      Code(0x30 + v, 8);
    else
      Code(0x190 + (v - 144), 9);
  }
  void Run(int length) {
    static constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length) --i;
    Symbol(257 + i);
    Bits(static_cast<uint32_t>(length - base[i]), extra[i]);
    Code(0, 5);  // distance 1
  }
  void Symbol(int v) {
    if (v < 256)
      Literal(v);
    else if (v < 280)
      Code(v - 256, 7);
    else
      Code(0xC0 + (v - 280), 8);
  }
  // One final block of fixed codes.
  void Begin() {
    Bits(1, 1);
    Bits(1, 2);
  }
  std::string Finish() {
    Symbol(256);
    if (count_ > 0) out_.push_back(static_cast<char>(bits_));
    bits_ = 0;
    count_ = 0;
    return std::move(out_);
  }

 private:
  // Huffman codes go most significant bit first.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Bits(uint32_t value, int length) {
    for (int i = 0; i < length; ++i) {
      bits_ |= ((value >> i) & 1u) << count_;
      if (++count_ == 8) {
        out_.push_back(static_cast<char>(bits_));
        bits_ = 0;
        count_ = 0;
      }
    }
  }
  std::string out_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

std::string Zlib(const std::string& raw) {
  FixedDeflate d;
  d.Begin();
  size_t i = 0;
  while (i < raw.size()) {
    if (i > 0) {
      size_t run = 0;
      while (run < 258 && i + run < raw.size() && raw[i + run] == raw[i - 1]) ++run;
      if (run >= 3) {
        d.Run(static_cast<int>(run));
        i += run;
        continue;
      }
    }
    d.Literal(static_cast<uint8_t>(raw[i]));
    ++i;
  }
  std::string out("\x78\x01", 2);
  out += d.Finish();
  uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<uint8_t>(c)) % 65521u;
    b = (b + a) % 65521u;
  }
  PutU32(out, (b << 16) | a);
  return out;
}

std::string Errno() { return std::strerror(errno); }

}  // namespace

std::string ScreenCapture::EncodeBlackPng(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  Chunk(out, "IHDR", header);
  // Each row: filter byte 0, then black pixels.
  std::string raw(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3), '\0');
  Chunk(out, "IDAT", Zlib(raw));
  Chunk(out, "IEND", {});
  return out;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  CaptureState& s = State();
  s.requests.push_back(path);
  const fs::path target = s.baseFolder.empty() ? fs::path(path) : fs::path(s.baseFolder) / path;
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      Log::Error("capture: cannot make the folder of " + target.string() + " (" + ec.message() + ")");
      return false;
    }
  }
  const std::string png = EncodeBlackPng(Screen::Width(), Screen::Height());
  std::string tmp = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Error("capture: cannot create a temporary file beside " + target.string() + " (" + Errno() + ")");
    return false;
  }
  const bool written = WriteAll(fd, png.data(), png.size());
  const std::string writeError = written ? std::string() : Errno();
  if (::close(fd) != 0 || !written) {
    Log::Error("capture: writing " + tmp + " failed (" + (written ? Errno() : writeError) + ")");
    ::unlink(tmp.c_str());
    return false;
  }
  ::chmod(tmp.c_str(), 0644);  // mkostemp makes it private; a screenshot is not
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    Log::Error("capture: cannot move the screenshot to " + target.string() + " (" + Errno() + ")");
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

void ScreenCapture::SetBaseFolder(const std::string& folder) { State().baseFolder = folder; }

const std::vector<std::string>& ScreenCapture::Requests() { return State().requests; }

void ScreenCapture::ResetForTests() { State() = CaptureState{}; }

}  // namespace Engine
