#pragma once
#include <concepts>
#include <memory>
#include <utility>

namespace Packets {

// A nullable, deep-copying holder of a polymorphic model object (a member typed as
// a tree root). Copies clone the object, so no two records share one.
template <class T>
class PolyValue {
 public:
  PolyValue() = default;
  PolyValue(std::nullptr_t) {}
  explicit PolyValue(std::unique_ptr<T> object) : p_(std::move(object)) {}
  template <class U>
    requires std::derived_from<U, T>
  PolyValue(U value) : p_(std::make_unique<U>(std::move(value))) {}
  PolyValue(const PolyValue& other) : p_(other.p_ ? other.p_->ModelClone() : nullptr) {}
  PolyValue(PolyValue&&) noexcept = default;
  PolyValue& operator=(const PolyValue& other) {
    if (this != &other) p_ = other.p_ ? other.p_->ModelClone() : nullptr;
    return *this;
  }
  PolyValue& operator=(PolyValue&&) noexcept = default;

  T* get() const { return p_.get(); }
  T* operator->() const { return p_.get(); }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  std::unique_ptr<T> release() { return std::move(p_); }
  void reset(std::unique_ptr<T> object = nullptr) { p_ = std::move(object); }

  friend bool operator==(const PolyValue& a, const PolyValue& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return a.p_->ModelEquals(*b.p_);
  }

 private:
  std::unique_ptr<T> p_;
};

}  // namespace Packets
