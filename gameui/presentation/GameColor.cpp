/*
 * Wraps text or a formatted value in a rich-text colour tag. Both ToColorString forms take the hex
 * digits from GetHexColor, so a bad colour throws before any text is built.
 */
#include "gameui/presentation/GameColor.h"

#include <array>

#include "data/TableErrors.h"

namespace VantrelPuzzle {

std::string GameColor::GetHexColor(EColor color) {
  switch (color) {
    case EColor::Clear:
      return "000000";
    case EColor::MaxAmount:
      return MaxAmount;
    case EColor::EnoughAmount:
      return EnoughAmount;
    case EColor::NotEnoughAmount:
      return NotEnoughAmount;
  }
  // Reached only by a number cast to EColor that matches no enumerator, such as 7.
  throw Data::OutOfRangeError("eColor: " + std::to_string(static_cast<int>(color)) + " is not a palette colour");
}

std::string GameColor::ToColorString(std::string_view message, EColor color) {
  return "<color=#" + GetHexColor(color) + ">" + std::string(message) + ColorClose;
}

std::string GameColor::ToColorString(const Engine::FormatArg& value, EColor color) {
  std::string hex = GetHexColor(color);
  // The invariant culture keeps a number's text the same whatever the device's locale.
  std::array<Engine::FormatArg, 3> args{Engine::FormatArg(hex), value, Engine::FormatArg(ColorClose)};
  return Engine::Format::CompositeArgs(Engine::Format::Culture::Invariant, "<color=#{0}>{1}{2}", args, nullptr);
}

}  // namespace VantrelPuzzle
