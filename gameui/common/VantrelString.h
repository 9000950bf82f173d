#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "PellowFwd.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle {

// Ready-made texts shared by the screens, and the guarded formatter that fills
// placeholders only when enough arguments are there. Every visible word comes
// from a localisation key.
class VantrelString {
 public:
  static std::string GetLevelDot(int32_t level);
  static std::string GetLevelDot(int32_t level, bool max);
  static std::string GetLevelDotNameKey(int32_t level, std::string_view nameKey);
  static std::string GetLevelDotName(int32_t level, std::string_view localizedName);

  // Matches of "{digits[:format]}"; repeats of one index count each time.
  static int32_t CountFormatSpecifiers(std::string_view input);
  // Unchanged when args is absent, the text has no placeholder, or fewer
  // args than placeholders; else the standard composite formatting (fixed
  // culture, no custom provider). Never throws: a bad index or format gives
  // the text unformatted, logged once per text.
  static std::string SpecifiersFormatter(std::string_view localizedString,
                                         std::optional<std::span<const Engine::FormatArg>> args);
  template <typename... Args>
  static std::string SpecifiersFormat(std::string_view localizedString, const Args&... args) {
    std::array<Engine::FormatArg, sizeof...(Args)> a{Engine::FormatArg(args)...};
    return SpecifiersFormatter(localizedString, std::span<const Engine::FormatArg>(a));
  }
  static std::string SpecifiersFormatWithLocalizeKey(std::string_view localizeKey,
                                                     std::optional<std::span<const Engine::FormatArg>> args);

  static std::string Hyphen();
  static std::string 해당사항없음() { return Hyphen(); }
  static std::string Hyphen_DebugNotice();
  static std::string GetString_DebugNotice(std::string_view input) { return std::string(input); }
  static std::string NewLine() { return "<br>"; }

  // Empty for anything but the five single elements.
  static std::string GetCharacterElementString(PellowBase::CharacterElementType element);
  // Empty for None and unknown values.
  static std::string GetMountTypeString(PellowBase::MountType mountType);

  static void ResetLoggedForTests();

 private:
  static std::string _Guarded(std::string_view logKey, std::string_view text,
                              std::optional<std::span<const Engine::FormatArg>> args);
};

}  // namespace VantrelPuzzle
