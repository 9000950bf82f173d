/*
 * Converts between PNG bytes and pixels through libpng and replaces files on disk by renaming.
 * Reading goes from Read through Decode and DecodeRgba to RunLibpng and ReadBody; writing goes
 * from Write through Encode and EncodeRgba to RunLibpng and WriteBody, then to WriteFileAtomic. A
 * LibpngRun carries input, results and the error text across libpng's longjmp, and its buffers are
 * freed by RunBuffers in the calling function. DecodeRgba and EncodeRgba turn a failed run into a
 * PngError, which Decode and Write turn into returned text.
 */
#include "engine/image/Png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/WriteAll.h"

namespace Engine {

namespace {

// What one libpng run takes and gives. libpng leaves a failing run by
// longjmp, so everything it can jump over is plain data, freed by the caller.
struct LibpngRun {
  bool writing = false;
  // Empty means the run succeeded; RunLibpng returns exactly that test, so each failing path has
  // to set it.
  char message[256] = {};
  char warning[128] = {};  // the last one, which often says what an error means
  // Reading: the file, and the pixels malloc'd once the header is checked.
  const uint8_t* in = nullptr;
  size_t inSize = 0;
  size_t inAt = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t* pixels = nullptr;
  png_bytep* rows = nullptr;
  // Writing: the rows given, and the file realloc'd as it grows.
  png_bytep* writeRows = nullptr;
  uint8_t* out = nullptr;
  size_t outSize = 0;
  size_t outCapacity = 0;
};

// The run is handed to libpng as its error pointer, and the read and write callbacks find it the
// same way.
LibpngRun& RunOf(png_structp png) { return *static_cast<LibpngRun*>(png_get_error_ptr(png)); }

void SetMessage(LibpngRun& run, const char* text) { std::snprintf(run.message, sizeof run.message, "%s", text); }

[[noreturn]] void OnError(png_structp png, png_const_charp text) {
  LibpngRun& run = RunOf(png);
  // A message already set is kept, since the first failure is the one that explains the rest.
  if (run.message[0] == '\0') {
    if (run.warning[0] != '\0')
      std::snprintf(run.message, sizeof run.message, "%s (%s)", text ? text : "unknown libpng error", run.warning);
    else
      SetMessage(run, text ? text : "unknown libpng error");
  }
  // libpng requires that its error callback never returns; this lands at the setjmp in RunLibpng.
  png_longjmp(png, 1);
}

// Damaged ancillary chunks are skipped with a warning; the picture stands.
void OnWarning(png_structp png, png_const_charp text) {
  LibpngRun& run = RunOf(png);
  std::snprintf(run.warning, sizeof run.warning, "%s", text ? text : "");
}

void ReadFromMemory(png_structp png, png_bytep to, size_t count) {
  LibpngRun& run = RunOf(png);
  // inAt never passes inSize, so the subtraction cannot wrap. With 100 bytes and inAt at 90, a
  // request for 12 fails because 10 are left.
  if (run.inSize - run.inAt < count) OnError(png, "file ends early");
  std::memcpy(to, run.in + run.inAt, count);
  run.inAt += count;
}

void WriteToMemory(png_structp png, png_bytep from, size_t count) {
  LibpngRun& run = RunOf(png);
  if (run.outCapacity - run.outSize < count) {
    // Doubling keeps the number of reallocations low. A first write of 10000 bytes goes 4096,
    // 8192, 16384 before it fits.
    size_t capacity = run.outCapacity ? run.outCapacity * 2 : 4096;
    while (capacity - run.outSize < count) capacity *= 2;
    // Kept apart from run.out until it is known to be good: after a failed realloc the old block
    // is still allocated, and run.out must go on pointing at it to be freed.
    auto* grown = static_cast<uint8_t*>(std::realloc(run.out, capacity));
    if (!grown) OnError(png, "out of memory");
    run.out = grown;
    run.outCapacity = capacity;
  }
  std::memcpy(run.out + run.outSize, from, count);
  run.outSize += count;
}

// There is nothing to flush, but a null callback would make libpng use its stdio flush, which
// takes the I/O pointer for a FILE.
void FlushMemory(png_structp) {}

void ReadBody(png_structp png, png_infop info, LibpngRun& run) {
  // Our limits speak first, with their own message.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_read_fn(png, &run, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w > static_cast<png_uint_32>(Png::kMaxSide) || h > static_cast<png_uint_32>(Png::kMaxSide)) {
    std::snprintf(run.message, sizeof run.message, "PNG of %u x %u is over the limit of %d x %d", w, h, Png::kMaxSide,
                  Png::kMaxSide);
    png_longjmp(png, 1);
  }
  // Needed besides the side limit: 16384 x 16384 passes that one but has 268435456 pixels against
  // 33554432 allowed, while 8192 x 4096 just fits. The product is taken in 64 bits.
  if (static_cast<int64_t>(w) * static_cast<int64_t>(h) > Png::kMaxPixels) {
    std::snprintf(run.message, sizeof run.message, "PNG of %u x %u is over the limit of %lld pixels", w, h,
                  static_cast<long long>(Png::kMaxPixels));
    png_longjmp(png, 1);
  }
  // DEFLATE expands at most 1032 times, so a short file cannot hold a big
  // picture: refuse it before allocating the picture.
  const uint64_t rawSize = (static_cast<uint64_t>(png_get_rowbytes(png, info)) + 1) * h;
  // The raw size uses the file's own row size, before any conversion, plus one filter byte per
  // row. An 8-bit RGBA picture of 1000 x 1000 has 4001000 raw bytes, and 4001000 / 1032 gives
  // 3876, so it is refused with fewer than 3875 bytes left.
  if (rawSize / 1032 > run.inSize - run.inAt + 1) {
    std::snprintf(run.message, sizeof run.message, "file ends early: %zu bytes cannot hold a %u x %u picture",
                  run.inSize, w, h);
    png_longjmp(png, 1);
  }
  png_set_expand(png);  // palette to RGB, low bit depths to 8, transparency to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  // Adds an opaque alpha byte to pictures without alpha; those that have alpha by now keep their
  // own.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Has to come after all the conversions are requested, because it works out the row size they
  // lead to, which is checked next.
  png_read_update_info(png, info);
  // libpng writes whole rows into the buffer below, so a row of any other size than w * 4 would
  // not match the row pointers.
  if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    OnError(png, "the picture does not convert to 8-bit RGBA");
  run.width = w;
  run.height = h;
  // Both blocks go straight into the run, so that an error in the middle of reading leaves them
  // where RunBuffers finds them.
  run.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h * 4));
  run.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!run.pixels || !run.rows) OnError(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) run.rows[y] = run.pixels + static_cast<size_t>(y) * w * 4;
  png_read_image(png, run.rows);
  // Reads on to the end chunk, so a file cut off just after its pixels is still refused.
  png_read_end(png, nullptr);
}

