#include "data/localization/VantrelStringFormatter.h"

#include <charconv>
#include <variant>

#include "engine/core/Error.h"

namespace VantrelPuzzle {

namespace {

constexpr std::string_view kManPrefix = "만";

float ToSingle(const Engine::FormatArg& arg) {
  return std::visit(
      [](const auto& v) -> float {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string_view>) {
          float f = 0.0f;
          auto res = std::from_chars(v.data(), v.data() + v.size(), f);
          if (res.ec != std::errc() || res.ptr != v.data() + v.size())
            throw Engine::Error(Engine::Format::kFormatError);
          return f;
        } else if constexpr (std::is_same_v<V, Engine::DateTime> || std::is_same_v<V, Engine::TimeSpan>) {
          throw Engine::Error(Engine::Format::kFormatError);
        } else {
          return static_cast<float>(v);
        }
      },
      arg.Get());
}

}  // namespace

std::optional<std::string> VantrelStringFormatter::Format(std::string_view format, const Engine::FormatArg& arg) {
  if (format.substr(0, kManPrefix.size()) != kManPrefix) return std::nullopt;
  std::string_view digits = format.substr(kManPrefix.size());
  std::string numberFormat = "N" + std::string(digits.empty() ? "0" : digits);
  float value = ToSingle(arg) / 100.0f;
  return Engine::Format::Value(Engine::FormatArg(value), numberFormat, Engine::Format::Culture::Invariant) + "%";
}

const Engine::Format::Provider& VantrelStringFormatter::Provider() {
  static const Engine::Format::Provider provider = [](std::string_view format, const Engine::FormatArg& arg) {
    return Format(format, arg);
  };
  return provider;
}

}  // namespace VantrelPuzzle
