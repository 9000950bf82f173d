/*
 * Looks up display texts by localisation key and fills numbered placeholders without letting a bad
 * text throw. The level, element and mount texts are plain lookups, while both formatter entry
 * points end in _Guarded, which counts the placeholders, compares that count with the arguments
 * and then formats. A process-wide set remembers which texts failed, so a label redrawn many times
 * logs its failure once.
 */
#include "gameui/common/VantrelString.h"

#include <unordered_set>

#include "PellowEnums.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle {

namespace {

// A function-local static is built on first use, so the set exists even if a text is formatted
// during static initialisation.
std::unordered_set<std::string>& LoggedTexts() {
  static std::unordered_set<std::string> logged;
  return logged;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string VantrelString::GetLevelDot(int32_t level) { return std::to_string(level); }

std::string VantrelString::GetLevelDot(int32_t level, bool max) {
  return Localization::GetLocalString(max ? "Common/UI_Level_Dot_Max" : "Common/UI_Level_Dot", level);
}

std::string VantrelString::GetLevelDotNameKey(int32_t level, std::string_view nameKey) {
  if (nameKey.empty()) return {};
  return GetLevelDotName(level, Localization::GetLocalString(nameKey));
}

std::string VantrelString::GetLevelDotName(int32_t level, std::string_view localizedName) {
  return Localization::GetLocalString("Common/UI_Level_Dot_Name", level, localizedName);
}

// "{0} of {1:N0}" counts 2 and "{0} {0}" also counts 2. "{name}", "{}" and "{0,5}" count 0, since
// after the digits the scan accepts just a closing brace or a colon.
int32_t VantrelString::CountFormatSpecifiers(std::string_view input) {
  // The pattern "{(\d+)(?::[^}]*)?}", searched left to right without overlaps.
  int32_t count = 0;
  size_t i = 0;
  while (i < input.size()) {
    if (input[i] != '{') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < input.size() && IsDigit(input[j])) ++j;
    // No digit after the brace, or the text ended. Stepping one character instead of jumping to j
    // lets "{{0}" still match at its second brace.
    if (j == i + 1 || j >= input.size()) {
      ++i;
      continue;
    }
    size_t end = std::string_view::npos;
    if (input[j] == '}') {
      end = j;
    } else if (input[j] == ':') {
      // The format part may be empty and runs to the first closing brace, so "{0:}" matches and
      // "{0:N0" does not.
      end = input.find('}', j + 1);
    }
    if (end == std::string_view::npos) {
      ++i;
      continue;
    }
    ++count;
    // Going on behind the closing brace keeps matches from overlapping.
    i = end + 1;
  }
  return count;
}

std::string VantrelString::_Guarded(std::string_view logKey, std::string_view text,
                                    std::optional<std::span<const Engine::FormatArg>> args) {
  if (!args) return std::string(text);
  int32_t count = CountFormatSpecifiers(text);
  // The test uses the number of placeholders, not the highest index. "{0} {0}" with one argument
  // is returned unfilled, while "{3}" with one argument passes here and fails in the formatter
  // below.
  if (count == 0 || args->size() < static_cast<size_t>(count)) return std::string(text);
  std::optional<std::string> done =
      Engine::Format::TryCompositeArgs(Engine::Format::Culture::Invariant, text, *args, nullptr);
  if (done) return *done;
  // An index past the arguments ("{3}" with one) or a bad format: shown as it is.
  if (LoggedTexts().emplace(logKey).second)
    Engine::Log::Error("localization: \"" + std::string(logKey) + "\" does not format with " +
                       std::to_string(args->size()) + " arguments; shown unformatted");
  return std::string(text);
}

std::string VantrelString::SpecifiersFormatter(std::string_view localizedString,
                                               std::optional<std::span<const Engine::FormatArg>> args) {
  // The text is its own log key here, as no localisation key is known.
  return _Guarded(localizedString, localizedString, args);
}

std::string VantrelString::SpecifiersFormatWithLocalizeKey(std::string_view localizeKey,
                                                           std::optional<std::span<const Engine::FormatArg>> args) {
  // Logging by key ties the one report to the key, whatever text the lookup returns.
  return _Guarded(localizeKey, Localization::GetLocalString(localizeKey), args);
}

std::string VantrelString::Hyphen() { return Localization::GetLocalString("Common/UI_Not_Applicable"); }

std::string VantrelString::Hyphen_DebugNotice() { return Localization::GetLocalString("Common/UI_Not_Applicable"); }

std::string VantrelString::GetCharacterElementString(PellowBase::CharacterElementType element) {
  using E = PellowBase::CharacterElementType;
  switch (element) {
    case E::Fire:
      return Localization::GetLocalString("Character/ElementType_Fire");
    case E::Ice:
      return Localization::GetLocalString("Character/ElementType_Ice");
    case E::Wind:
      return Localization::GetLocalString("Character/ElementType_Wind");
    case E::Light:
      return Localization::GetLocalString("Character/ElementType_Light");
    case E::Dark:
      return Localization::GetLocalString("Character/ElementType_Dark");
    default:
      return {};
  }
}

std::string VantrelString::GetMountTypeString(PellowBase::MountType mountType) {
  using M = PellowBase::MountType;
  switch (mountType) {
    case M::Bull:
      return Localization::GetLocalString("Character/MountType_Bull");
    case M::Horse:
      return Localization::GetLocalString("Character/MountType_Horse");
    case M::Sheep:
      return Localization::GetLocalString("Character/MountType_Sheep");
    case M::Boar:
      return Localization::GetLocalString("Character/MountType_Boar");
    default:
      return {};
  }
}

void VantrelString::ResetLoggedForTests() { LoggedTexts().clear(); }

}  // namespace VantrelPuzzle
