/*
 * Formats localised text with arguments. FormatText hands the whole text to the engine's composite
 * formatter, which calls back through Provider into Format for its placeholders; Format handles
 * the "만" ones and answers nullopt for the rest. What Format throws on a value that is not a
 * number comes back out to FormatText, which returns the raw text and logs the key.
 */
#include "data/localization/VantrelStringFormatter.h"

#include <charconv>
#include <unordered_set>
#include <variant>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle {

namespace {

// The value as a single-precision number, or nullopt when it is not one.
std::optional<float> ToSingle(const Engine::FormatArg& arg) {
  return std::visit(
      [](const auto& v) -> std::optional<float> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string_view>) {
          float f = 0.0f;
          auto res = std::from_chars(v.data(), v.data() + v.size(), f);
          // The number must fill the whole string: "12a" parses 12 but stops early, so it is
          // refused, as is an empty string.
          if (res.ec != std::errc() || res.ptr != v.data() + v.size()) return std::nullopt;
          return f;
        } else if constexpr (std::is_same_v<V, Engine::DateTime> || std::is_same_v<V, Engine::TimeSpan> ||
                             std::is_same_v<V, char>) {
          return std::nullopt;
        } else {
          return static_cast<float>(v);
        }
      },
      arg.Get());
}

std::unordered_set<std::string>& LoggedKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}

}  // namespace

std::optional<std::string> VantrelStringFormatter::Format(std::string_view format, const Engine::FormatArg& arg) {
  if (format.substr(0, ManPrefix.size()) != ManPrefix) return std::nullopt;
  std::optional<float> number = ToSingle(arg);
  if (!number) throw Engine::Error(Engine::Format::kFormatError);
  std::string_view digits = format.substr(ManPrefix.size());
  // The builder is one static string shared by all calls, so assign has to clear what the previous
  // call left.
  _formatBuilder.assign("N");
  _formatBuilder.append(digits.empty() ? std::string_view("0") : digits);
  // A hundred per-myriad points are one percent: 375 under "만1" becomes 3.75, is formatted with
  // "N1" and shows as "3.8%".
  float value = *number / 100.0f;
  return Engine::Format::Value(Engine::FormatArg(value), _formatBuilder, Engine::Format::Culture::Invariant) + "%";
}

std::string VantrelStringFormatter::FormatText(std::string_view key, std::string_view text,
                                               std::span<const Engine::FormatArg> args) {
  try {
    return Engine::Format::CompositeArgs(Engine::Format::Culture::Invariant, text, args, &Provider());
  } catch (const std::exception& e) {
    // Texts are content: one that does not fit its arguments is shown as it is.
    if (LoggedKeys().emplace(key).second)
      Engine::Log::Error("localization: " + std::string(key) + " does not format with " + std::to_string(args.size()) +
                         " arguments (" + e.what() + "); shown unformatted");
    return std::string(text);
  }
}

void VantrelStringFormatter::ResetLoggedKeysForTests() { LoggedKeys().clear(); }

const Engine::Format::Provider& VantrelStringFormatter::Provider() {
  static const Engine::Format::Provider provider = [](std::string_view format, const Engine::FormatArg& arg) {
    return Format(format, arg);
  };
  return provider;
}

}  // namespace VantrelPuzzle
