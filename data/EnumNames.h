#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace VantrelPuzzle::Data {

// One enumerator as the sheets write it. Each table enum offers
// `EnumMembers(E)` in its own namespace, found by argument lookup.
struct EnumMember {
  int32_t value;
  std::string_view name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember>>;
};

template <NamedEnum E>
std::span<const EnumMember> MembersOf() {
  return EnumMembers(E{});
}

// The enumerator's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  auto v = static_cast<int32_t>(value);
  for (const EnumMember& m : MembersOf<E>()) {
    if (m.value == v) return std::string(m.name);
  }
  return std::to_string(v);
}

template <NamedEnum E>
bool IsMember(E value) {
  auto v = static_cast<int32_t>(value);
  for (const EnumMember& m : MembersOf<E>()) {
    if (m.value == v) return true;
  }
  return false;
}

template <NamedEnum E>
std::optional<E> ParseEnumName(std::string_view name) {
  for (const EnumMember& m : MembersOf<E>()) {
    if (m.name == name) return static_cast<E>(m.value);
  }
  return std::nullopt;
}

}  // namespace VantrelPuzzle::Data

#define VANTREL_ENUM_MEMBERS(Enum, ...)                                           \
  inline std::span<const ::VantrelPuzzle::Data::EnumMember> EnumMembers(Enum) {   \
    static constexpr ::VantrelPuzzle::Data::EnumMember members[] = {__VA_ARGS__}; \
    return members;                                                               \
  }
