#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Class names as text: short ("TimerManager") and full ("Drovane.TimerManager").
// Any class has them, taken from its C++ name with "::" written as "."; a class
// whose engine name differs declares it in its body:
//   ENGINE_TYPE_NAME(Drovane, TimerManager)            -> "Drovane.TimerManager"
//   ENGINE_TYPE_NAME(VantrelPuzzle::Network, GameSession) -> "VantrelPuzzle.Network.GameSession"
//   ENGINE_TYPE_NAME_GLOBAL(Boot)                      -> "Boot"
#define ENGINE_TYPE_NAME(ns, name)                                                     \
  using EngineTypeNameSelf = name;                                                     \
  static std::string_view EngineTypeShortName() { return #name; }                     \
  static const std::string& EngineTypeFullName() {                                     \
    static const std::string full = ::Engine::Detail::DottedName(#ns "::" #name);      \
    return full;                                                                       \
  }

#define ENGINE_TYPE_NAME_GLOBAL(name)                                                  \
  using EngineTypeNameSelf = name;                                                     \
  static std::string_view EngineTypeShortName() { return #name; }                     \
  static const std::string& EngineTypeFullName() {                                     \
    static const std::string full = #name;                                             \
    return full;                                                                       \
  }

namespace Engine {
namespace Detail {

// "A :: B::C" -> "A.B.C"; spaces dropped.
inline std::string DottedName(std::string_view cpp) {
  std::string out;
  out.reserve(cpp.size());
  for (size_t i = 0; i < cpp.size(); ++i) {
    if (cpp[i] == ' ') continue;
    if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
      out.push_back('.');
      ++i;
      continue;
    }
    out.push_back(cpp[i]);
  }
  return out;
}

inline std::string Demangled(const std::type_info& info) {
  int status = 0;
  char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? std::string(name) : std::string(info.name());
  std::free(name);
  return DottedName(out);
}

// Last dotted segment outside template arguments.
inline std::string ShortOf(const std::string& full) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    else if (full[i] == '>') --depth;
    else if (full[i] == '.' && depth == 0) start = i + 1;
  }
  return full.substr(start);
}

// Only a declaration in T itself counts; a derived class does not take its base's name.
template <typename T>
concept DeclaresTypeName = requires {
  typename T::EngineTypeNameSelf;
  { T::EngineTypeShortName() };
  { T::EngineTypeFullName() };
} && std::is_same_v<typename T::EngineTypeNameSelf, T>;

}  // namespace Detail

template <typename T>
struct TypeName {
  static const std::string& Full() {
    if constexpr (Detail::DeclaresTypeName<T>) {
      return T::EngineTypeFullName();
    } else {
      static const std::string full = Detail::Demangled(typeid(T));
      return full;
    }
  }
  static const std::string& Short() {
    if constexpr (Detail::DeclaresTypeName<T>) {
      static const std::string s(T::EngineTypeShortName());
      return s;
    } else {
      static const std::string s = Detail::ShortOf(Full());
      return s;
    }
  }
};

// Full name of an object's dynamic type (for polymorphic classes without a declaration).
inline std::string DynamicTypeName(const std::type_info& info) { return Detail::Demangled(info); }

}  // namespace Engine
