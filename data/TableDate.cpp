/*
 * Turns a cell's date text into a DateTime in one forward pass. TryParse strips spaces and tabs
 * and hands the rest to ParseTrimmed, which picks the year-first or the month-first form and reads
 * it piece by piece through a Cursor. Parse takes the same path but throws where TryParse returns
 * empty. A leftover character or an impossible calendar day rejects the whole text.
 */
#include "data/TableDate.h"

#include <string>

#include "engine/core/Error.h"

namespace VantrelPuzzle::Data {

namespace {

struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  // Moves only on a match, so after a failed Eat the caller can try another separator at the same
  // place.
  bool Eat(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Between `min` and `max` digits.
  std::optional<int> Number(size_t min, size_t max) {
    // Digits beyond `max` stay unread and fail the next step: "123/4/2024" reads 12, then finds
    // '3' instead of '/'.
    size_t start = i;
    int v = 0;
    while (i < s.size() && i - start < max && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    if (i - start < min) return std::nullopt;
    return v;
  }
};

bool ValidDate(int y, int m, int d) {
  // The month range is tested first, so DaysInMonth gets only months 1 to 12.
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= Engine::DateTime::DaysInMonth(y, m);
}

// "h:mm[:ss]" with `hourDigits` digits of hour.
bool ReadTime(Cursor& c, size_t hourMin, size_t hourMax, bool secondsRequired, int& h, int& mi, int& sec) {
  // The hour's range is left to the caller, because it depends on whether AM or PM follows.
  auto hh = c.Number(hourMin, hourMax);
  if (!hh || !c.Eat(':')) return false;
  auto mm = c.Number(2, 2);
  if (!mm) return false;
  h = *hh;
  mi = *mm;
  sec = 0;
  if (c.Eat(':')) {
    auto ss = c.Number(2, 2);
    if (!ss) return false;
    sec = *ss;
  } else if (secondsRequired) {
    return false;
  }
  return mi <= 59 && sec <= 59;
}

std::optional<Engine::DateTime> ParseTrimmed(std::string_view text) {
  Cursor c{text};
  int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0;
  // The length test comes first, so text[4] exists.
  if (text.size() >= 10 && text[4] == '-') {
    auto yy = c.Number(4, 4);
    if (!yy || !c.Eat('-')) return std::nullopt;
    auto mm = c.Number(2, 2);
    if (!mm || !c.Eat('-')) return std::nullopt;
    auto dd = c.Number(2, 2);
    if (!dd) return std::nullopt;
    y = *yy, m = *mm, d = *dd;
    if (c.Eat('T')) {
      if (!ReadTime(c, 2, 2, true, h, mi, sec) || h > 23) return std::nullopt;
    } else if (c.Eat(' ')) {
      if (!ReadTime(c, 2, 2, false, h, mi, sec) || h > 23) return std::nullopt;
    }
  } else {
    auto mm = c.Number(1, 2);
    if (!mm || !c.Eat('/')) return std::nullopt;
    auto dd = c.Number(1, 2);
    if (!dd || !c.Eat('/')) return std::nullopt;
    auto yy = c.Number(4, 4);
    if (!yy) return std::nullopt;
    y = *yy, m = *mm, d = *dd;
    if (c.Eat(' ')) {
      if (!ReadTime(c, 1, 2, false, h, mi, sec)) return std::nullopt;
      if (c.Eat(' ')) {
        std::string_view rest = text.substr(c.i, 2);
        bool pm = rest == "PM";
        if (!pm && rest != "AM") return std::nullopt;
        c.i += 2;
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = (h % 12) + (pm ? 12 : 0);
      } else if (h > 23) {
        return std::nullopt;
      }
    }
  }
  if (!c.End() || !ValidDate(y, m, d)) return std::nullopt;
  return Engine::DateTime(y, m, d, h, mi, sec);
}

}  // namespace

std::optional<Engine::DateTime> TableDate::TryParse(std::string_view text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return std::nullopt;
  size_t b = text.find_last_not_of(" \t");
  return ParseTrimmed(text.substr(a, b - a + 1));
}

Engine::DateTime TableDate::Parse(std::string_view text) {
  if (auto v = TryParse(text)) return *v;
  throw Engine::Error("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

}  // namespace VantrelPuzzle::Data
