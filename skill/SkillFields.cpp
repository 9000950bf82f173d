/*
 * Turns number texts into values and keeps the list of skill part classes that templates may name.
 * The parsers check the syntax themselves and leave the conversion to std::from_chars, which
 * ignores the locale; a bad text throws SkillFieldError quoting it untrimmed. The class list fills
 * itself at its first use, and lookups scan it from the front. A pointer from Find can go stale
 * once Add appends a class, since the vector may move its elements.
 */
#include "skill/SkillFields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "skill/SkillClassList.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void FormatError(std::string_view text) {
  throw SkillFieldError("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

}  // namespace

int64_t ParseSkillInteger(std::string_view text, int64_t min, int64_t max) {
  std::string_view t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) FormatError(text);
  for (char c : t)
    if (c < '0' || c > '9') FormatError(text);
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
  // Works on min + 1 because -INT64_MIN does not fit in int64_t. For INT32_MIN this gives
  // 2147483647 + 1 = 2147483648, one more than the positive limit.
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  // On overflow from_chars leaves magnitude at 0, so ec has to be tested as well.
  if (ec == std::errc::result_out_of_range || magnitude > limit)
    throw SkillFieldError("Value was either too large or too small: \"" + std::string(text) + "\"");
  if (ec != std::errc() || end != t.data() + t.size()) FormatError(text);
  if (!negative) return static_cast<int64_t>(magnitude);
  // A magnitude of 2^63 has no positive int64_t form, so the lowest value is returned directly.
  return magnitude == static_cast<uint64_t>(-(min + 1)) + 1 ? min : -static_cast<int64_t>(magnitude);
}

float ParseSkillFloat(std::string_view text) {
  std::string_view t = Trim(text);
  // from_chars takes neither a leading plus nor commas, so a cleaned copy is parsed: "+1,234.5E2"
  // becomes "1234.5e2", which is 123450.
  std::string clean;
  clean.reserve(t.size());
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') clean.push_back('-');
    ++i;
  }
  bool digits = false;
  // Group separators only between digits of the integer part.
  for (; i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == ','); ++i) {
    if (t[i] == ',') {
      // Group size is not checked: "1,2" reads as 12.
      if (!digits || i + 1 >= t.size() || t[i + 1] < '0' || t[i + 1] > '9') FormatError(text);
      continue;
    }
    digits = true;
    clean.push_back(t[i]);
  }
  if (i < t.size() && t[i] == '.') {
    clean.push_back('.');
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      digits = true;
      clean.push_back(t[i]);
    }
  }
  // Lets "5." and ".5" through but stops "." and a bare sign.
  if (!digits) FormatError(text);
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
    bool exponent = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      exponent = true;
      clean.push_back(t[i]);
    }
    if (!exponent) FormatError(text);
  }
  if (i != t.size()) FormatError(text);
  float value = 0.0f;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range || !std::isfinite(value))
    throw SkillFieldError("Value was either too large or too small: \"" + std::string(text) + "\"");
  if (ec != std::errc() || end != clean.data() + clean.size()) FormatError(text);
  return value;
}

const SkillField* SkillClass::FindField(std::string_view fieldName) const {
  for (const SkillField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

namespace {
std::vector<SkillClass>& Classes() {
  static std::vector<SkillClass> classes = [] {
    std::vector<SkillClass> list;
    // RegisterSkillClasses must not use SkillClassRegistry: entering Classes() again during this
    // initialisation is undefined behaviour.
    RegisterSkillClasses(list);
    return list;
  }();
  return classes;
}
}  // namespace

const SkillClass* SkillClassRegistry::Find(std::string_view className) {
  for (const SkillClass& c : Classes())
    if (c.name == className) return &c;
  return nullptr;
}

const std::vector<SkillClass>& SkillClassRegistry::All() { return Classes(); }

void SkillClassRegistry::Add(SkillClass skillClass) {
  for (SkillClass& c : Classes()) {
    if (c.name == skillClass.name) {
      // Keeps the entry's position and address, but pointers to its old fields become invalid.
      c = std::move(skillClass);
      return;
    }
  }
  Classes().push_back(std::move(skillClass));
}

}  // namespace VantrelPuzzle::Battle::Skill
