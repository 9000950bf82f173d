#pragma once
// A call site: std::source_location where the library provides it, else the
// members the client uses from the compiler's call-site builtins (libstdc++ 12 under
// clang 14 declares no std::source_location, lacking the builtin it needs).
#include <cstdint>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Drovane {

class BuiltinSourceLocation {
 public:
  // The builtins in default arguments name the caller's position, as
  // std::source_location::current() does.
  static constexpr BuiltinSourceLocation current(const char* file = __builtin_FILE(),
                                                 const char* function = __builtin_FUNCTION(),
                                                 std::uint_least32_t line = __builtin_LINE()) noexcept {
    BuiltinSourceLocation where;
    where.file_ = file;
    where.function_ = function;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
};

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
using SourceLocation = BuiltinSourceLocation;
#endif

}  // namespace Drovane
