/*
 * Writes and reads 8-bit PNG pictures with its own DEFLATE code. Encoding turns the colours into
 * RGBA bytes, filters the rows, compresses them into one zlib stream and wraps that in checksummed
 * chunks. Decoding walks the chunks, joins the image data, inflates it to an exactly known size,
 * undoes the filters and widens RGB to RGBA. Problems found while decoding are thrown as PngError
 * inside the file and become an error text in Png::Decode. Texture rows run bottom to top and PNG
 * rows top to bottom, so both directions flip them.
 */
#include "sprite/image/Png.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/WriteAll.h"

namespace Quill::Tools {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Length and distance symbols of DEFLATE: base value and extra bits.
constexpr std::array<uint16_t, 29> kLenBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Indexed by length symbol minus 257. The last entry, length 258, has its own symbol with no extra
// bits.
constexpr std::array<uint8_t, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

const std::array<uint32_t, 256>& CrcTable() {
  // Built once, on first use; an entry is the CRC effect of one byte value, so Crc32 can take a
  // byte per step instead of a bit.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  const auto& t = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Keeps two running sums, both reduced modulo 65521 after a block. Empty input gives 1, because a
// starts at 1.
uint32_t Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  while (size > 0) {
    // 5552 bytes is the most that cannot overflow 32 bits before the modulo.
    const size_t n = size < 5552 ? size : 5552;
    for (size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
    data += n;
    size -= n;
  }
  return (b << 16) | a;
}

// PNG and the zlib trailer store numbers with the highest byte first, whatever the machine's own
// order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The caller must have checked that four bytes are there. Widening before the shift keeps a top
// byte of 0x80 or more out of the sign bit of an int.
uint32_t GetU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  // The length field counts the data alone, while the CRC covers type and data but not the length.
  PutU32(out, static_cast<uint32_t>(size));
  // An index rather than a pointer, since the inserts below may move the vector's storage.
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutU32(out, Crc32(out.data() + at, size + 4));
}

// ---- Writing: per-row filter choice, then fixed-Huffman DEFLATE.

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // The order of these tests settles ties and must be the same for writing and reading, which is
  // why both use this function. For a = 10, b = 20, c = 15, p is 15 and c wins with distance 0.
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Each row takes the filter whose output has the smallest sum of magnitudes,
// the usual guess at what compresses best.
std::vector<uint8_t> FilterRows(const std::vector<uint8_t>& rgba, size_t stride, size_t rows) {
  std::vector<uint8_t> out;
  out.reserve(rows * (stride + 1));
  std::vector<uint8_t> zero(stride, 0), trial(stride), best(stride);
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* cur = rgba.data() + y * stride;
    // The row above the first one counts as zeros. Predictions come from the unfiltered bytes,
    // which Unfilter has restored by the time it needs them.
    const uint8_t* up = y > 0 ? cur - stride : zero.data();
    uint64_t bestScore = UINT64_MAX;
    uint8_t bestType = 0;
    for (uint8_t type = 0; type < 5; ++type) {
      uint64_t score = 0;
      for (size_t i = 0; i < stride; ++i) {
        // 4 is the size of an RGBA pixel, so a is the same channel of the pixel to the left.
        const int a = i >= 4 ? cur[i - 4] : 0;
        const int b = up[i];
        const int c = i >= 4 ? up[i - 4] : 0;
        int pred = 0;
        if (type == 1) pred = a;
        if (type == 2) pred = b;
        if (type == 3) pred = (a + b) / 2;
        if (type == 4) pred = Paeth(a, b, c);
        trial[i] = static_cast<uint8_t>(cur[i] - pred);
        // Read as a signed byte, a difference of 255 counts as 1, so small steps down score as low
        // as small steps up.
        score += static_cast<uint64_t>(std::abs(static_cast<int8_t>(trial[i])));
      }
      // Type 0 beats the starting score, so best is filled for every row; on a tie the lower type
      // stays. After the swap, trial holds old bytes that the next pass overwrites completely.
      if (score < bestScore) {
        bestScore = score;
        bestType = type;
        best.swap(trial);
      }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

// Packs bits into bytes from the lowest bit up. Fewer than 8 bits stay in acc_ between calls, and
// they reach the output only through Flush.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t bits, int count) {
    // bits must have nothing set above count, or it would be mixed into the values that follow. A
    // count of 0 with bits 0 changes nothing.
    acc_ |= static_cast<uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void PutCode(uint32_t code, int count) {
    uint32_t r = 0;
    // Reverses the code, because Put sends the lowest bit first: 110 in three bits is passed on as
    // 011.
    for (int i = 0; i < count; ++i) r |= ((code >> i) & 1u) << (count - 1 - i);
    Put(r, count);
  }
  void Flush() {
    if (used_ > 0) Put(0, 8 - used_);
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// Takes the whole literal and length alphabet: 0 to 255 are bytes, 256 ends the block, and higher
// symbols are match lengths. The code lengths here must agree with those in FixedLit. Symbol 65
// becomes 0x71 in 8 bits, symbol 144 becomes 0x190 in 9.
void PutLiteral(BitWriter& bw, int sym) {
  if (sym < 144)
    bw.PutCode(static_cast<uint32_t>(0x30 + sym), 8);
  else if (sym < 256)
    bw.PutCode(static_cast<uint32_t>(0x190 + sym - 144), 9);
  else if (sym < 280)
    bw.PutCode(static_cast<uint32_t>(sym - 256), 7);
  else
    bw.PutCode(static_cast<uint32_t>(0xC0 + sym - 280), 8);
}

void PutMatch(BitWriter& bw, int len, int dist) {
  // Expects len from 3 to 258 and dist from 1 to 32768; the two searches have no lower bound of
  // their own and stop at the first table entry at the latest. Length 20 finds base 19 at index
  // 12, so symbol 269 goes out with extra value 1 in 2 bits.
  int l = 28;
  while (kLenBase[static_cast<size_t>(l)] > len) --l;
  PutLiteral(bw, 257 + l);
  bw.Put(static_cast<uint32_t>(len - kLenBase[static_cast<size_t>(l)]), kLenExtra[static_cast<size_t>(l)]);
  int d = 29;
  while (kDistBase[static_cast<size_t>(d)] > dist) --d;
  // Distance codes all have 5 bits in a fixed block. Distance 100 finds base 97 at index 13 and
  // sends extra value 3 in 5 bits.
  bw.PutCode(static_cast<uint32_t>(d), 5);
  bw.Put(static_cast<uint32_t>(dist - kDistBase[static_cast<size_t>(d)]), kDistExtra[static_cast<size_t>(d)]);
}

// A zlib stream of one fixed-Huffman block; matches come from a hash of the
// next three bytes, searching a bounded chain so the cost stays linear.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  constexpr size_t kWindow = 32768;
  constexpr int kHashBits = 15;
  constexpr int kMaxChain = 32;
  constexpr size_t kMaxMatch = 258;
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, fastest-level flag
  BitWriter bw(out);
  bw.Put(1, 1);  // final block
  bw.Put(1, 2);  // fixed Huffman
  // head holds the latest position for a hash, and prev, a ring of one window, links a position to
  // the one before it with the same hash. -1 ends a chain.
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> prev(kWindow, -1);
  const size_t n = data.size();
  // Reads three bytes from i, so callers first check that i + 2 is below n. The product wraps at
  // 32 bits, and its top 15 bits pick the slot.
  auto hash = [&](size_t i) {
    const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    return static_cast<size_t>((v * 2654435761u) >> (32 - kHashBits));
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= n) return;
    const size_t h = hash(i);
    prev[i % kWindow] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < n) {
    size_t bestLen = 0, bestDist = 0;
    if (i + 2 < n) {
      int64_t cand = head[hash(i)];
      const size_t limit = std::min(kMaxMatch, n - i);
      for (int chain = 0; chain < kMaxChain && cand >= 0; ++chain) {
        const size_t c = static_cast<size_t>(cand);
        // Limits distances to 32767, inside the declared window; links from here on lead even
        // further back.
        if (i - c > kWindow - 1) break;
        // Candidates are compared byte by byte because different triples can share a hash. A match
        // may run into the bytes being coded: eight equal bytes become one literal and a match of
        // length 7 at distance 1.
        size_t len = 0;
        while (len < limit && data[c + len] == data[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = i - c;
          if (len == limit) break;
        }
        const int64_t next = prev[c % kWindow];
        if (next >= cand) break;  // the slot was reused by a newer position
        cand = next;
      }
    }
    // DEFLATE has no match shorter than 3, so a shorter one goes out as literals.
    if (bestLen >= 3) {
      PutMatch(bw, static_cast<int>(bestLen), static_cast<int>(bestDist));
      // The positions inside the match are entered too, so later data can match from the middle of
      // it. Entering comes after the search, which keeps a position from finding itself.
      for (size_t k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      PutLiteral(bw, data[i]);
      insert(i);
      ++i;
    }
  }
  PutLiteral(bw, 256);
  // The last partial byte must be out before the checksum, which is appended to the same vector
  // and starts on a byte boundary. The checksum covers the uncompressed data.
  bw.Flush();
  PutU32(out, Adler32(data.data(), data.size()));
  return out;
}

// ---- Reading.

struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Marks damaged data, while valid PNG variants that are not read throw PngError with their own
// wording. As it never returns, callers need no value after it.
[[noreturn]] void Broken(const std::string& why) { throw PngError("broken PNG: " + why); }

// Canonical Huffman code as counts per length and symbols in code order.
struct Huffman {
  // count[0] is the number of symbols without a code; Decode starts at length 1 and never uses it
  // as a code length.
  std::array<uint16_t, 16> count{};
  std::array<uint16_t, 320> symbol{};
};

// Refuses over-subscribed codes and incomplete ones, except the single
// one-bit code an encoder writes for a lone symbol.
void Build(Huffman& h, const uint8_t* lengths, int n, const char* what) {
  h.count.fill(0);
  for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
  if (h.count[0] == n) Broken(std::string("empty ") + what + " code");
  // left is the number of codes still free at the current length. Lengths {1, 2, 2} take it
  // through 1 to 0, a complete code; {1, 1, 1} take it to -1, more symbols than one bit can name.
  int left = 1;
  for (int len = 1; len < 16; ++len) {
    left <<= 1;
    left -= h.count[static_cast<size_t>(len)];
    if (left < 0) Broken(std::string("over-subscribed ") + what + " code");
  }
  if (left > 0 && !(n - h.count[0] == 1 && h.count[1] == 1)) Broken(std::string("incomplete ") + what + " code");
  // offs is where the symbols of a length begin in h.symbol. Filling in symbol order gives the
  // canonical order that Decode relies on.
  std::array<uint16_t, 16> offs{};
  for (int len = 1; len < 15; ++len)
    offs[static_cast<size_t>(len + 1)] = offs[static_cast<size_t>(len)] + h.count[static_cast<size_t>(len)];
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) h.symbol[offs[lengths[s]]++] = static_cast<uint16_t>(s);
}

// Unpacks one zlib stream into exactly expected bytes. It keeps a reference to the input, which
// must outlive it, and works for one Run, since the result is moved out at the end.
class Inflater {
 public:
  Inflater(const std::vector<uint8_t>& in, size_t expected) : in_(in), expected_(expected) {}

  std::vector<uint8_t> Run() {
    if (in_.size() < 2) Broken("image data ends early");
    const uint8_t cmf = in_[0], flg = in_[1];
    // The two header bytes, read as one number, must divide by 31: 0x7801, which Deflate writes,
    // is 30721 = 31 x 991.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0) Broken("bad zlib header");
    if (flg & 0x20) Broken("zlib preset dictionary");
    pos_ = 2;
    // Growing as data arrives keeps a small file claiming a big picture from allocating it.
    out_.reserve(std::min(expected_, in_.size() * 4 + 4096));
    bool last = false;
    while (!last) {
      last = Bits(1) != 0;
      const uint32_t type = Bits(2);
      if (type == 0)
        Stored();
      else if (type == 1)
        Codes(FixedLit(), FixedDist());
      else if (type == 2)
        Dynamic();
      else
        Broken("bad block type");
    }
    // The block readers already refuse excess output, so only a shortfall can reach this test.
    // Unfilter depends on the exact size.
    if (out_.size() != expected_) Broken("image data ends early");
    // Bytes are loaded only when bits are needed, so pos_ already stands just after the byte
    // holding the last bit.
    bitCount_ = 0;  // the checksum starts on a byte boundary
    if (in_.size() - pos_ < 4) Broken("image data ends early");
    if (GetU32(in_.data() + pos_) != Adler32(out_.data(), out_.size())) Broken("image data checksum mismatch");
    return std::move(out_);
  }

 private:
  // Takes bits from the lowest end and keeps the unused ones, fewer than 8, in bitBuf_. With an
  // empty buffer and the byte 10110101, a need of 3 returns 101 and keeps 10110. A need of 0
  // returns 0 and reads nothing.
  uint32_t Bits(int need) {
    uint32_t val = bitBuf_;
    while (bitCount_ < need) {
      if (pos_ >= in_.size()) Broken("image data ends early");
      val |= uint32_t{in_[pos_++]} << bitCount_;
      bitCount_ += 8;
    }
    bitBuf_ = need < 32 ? val >> need : 0;
    bitCount_ -= need;
    return need < 32 ? val & ((1u << need) - 1) : val;
  }

  void Emit(uint8_t b) {
    if (out_.size() >= expected_) Broken("more image data than the picture holds");
    out_.push_back(b);
  }

  void Stored() {
    // A stored block's length starts on a byte boundary, so the rest of the current byte is
    // dropped.
    bitBuf_ = 0;
    bitCount_ = 0;
    if (in_.size() - pos_ < 4) Broken("image data ends early");
    const uint32_t len = in_[pos_] | (uint32_t{in_[pos_ + 1]} << 8);
    const uint32_t nlen = in_[pos_ + 2] | (uint32_t{in_[pos_ + 3]} << 8);
    pos_ += 4;
    // The length is stored twice, the second time with its bits inverted; a difference means
    // damage.
    if (len != (~nlen & 0xFFFF)) Broken("stored block length mismatch");
    if (in_.size() - pos_ < len) Broken("image data ends early");
    // out_ never exceeds expected_, so the subtraction cannot wrap, as an addition on the other
    // side might.
    if (expected_ - out_.size() < len) Broken("more image data than the picture holds");
    out_.insert(out_.end(), in_.begin() + static_cast<long>(pos_), in_.begin() + static_cast<long>(pos_ + len));
    pos_ += len;
  }

  int Decode(const Huffman& h) {
    // first is the lowest code of the current length and index the number of symbols with shorter
    // codes. With lengths {1, 2, 2}, the bits 1, 1 miss at length 1, then give code 3 against
    // first 2 and index 1, so symbol[2] is returned.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= static_cast<int>(Bits(1));
      const int count = h.count[static_cast<size_t>(len)];
      if (code - count < first) return h.symbol[static_cast<size_t>(index + (code - first))];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    Broken("bad Huffman code");
  }

  void Codes(const Huffman& lit, const Huffman& dist) {
    for (;;) {
      const int sym = Decode(lit);
      if (sym < 256) {
        Emit(static_cast<uint8_t>(sym));
        continue;
      }
      if (sym == 256) return;
      const int l = sym - 257;
      // The fixed code also contains symbols 286 and 287, which have no entry in the length
      // tables.
      if (l >= 29) Broken("bad length symbol");
      // The order of reads is the stream's order: length symbol, its extra bits, distance symbol,
      // its extra bits.
      const size_t len = kLenBase[static_cast<size_t>(l)] + Bits(kLenExtra[static_cast<size_t>(l)]);
      const int d = Decode(dist);
      if (d >= 30) Broken("bad distance symbol");
      const size_t back = kDistBase[static_cast<size_t>(d)] + Bits(kDistExtra[static_cast<size_t>(d)]);
      if (back > out_.size()) Broken("distance too far back");
      if (expected_ - out_.size() < len) Broken("more image data than the picture holds");
      const size_t from = out_.size() - back;
      // Copies one byte at a time because the source may overlap what is being written: after
      // "ab", distance 2 and length 5 append "ababa", reading bytes that this same loop added.
      for (size_t k = 0; k < len; ++k) out_.push_back(out_[from + k]);
    }
  }

  static const Huffman& FixedLit() {
    static const Huffman h = [] {
      std::array<uint8_t, 288> l{};
      // Covers all 288 symbols, even the two that are refused later, because Build would reject
      // the code as incomplete without them.
      for (size_t s = 0; s < 288; ++s) l[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      Huffman r;
      Build(r, l.data(), 288, "literal");
      return r;
    }();
    return h;
  }
  static const Huffman& FixedDist() {
    // All 32 five-bit codes, so the code is complete; 30 and 31 are refused when met.
    static const Huffman h = [] {
      std::array<uint8_t, 32> l{};
      l.fill(5);
      Huffman r;
      Build(r, l.data(), 32, "distance");
      return r;
    }();
    return h;
  }

  void Dynamic() {
    static constexpr std::array<uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int nlen = static_cast<int>(Bits(5)) + 257;
    const int ndist = static_cast<int>(Bits(5)) + 1;
    const int ncode = static_cast<int>(Bits(4)) + 4;
    if (nlen > 286 || ndist > 30) Broken("bad code counts");
    // Room for the largest permitted 286 + 30 = 316 lengths. The array first holds the 19 lengths
    // of the helper code; Build has copied what it needs before the loop below overwrites them.
    std::array<uint8_t, 320> lengths{};
    for (int k = 0; k < ncode; ++k) lengths[kOrder[static_cast<size_t>(k)]] = static_cast<uint8_t>(Bits(3));
    Huffman lenCode;
    Build(lenCode, lengths.data(), 19, "code length");
    int k = 0;
    // Both alphabets are read as one run, since a repeat may cross from the literal lengths into
    // the distance lengths.
    while (k < nlen + ndist) {
      const int sym = Decode(lenCode);
      if (sym < 16) {
        lengths[static_cast<size_t>(k++)] = static_cast<uint8_t>(sym);
        continue;
      }
      uint8_t value = 0;
      int repeat = 0;
      // 16 repeats the previous length 3 to 6 times; 17 and 18 write zeros, 3 to 10 and 11 to 138
      // of them.
      if (sym == 16) {
        if (k == 0) Broken("repeat with no previous length");
        value = lengths[static_cast<size_t>(k - 1)];
        repeat = 3 + static_cast<int>(Bits(2));
      } else if (sym == 17) {
        repeat = 3 + static_cast<int>(Bits(3));
      } else {
        repeat = 11 + static_cast<int>(Bits(7));
      }
      if (k + repeat > nlen + ndist) Broken("code lengths overrun");
      while (repeat-- > 0) lengths[static_cast<size_t>(k++)] = value;
    }
    // Without a code for symbol 256 the block could never end properly.
    if (lengths[256] == 0) Broken("no end-of-block code");
    Huffman lit, dist;
    Build(lit, lengths.data(), nlen, "literal");
    Build(dist, lengths.data() + nlen, ndist, "distance");
    Codes(lit, dist);
  }

  const std::vector<uint8_t>& in_;
  size_t expected_;
  size_t pos_ = 0;
  uint32_t bitBuf_ = 0;
  int bitCount_ = 0;
  std::vector<uint8_t> out_;
};

struct Header {
  uint32_t w = 0, h = 0;
  int channels = 0;
};

// Reads 13 bytes, a length the caller has checked. Impossible values are reported as broken before
// real but unread variants are reported as unsupported, and size limits come last, ahead of the
// allocations based on w and h.
Header ReadHeader(const uint8_t* d) {
  Header hd;
  hd.w = GetU32(d);
  hd.h = GetU32(d + 4);
  const int depth = d[8], type = d[9];
  if (hd.w == 0 || hd.h == 0 || hd.w > 0x7FFFFFFFu || hd.h > 0x7FFFFFFFu) Broken("bad picture size");
  if (d[10] != 0) Broken("unknown compression method");
  if (d[11] != 0) Broken("unknown filter method");
  if (d[12] > 1) Broken("unknown interlace method");
  static constexpr const char* kTypeNames[] = {"grey", "?", "RGB", "palette", "grey with alpha", "?", "RGBA"};
  const bool known = type <= 6 && type != 1 && type != 5;
  if (!known) Broken("unknown colour type " + std::to_string(type));
  if (type != 2 && type != 6)
    throw PngError(std::string("unsupported PNG: ") + kTypeNames[type] + " pictures (colour type " +
                   std::to_string(type) + "); only 8-bit RGB and RGBA are read");
  if (depth != 8)
    throw PngError("unsupported PNG: bit depth " + std::to_string(depth) + "; only 8-bit RGB and RGBA are read");
  if (d[12] == 1) throw PngError("unsupported PNG: interlaced pictures");
  if (hd.w > static_cast<uint32_t>(Png::kMaxSide) || hd.h > static_cast<uint32_t>(Png::kMaxSide))
    throw PngError("PNG of " + std::to_string(hd.w) + " x " + std::to_string(hd.h) + " is over the limit of " +
                   std::to_string(Png::kMaxSide) + " x " + std::to_string(Png::kMaxSide));
  // The product is formed in 64 bits, because two permitted sides need not fit a 32-bit product.
  if (static_cast<int64_t>(hd.w) * static_cast<int64_t>(hd.h) > Png::kMaxPixels)
    throw PngError("PNG of " + std::to_string(hd.w) + " x " + std::to_string(hd.h) + " is over the limit of " +
                   std::to_string(Png::kMaxPixels) + " pixels");
  hd.channels = type == 6 ? 4 : 3;
  return hd;
}

// Undoes each row's filter in place; `data` holds a filter byte before every row.
void Unfilter(std::vector<uint8_t>& data, size_t stride, size_t rows, size_t bpp) {
  // Rows go top to bottom and bytes left to right, because a, b and c must be restored before they
  // are used. data must hold rows x (stride + 1) bytes.
  for (size_t y = 0; y < rows; ++y) {
    uint8_t* row = data.data() + y * (stride + 1);
    const uint8_t type = row[0];
    uint8_t* cur = row + 1;
    const uint8_t* up = y > 0 ? cur - (stride + 1) : nullptr;
    if (type > 4) Broken("unknown row filter " + std::to_string(type));
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? cur[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = (up && i >= bpp) ? up[i - bpp] : 0;
      int pred = 0;
      if (type == 1) pred = a;
      if (type == 2) pred = b;
      if (type == 3) pred = (a + b) / 2;
      if (type == 4) pred = Paeth(a, b, c);
      // The sum wraps modulo 256, the reverse of the subtraction in FilterRows: 200 + 100 gives
      // 44.
      cur[i] = static_cast<uint8_t>(cur[i] + pred);
    }
  }
}

// Returns the RGBA8 rows top to bottom.
std::vector<uint8_t> DecodeRgba(const std::vector<uint8_t>& bytes, uint32_t& w, uint32_t& h) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature.data(), 8) != 0) throw PngError("not a PNG file");
  size_t at = 8;
  bool haveHeader = false, ended = false;
  Header hd;
  std::vector<uint8_t> idat;
  while (!ended) {
    // Length, type and CRC take 12 bytes even in an empty chunk. at never passes the end, so the
    // subtraction cannot wrap.
    if (bytes.size() - at < 12) Broken("file ends early");
    const uint32_t len = GetU32(bytes.data() + at);
    if (len > 0x7FFFFFFFu || bytes.size() - at - 12 < len) Broken("file ends early");
    const uint8_t* type = bytes.data() + at + 4;
    const uint8_t* data = type + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    // The stored CRC is checked before the chunk's content is used.
    if (GetU32(data + len) != Crc32(type, len + 4)) Broken("CRC mismatch in chunk " + name);
    at += 12 + len;
    if (!haveHeader) {
      if (name != "IHDR" || len != 13) Broken("the first chunk is not a header");
      hd = ReadHeader(data);
      haveHeader = true;
    } else if (name == "IDAT") {
      // Image data may be split at any byte, so the pieces are joined before inflating.
      idat.insert(idat.end(), data, data + len);
    } else if (name == "IEND") {
      ended = true;
    } else if (name == "IHDR") {
      Broken("a second header");
    } else if (!(type[0] & 0x20) && name != "PLTE") {
      // A capital first letter marks a chunk that a reader must understand. Others are skipped, as
      // is a palette, which RGB and RGBA pictures do not need.
      Broken("unknown critical chunk " + name);
    }
  }
  if (idat.empty()) Broken("no image data");
  const size_t stride = static_cast<size_t>(hd.w) * static_cast<size_t>(hd.channels);
  // Each row carries one filter byte in front: a 2 x 3 RGB picture has stride 6 and must inflate
  // to 7 x 3 = 21 bytes.
  std::vector<uint8_t> raw = Inflater(idat, (stride + 1) * hd.h).Run();
  Unfilter(raw, stride, hd.h, static_cast<size_t>(hd.channels));
  std::vector<uint8_t> rgba(static_cast<size_t>(hd.w) * hd.h * 4);
  for (size_t y = 0; y < hd.h; ++y) {
    const uint8_t* src = raw.data() + y * (stride + 1) + 1;
    uint8_t* dst = rgba.data() + y * static_cast<size_t>(hd.w) * 4;
    for (size_t x = 0; x < hd.w; ++x) {
      for (int k = 0; k < hd.channels; ++k)
        dst[x * 4 + static_cast<size_t>(k)] = src[x * static_cast<size_t>(hd.channels) + static_cast<size_t>(k)];
      // RGB pictures carry no alpha, so their pixels become fully opaque.
      if (hd.channels == 3) dst[x * 4 + 3] = 255;
    }
  }
  w = hd.w;
  h = hd.h;
  return rgba;
}

}  // namespace

