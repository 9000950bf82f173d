/*
 * Lets a caller compare, copy or print a model member with one call, whatever its shape, by
 * choosing an overload from the member's type. Owned objects are compared through ModelEquals and
 * cloned through ModelClone, so equality depends on content and not on pointers. Printing recurses
 * through containers into one output string, down to the scalar printers. The place of each
 * declaration matters, because elements made only of built-in or std types do not bring this
 * namespace into argument-dependent lookup.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "packets/model/FlatMap.h"
#include "packets/model/PolyValue.h"

// Runtime of the generated model code: failures with their fixed texts, deep
// equality and copying for the container shapes, and the printer's pieces.
namespace Packets {

// The throwing functions are defined out of line, so this header does not need the CodecError
// header. Being noreturn, they can end a branch of a function that returns a value without a
// return after them.
[[noreturn]] void ThrowUnexpectedSubtype(std::string_view qualifiedName);
[[noreturn]] void ThrowCannotCreate(std::string_view className);
[[noreturn]] void ThrowInvalidCast(const std::string& message);
[[noreturn]] void ThrowDuplicateKey(const std::string& key);
[[noreturn]] void ThrowArgument(const std::string& message);
[[noreturn]] void ThrowUnexpectedType(const std::string& message);
[[noreturn]] void ThrowMissingKey(uint32_t field);

// The C++ name of a class the model does not know (a client subclass).
std::string DemangledName(const std::type_info& type);

// The time-count tuple of the model.
using TimeCount = std::tuple<Engine::DateTime, int32_t>;

// --- deep equality ---------------------------------------------------------
inline bool DeepEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// Declared before the container templates so that they can call it for elements such as int, which
// argument-dependent lookup would not find here. The container overloads are more specialised and
// win over it where both match.
template <class T>
bool DeepEqual(const T& a, const T& b);
template <class T>
bool DeepEqual(const std::optional<T>& a, const std::optional<T>& b) {
  // With at least one side empty, the two are equal only if both are; this also keeps the
  // dereferences below from touching an empty optional.
  if (!a || !b) return !a && !b;
  return DeepEqual(*a, *b);
}
template <class T>
bool DeepEqual(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  // Two null pointers are equal and a null never equals an object, so ModelEquals is called only
  // with both objects present.
  if (!a || !b) return !a && !b;
  return a->ModelEquals(*b);
}
template <class T>
bool DeepEqual(const std::vector<T>& a, const std::vector<T>& b) {
  // The size check must come first, since the loop indexes b by the length of a. Order counts: [1,
  // 2] and [2, 1] differ.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!DeepEqual(a[i], b[i])) return false;
  }
  return true;
}
template <class K, class V>
bool DeepEqual(const std::pair<K, V>& a, const std::pair<K, V>& b) {
  return DeepEqual(a.first, b.first) && DeepEqual(a.second, b.second);
}
template <class K, class V>
bool DeepEqual(const std::map<K, V>& a, const std::map<K, V>& b) {
  // Both maps iterate in key order, so equal maps must match entry by entry. For {1: a, 2: b} and
  // {1: a, 3: b} the walk stops at the second key. Equal sizes keep ib from running past its end.
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (!(ia->first == ib->first) || !DeepEqual(ia->second, ib->second)) return false;
  }
  return true;
}
template <class K, class V>
bool DeepEqual(const FlatMap<K, V>& a, const FlatMap<K, V>& b) {
  // Goes through FlatMap's own operator==, which compares the stored arrays position by position,
  // so both maps should be sealed first.
  return a == b;
}
// The fallback for types without a closer overload; such a type must have operator==.
template <class T>
bool DeepEqual(const T& a, const T& b) {
  return a == b;
}

// A value made only when first needed. Its room is left as it is until then:
// a reader makes one per record and seldom needs it.
template <class T>
class LazyValue {
 public:
  // Leaves the union member unconstructed; only made_ gets a value.
  LazyValue() noexcept {}
  LazyValue(const LazyValue&) = delete;
  LazyValue& operator=(const LazyValue&) = delete;
  ~LazyValue() {
    // The union does not destroy its member by itself, so the destructor runs by hand, and only if
    // a value was made.
    if (made_) value_.~T();
  }
  explicit operator bool() const { return made_; }
  // Valid only after emplace; test the bool conversion first, because nothing is checked here.
  T& operator*() { return value_; }
  // Call this only while no value is made, since it constructs in place without destroying an
  // earlier one. The flag is set after the constructor returns, so if that throws, the destructor
  // does not touch the unfinished value.
  T& emplace() {
    new (&value_) T();
    made_ = true;
    return value_;
  }

 private:
  union {
    T value_;
  };
  bool made_ = false;
};

// --- deep copy of packet lists ---------------------------------------------
template <class T>
std::vector<std::unique_ptr<T>> DeepCopy(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<std::unique_ptr<T>> out;
  out.reserve(list.size());
  // Null entries stay null, so each copy keeps the index of its source.
  for (const auto& p : list) out.push_back(p ? p->ModelClone() : nullptr);
  return out;
}

// --- printer pieces ----------------------------------------------------------
void PrintValue(std::string& out, int64_t v);
void PrintValue(std::string& out, uint64_t v);
// The narrower integers need overloads of their own: without them a call with int32_t would be
// ambiguous between the 64-bit, bool and double versions.
inline void PrintValue(std::string& out, int32_t v) { PrintValue(out, static_cast<int64_t>(v)); }
inline void PrintValue(std::string& out, int16_t v) { PrintValue(out, static_cast<int64_t>(v)); }
inline void PrintValue(std::string& out, uint16_t v) { PrintValue(out, static_cast<uint64_t>(v)); }
// Widening makes a byte print as a number, so 65 gives 65 and not the letter A.
inline void PrintValue(std::string& out, uint8_t v) { PrintValue(out, static_cast<uint64_t>(v)); }
void PrintValue(std::string& out, bool v);
void PrintValue(std::string& out, double v);
// Pass a real std::string: a string literal would convert to bool in preference and print true.
void PrintValue(std::string& out, const std::string& v);
void PrintValue(std::string& out, const Engine::DateTime& v);
void PrintValue(std::string& out, const TimeCount& v);
inline constexpr std::string_view Redacted = "<redacted>";

}  // namespace Packets

namespace Packets {

// The key of a failed map entry, for the duplicate-key text.
inline std::string KeyText(const std::string& key) { return key; }
// The cast lets enum keys print as their number, so an enum value of 3 gives "3". String keys take
// the non-template overload above.
template <class K>
std::string KeyText(const K& key) {
  return std::to_string(static_cast<int64_t>(key));
}

}  // namespace Packets

namespace Packets {

// Containers print through whatever PrintValue their elements find (the generated
// ones by argument-dependent lookup).
template <class T>
void PrintValue(std::string& out, const std::optional<T>& v);
// All container printers are declared before any is defined, so nested shapes such as a vector of
// optional ints find each other whatever the order of the bodies.
template <class T>
void PrintValue(std::string& out, const std::vector<T>& v);
template <class T>
void PrintValue(std::string& out, const std::set<T>& v);
template <class K, class V>
void PrintValue(std::string& out, const std::map<K, V>& v);
template <class K, class V>
void PrintValue(std::string& out, const FlatMap<K, V>& v);
template <class K, class V>
void PrintValue(std::string& out, const std::pair<K, V>& v);
template <class T>
void PrintValue(std::string& out, const PolyValue<T>& v);
template <class T>
void PrintValue(std::string& out, const std::unique_ptr<T>& v);

template <class T>
void PrintValue(std::string& out, const std::optional<T>& v) {
  if (!v) {
    out += "null";
    return;
  }
  PrintValue(out, *v);
}
// The separator goes before every element but the first, so three items give [1, 2, 3] and an
// empty container gives [].
template <class C>
void PrintSequence(std::string& out, const C& items) {
  out += '[';
  bool first = true;
  for (const auto& e : items) {
    if (!first) out += ", ";
    first = false;
    PrintValue(out, e);
  }
  out += ']';
}
template <class T>
void PrintValue(std::string& out, const std::vector<T>& v) {
  PrintSequence(out, v);
}
template <class T>
void PrintValue(std::string& out, const std::set<T>& v) {
  PrintSequence(out, v);
}
// Keys print through PrintValue too, so string keys are quoted: {"a": 1, "b": 2}.
template <class K, class V>
void PrintValue(std::string& out, const std::map<K, V>& v) {
  out += '{';
  bool first = true;
  for (const auto& [k, x] : v) {
    if (!first) out += ", ";
    first = false;
    PrintValue(out, k);
    out += ": ";
    PrintValue(out, x);
  }
  out += '}';
}
// Gives the same text as a std::map with the same entries, provided the map is sealed; entries are
// printed in stored order.
template <class K, class V>
void PrintValue(std::string& out, const FlatMap<K, V>& v) {
  out += '{';
  bool first = true;
  for (const auto& [k, x] : v) {
    if (!first) out += ", ";
    first = false;
    PrintValue(out, k);
    out += ": ";
    PrintValue(out, x);
  }
  out += '}';
}
template <class K, class V>
void PrintValue(std::string& out, const std::pair<K, V>& v) {
  out += '(';
  PrintValue(out, v.first);
  out += ", ";
  PrintValue(out, v.second);
  out += ')';
}
// The printer is chosen by the static type T, so any distinction between derived classes is up to
// the overload for T.
template <class T>
void PrintValue(std::string& out, const PolyValue<T>& v) {
  if (!v) {
    out += "null";
    return;
  }
  PrintValue(out, *v);
}
template <class T>
void PrintValue(std::string& out, const std::unique_ptr<T>& v) {
  if (!v) {
    out += "null";
    return;
  }
  PrintValue(out, *v);
}

}  // namespace Packets
