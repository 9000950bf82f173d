#include "sprite/image/Png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/WriteAll.h"

namespace Quill::Tools {

namespace {

struct Writer {
  std::vector<uint8_t>* out;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* w = static_cast<Writer*>(png_get_io_ptr(png));
  w->out->insert(w->out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (r->size - r->at < length) png_error(png, "file ends early");
  std::memcpy(out, r->data + r->at, length);
  r->at += length;
}

// libpng reports through these; the message is kept for the caller.
struct ErrorSink {
  std::string message;
};

void OnError(png_structp png, png_const_charp msg) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  if (sink) sink->message = msg ? msg : "unknown error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng's errors jump back in here; the output is reached through `writer`.
bool WritePng(png_structp png, png_infop info, Writer* writer, png_bytep* rows, png_uint_32 w, png_uint_32 h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, writer, WriteBytes, FlushNothing);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

uint8_t Png::ToByte(float c) {
  float v = std::nearbyint(c * 255.0f);
  if (!(v > 0.0f)) return 0;
  if (v > 255.0f) return 255;
  return static_cast<uint8_t>(v);
}

std::vector<uint8_t> Png::Encode(const Engine::Texture2D& image) {
  std::vector<uint8_t> out;
  const int w = image.width();
  const int h = image.height();
  if (w <= 0 || h <= 0) return out;
  // PNG rows run top to bottom; the picture's row 0 is the bottom one.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const auto& px = image.GetPixels();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w; ++x) {
      const Engine::Color& c = px[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
      row[x * 4 + 0] = ToByte(c.r);
      row[x * 4 + 1] = ToByte(c.g);
      row[x * 4 + 2] = ToByte(c.b);
      row[x * 4 + 3] = ToByte(c.a);
    }
  }
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  Writer writer{&out};
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[static_cast<size_t>(y)] = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
  if (!WritePng(png, info, &writer, rows.data(), static_cast<png_uint_32>(w), static_cast<png_uint_32>(h))) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

// Everything the read keeps lives here, in the caller's frame and reached
// through a pointer, so a jump out of libpng leaves no stale copy behind.
struct ReadState {
  Reader reader;
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rows;
  png_uint_32 w = 0;
  png_uint_32 h = 0;
  std::string error;
};

// Returns false with state->error set; libpng's errors jump back in here.
bool ReadPng(png_structp png, png_infop info, ReadState* state, ErrorSink* sink) {
  if (setjmp(png_jmpbuf(png))) {
    state->error = "broken PNG: " + sink->message;
    return false;
  }
  png_set_read_fn(png, &state->reader, ReadBytes);
  png_read_info(png, info);
  state->w = png_get_image_width(png, info);
  state->h = png_get_image_height(png, info);
  if (state->w == 0 || state->h == 0 || state->w > static_cast<png_uint_32>(Png::kMaxSide) ||
      state->h > static_cast<png_uint_32>(Png::kMaxSide)) {
    state->error = "PNG of " + std::to_string(state->w) + " x " + std::to_string(state->h) + " is over the limit of " +
                   std::to_string(Png::kMaxSide) + " x " + std::to_string(Png::kMaxSide);
    return false;
  }
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (trns) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(state->w) * 4) {
    state->error = "broken PNG: unexpected row size";
    return false;
  }
  state->rgba.resize(static_cast<size_t>(state->w) * static_cast<size_t>(state->h) * 4);
  state->rows.resize(state->h);
  for (png_uint_32 y = 0; y < state->h; ++y)
    state->rows[y] = state->rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(state->w) * 4;
  png_read_image(png, state->rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

Png::Decoded Png::Decode(const std::vector<uint8_t>& bytes) {
  Decoded result;
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    result.error = "not a PNG file";
    return result;
  }
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) {
    result.error = "out of memory";
    return result;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    result.error = "out of memory";
    return result;
  }
  ReadState state{{bytes.data(), bytes.size(), 0}, {}, {}, 0, 0, {}};
  const bool ok = ReadPng(png, info, &state, &sink);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    result.error = state.error;
    return result;
  }
  const png_uint_32 w = state.w;
  const png_uint_32 h = state.h;
  auto image = std::make_shared<Engine::Texture2D>(static_cast<int>(w), static_cast<int>(h));
  auto& px = image->pixels();
  for (png_uint_32 y = 0; y < h; ++y) {
    const uint8_t* row = state.rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    for (png_uint_32 x = 0; x < w; ++x) {
      px[static_cast<size_t>(x) + static_cast<size_t>(y) * w] =
          Engine::Color(row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f, row[x * 4 + 3] / 255.0f);
    }
  }
  result.image = std::move(image);
  return result;
}

Png::Decoded Png::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "cannot open " + path.string()};
  // A PNG of the largest allowed size compresses far below this.
  constexpr std::streamoff kMaxFile = 256LL * 1024 * 1024;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFile) return {nullptr, path.string() + ": file too large"};
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    return {nullptr, "cannot read " + path.string()};
  Decoded d = Decode(bytes);
  if (!d.image) d.error = path.string() + ": " + d.error;
  return d;
}

bool Png::WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
  bool ok = Engine::WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return fail("cannot write " + tmp.string());
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return fail("cannot rename " + tmp.string() + " to " + path.string());
  }
  return true;
}

bool Png::Write(const std::filesystem::path& path, const Engine::Texture2D& image, std::string* error) {
  std::vector<uint8_t> bytes = Encode(image);
  if (bytes.empty()) {
    if (error) *error = "cannot encode an empty picture for " + path.string();
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace Quill::Tools