uint8_t Png::ToByte(float c) {
  float v = std::nearbyint(c * 255.0f);
  // Written as a negated test so that NaN, which fails every comparison, becomes 0 along with
  // negative values.
  if (!(v > 0.0f)) return 0;
  if (v > 255.0f) return 255;
  return static_cast<uint8_t>(v);
}

std::vector<uint8_t> Png::Encode(const Engine::Texture2D& image) {
  std::vector<uint8_t> out;
  const int w = image.width();
  const int h = image.height();
  // An empty result is the failure signal; Write turns it into an error text.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return out;
  // PNG rows run top to bottom; the picture's row 0 is the bottom one.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> rgba(stride * static_cast<size_t>(h));
  const auto& px = image.GetPixels();
  for (int y = 0; y < h; ++y) {
    // The flip: in a picture of height 3, texture row 0 becomes PNG row 2.
    uint8_t* row = rgba.data() + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const Engine::Color& c = px[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
      row[x * 4 + 0] = ToByte(c.r);
      row[x * 4 + 1] = ToByte(c.g);
      row[x * 4 + 2] = ToByte(c.b);
      row[x * 4 + 3] = ToByte(c.a);
    }
  }
  const std::vector<uint8_t> z = Deflate(FilterRows(rgba, stride, static_cast<size_t>(h)));
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(w));
  PutU32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, not interlaced
  PutChunk(out, "IHDR", ihdr.data(), ihdr.size());
  // Chunks hold at most 262144 bytes, so a stream of 600000 is split into 262144, 262144 and
  // 75712.
  constexpr size_t kIdatSize = size_t{1} << 18;
  for (size_t at = 0; at < z.size(); at += kIdatSize)
    PutChunk(out, "IDAT", z.data() + at, std::min(kIdatSize, z.size() - at));
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

