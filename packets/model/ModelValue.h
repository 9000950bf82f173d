#pragma once
#include <cstdint>
#include <memory>

namespace Packets {

// The small type-erased value of the keyed entry points: nothing, an object of a
// model class, an enum value with its enum and width, a pair, or the time-count
// tuple. The unit's generated Own/View/Enum/Pair/Tuple helpers build them.
class ModelValue {
 public:
  enum class Kind : uint8_t { Null, Object, Enum, Pair, Tuple };
  using Deleter = void (*)(void*);

  ModelValue() = default;
  ModelValue(ModelValue&& other) noexcept { *this = std::move(other); }
  ModelValue& operator=(ModelValue&& other) noexcept {
    if (this != &other) {
      Reset();
      kind_ = other.kind_;
      type_ = other.type_;
      width_ = other.width_;
      value_ = other.value_;
      ptr_ = other.ptr_;
      deleter_ = other.deleter_;
      owned_ = other.owned_;
      other.ptr_ = nullptr;
      other.owned_ = false;
      other.kind_ = Kind::Null;
    }
    return *this;
  }
  ModelValue(const ModelValue&) = delete;
  ModelValue& operator=(const ModelValue&) = delete;
  ~ModelValue() { Reset(); }

  // Low-level makers; `type` is the unit's type id (0 for a plain integer).
  static ModelValue MakeOwned(Kind kind, uint16_t type, void* ptr, Deleter deleter) {
    ModelValue v;
    v.kind_ = kind;
    v.type_ = type;
    v.ptr_ = ptr;
    v.deleter_ = deleter;
    v.owned_ = true;
    return v;
  }
  static ModelValue MakeView(Kind kind, uint16_t type, const void* ptr) {
    ModelValue v;
    v.kind_ = kind;
    v.type_ = type;
    v.ptr_ = const_cast<void*>(ptr);
    return v;
  }
  static ModelValue MakeEnum(uint16_t type, int width, int32_t value) {
    ModelValue v;
    v.kind_ = Kind::Enum;
    v.type_ = type;
    v.width_ = static_cast<uint8_t>(width);
    v.value_ = value;
    return v;
  }

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsOwned() const { return owned_; }
  uint16_t Type() const { return type_; }
  int Width() const { return width_; }
  int32_t EnumValue() const { return value_; }
  void* Raw() const { return ptr_; }
  // Hands the owned pointer over; the value becomes null.
  void* ReleaseRaw() {
    void* p = ptr_;
    ptr_ = nullptr;
    owned_ = false;
    kind_ = Kind::Null;
    return p;
  }

 private:
  void Reset() {
    if (owned_ && ptr_ && deleter_) deleter_(ptr_);
    ptr_ = nullptr;
    owned_ = false;
  }

  Kind kind_ = Kind::Null;
  uint8_t width_ = 0;
  uint16_t type_ = 0;
  int32_t value_ = 0;
  void* ptr_ = nullptr;
  Deleter deleter_ = nullptr;
  bool owned_ = false;
};

}  // namespace Packets
