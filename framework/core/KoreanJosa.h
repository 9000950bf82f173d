#pragma once
#include <array>
#include <regex>
#include <string>
#include <string_view>

namespace Drovane {

// The two forms of one particle: after a final consonant, after a vowel.
struct JosaPair {
  std::string_view josa1;
  std::string_view josa2;
};

// Writes each particle marker such as "(이/가)" in the form that fits the
// syllable in front of it. Markers are matched literally; texts are UTF-8.
class Josa {
 public:
  struct Marker {
    std::string_view text;
    JosaPair pair;
  };

  Josa();

  std::string Replace(std::string_view src) const;

  // A precomposed Hangul syllable with a final consonant.
  static bool HasJong(char32_t ch);
  // The same, but false when the final consonant is ㄹ.
  static bool HasJongExceptRieul(char32_t ch);

 private:
  const Marker* MarkerOf(std::string_view text) const;

  std::array<Marker, 12> _josaPatternPaird;
  // Any of the twelve markers, literally (the parentheses and slash escaped).
  std::regex _josaRegex;
};

class KoreanJosa {
 public:
  static std::string ReplaceJosa(std::string_view src);

 private:
  static const Josa& _josa();
};

}  // namespace Drovane
