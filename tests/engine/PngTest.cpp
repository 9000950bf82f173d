/*
 * The PNG reader and writer are tested from both sides: pictures are encoded and read back, and
 * files assembled by hand cover formats and damage that the encoder would not produce. Zlib, Chunk
 * and File build such a file from raw rows, and At reads a decoded pixel back as the byte stored
 * in the file. Decode reports failure through an error text, while DecodeRgba throws. Textures
 * count rows from the bottom and PNG files from the top, so comparisons with file bytes go through
 * At.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ScreenCapture.h"
#include "engine/image/Png.h"

using Engine::Color;
using Engine::Png;
using Engine::Texture2D;
using Bytes = std::vector<uint8_t>;

namespace {

// Hand-made files for the cases an encoder would never write; zlib does the
// compressing and the checksums.
Bytes Zlib(const Bytes& raw) {
  // compressBound gives the worst-case size. compress2 replaces it with the number of bytes really
  // written, and the buffer is then cut to that; otherwise stray bytes would follow the stream.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

void Put32(Bytes& out, uint32_t v) {
  // PNG integers are stored with the highest byte first: 300 becomes 0, 0, 1, 44.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(Bytes& out, const std::string& type, const Bytes& data) {
  // The length counts the data alone, whereas the CRC below covers type and data but not the
  // length. That is why body is put together separately.
  Put32(out, static_cast<uint32_t>(data.size()));
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The defaults describe a 1 x 1 picture with 8-bit RGBA (type 6) and no interlacing, so File({},
// ...) needs just one pixel of data. Tests fill the fields by position, so their order must not
// change.
struct Header {
  uint32_t w = 1, h = 1;
  uint8_t depth = 8, type = 6, interlace = 0;
};

// A chunk to put ahead of the image data. The type must have exactly four letters, because Chunk
// writes it as given.
struct Extra {
  std::string type;
  Bytes data;
};

// The compressed data goes in unchecked, and Chunk computes a valid CRC over whatever it gets. A
// damaged stream therefore fails in decompression and not earlier at the chunk CRC. The extra
// chunks sit between IHDR and IDAT, where PNG expects a palette and transparency.
Bytes File(const Header& hd, const Bytes& zlib, const std::vector<Extra>& before = {}) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32(ihdr, hd.w);
  Put32(ihdr, hd.h);
  // The two fixed zeros are the compression and filter methods, for which PNG defines only 0.
  ihdr.insert(ihdr.end(), {hd.depth, hd.type, 0, 0, hd.interlace});
  Chunk(out, "IHDR", ihdr);
  for (const Extra& e : before) Chunk(out, e.type, e.data);
  Chunk(out, "IDAT", zlib);
  Chunk(out, "IEND", {});
  return out;
}

// The byte of channel k at (x, row) counted from the top, as the file stores it.
int At(const Texture2D& t, int x, int rowFromTop, int k) {
  // The row is flipped here: in a picture 2 high, row 0 from the top is y = 1.
  const Color c = t.GetPixel(x, t.height() - 1 - rowFromTop);
  const float v[] = {c.r, c.g, c.b, c.a};
  return Png::ToByte(v[k]);
}

TEST(Png, RoundTripKeepsRowOrderAndRoundsChannelsDeterministically) {
  Texture2D t(3, 2, Color::clear());
  t.SetPixel(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});    // bottom-left
  t.SetPixel(2, 1, {0.5f, 0.25f, 2.0f, -1.0f});  // top-right, out-of-range channels clamp
  // 0.501960784 is 128 / 255, a value that falls on a byte exactly.
  t.SetPixel(1, 1, {0.501960784f, 0, 0, 0.5f});
  auto bytes = Png::Encode(t);
  EXPECT_EQ(bytes, Png::Encode(t));
  Png::Decoded d = Png::Decode(bytes);
  ASSERT_TRUE(d.image) << d.error;
  EXPECT_EQ(d.image->width(), 3);
  EXPECT_EQ(d.image->height(), 2);
  EXPECT_FLOAT_EQ(d.image->GetPixel(0, 0).r, 1.0f);
  Color tr = d.image->GetPixel(2, 1);
  EXPECT_FLOAT_EQ(tr.r, 128 / 255.0f);  // nearbyint(127.5) is 128
  // 0.25 x 255 is 63.75, which rounds to 64. Blue 2.0 and alpha -1.0 are clamped to 255 and 0.
  EXPECT_FLOAT_EQ(tr.g, 64 / 255.0f);
  EXPECT_FLOAT_EQ(tr.b, 1.0f);
  EXPECT_FLOAT_EQ(tr.a, 0.0f);
  EXPECT_FLOAT_EQ(d.image->GetPixel(1, 1).a, 128 / 255.0f);
}

// Smooth areas, repeats and noise, so rows take different filters.
TEST(Png, RoundTripOfAssortedSizes) {
  struct Size {
    int w, h;
  };
  // The sizes run from a single pixel to 301 x 300. The last has 300 rows of 1 + 1204 bytes,
  // 361500 in all, far more than deflate's 32 KiB window.
  for (Size s : {Size{1, 1}, Size{3, 5}, Size{7, 2}, Size{300, 7}, Size{301, 300}}) {
    Texture2D t(s.w, s.h);
    // A fixed seed gives the same picture in each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        seed = seed * 1103515245u + 12345u;
        // The noise comes from bits 16 to 23, since the lowest bits of such a generator repeat
        // after very short cycles.
        const float noise = static_cast<float>((seed >> 16) & 0xFF) / 255.0f;
        // Red is a smooth ramp, green switches every 8 pixels, blue is flat on every third row and
        // noise on the others, and alpha is all noise.
        t.SetPixel(x, y, {x / static_cast<float>(s.w), (x / 8 % 2) ? 1.0f : 0.0f, y % 3 ? noise : 0.25f, noise});
      }
    auto bytes = Png::Encode(t);
    Png::Decoded d = Png::Decode(bytes);
    ASSERT_TRUE(d.image) << s.w << "x" << s.h << ": " << d.error;
    ASSERT_EQ(d.image->width(), s.w);
    ASSERT_EQ(d.image->height(), s.h);
    // Mismatches are counted and checked once per size; the largest picture alone compares 361200
    // channel bytes, too many for a message each.
    int wrong = 0;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x)
        for (int k = 0; k < 4; ++k) wrong += At(t, x, y, k) != At(*d.image, x, y, k);
    EXPECT_EQ(wrong, 0) << s.w << "x" << s.h;
  }
}

// A 3 x 5 RGBA picture whose rows use None, Sub, Up, Average and Paeth in turn.
TEST(Png, EveryRowFilterIsUndone) {
  // Each row is one filter byte followed by 3 x 4 channel bytes, so five rows take 65 bytes.
  const Bytes filtered = {0,   200, 207, 214, 221, 57,  71,  85,  99,  234, 255, 20,  41,  1,   69,  76,  83,
                          90,  177, 184, 191, 198, 113, 120, 127, 134, 2,   247, 247, 247, 247, 183, 183, 183,
                          183, 247, 247, 247, 247, 3,   15,  19,  22,  26,  113, 117, 120, 124, 177, 181, 184,
                          60,  4,   107, 107, 107, 107, 43,  43,  43,  241, 177, 184, 191, 107};
  // These are the 60 bytes without filter bytes, top row first. Channel k of pixel (x, y) is at (y
  // * 3 + x) * 4 + k, so pixel (2, 1) starts at index 20.
  const int expected[] = {200, 207, 214, 221, 57,  71,  85,  99,  234, 255, 20,  41,  69,  76,  83,
                          90,  246, 4,   18,  32,  103, 124, 145, 166, 60,  67,  74,  81,  173, 187,
                          201, 215, 94,  115, 136, 157, 45,  52,  59,  66,  222, 236, 250, 8,   79,
                          100, 121, 142, 152, 159, 166, 173, 9,   23,  37,  51,  186, 207, 228, 249};
  Png::Decoded d = Png::Decode(File({3, 5}, Zlib(filtered)));
  ASSERT_TRUE(d.image) << d.error;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(At(*d.image, x, y, k), expected[(y * 3 + x) * 4 + k]) << x << "," << y;
}

// zlib level 9 output (a dynamic-Huffman block) of a 20 x 6 RGB picture with
// Sub, Up, Average, Paeth, None and Sub rows; its Adler-32 pins every byte.
const Bytes kDynamicRgb = {
    0x78, 0xda, 0x35, 0x50, 0x01, 0x52, 0x84, 0x30, 0x0c, 0xcc, 0xa6, 0x45, 0x47, 0x0f, 0x38, 0x47, 0x0f, 0x7c, 0x8c,
    0x1f, 0xa3, 0x30, 0xfa, 0x66, 0x6f, 0x6e, 0xe4, 0x18, 0xa4, 0x8d, 0xdb, 0x82, 0x4d, 0x26, 0x4d, 0x9a, 0x6d, 0x36,
    0x09, 0x9e, 0x87, 0x6f, 0x05, 0x84, 0x87, 0xd6, 0xac, 0x5c, 0x62, 0x14, 0x1e, 0xd3, 0xc3, 0x11, 0xa5, 0x4b, 0xcf,
    0x20, 0x3b, 0x38, 0x63, 0x0c, 0x4c, 0x4b, 0x14, 0x44, 0x93, 0x94, 0x08, 0x04, 0x85, 0x08, 0x3a, 0x96, 0x61, 0x70,
    0xce, 0x55, 0xce, 0x3d, 0x3a, 0x3c, 0xc1, 0xd7, 0xea, 0x1b, 0x54, 0x0d, 0xfc, 0x59, 0x7d, 0xab, 0xee, 0x5c, 0xa9,
    0x7b, 0xf8, 0x08, 0x9a, 0x32, 0x16, 0x85, 0x4a, 0xcc, 0x91, 0x05, 0xd4, 0xe4, 0x90, 0xc0, 0x77, 0x49, 0x20, 0x49,
    0xa2, 0xb2, 0x7a, 0x12, 0xd2, 0x6c, 0xd1, 0xb6, 0x88, 0x2d, 0x8a, 0x47, 0xf9, 0xa7, 0x02, 0x2d, 0xb4, 0x90, 0x54,
    0xba, 0xb3, 0x12, 0x73, 0x86, 0x62, 0xd8, 0x05, 0x0b, 0x94, 0x01, 0xe4, 0xe8, 0xab, 0x8c, 0x73, 0x1a, 0xae, 0xf5,
    0x78, 0x3b, 0x85, 0x9f, 0x26, 0xcc, 0x6d, 0xb8, 0xb7, 0xc3, 0x42, 0x7d, 0x09, 0xf7, 0xd7, 0x30, 0xbf, 0x8d, 0x73,
    0x17, 0x96, 0x4b, 0x58, 0xba, 0x71, 0xb9, 0x8c, 0x6b, 0x3f, 0xae, 0xef, 0xd3, 0xda, 0x4f, 0x5b, 0x37, 0xfd, 0x76,
    0x9f, 0xb1, 0xff, 0x4a, 0xa8, 0xc3, 0x75, 0xaf, 0x92, 0x29, 0x2c, 0xd7, 0xcf, 0x0c, 0x9a, 0xb9, 0x19, 0xe0, 0x08,
    0x4a, 0x7f, 0xfb, 0x12, 0xff, 0xf7, 0xc9, 0xdc, 0x1f, 0x08, 0x3a, 0x69, 0x9c};

TEST(Png, DynamicHuffmanRgbDecodesWithOpaqueAlpha) {
  // Type 2 is RGB without alpha, so the decoder has to supply 255 for all 20 x 6 = 120 pixels.
  Png::Decoded d = Png::Decode(File({20, 6, 8, 2, 0}, kDynamicRgb));
  ASSERT_TRUE(d.image) << d.error;
  ASSERT_EQ(d.image->width(), 20);
  ASSERT_EQ(d.image->height(), 6);
  int sum = 0, opaque = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) {
      for (int k = 0; k < 3; ++k) sum += At(*d.image, x, y, k);
      opaque += At(*d.image, x, y, 3) == 255;
    }
  EXPECT_EQ(sum, 45703);
  EXPECT_EQ(opaque, 120);
  // A sum does not notice bytes that have changed places, so two single channels near opposite
  // corners are checked as well.
  EXPECT_EQ(At(*d.image, 1, 0, 0), 12);
  EXPECT_EQ(At(*d.image, 19, 5, 2), 247);
}

// Kinds an RGBA writer never makes still read, as 8-bit RGBA.
TEST(Png, OtherKindsReadAsRgba) {
  struct Case {
    const char* name;
    Bytes file;
    std::vector<int> rgba;  // the first pixel
  };
  // The leading 0 in each row is the filter type None. In the 2-bit case 0x40 holds the sample 01,
  // and 1 of 3 scales to 85. The 16-bit samples 0x8000 and 0x1234 become 128 and 18. The palette
  // row starts with index 1, so its first pixel takes the second colour and the second alpha. The
  // RGB pixel equals the tRNS colour, which makes it fully transparent.
  const Case cases[] = {
      {"grey", File({1, 1, 8, 0, 0}, Zlib({0, 77})), {77, 77, 77, 255}},
      {"grey with alpha", File({1, 1, 8, 4, 0}, Zlib({0, 77, 9})), {77, 77, 77, 9}},
      {"RGB with a transparent colour",
       File({1, 1, 8, 2, 0}, Zlib({0, 1, 2, 3}), {{"tRNS", {0, 1, 0, 2, 0, 3}}}),
       {1, 2, 3, 0}},
      {"palette with alpha",
       File({2, 1, 8, 3, 0}, Zlib({0, 1, 0}), {{"PLTE", {10, 20, 30, 40, 50, 60}}, {"tRNS", {255, 128}}}),
       {40, 50, 60, 128}},
      {"2-bit grey", File({1, 1, 2, 0, 0}, Zlib({0, 0x40})), {85, 85, 85, 255}},
      {"16-bit RGBA",
       File({1, 1, 16, 6, 0}, Zlib({0, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x12, 0x34})),
       {255, 128, 0, 18}},
      {"interlaced", File({1, 1, 8, 6, 1}, Zlib({0, 5, 6, 7, 8})), {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Png::Decoded d = Png::Decode(c.file);
    ASSERT_TRUE(d.image) << c.name << ": " << d.error;
    std::vector<int> got;
    for (int k = 0; k < 4; ++k) got.push_back(At(*d.image, 0, 0, k));
    EXPECT_EQ(got, c.rgba) << c.name;
  }
}

TEST(Png, BrokenTruncatedOrOversizeInputIsAClearError) {
  const Bytes good = Png::Encode(Texture2D(4, 4, Color::white()));
  const Bytes onePixel = Zlib({0, 1, 2, 3, 4});
  // The bytes are taken by value, so each case damages its own copy and good stays intact for the
  // next.
  auto with = [](Bytes b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  Bytes badAdler = onePixel;
  // A zlib stream ends with its Adler-32, so this flip leaves the pixel data right and makes only
  // the checksum wrong.
  badAdler.back() ^= 1;
  // A fixed block: literal 0, then a match at distance 2 when one byte exists.
  const Bytes tooFar = {0x78, 0x01, 0x63, 0x00, 0x42, 0x00, 0, 0, 0, 0};
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // Offsets follow the layout. The 8-byte signature and the 25-byte IHDR chunk put the header CRC
  // at bytes 29 to 32. IEND takes the last 12 bytes, so size - 13 is the final byte of the IDAT
  // CRC and size - 20 the first byte of the Adler-32. 16384 x 2048 is exactly 33554432 pixels: it
  // passes the size limit and is refused because so short a file cannot hold it.
  const Case cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG file"},
      {"bad signature", with(good, 1, 'p'), "not a PNG file"},
      {"bad header CRC", with(good, 30, static_cast<uint8_t>(good[30] ^ 1)), "IHDR: CRC error"},
      {"bad data CRC", with(good, good.size() - 13, static_cast<uint8_t>(good[good.size() - 13] ^ 0xFF)),
       "IDAT: CRC error"},
      {"bad data", with(good, good.size() - 20, static_cast<uint8_t>(good[good.size() - 20] ^ 0xFF)),
       "incorrect data check"},
      {"file cut in the data", Bytes(good.begin(), good.begin() + 45), "file ends early"},
      {"no end chunk", Bytes(good.begin(), good.end() - 12), "file ends early"},
      {"data cut short", File({}, Bytes(onePixel.begin(), onePixel.end() - 5)), "Not enough image data"},
      {"bad checksum", File({}, badAdler), "incorrect data check"},
      {"distance too far", File({}, tooFar), "invalid distance too far back"},
      {"unknown row filter", File({}, Zlib({5, 1, 2, 3, 4})), "bad adaptive filter value"},
      {"oversize side", File({20000, 1}, onePixel), "PNG of 20000 x 1 is over the limit of 16384 x 16384"},
      {"oversize total", File({16384, 16384}, onePixel), "PNG of 16384 x 16384 is over the limit of 33554432 pixels"},
      {"short file claiming a big picture", File({16384, 2048}, onePixel), "cannot hold a 16384 x 2048 picture"},
      {"zero width", File({0, 1}, onePixel), "Invalid IHDR data (Image width is zero in IHDR)"},
      {"bad bit depth", File({1, 1, 7, 6, 0}, onePixel),
       "Invalid IHDR data (Invalid color type/bit depth combination in IHDR)"},
  };
  // Each input goes through both entry points: Decode must return no image and a matching text,
  // and DecodeRgba must throw PngError.
  for (const Case& c : cases) {
    Png::Decoded d = Png::Decode(c.bytes);
    EXPECT_FALSE(d.image) << c.name;
    EXPECT_NE(d.error.find(c.error), std::string::npos) << c.name << ": " << d.error;
    EXPECT_THROW(Png::DecodeRgba(c.bytes.data(), c.bytes.size()), Engine::PngError) << c.name;
  }
  EXPECT_TRUE(Png::Decode(File({}, onePixel)).image);  // the cases above differ from a good file in one way
}

TEST(Png, WriteReplacesTheFileWholeAndAFailedWriteKeepsTheOldOne) {
  // mkdtemp writes the final name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char pattern[] = "/tmp/vantrel-png-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const auto file = dir / "a.png";
  ASSERT_TRUE(Png::Write(file, Texture2D(2, 3, Color::white())));
  ASSERT_TRUE(Png::Write(file, Texture2D(5, 1, Color::black())));
  Png::Decoded d = Png::Read(file);
  ASSERT_TRUE(d.image) << d.error;
  EXPECT_EQ(d.image->width(), 5);
  EXPECT_EQ(At(*d.image, 4, 0, 0), 0);
  // Masking with perms::all leaves out the set-id and sticky bits, so the comparison covers the
  // nine ordinary permission bits.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0644));

  std::string error;
  EXPECT_FALSE(Png::Write(file, Texture2D(0, 0), &error));
  EXPECT_NE(error.find("cannot write a PNG of 0 x 0"), std::string::npos) << error;
  EXPECT_FALSE(Png::Write(dir / "no-folder" / "b.png", Texture2D(1, 1), &error));
  EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
  // The old picture, 5 wide, must still be readable after the refused 0 x 0 write to the same
  // path.
  EXPECT_EQ(Png::Read(file).image->width(), 5);
  int files = 0;
  // The count has to come before broken.png is created below; at this point a.png is the one entry
  // expected.
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left";

  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before Read opens it.
  std::ofstream(dir / "broken.png") << "not a picture";
  EXPECT_NE(Png::Read(dir / "broken.png").error.find("broken.png: not a PNG file"), std::string::npos);
  EXPECT_NE(Png::Read(dir / "missing.png").error.find("cannot open"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Png, TheScreenshotIsAnOpaqueBlackPictureOfTheScreenSize) {
  const std::string png = Engine::ScreenCapture::EncodeBlackPng(7, 3);
  const Engine::RgbaImage image = Png::DecodeRgba(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  ASSERT_EQ(image.width, 7);
  ASSERT_EQ(image.height, 3);
  // Bytes come in groups of four, and the one with i % 4 == 3 is alpha: 255 there and 0 in the
  // colour channels.
  for (size_t i = 0; i < image.bytes.size(); ++i) EXPECT_EQ(image.bytes[i], i % 4 == 3 ? 255 : 0) << i;
}

}  // namespace