// On failure image stays null and error says why.
Png::Decoded Png::Decode(const std::vector<uint8_t>& bytes) {
  Decoded result;
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> rgba;
  try {
    rgba = DecodeRgba(bytes, w, h);
  } catch (const PngError& e) {
    result.error = e.what();
    return result;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
    return result;
  }
  auto image = std::make_shared<Engine::Texture2D>(static_cast<int>(w), static_cast<int>(h));
  auto& px = image->pixels();
  for (uint32_t y = 0; y < h; ++y) {
    // The same flip as in Encode, so a picture written and read back keeps its orientation.
    const uint8_t* row = rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    for (uint32_t x = 0; x < w; ++x) {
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
  // A failed tellg() gives -1 and is refused here, before the value is used as a size.
  if (size < 0 || size > kMaxFile) return {nullptr, path.string() + ": file too large"};
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and is then refused by Decode for its missing signature.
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
  // The temporary file lies beside the target, so the rename stays within one directory and
  // replaces the old file in one step. O_NOFOLLOW refuses a symbolic link under the temporary
  // name.
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
  bool ok = Engine::WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The data is synced before the rename, so the final name is not given to unwritten content.
  // With ok on the right, fsync and close run even after a failed write, so the descriptor is
  // released.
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
    // Reusing ec loses the rename's reason, but the message names only the two paths.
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
