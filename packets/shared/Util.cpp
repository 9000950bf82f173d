/*
 * Finds or masks a literal search text within a longer text, and tests how recent an update time
 * is. Both text operations first try a cheap substring search and build a regex from the escaped
 * search text only if that succeeds. The regex then has the final say on case and word boundaries.
 */
#include "packets/shared/Util.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

#include "packets/shared/PellowSharedEnum.h"

namespace PellowBase {
namespace {

// Entry i holds i hearts.
const std::array<std::string, 11>& Asterisks() {
  // Built once, on first use. Entry 0 stays empty, so masking with an empty search text changes
  // nothing.
  static const std::array<std::string, 11> mAsterisk = [] {
    std::array<std::string, 11> t;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] + "\u2665";
    return t;
  }();
  return mAsterisk;
}

// tolower is undefined for negative values other than EOF, which a plain char of a UTF-8 byte can
// be.
char Fold(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

// The quick test before the pattern: a case-insensitive substring search.
bool ContainsIgnoringCase(std::string_view source, std::string_view find) {
  // Case is ignored even for case-sensitive searches: this may let too much through, and the
  // pattern settles it.
  const auto it = std::search(source.begin(), source.end(), find.begin(), find.end(),
                              [](char a, char b) { return Fold(a) == Fold(b); });
  return it != source.end() || find.empty();
}

std::regex Pattern(const std::string& findString, bool ignoreCase, bool checkCompleteWord) {
  std::string pattern = Util::EscapeRegex(findString);
  // Added after escaping so the \b keeps its regex meaning; "cat" then matches in "a cat" but not
  // in "cats".
  if (checkCompleteWord) pattern = "\\b" + pattern + "\\b";
  auto flags = std::regex::ECMAScript;
  if (ignoreCase) flags |= std::regex::icase;
  return std::regex(pattern, flags);
}

// Characters, not bytes, of UTF-8 text.
size_t CodePoints(std::string_view text) {
  // Skips continuation bytes, whose top bits are 10, so a two-byte character counts once.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u; }));
}

}  // namespace

std::string Util::EscapeRegex(std::string_view text) {
  static constexpr std::string_view meta = ".*+?^$()[]{}|\\";
  std::string out;
  out.reserve(text.size() * 2);
  for (const char ch : text) {
    if (meta.find(ch) != std::string_view::npos) out += '\\';
    out += ch;
  }
  return out;
}

bool Util::ContainsString(const std::string& sourceString, const std::string& findString, bool ignoreCase,
                          bool checkCompleteWord) {
  if (!ContainsIgnoringCase(sourceString, findString)) return false;
  return std::regex_search(sourceString, Pattern(findString, ignoreCase, checkCompleteWord));
}

std::string Util::ReplaceAsteriskString(const std::string& sourceString, const std::string& findString, bool ignoreCase,
                                        bool checkCompleteWord) {
  if (!ContainsIgnoringCase(sourceString, findString)) return sourceString;
  // The backslashes count too: "a.b" is escaped to four characters and masked by four hearts. The
  // cap of 10 is the last index of the table.
  const size_t hearts = std::min<size_t>(CodePoints(EscapeRegex(findString)), 10);
  // Hearts hold no '$', so the replacement is taken literally.
  return std::regex_replace(sourceString, Pattern(findString, ignoreCase, checkCompleteWord), Asterisks()[hearts]);
}

// The limit is exclusive: a gap of exactly 70 seconds gives false. An update time later than
// currTime gives a negative gap and so true.
bool Util::CheckLogonByUpdateTime(const Engine::DateTime& currTime, const Engine::DateTime& lastUpdateTime) {
  return (currTime - lastUpdateTime) < Engine::TimeSpan::FromMilliseconds(PellowSharedEnum::PLAYER_LOGON_CHECK_TICK);
}

}  // namespace PellowBase
