#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DateTime.h"

namespace Engine {

// One argument of a composite format. Text is held by view: an argument lives
// only for the call that formats it.
class FormatArg {
 public:
  using Value = std::variant<bool, char, int32_t, uint32_t, int64_t, uint64_t, float, double, std::string_view,
                             DateTime, TimeSpan>;

  FormatArg(bool v) : value_(v) {}  // NOLINT(google-explicit-constructor)
  FormatArg(char v) : value_(v) {}  // NOLINT
  template <std::signed_integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T v) {  // NOLINT
    if constexpr (sizeof(T) <= 4)
      value_ = static_cast<int32_t>(v);
    else
      value_ = static_cast<int64_t>(v);
  }
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {  // NOLINT
    if constexpr (sizeof(T) <= 4)
      value_ = static_cast<uint32_t>(v);
    else
      value_ = static_cast<uint64_t>(v);
  }
  FormatArg(float v) : value_(v) {}                                   // NOLINT
  FormatArg(double v) : value_(v) {}                                  // NOLINT
  FormatArg(std::string_view v) : value_(v) {}                        // NOLINT
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}    // NOLINT
  FormatArg(const char* v) : value_(std::string_view(v ? v : "")) {}  // NOLINT
  FormatArg(DateTime v) : value_(v) {}                                // NOLINT
  FormatArg(TimeSpan v) : value_(v) {}                                // NOLINT

  const Value& Get() const { return value_; }
  bool IsNumber() const;

 private:
  Value value_;
};

// Number and text formats as the platform writes them, with two cultures: the
// display culture (en-US style: "," groups, "." decimals) for what players read,
// and the invariant culture for machine data.
//
// Composite patterns: "{index[,alignment][:format]}", "{{" and "}}" for braces.
// Numbers take the standard formats C D E F G N P R X (with precision) and
// custom patterns ("#,##0", "0.0", "0.##", "00", sections with ';'); dates and
// spans take their own patterns; text, bools and chars ignore the format.
// Midpoints round half away from zero, on the shortest decimal form of the value.
class Format {
 public:
  enum class Culture { Display, Invariant };

  // Returns a text for an argument, or nullopt to use the standard formatting.
  using Provider = std::function<std::optional<std::string>(std::string_view format, const FormatArg& arg)>;

  static constexpr const char* kFormatError = "Input string was not in a correct format.";

  // Throw Engine::Error(kFormatError) on a bad pattern, index or specifier.
  template <typename... Args>
  static std::string Composite(std::string_view pattern, const Args&... args) {
    std::array<FormatArg, sizeof...(Args)> a{FormatArg(args)...};
    return CompositeArgs(Culture::Display, pattern, a, nullptr);
  }
  template <typename... Args>
  static std::string CompositeInvariant(std::string_view pattern, const Args&... args) {
    std::array<FormatArg, sizeof...(Args)> a{FormatArg(args)...};
    return CompositeArgs(Culture::Invariant, pattern, a, nullptr);
  }
  // The provider is asked first for every placeholder (display culture).
  template <typename... Args>
  static std::string CompositeWith(const Provider& provider, std::string_view pattern, const Args&... args) {
    std::array<FormatArg, sizeof...(Args)> a{FormatArg(args)...};
    return CompositeArgs(Culture::Display, pattern, a, &provider);
  }

  // nullopt on a format error.
  template <typename... Args>
  static std::optional<std::string> TryComposite(std::string_view pattern, const Args&... args) {
    std::array<FormatArg, sizeof...(Args)> a{FormatArg(args)...};
    return TryCompositeArgs(Culture::Display, pattern, a, nullptr);
  }
  template <typename... Args>
  static std::optional<std::string> TryCompositeInvariant(std::string_view pattern, const Args&... args) {
    std::array<FormatArg, sizeof...(Args)> a{FormatArg(args)...};
    return TryCompositeArgs(Culture::Invariant, pattern, a, nullptr);
  }

  static std::string CompositeArgs(Culture culture, std::string_view pattern, std::span<const FormatArg> args,
                                   const Provider* provider);
  static std::optional<std::string> TryCompositeArgs(Culture culture, std::string_view pattern,
                                                     std::span<const FormatArg> args, const Provider* provider);

  // One value with one format text ("N0", "D2", "0.0", "H:mm:ss"); throws on a bad format.
  static std::string Value(const FormatArg& value, std::string_view format, Culture culture = Culture::Display);
  // Shorthand for numbers: Number(1234.5, "N0") == "1,235", Number(7, "D2") == "07".
  static std::string Number(const FormatArg& value, std::string_view format) {
    return Value(value, format, Culture::Display);
  }
  static std::string NumberInvariant(const FormatArg& value, std::string_view format) {
    return Value(value, format, Culture::Invariant);
  }

  // Rounding to `decimals` (0..15) places: banker's rounding where the game asks
  // for it, and halves away from zero as text does.
  static double RoundHalfEven(double value, int decimals = 0);
  static double RoundHalfAwayFromZero(double value, int decimals = 0);
};

}  // namespace Engine
