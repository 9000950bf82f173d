#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

// A concrete skill part class: its type name and the name templates give it.
#define SKILL_PART(Class)                                        \
  static constexpr const char* ClassName = #Class;               \
  const char* SkillClassName() const override { return #Class; } \
  const std::string& TypeFullName() const override { return ::Engine::TypeName<Class>::Full(); }

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace VantrelPuzzle::Battle::Skill {

// A skill template or parameter text that does not fit its field.
class SkillFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A parameter field whose type takes no text.
class SkillFieldNotImplemented : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Number texts, read the same on every device: trimmed, optional sign,
// "." decimal mark, "," group separators in the integer part.
int64_t ParseSkillInteger(std::string_view text, int64_t min, int64_t max);
float ParseSkillFloat(std::string_view text);

// The names a template gives an enumeration's values.
template <typename E>
struct SkillEnumNames;  // static const std::vector<std::pair<const char*, E>>& Get();

template <typename E>
E ParseSkillEnum(const std::string& name) {
  for (const auto& [n, v] : SkillEnumNames<E>::Get())
    if (name == n) return v;
  throw SkillFieldError("unknown value \"" + name + "\"");
}
template <typename E>
const char* SkillEnumName(E value) {
  for (const auto& [n, v] : SkillEnumNames<E>::Get())
    if (v == value) return n;
  return "";
}

enum class SkillPartKind { Logic, Trigger, Condition, Target };

// Marks a logic field as the receiver of one level text: the skill level
// row's Param0 to Param2 go to the fields of that number.
struct SkillParameterAttribute {
  int parameterNumber = 0;
};

// One settable field of a skill part class.
struct SkillField {
  std::string name;
  // Set on a logic field that takes a level text.
  std::optional<SkillParameterAttribute> parameter;
  bool TakesParameter(int parameterNumber) const { return parameter && parameter->parameterNumber == parameterNumber; }
  // Throws SkillFieldError naming what is wrong with the value.
  std::function<void(Engine::Component&, const nlohmann::json&)> fromJson;
  // Throws SkillFieldError for a bad text, SkillFieldNotImplemented when the type takes none.
  std::function<void(Engine::Component&, const std::string&)> fromText;
  // The value of a field that takes texts, as text; empty for other types.
  std::function<std::string(const Engine::Component&)> valueText;
};

struct SkillClass {
  std::string name;
  SkillPartKind kind = SkillPartKind::Logic;
  std::function<Engine::Component*(Engine::GameObject*)> add;
  // Inherited fields first.
  std::vector<SkillField> fields;
  const SkillField* FindField(std::string_view fieldName) const;
};

// The compiled list of skill part classes: only these can appear in a template.
class SkillClassRegistry {
 public:
  static const SkillClass* Find(std::string_view className);
  static const std::vector<SkillClass>& All();
  static void Add(SkillClass skillClass);
};

namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Item = T;
};

template <typename M>
M FieldFromJson(const nlohmann::json& v) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!v.is_boolean()) throw SkillFieldError("expected true or false");
    return v.get<bool>();
  } else if constexpr (std::is_enum_v<M>) {
    if (!v.is_string()) throw SkillFieldError("expected the name of a value");
    return ParseSkillEnum<M>(v.get<std::string>());
  } else if constexpr (std::is_integral_v<M>) {
    if (!v.is_number_integer()) throw SkillFieldError("expected an integer");
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<M>::max())) throw SkillFieldError("integer out of range");
      return static_cast<M>(u);
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<M>::min() || i > std::numeric_limits<M>::max())
      throw SkillFieldError("integer out of range");
    return static_cast<M>(i);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!v.is_number()) throw SkillFieldError("expected a number");
    return v.get<M>();
  } else if constexpr (IsVector<M>::value) {
    if (!v.is_array()) throw SkillFieldError("expected a list");
    M out;
    for (const auto& item : v) out.push_back(FieldFromJson<typename IsVector<M>::Item>(item));
    return out;
  } else {
    static_assert(sizeof(M) == 0, "no template form for this field type");
  }
}

}  // namespace Detail

// A field of class C at `member`, without a level text.
template <typename C, typename M>
SkillField MakeSkillField(const char* name, M C::*member);

// A field of class C at `member` that level text `parameter.parameterNumber` sets.
template <typename C, typename M>
SkillField MakeSkillField(const char* name, M C::*member, SkillParameterAttribute parameter) {
  SkillField f = MakeSkillField(name, member);
  f.parameter = parameter;
  return f;
}

// The same, the number written alone.
template <typename C, typename M>
SkillField MakeSkillField(const char* name, M C::*member, int parameterNumber) {
  return MakeSkillField(name, member, SkillParameterAttribute{parameterNumber});
}

template <typename C, typename M>
SkillField MakeSkillField(const char* name, M C::*member) {
  SkillField f;
  f.name = name;
  f.fromJson = [member](Engine::Component& c, const nlohmann::json& v) {
    static_cast<C&>(c).*member = Detail::FieldFromJson<M>(v);
  };
  f.fromText = [member, name = std::string(name)](Engine::Component& c, const std::string& text) {
    if constexpr (std::is_same_v<M, int32_t>) {
      static_cast<C&>(c).*member = static_cast<int32_t>(ParseSkillInteger(text, INT32_MIN, INT32_MAX));
    } else if constexpr (std::is_same_v<M, int64_t>) {
      static_cast<C&>(c).*member = ParseSkillInteger(text, INT64_MIN, INT64_MAX);
    } else if constexpr (std::is_same_v<M, float>) {
      static_cast<C&>(c).*member = ParseSkillFloat(text);
    } else {
      (void)c;
      throw SkillFieldNotImplemented("Field:" + name + ", Value:" + text);
    }
  };
  f.valueText = [member](const Engine::Component& c) -> std::string {
    if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, int64_t> || std::is_same_v<M, float>) {
      return std::to_string(static_cast<const C&>(c).*member);
    } else {
      (void)c;
      return {};
    }
  };
  return f;
}

}  // namespace VantrelPuzzle::Battle::Skill
