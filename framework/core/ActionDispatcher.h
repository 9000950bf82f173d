#pragma once
#include <utility>

#include "framework/core/CallbackList.h"

namespace Drovane {

template <typename... Args>
class ActionDispatcher;

// A multicast callback holder for one event without a sender. A holder is a
// plain field of its owner, so it always exists: `+=` on a fresh one just adds
// and `-=` of an unknown token does nothing.
//
// `holder += callback` adds without keeping the identity; code that removes
// later keeps the token of `Add` and removes with `holder -= token`.
template <>
class ActionDispatcher<> {
 public:
  using Callback = std::function<void()>;

  ActionDispatcher() = default;
  virtual ~ActionDispatcher() = default;

  DispatcherToken Add(Callback callback) { return Func.Add(std::move(callback)); }
  bool Remove(DispatcherToken token) { return Func.Remove(token); }
  ActionDispatcher& operator+=(Callback callback) {
    Func.Add(std::move(callback));
    return *this;
  }
  ActionDispatcher& operator-=(DispatcherToken token) {
    Func.Remove(token);
    return *this;
  }

  void Invoke() const { Func.Invoke(); }
  virtual void ReleaseHandler() { Func.Clear(); }

  CallbackList<> Func;
};

// One-argument form. Its own `Func` sits beside the inherited one; releasing
// empties both, so a released holder calls nothing.
template <typename T>
class ActionDispatcher<T> : public ActionDispatcher<> {
 public:
  using Callback = std::function<void(T)>;

  DispatcherToken Add(Callback callback) { return Func.Add(std::move(callback)); }
  bool Remove(DispatcherToken token) { return Func.Remove(token); }
  ActionDispatcher& operator+=(Callback callback) {
    Func.Add(std::move(callback));
    return *this;
  }
  ActionDispatcher& operator-=(DispatcherToken token) {
    Func.Remove(token);
    return *this;
  }

  void Invoke(T param) const { Func.Invoke(param); }
  void ReleaseHandler() override {
    ActionDispatcher<>::ReleaseHandler();
    Func.Clear();
  }

  CallbackList<T> Func;
};

template <typename T, typename T2>
class ActionDispatcher<T, T2> : public ActionDispatcher<> {
 public:
  using Callback = std::function<void(T, T2)>;

  DispatcherToken Add(Callback callback) { return Func.Add(std::move(callback)); }
  bool Remove(DispatcherToken token) { return Func.Remove(token); }
  ActionDispatcher& operator+=(Callback callback) {
    Func.Add(std::move(callback));
    return *this;
  }
  ActionDispatcher& operator-=(DispatcherToken token) {
    Func.Remove(token);
    return *this;
  }

  void Invoke(T param, T2 param2) const { Func.Invoke(param, param2); }
  void ReleaseHandler() override {
    ActionDispatcher<>::ReleaseHandler();
    Func.Clear();
  }

  CallbackList<T, T2> Func;
};

}  // namespace Drovane
