#pragma once
#include <utility>

#include "framework/core/CallbackList.h"

namespace Drovane {

// The empty event argument every plain connector passes.
struct EventArgs {
  static const EventArgs& Empty() {
    static const EventArgs empty;
    return empty;
  }
};

template <typename... Args>
class EventConnector;

// Handlers that receive the sender and an event argument. Removal is by the
// token `Add` returned (see ActionDispatcher).
template <>
class EventConnector<> {
 public:
  using Callback = std::function<void(const void* sender, const EventArgs& args)>;

  EventConnector() = default;
  virtual ~EventConnector() = default;

  DispatcherToken Add(Callback callback) { return Handler.Add(std::move(callback)); }
  bool Remove(DispatcherToken token) { return Handler.Remove(token); }
  EventConnector& operator+=(Callback callback) {
    Handler.Add(std::move(callback));
    return *this;
  }
  EventConnector& operator-=(DispatcherToken token) {
    Handler.Remove(token);
    return *this;
  }

  void Invoke(const void* sender) const { Handler.Invoke(sender, EventArgs::Empty()); }
  virtual void ReleaseHandler() { Handler.Clear(); }

  CallbackList<const void*, const EventArgs&> Handler;
};

template <typename T>
class EventConnector<T> : public EventConnector<> {
 public:
  using Callback = std::function<void(const void* sender, T args)>;

  DispatcherToken Add(Callback callback) { return Handler.Add(std::move(callback)); }
  bool Remove(DispatcherToken token) { return Handler.Remove(token); }
  EventConnector& operator+=(Callback callback) {
    Handler.Add(std::move(callback));
    return *this;
  }
  EventConnector& operator-=(DispatcherToken token) {
    Handler.Remove(token);
    return *this;
  }

  // The sender goes first to the handler, the parameter second.
  void Invoke(T param, const void* sender) const { Handler.Invoke(sender, param); }
  void ReleaseHandler() override {
    EventConnector<>::ReleaseHandler();
    Handler.Clear();
  }

  CallbackList<const void*, T> Handler;
};

}  // namespace Drovane