void WriteBody(png_structp png, png_infop info, LibpngRun& run) {
  png_set_write_fn(png, &run, WriteToMemory, FlushMemory);
  png_set_IHDR(png, info, run.width, run.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, run.writeRows);
  png_write_end(png, nullptr);
}

// The one place libpng's errors land. Between this setjmp and libpng's
// error callback there are only LibpngRun, libpng's frames and the two
// bodies above, none with a destructor, so the jump skips no clean-up.
bool RunLibpng(LibpngRun& run) {
  png_structp png = run.writing ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &run, OnError, OnWarning)
                                : png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, OnError, OnWarning);
  if (!png) {
    if (run.message[0] == '\0') SetMessage(run, "libpng cannot start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    SetMessage(run, "out of memory");
  } else if (setjmp(png_jmpbuf(png)) == 0) {
    if (run.writing)
      WriteBody(png, info, run);
    else
      ReadBody(png, info, run);
  } else if (run.message[0] == '\0') {
    SetMessage(run, "unknown libpng error");
  }
  if (run.writing)
    png_destroy_write_struct(&png, info ? &info : nullptr);
  else
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return run.message[0] == '\0';
}

// Frees what a run allocated, whatever way it ended.
struct RunBuffers {
  LibpngRun& run;
  ~RunBuffers() {
    std::free(run.pixels);
    std::free(run.rows);
    std::free(run.out);
  }
};

}  // namespace

RgbaImage Png::DecodeRgba(const uint8_t* data, size_t size) {
  // The size is tested first so that the signature check never reads past a short input. inAt
  // still starts at 0, as libpng reads the signature again itself.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) throw PngError("not a PNG file");
  LibpngRun run;
  // Declared after run, so it is destroyed first, while the pointers it frees still exist; those
  // never allocated are null, which free accepts.
  RunBuffers buffers{run};
  run.in = data;
  run.inSize = size;
  if (!RunLibpng(run)) {
    const std::string why = run.message;
    // Recognises the limit messages of ReadBody by their opening words, so that a picture over a
    // limit is not called broken. The wording there and the test here must change together.
    if (why.rfind("PNG of ", 0) == 0) throw PngError(why);
    throw PngError("broken PNG: " + why);
  }
  RgbaImage image;
  image.width = static_cast<int>(run.width);
  image.height = static_cast<int>(run.height);
  // Copied out, since the malloc'd pixels are freed on return.
  image.bytes.assign(run.pixels, run.pixels + static_cast<size_t>(run.width) * run.height * 4);
  return image;
}

