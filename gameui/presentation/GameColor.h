#pragma once
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace VantrelPuzzle {

// Rich-text colour tags from the fixed palette of amount colours.
class GameColor {
 public:
  enum class EColor : int32_t { Clear = 0, MaxAmount = 1, EnoughAmount = 2, NotEnoughAmount = 3 };

  static constexpr const char* ColorClose = "</color>";
  static constexpr const char* MaxAmount = "fd9604";
  static constexpr const char* EnoughAmount = "00ff00";
  static constexpr const char* NotEnoughAmount = "ff0000";

  // Six hex digits; a value outside the palette throws Data::OutOfRangeError naming "eColor".
  static std::string GetHexColor(EColor color);
  // "<color=#" + colour + ">" + message + "</color>".
  static std::string ToColorString(std::string_view message, EColor color);
  static std::string ToColorString(const char* message, EColor color) {
    return ToColorString(std::string_view(message), color);
  }
  static std::string ToColorString(const std::string& message, EColor color) {
    return ToColorString(std::string_view(message), color);
  }
  static std::string GetColorString(std::string_view message, EColor color) { return ToColorString(message, color); }
  static std::string GetColorString(const char* message, EColor color) { return ToColorString(message, color); }
  static std::string GetColorString(const std::string& message, EColor color) { return ToColorString(message, color); }
  // Any other value, written as its text.
  static std::string ToColorString(const Engine::FormatArg& value, EColor color);
  static std::string GetColorString(const Engine::FormatArg& value, EColor color) {
    return ToColorString(value, color);
  }
};

}  // namespace VantrelPuzzle
