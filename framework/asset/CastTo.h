#pragma once
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Drovane {

// Checked conversion of a value to T. A value that does not fit T throws
// std::overflow_error; a pair that cannot convert at all does not compile.
// Cache<S>::caster is the one conversion function of the pair, made once.
template <typename T>
class CastTo {
  template <typename X>
  using Numeric = std::conditional_t<std::is_enum_v<X>, std::underlying_type<X>, std::type_identity<X>>;

 public:
  template <typename S>
  struct Cache {
    static constexpr bool kNumeric =
        (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&(std::is_arithmetic_v<S> || std::is_enum_v<S>);
    static_assert(kNumeric || std::is_constructible_v<T, S>, "CastTo: no conversion between these types");
    static T Convert(S s) {
      if constexpr (kNumeric) {
        using To = typename Numeric<T>::type;
        using From = typename Numeric<S>::type;
        From value = static_cast<From>(s);
        if (!Fits<To>(value)) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
        return static_cast<T>(static_cast<To>(value));
      } else {
        return static_cast<T>(std::move(s));
      }
    }
    static inline T (*const caster)(S) = &Convert;
  };

  template <typename S>
  static T From(S s) {
    return Cache<S>::caster(std::move(s));
  }

 private:
  template <typename To, typename From>
  static bool Fits(From value) {
    if constexpr (std::is_same_v<To, bool> || std::is_same_v<From, bool>) {
      return true;
    } else if constexpr (std::is_integral_v<To> && std::is_integral_v<From>) {
      return std::in_range<To>(value);
    } else if constexpr (std::is_integral_v<To>) {
      // Fractions are cut toward zero first, as a checked conversion does.
      if (!std::isfinite(value)) return false;
      long double t = std::trunc(static_cast<long double>(value));
      return t >= static_cast<long double>(std::numeric_limits<To>::min()) &&
             t <= static_cast<long double>(std::numeric_limits<To>::max());
    } else {
      // To a floating type: every value fits (large ones round, as they would unchecked).
      return true;
    }
  }
};

}  // namespace Drovane
