#include "framework/core/KoreanJosa.h"

namespace Drovane {

namespace {

constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulLast = 0xD7A3;
constexpr int kRieulIndex = 8;
constexpr std::string_view kEuroMarker = "(으/로)";

// Code point that ends just before byte `end`; 0 for a broken sequence, which
// then counts as a vowel ending like any non-Hangul character.
char32_t CodePointBefore(std::string_view s, size_t end) {
  if (end == 0) return 0;
  size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) --start;
  auto lead = static_cast<unsigned char>(s[start]);
  size_t len = end - start;
  size_t want = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (want != len) return 0;
  if (len == 1) return lead;
  char32_t cp = lead & (0x7F >> len);
  for (size_t i = start + 1; i < end; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

std::string EscapedAlternation(const std::array<Josa::Marker, 12>& markers) {
  std::string pattern;
  for (const Josa::Marker& m : markers) {
    if (!pattern.empty()) pattern += '|';
    for (char ch : m.text) {
      if (ch == '(' || ch == ')' || ch == '/') pattern += '\\';
      pattern += ch;
    }
  }
  return pattern;
}

int JongIndex(char32_t ch) {
  if (ch < kHangulFirst || ch > kHangulLast) return 0;
  return static_cast<int>((ch - kHangulFirst) % 28);
}

}  // namespace

Josa::Josa()
    : _josaPatternPaird{{
          {"(이/가)", {"이", "가"}},
          {"(와/과)", {"과", "와"}},
          {"(을/를)", {"을", "를"}},
          {"(은/는)", {"은", "는"}},
          {"(아/야)", {"아", "야"}},
          {"(이/여)", {"이여", "여"}},
          {"(으/로)", {"으로", "로"}},
          {"(이/라)", {"이라", "라"}},
          {"(이는/는)", {"이는", "는"}},
          {"(이가/가)", {"이가", "가"}},
          {"(이랑/랑)", {"이랑", "랑"}},
          {"(이면/면)", {"이면", "면"}},
      }},
      _josaRegex(EscapedAlternation(_josaPatternPaird), std::regex::ECMAScript | std::regex::optimize) {}

bool Josa::HasJong(char32_t ch) { return JongIndex(ch) != 0; }

bool Josa::HasJongExceptRieul(char32_t ch) {
  int j = JongIndex(ch);
  return j != 0 && j != kRieulIndex;
}

const Josa::Marker* Josa::MarkerOf(std::string_view text) const {
  for (const Marker& m : _josaPatternPaird) {
    if (m.text == text) return &m;
  }
  return nullptr;
}

std::string Josa::Replace(std::string_view src) const {
  // Most texts hold no marker; they skip the expression.
  if (src.find('(') == std::string_view::npos) return std::string(src);
  std::string out;
  out.reserve(src.size());
  size_t copied = 0;
  const char* begin = src.data();
  for (std::cregex_iterator it(begin, begin + src.size(), _josaRegex), end; it != end; ++it) {
    const size_t pos = static_cast<size_t>(it->position(0));
    const size_t length = static_cast<size_t>(it->length(0));
    const Marker* m = MarkerOf(src.substr(pos, length));
    if (!m) continue;
    out.append(src.substr(copied, pos - copied));
    std::string_view form;
    if (pos == 0) {
      form = m->pair.josa1;
    } else {
      char32_t c = CodePointBefore(src, pos);
      bool decided = false;
      // A bracketed placeholder in front of a marker: the text is not filled in yet.
      if (c == U']') return std::string(src);
      if (c == U'>') {
        size_t open = pos >= 2 ? src.rfind('<', pos - 2) : std::string_view::npos;
        if (open == std::string_view::npos || open == 0) {
          // No word in front of the tag to decide by.
          form = m->pair.josa2;
          decided = true;
        } else {
          c = CodePointBefore(src, open);
        }
      }
      if (!decided) {
        bool consonant = m->text == kEuroMarker ? HasJongExceptRieul(c) : HasJong(c);
        form = consonant ? m->pair.josa1 : m->pair.josa2;
      }
    }
    out.append(form);
    copied = pos + length;
  }
  out.append(src.substr(copied));
  return out;
}

const Josa& KoreanJosa::_josa() {
  static const Josa josa;
  return josa;
}

std::string KoreanJosa::ReplaceJosa(std::string_view src) { return _josa().Replace(src); }

}  // namespace Drovane
