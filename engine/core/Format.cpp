/*
 * Turns numbers, dates and text into strings, and fills templates with items such as {0,8:F2}. A
 * numeric value that needs rounding or layout is first broken into a Decimal of digits and scale,
 * then rounded on those digits, and last written by the Append helpers or by CustomNumber, so the
 * layout steps do no floating-point arithmetic. FormatValue picks the route from the argument's
 * type, and ParseSpec separates standard letter formats from custom patterns. Malformed formats
 * throw Error, which TryCompositeArgs turns into nullopt. The rounding functions at the end work
 * on doubles directly and share nothing with the text path.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

namespace {

// Symbols are strings rather than single characters because some take several UTF-8 bytes.
struct CultureInfo {
  std::string_view group;
  std::string_view decimal;
  std::string_view negative;
  std::string_view percent;
  std::string_view permille;
  std::string_view currency;
  std::string_view nan;
  std::string_view positiveInfinity;
  std::string_view negativeInfinity;
};

// Kept apart so the display culture can change without touching machine data.
constexpr CultureInfo kDisplay{",", ".", "-", "%", "\xE2\x80\xB0", "$", "NaN", "Infinity", "-Infinity"};
// Differs from kDisplay in the currency sign alone.
constexpr CultureInfo kInvariant{",", ".", "-", "%", "\xE2\x80\xB0", "\xC2\xA4", "NaN", "Infinity", "-Infinity"};

const CultureInfo& Info(Format::Culture c) { return c == Format::Culture::Invariant ? kInvariant : kDisplay; }

// Being noreturn lets value-returning functions end in a call to it without a return statement.
[[noreturn]] void Fail() { throw Error(Format::kFormatError); }

// A decimal value 0.d1d2d3... x 10^scale; no leading or trailing zero digits,
// and no digits at all for zero.
struct Decimal {
  // May be set while the value is zero, as for -0.0 or a small negative rounded away, so code that
  // prints the sign tests IsZero too.
  bool negative = false;
  std::string digits;
  // 1230 is held as digits "123" with scale 4, and 0.05 as digits "5" with scale -1.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
  Decimal d;
  d.negative = negative;
  if (v == 0) return d;
  d.digits = fmt::format("{}", v);
  // Must be taken before the trailing zeros go: 1200 has scale 4 and then keeps just "12".
  d.scale = static_cast<int>(d.digits.size());
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The shortest text that reads back as the same value, as digits and scale.
template <typename T>
Decimal FromFloating(T v) {
  Decimal d;
  // signbit also catches -0.0, which a comparison with zero would miss.
  d.negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  // Without a precision argument to_chars writes the shortest round-trip form. std::fabs keeps a
  // float a float, so 0.1f gives the digit "1" and not the long tail of its double value.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = s.find('e');
  for (char c : s.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  std::string_view exp = s.substr(e + 1);
  // from_chars rejects a leading plus sign, so it is removed first.
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // The text has one digit before the point while Decimal has none, hence the extra one: 1250 is
  // written 1.25e+03 and becomes "125" with scale 4.
  d.scale = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `pos` significant digits, halves away from zero.
void RoundDigits(Decimal& d, int pos) {
  // Any pos is accepted: a negative one leaves zero, and one at or past the digit count changes
  // nothing. A round-up drops trailing nines and raises the digit before them, so "1996" kept to 3
  // digits becomes "2" at the same scale, which is 2000.
  int count = static_cast<int>(d.digits.size());
  int i = 0;
  while (i < pos && i < count) ++i;
  if (i == pos && i < count && d.digits[static_cast<size_t>(i)] >= '5') {
    while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      d.digits[static_cast<size_t>(i - 1)]++;
    } else {
      // No digit is left to raise, so the value becomes the next power of ten: "996" kept to 2
      // digits turns into "1" with the scale one higher. This is also how 0.6 rounds to 1 when pos
      // is 0.
      d.scale++;
      d.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '0') --i;
  }
  d.digits.resize(static_cast<size_t>(std::max(i, 0)));
  // Gives zero a single form, which the layout code relies on.
  if (d.digits.empty()) d.scale = 0;
}

// A separator follows a digit when a nonzero multiple of three digits remains, so 1234567 becomes
// 1,234,567. The input must be bare digits without a sign.
void AppendGrouped(std::string& out, const std::string& integer, const CultureInfo& ci) {
  size_t n = integer.size();
  for (size_t k = 0; k < n; ++k) {
    out += integer[k];
    size_t left = n - k - 1;
    if (left > 0 && left % 3 == 0) out += ci.group;
  }
}

// Expects d to be rounded to the precision already, since surplus digits are dropped without
// rounding. Missing digits are filled with zeros.
void AppendFixed(std::string& out, const Decimal& d, int precision, bool group, const CultureInfo& ci) {
  size_t di = 0;
  int digPos = d.scale;
  std::string integer;
  if (digPos > 0) {
    for (int k = 0; k < digPos; ++k) integer += di < d.digits.size() ? d.digits[di++] : '0';
  } else {
    integer = "0";
  }
  if (group)
    AppendGrouped(out, integer, ci);
  else
    out += integer;
  if (precision > 0) {
    out += ci.decimal;
    // A negative scale means zeros between the point and the first digit. With 0.05 and precision
    // 3, one zero is written here and the loop below adds "50", giving 0.050.
    if (digPos < 0) {
      int zeros = std::min(-digPos, precision);
      out.append(static_cast<size_t>(zeros), '0');
      precision -= zeros;
    }
    for (; precision > 0; --precision) out += di < d.digits.size() ? d.digits[di++] : '0';
  }
}

// minDigits counts digits alone, not the sign: 5 with a minimum of 3 gives 005.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign,
                    const CultureInfo& ci) {
  out += expChar;
  if (value < 0) {
    out += ci.negative;
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  out += fmt::format("{:0{}}", value, minDigits);
}

void AppendScientific(std::string& out, const Decimal& d, int precision, char expChar, const CultureInfo& ci) {
  size_t di = 0;
  out += di < d.digits.size() ? d.digits[di++] : '0';
  if (precision > 0) {
    out += ci.decimal;
    for (int k = 0; k < precision; ++k) out += di < d.digits.size() ? d.digits[di++] : '0';
  }
  // One digit stands before the point, so the exponent is scale minus one: 1250 at precision 2
  // gives 1.25E+003. Zero has scale 0 and would otherwise show an exponent of -1.
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, 3, true, ci);
}

void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char expChar, const CultureInfo& ci) {
  int digPos = d.scale;
  bool scientific = false;
  // Exponent form starts above maxDigits integer digits or below 0.0001. 0.0001 has scale -3 and
  // stays plain, while 0.00001 has scale -4 and becomes 1E-05.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t di = 0;
  if (digPos > 0) {
    do {
      out += di < d.digits.size() ? d.digits[di++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  // Trailing zeros are not stored, so whole numbers get no decimal point.
  if (di < d.digits.size() || digPos < 0) {
    out += ci.decimal;
    for (; digPos < 0; ++digPos) out += '0';
    while (di < d.digits.size()) out += d.digits[di++];
  }
  if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true, ci);
}

// --- custom numeric patterns ---------------------------------------------------

size_t FindSection(std::string_view f, int section) {
  // Returns the offset where the section starts. A missing or empty section gives 0, the first
  // section, and semicolons inside quotes or after a backslash do not count. In "0;(0);zero"
  // section 1 starts at 2 and section 2 at 6.
  if (section == 0) return 0;
  size_t src = 0;
  while (src < f.size()) {
    char ch = f[src++];
    if (ch == '\'' || ch == '"') {
      while (src < f.size() && f[src++] != ch) {
      }
    } else if (ch == '\\') {
      if (src < f.size()) ++src;
    } else if (ch == ';') {
      if (--section != 0) continue;
      if (src < f.size() && f[src] != ';') return src;
      return 0;
    }
  }
  return 0;
}

// The sign takes three bytes, so callers that have consumed the first byte skip two more.
bool IsPermille(std::string_view f, size_t i) { return f.substr(i, 3) == "\xE2\x80\xB0"; }

// Works in two passes over one section: the first counts placeholders and settles scaling and
// rounding, the second writes the text. Both must skip quotes, escapes and exponents alike, or the
// counts stop matching the placeholders met while writing.
std::string CustomNumber(Decimal d, std::string_view f, const CultureInfo& ci) {
  int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0, scaleAdjust = 0;
  bool groupSeps = false, scientific = false;
  size_t section = FindSection(f, d.IsZero() ? 2 : d.negative ? 1 : 0);
  // Runs a second time when rounding turns the value into zero and the zero section differs: 0.3
  // with "0;-0;none" rounds to zero and prints none. Zero takes the other branch below, so there
  // is no third round.
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = std::numeric_limits<int>::max();
    lastDigit = 0;
    scientific = false;
    int thousandPos = -1, thousandCount = 0;
    groupSeps = false;
    scaleAdjust = 0;
    size_t src = section;
    while (src < f.size() && f[src] != ';') {
      char ch = f[src++];
      switch (ch) {
        case '#':
          digitCount++;
          break;
        case '0':
          // Remembers how many placeholders precede the first '0'; lastDigit likewise marks the
          // end of the last one. Between them they bound the positions that must show a digit.
          if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
          digitCount++;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma before any digit placeholder or after the decimal point has no effect.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                thousandCount++;
                break;
              }
              // An earlier comma stood further left, so it was a grouping mark and not a scaling
              // one.
              groupSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < f.size() && f[src++] != ch) {
          }
          break;
        case '\\':
          if (src < f.size()) src++;
          break;
        case 'E':
        case 'e':
          // E starts an exponent when a zero follows, with or without a sign between; otherwise it
          // is plain text.
          if ((src < f.size() && f[src] == '0') ||
              (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
            // The increment comes first to step over the sign or the first zero.
            while (++src < f.size() && f[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (IsPermille(f, src - 1)) {
            scaleAdjust += 3;
            src += 2;
          }
          break;
      }
    }
    // Without a '.', the point sits after the last placeholder.
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas directly before the point divide by 1000 each: "0,," shows 1234567 as 1. In
      // "#,##0," the last comma scales and the first one groups.
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        groupSeps = true;
    }
    if (!d.IsZero()) {
      // Percent, permille and comma scaling just move the scale, which is exact. It must precede
      // rounding so that the shown digits are the ones rounded.
      d.scale += scaleAdjust;
      // Exponent patterns keep one digit per placeholder; others keep the integer digits plus the
      // decimal places. 3.14159 with "0.00" gives 1 + 3 - 1 = 3 digits.
      int pos = scientific ? digitCount : d.scale + digitCount - decimalPos;
      RoundDigits(d, pos);
      if (d.IsZero()) {
        size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      d.scale = 0;
    }
    break;
  }

  // From here the two values change meaning: firstDigit is the count of integer digits that must
  // show, and lastDigit is minus the count of decimals that must show. "#,##0.00" gives 1 and -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos = 0, adjust = 0;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos counts down over the output positions and reaches 0 at the decimal point. A positive
    // adjust is the number of integer digits beyond the placeholders; a negative one is the number
    // of placeholders passed before the first stored digit. 5 with "000" starts at digPos 3 and
    // adjust -2.
    digPos = d.scale > decimalPos ? d.scale : decimalPos;
    adjust = d.scale - decimalPos;
  }

  std::vector<int> sepPos;  // digit positions after which a group separator goes
  if (groupSeps) {
    // Counts the integer digits that will really print, so 5 with "#,##0" gets no separator while
    // 1234567 gets them at 3 and 6.
    int total = digPos + (adjust < 0 ? adjust : 0);
    int numDigits = firstDigit > total ? firstDigit : total;
    for (int g = 3; numDigits > g; g += 3) sepPos.push_back(g);
  }
  // Digits are written from the left, so the highest separator position is used first.
  int sepIndex = static_cast<int>(sepPos.size()) - 1;

  std::string out;
  size_t di = 0;
  auto nextDigit = [&]() -> char { return di < d.digits.size() ? d.digits[di++] : '\0'; };
  auto maybeSeparator = [&]() {
    if (groupSeps && digPos > 1 && sepIndex >= 0 && digPos == sepPos[static_cast<size_t>(sepIndex)] + 1) {
      out += ci.group;
      --sepIndex;
    }
  };
  bool decimalWritten = false;
  size_t src = section;
  while (src < f.size() && f[src] != ';') {
    char ch = f[src++];
    // 12345 with "00" writes 123 here and leaves 45 to the placeholders. The '.' is included for
    // patterns such as ".00" that have no integer placeholder.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits beyond the placeholders come out before the first one.
      while (adjust > 0) {
        char c = nextDigit();
        out += c ? c : '0';
        maybeSeparator();
        digPos--;
        adjust--;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c = '\0';
        // No stored digit belongs to this position yet, so a zero is written if the position is
        // required, and otherwise nothing.
        if (adjust < 0) {
          adjust++;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          c = nextDigit();
          // Stored digits have run out; zeros continue until the last required decimal. '#' and
          // '0' share this code because the bounds already hold the difference, so 5 with "0#"
          // prints 05.
          if (!c) c = digPos > lastDigit ? '0' : '\0';
        }
        if (c) {
          out += c;
          maybeSeparator();
        }
        digPos--;
        break;
      }
      case '.':
        // Points after the first do not match position 0 or find the flag set, and print nothing.
        if (digPos != 0 || decimalWritten) break;
        // The point needs a required decimal or a remaining digit to follow it, so 5 with "0.##"
        // prints 5.
        if (lastDigit < 0 || (decimalPos < digitCount && di < d.digits.size())) {
          out += ci.decimal;
          decimalWritten = true;
        }
        break;
      case '%':
        out += ci.percent;
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < f.size() && f[src] != ch) out += f[src++];
        // Steps over the closing quote; an unterminated literal runs to the end of the pattern.
        if (src < f.size()) src++;
        break;
      case '\\':
        if (src < f.size()) out += f[src++];
        break;
      case 'E':
      case 'e': {
        if (scientific) {
          bool positiveSign = false;
          size_t at = src;
          if (at < f.size() && f[at] == '0') {
          } else if (at + 1 < f.size() && f[at] == '+' && f[at + 1] == '0') {
            // '+' shows the sign for every exponent, while '-' or no sign shows it for negative
            // ones alone.
            positiveSign = true;
            ++at;
          } else if (at + 1 < f.size() && f[at] == '-' && f[at + 1] == '0') {
            ++at;
          } else {
            out += ch;
            break;
          }
          int zeros = 0;
          while (at < f.size() && f[at] == '0') {
            ++zeros;
            ++at;
          }
          src = at;
          // decimalPos digits stand before the point, so they come off the scale: 1234 with
          // "0.00E+00" has scale 4, exponent 3, and prints 1.23E+03.
          int exp = d.IsZero() ? 0 : d.scale - decimalPos;
          AppendExponent(out, exp, ch, std::min(zeros, 10), positiveSign, ci);
          // Makes any later E in the section plain text.
          scientific = false;
        } else {
          out += ch;
          // The sign and zeros are copied along with the letter because the first pass did not
          // count those zeros as placeholders.
          if (src < f.size() && (f[src] == '+' || f[src] == '-')) out += f[src++];
          while (src < f.size() && f[src] == '0') out += f[src++];
        }
        break;
      }
      default:
        if (IsPermille(f, src - 1)) {
          out += ci.permille;
          src += 2;
        } else {
          out += ch;
        }
        break;
    }
  }
  // A separate negative section supplies its own marks: -5 with "0;(0)" prints (5). Otherwise the
  // sign goes before any literal text, so "$0" gives -$5.
  if (d.negative && section == 0 && !d.IsZero()) out.insert(0, ci.negative);
  return out;
}

// --- standard numeric formats --------------------------------------------------

struct Spec {
  char letter = 0;     // 0 for a custom pattern
  int precision = -1;  // -1 when not given
};

// A standard format is one letter with at most two digits, such as N2; an empty one means G.
// Everything else is a custom pattern, signalled by letter 0. Unknown letters are passed on for
// the formatters to reject.
Spec ParseSpec(std::string_view f) {
  if (f.empty()) return {'G', -1};
  char c = f[0];
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter || f.size() > 3) return {};
  int precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (char ch : f.substr(1)) {
      if (ch < '0' || ch > '9') return {};
      precision = precision * 10 + (ch - '0');
    }
  }
  return {c, precision};
}

// The test comes after rounding, so -0.001 with F2 prints 0.00 with no sign.
std::string Signed(const Decimal& d, std::string body, const CultureInfo& ci) {
  if (d.negative && !d.IsZero()) return std::string(ci.negative) + body;
  return body;
}

// Formats shared by integers and floating values; nullopt when the letter is not one of them.
std::optional<std::string> StandardCommon(Decimal d, Spec s, const CultureInfo& ci) {
  std::string body;
  switch (s.letter) {
    case 'N':
    case 'n':
    case 'F':
    case 'f': {
      int p = s.precision < 0 ? 2 : s.precision;
      // The integer digits plus p decimals are kept. A value too small to show gives a pos of zero
      // or less, which RoundDigits handles.
      RoundDigits(d, d.scale + p);
      AppendFixed(body, d, p, s.letter == 'N' || s.letter == 'n', ci);
      return Signed(d, body, ci);
    }
    case 'P':
    case 'p': {
      int p = s.precision < 0 ? 2 : s.precision;
      // Multiplying by 100 is a shift of two places, so 0.125 prints exactly 12.50% at the default
      // precision.
      if (!d.IsZero()) d.scale += 2;
      RoundDigits(d, d.scale + p);
      AppendFixed(body, d, p, true, ci);
      body += ci.percent;
      return Signed(d, body, ci);
    }
    case 'C':
    case 'c': {
      int p = s.precision < 0 ? 2 : s.precision;
      RoundDigits(d, d.scale + p);
      // The symbol is part of the body, so Signed puts the minus before it: -$1,234.50.
      body += ci.currency;
      AppendFixed(body, d, p, true, ci);
      return Signed(d, body, ci);
    }
    case 'E':
    case 'e': {
      int p = s.precision < 0 ? 6 : s.precision;
      // p decimals plus the one digit before the point.
      RoundDigits(d, p + 1);
      AppendScientific(body, d, p, s.letter, ci);
      return Signed(d, body, ci);
    }
    default:
      return std::nullopt;
  }
}

// magnitude drives the decimal forms, while bits holds the two's complement pattern for hex.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format,
                          const CultureInfo& ci) {
  Spec s = ParseSpec(format);
  Decimal d = FromUnsigned(magnitude, negative);
  if (s.letter == 0) return CustomNumber(d, format, ci);
  switch (s.letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
      // Without a precision all digits print and an exponent is never used.
      if (s.precision <= 0 || s.letter == 'R' || s.letter == 'r') {
        std::string body = fmt::format("{}", magnitude);
        return negative ? std::string(ci.negative) + body : body;
      }
      // 12345 with G3 keeps "123", and its scale of 5 exceeds 3, so it prints 1.23E+04.
      RoundDigits(d, s.precision);
      std::string body;
      AppendGeneral(body, d, s.precision, s.letter == 'g' ? 'e' : 'E', ci);
      return Signed(d, body, ci);
    }
    case 'D':
    case 'd': {
      // Precision is a minimum digit count that leaves out the sign: -5 with D3 gives -005.
      std::string body = fmt::format("{:0{}}", magnitude, std::max(s.precision, 1));
      return negative ? std::string(ci.negative) + body : body;
    }
    case 'X':
    case 'x': {
      int width = std::max(s.precision, 1);
      return s.letter == 'X' ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
    }
    default:
      break;
  }
  if (auto r = StandardCommon(d, s, ci)) return *r;
  Fail();
}

// Follows the same route as FormatInteger but rejects D and X, and ignores the precision given
// with R.
template <typename T>
std::string FormatFloating(T v, std::string_view format, const CultureInfo& ci) {
  // Custom patterns see the value at its display precision; the general form
  // switches to an exponent only past the round-trip digit count.
  constexpr int kPrecision = std::is_same_v<T, float> ? 7 : 15;
  constexpr int kRoundTripDigits = std::is_same_v<T, float> ? 9 : 17;
  Spec s = ParseSpec(format);
  // Letters are checked before NaN and infinity, so an unsupported one throws whatever the value
  // is.
  if (s.letter != 0 && std::string_view("CcDdEeFfGgNnPpRrXx").find(s.letter) == std::string_view::npos) Fail();
  if (s.letter == 'D' || s.letter == 'd' || s.letter == 'X' || s.letter == 'x') Fail();
  if (std::isnan(v)) return std::string(ci.nan);
  if (std::isinf(v)) return std::string(v > 0 ? ci.positiveInfinity : ci.negativeInfinity);
  Decimal d = FromFloating(v);
  if (s.letter == 0) {
    // Hides binary noise: the double 0.30000000000000004 is cut to 15 digits and shows as 0.3.
    RoundDigits(d, kPrecision);
    return CustomNumber(d, format, ci);
  }
  if (s.letter == 'G' || s.letter == 'g' || s.letter == 'R' || s.letter == 'r') {
    char expChar = (s.letter == 'g' || s.letter == 'r') ? 'e' : 'E';
    std::string body;
    if (s.precision <= 0 || s.letter == 'R' || s.letter == 'r') {
      // For double the limit is at least 17, so 1e16 prints in full and 1e17 becomes 1E+17.
      AppendGeneral(body, d, std::max(static_cast<int>(d.digits.size()), kRoundTripDigits), expChar, ci);
    } else {
      RoundDigits(d, s.precision);
      AppendGeneral(body, d, s.precision, expChar, ci);
    }
    return Signed(d, body, ci);
  }
  if (auto r = StandardCommon(d, s, ci)) return *r;
  Fail();
}

// Counts every byte that is not a UTF-8 continuation byte, so an accented letter stored in two
// bytes fills one column of padding.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string FormatValue(const FormatArg& arg, std::string_view format, const CultureInfo& ci) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          // Booleans, characters and text ignore the format string.
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
          return std::string(1, v);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(v);
        } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
          return format.empty() ? v.ToString() : v.ToString(format);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return FormatFloating(v, format, ci);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          uint64_t mag =
              v < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
          // Narrowing to 32 bits first makes -1 print as FFFFFFFF under X, not as sixteen digits.
          return FormatInteger(mag, v < 0, static_cast<uint32_t>(v), format, ci);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          // Unsigned subtraction gives the right magnitude even for the lowest int64_t, where
          // plain negation would overflow.
          uint64_t mag = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
          return FormatInteger(mag, v < 0, static_cast<uint64_t>(v), format, ci);
        } else {
          // Treats the value as its own magnitude with no sign, so a signed type needs a branch of
          // its own above.
          return FormatInteger(v, false, v, format, ci);
        }
      },
      arg.Get());
}

double RoundScaled(double value, int decimals, bool halfEven) {
  if (decimals < 0 || decimals > 15) throw Error("Rounding digits must be between 0 and 15, inclusive.");
  // Doubles this large have no fractional part, so there is nothing to round; NaN and infinity
  // also come back unchanged.
  if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
  static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  double power = kPow10[decimals];
  double scaled = value * power;
  if (!std::isfinite(scaled)) return value;
  // Truncation goes toward zero, so the fraction keeps the sign of the value. The tests below
  // therefore use its absolute value, and copysign steps away from zero.
  double whole = std::trunc(scaled);
  double fraction = scaled - whole;
  if (halfEven) {
    double r = std::fabs(fraction);
    // An exact half moves only when the whole part is odd, so it lands on the even neighbour.
    if (r > 0.5 || (r == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += std::copysign(1.0, scaled);
  } else if (std::fabs(fraction) >= 0.5) {
    whole += std::copysign(1.0, scaled);
  }
  return whole / power;
}

}  // namespace

bool FormatArg::IsNumber() const {
  // Lists what is not a number, so a type newly added to the variant counts as one until it is
  // named here.
  return !std::holds_alternative<bool>(value_) && !std::holds_alternative<char>(value_) &&
         !std::holds_alternative<std::string_view>(value_) && !std::holds_alternative<DateTime>(value_) &&
         !std::holds_alternative<TimeSpan>(value_);
}

std::string Format::Value(const FormatArg& value, std::string_view format, Culture culture) {
  return FormatValue(value, format, Info(culture));
}

// One cursor, i, moves through the pattern and is shared by the helper lambdas. An item is an
// index, an optional comma and width, and an optional colon and format, with spaces allowed after
// the index, the comma and the width.
std::string Format::CompositeArgs(Culture culture, std::string_view p, std::span<const FormatArg> args,
                                  const Provider* provider) {
  const CultureInfo& ci = Info(culture);
  constexpr int kLimit = 1'000'000;
  std::string out;
  out.reserve(p.size() + 16 * args.size());
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < p.size() && p[i] == ' ') ++i;
  };
  auto readNumber = [&]() -> int {
    // At least one digit is required, so "{}" and "{ 0}" both throw.
    if (i >= p.size() || p[i] < '0' || p[i] > '9') Fail();
    int v = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
      v = v * 10 + (p[i++] - '0');
      // Checked after each digit, which keeps v far from overflow however long the number is.
      if (v >= kLimit) Fail();
    }
    return v;
  };
  while (i < p.size()) {
    char ch = p[i];
    if (ch == '}') {
      if (i + 1 < p.size() && p[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      // A single closing brace outside an item is an error and not literal text.
      Fail();
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < p.size() && p[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    int index = readNumber();
    skipSpaces();
    int width = 0;
    bool leftAlign = false;
    if (i < p.size() && p[i] == ',') {
      ++i;
      skipSpaces();
      if (i < p.size() && p[i] == '-') {
        leftAlign = true;
        ++i;
      }
      width = readNumber();
      skipSpaces();
    }
    std::string_view itemFormat;
    if (i < p.size() && p[i] == ':') {
      size_t start = ++i;
      // The item format ends at the first closing brace, so doubled braces are no escape here.
      while (i < p.size() && p[i] != '}') {
        if (p[i] == '{') Fail();
        ++i;
      }
      itemFormat = p.substr(start, i - start);
    }
    if (i >= p.size() || p[i] != '}') Fail();
    ++i;
    // Unused arguments are accepted, but an index past the end throws.
    if (static_cast<size_t>(index) >= args.size()) Fail();
    const FormatArg& arg = args[static_cast<size_t>(index)];
    std::optional<std::string> text;
    // The provider is asked first, and nullopt from it means the built-in formatting applies.
    if (provider && *provider) text = (*provider)(itemFormat, arg);
    if (!text) text = FormatValue(arg, itemFormat, ci);
    size_t len = CodePoints(*text);
    // Width is a minimum, so longer text is never cut. "abc" in {0,5} gets two spaces before it,
    // and in {0,-5} two after.
    size_t pad = static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += *text;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

std::optional<std::string> Format::TryCompositeArgs(Culture culture, std::string_view pattern,
                                                    std::span<const FormatArg> args, const Provider* provider) {
  // Errors thrown by the provider also end as nullopt if they are of type Error; other exceptions
  // pass through.
  try {
    return CompositeArgs(culture, pattern, args, provider);
  } catch (const Error&) {
    return std::nullopt;
  }
}

// 2.5 to 0 decimals gives 2 here and 3 in the function below.
double Format::RoundHalfEven(double value, int decimals) { return RoundScaled(value, decimals, true); }
double Format::RoundHalfAwayFromZero(double value, int decimals) { return RoundScaled(value, decimals, false); }

}  // namespace Engine