std::vector<uint8_t> Png::EncodeRgba(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
    throw PngError("cannot write a PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height));
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // The row pointers below assume a full buffer; a shorter one would have libpng read past its
  // end.
  if (image.bytes.size() != stride * static_cast<size_t>(image.height))
    throw PngError("the pixels do not fill a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " picture");
  // libpng takes non-const rows but only reads them when writing.
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  auto* first = const_cast<uint8_t*>(image.bytes.data());
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * stride;
  LibpngRun run;
  RunBuffers buffers{run};
  run.writing = true;
  run.width = static_cast<uint32_t>(image.width);
  run.height = static_cast<uint32_t>(image.height);
  run.writeRows = rows.data();
  if (!RunLibpng(run)) throw PngError(std::string("cannot write a PNG: ") + run.message);
  return std::vector<uint8_t>(run.out, run.out + run.outSize);
}

uint8_t Png::ToByte(float c) {
  float v = std::nearbyint(c * 255.0f);
  // The negated test also sends NaN to 0. Both clamps come before the cast, which is undefined for
  // a float outside the byte's range: 1.2 gives 306 and becomes 255.
  if (!(v > 0.0f)) return 0;
  if (v > 255.0f) return 255;
  return static_cast<uint8_t>(v);
}

std::vector<uint8_t> Png::Encode(const Texture2D& image) {
  RgbaImage rgba;
  rgba.width = image.width();
  rgba.height = image.height();
  // A size outside the limits skips the copying and allocates nothing; EncodeRgba then throws on
  // that size.
  if (rgba.width > 0 && rgba.height > 0 && rgba.width <= kMaxSide && rgba.height <= kMaxSide) {
    const auto w = static_cast<size_t>(rgba.width);
    const auto h = static_cast<size_t>(rgba.height);
    rgba.bytes.resize(w * h * 4);
    const auto& px = image.GetPixels();
    // PNG rows run top to bottom; the picture's row 0 is the bottom one.
    for (size_t y = 0; y < h; ++y) {
      // In a picture of 3 rows, y = 0 goes to PNG row 2 and y = 2 to row 0. Decode uses the same
      // formula to turn it back.
      uint8_t* row = rgba.bytes.data() + (h - 1 - y) * w * 4;
      for (size_t x = 0; x < w; ++x) {
        const Color& c = px[x + y * w];
        row[x * 4 + 0] = ToByte(c.r);
        row[x * 4 + 1] = ToByte(c.g);
        row[x * 4 + 2] = ToByte(c.b);
        row[x * 4 + 3] = ToByte(c.a);
      }
    }
  }
  return EncodeRgba(rgba);
}

Png::Decoded Png::Decode(const std::vector<uint8_t>& bytes) {
  Decoded result;
  RgbaImage rgba;
  try {
    rgba = DecodeRgba(bytes.data(), bytes.size());
  } catch (const PngError& e) {
    result.error = e.what();
    return result;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
    return result;
  }
  const auto w = static_cast<size_t>(rgba.width);
  const auto h = static_cast<size_t>(rgba.height);
  auto image = std::make_shared<Texture2D>(rgba.width, rgba.height);
  auto& px = image->pixels();
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* row = rgba.bytes.data() + (h - 1 - y) * w * 4;
    for (size_t x = 0; x < w; ++x)
      px[x + y * w] =
          Color(row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f, row[x * 4 + 3] / 255.0f);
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
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFile) return {nullptr, path.string() + ": file too large"};
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and is refused by Decode as not a PNG.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    return {nullptr, "cannot read " + path.string()};
  Decoded d = Decode(bytes);
  if (!d.image) d.error = path.string() + ": " + d.error;
  return d;
}

bool Png::WriteFileAtomic(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // mkostemp replaces the X's in place, so tmp holds the real name afterwards. Being in the
  // target's directory lets the rename stay within one file system.
  std::string tmp = path.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno));
  const bool written = WriteAll(fd, static_cast<const char*>(data), size);
  // Saved at once, because the calls that follow may overwrite errno.
  const int writeErrno = written ? 0 : errno;
  bool ok = (::fchmod(fd, 0644) == 0) && written;  // mkostemp makes the file private; these files are not
  // The data is flushed to disk before the rename, so the target's name does not move to contents
  // still unwritten. In each of these lines the call stands before ok, so it runs, and the
  // descriptor is closed, even after a failure.
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail("cannot write " + tmp + ": " + std::strerror(writeErrno ? writeErrno : errno));
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    // Saved before unlink, which may set errno itself.
    const int renameErrno = errno;
    ::unlink(tmp.c_str());
    return fail("cannot rename " + tmp + " to " + path.string() + ": " + std::strerror(renameErrno));
  }
  return true;
}

bool Png::Write(const std::filesystem::path& path, const Texture2D& image, std::string* error) {
  std::vector<uint8_t> bytes;
  try {
    // Encoding finishes before any file is touched, so a picture that cannot be encoded leaves the
    // target as it was.
    bytes = Encode(image);
  } catch (const PngError& e) {
    if (error) *error = path.string() + ": " + e.what();
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace Engine
