#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace VantrelPuzzle {

// The format provider of every localised text with arguments. A placeholder
// whose format starts with "만" shows a per-myriad value as a percentage
// ("{0:만2}" of 1234 is "12.34%"); every other placeholder is left to the
// standard formatting. The lobby's string helpers build on this later.
class VantrelStringFormatter {
 public:
  // nullopt: format the argument the standard way.
  static std::optional<std::string> Format(std::string_view format, const Engine::FormatArg& arg);
  // The provider for Engine::Format's composite calls.
  static const Engine::Format::Provider& Provider();
};

}  // namespace VantrelPuzzle
