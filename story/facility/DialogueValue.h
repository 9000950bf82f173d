#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace VantrelPuzzle::Dialogue::Facility {

// A value of the conversation scripts: nil, boolean, integer, decimal or text.
// Only nil and false are false.
class DialogueValue {
 public:
  enum class Kind { Nil, Bool, Int, Decimal, String };

  DialogueValue() = default;
  static DialogueValue Bool(bool b) { return DialogueValue(Data(b)); }
  static DialogueValue Int(int64_t i) { return DialogueValue(Data(i)); }
  static DialogueValue Decimal(double d) { return DialogueValue(Data(d)); }
  static DialogueValue String(std::string s) { return DialogueValue(Data(std::move(s))); }

  Kind kind() const { return static_cast<Kind>(_data.index()); }
  bool IsNil() const { return kind() == Kind::Nil; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Decimal; }
  bool Truthy() const { return !(IsNil() || (kind() == Kind::Bool && std::get<bool>(_data) == false)); }
  bool AsBool() const { return std::get<bool>(_data); }
  int64_t AsInt() const { return std::get<int64_t>(_data); }
  double AsDecimal() const { return std::get<double>(_data); }
  double AsNumber() const { return kind() == Kind::Int ? static_cast<double>(AsInt()) : AsDecimal(); }
  const std::string& AsString() const { return std::get<std::string>(_data); }
  // For log lines: the value as a script would write it.
  std::string ToText() const;
  static const char* KindName(Kind k);

  friend bool operator==(const DialogueValue& a, const DialogueValue& b) = default;

 private:
  using Data = std::variant<std::monostate, bool, int64_t, double, std::string>;
  explicit DialogueValue(Data d) : _data(std::move(d)) {}
  Data _data;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
