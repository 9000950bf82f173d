#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace VantrelPuzzle {

// The format provider of every localised text with arguments. A placeholder
// whose format starts with "만" shows a per-myriad value as a percentage
// ("{0:만2}" of 1250 is "12.50%", "{0:만}" is "13%"); every other placeholder is
// left to the standard formatting. One fixed culture ('.' decimals, ','
// groups); halves round away from zero.
class VantrelStringFormatter {
 public:
  static constexpr std::string_view ManPrefix = "만";

  // One placeholder. nullopt: format the argument the standard way. A value
  // that is not a number under "만", or a bad precision after it, throws
  // Engine::Error(Format::kFormatError) for the composite call to report.
  static std::optional<std::string> Format(std::string_view format, const Engine::FormatArg& arg);
  // A whole text with its arguments through this provider. Never throws:
  // a bad index or format gives the text unformatted, logged once per key.
  static std::string FormatText(std::string_view key, std::string_view text, std::span<const Engine::FormatArg> args);
  static void ResetLoggedKeysForTests();
  // The provider for Engine::Format's composite calls (the formatter itself).
  static const Engine::Format::Provider& Provider();
  // The custom formatter when asked for it, else null (the platform's own rules).
  static const Engine::Format::Provider* GetFormat(bool customFormatter) {
    return customFormatter ? &Provider() : nullptr;
  }

 private:
  static inline std::string _formatBuilder;
};

}  // namespace VantrelPuzzle
