/*
 * Exercises the callback lists behind ActionDispatcher and EventConnector: adding with += or Add,
 * removing by the token that Add returns, and calling through Invoke. The cases cover a callback
 * added twice, edits made while a dispatch runs, exceptions, release through the base type and
 * adds from several threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/core/ActionDispatcher.h"
#include "framework/core/EventConnector.h"

using Drovane::ActionDispatcher;
using Drovane::DispatcherToken;
using Drovane::EventArgs;
using Drovane::EventConnector;

TEST(ActionDispatcher, SameCallbackTwiceIsCalledTwiceAndRemovedByToken) {
  ActionDispatcher<> field;
  int calls = 0;
  auto f = [&] { ++calls; };
  field += f;
  DispatcherToken second = field.Add(f);
  field.Invoke();
  EXPECT_EQ(calls, 2);
  // The same callable is held twice, so the token picks the entry to drop. The first Invoke makes
  // 2 calls and the entry that is left makes 1 more, giving 3.
  field -= second;
  field.Invoke();
  EXPECT_EQ(calls, 3);
  field -= DispatcherToken{9999};  // unknown: nothing
  field.ReleaseHandler();
  field.Invoke();
  EXPECT_EQ(calls, 3);
}

TEST(ActionDispatcher, ChangesDuringDispatchTakeEffectFromTheNext) {
  ActionDispatcher<int> field;
  std::vector<std::string> order;
  // Declared before Add so the lambda can capture it by reference; it holds the real token by the
  // time Invoke runs the lambda.
  DispatcherToken self = 0;
  self = field.Add([&](int v) {
    order.push_back("self" + std::to_string(v));
    field -= self;
    field += [&](int w) { order.push_back("added" + std::to_string(w)); };
  });
  field += [&](int v) { order.push_back("other" + std::to_string(v)); };
  field.Invoke(1);
  field.Invoke(2);
  // "added1" is missing because the new entry waits for the next Invoke, and "other1" shows that
  // removing the running entry does not skip its neighbour.
  EXPECT_EQ(order, (std::vector<std::string>{"self1", "other1", "other2", "added2"}));
}

TEST(ActionDispatcher, ThrowingCallbackStopsTheDispatch) {
  ActionDispatcher<int, std::string> field;
  int later = 0;
  field += [](int, std::string) { throw std::runtime_error("boom"); };
  field += [&](int, std::string) { ++later; };
  EXPECT_THROW(field.Invoke(1, "x"), std::runtime_error);
  // The exception leaves Invoke, so callbacks registered after the throwing one are not reached.
  EXPECT_EQ(later, 0);
}

// Releasing a typed holder empties its own list too, not only the inherited one.
TEST(ActionDispatcher, ReleaseEmptiesTheTypedList) {
  ActionDispatcher<int> field;
  int calls = 0;
  field += [&](int) { ++calls; };
  static_cast<ActionDispatcher<>&>(field).ReleaseHandler();
  field.Invoke(1);
  EXPECT_EQ(calls, 0);
}

TEST(ActionDispatcher, ConcurrentAddsAreAllKept) {
  ActionDispatcher<> field;
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) field += [&] { ++calls; };
    });
  for (auto& t : threads) t.join();
  field.Invoke();
  // 4 threads times 250 adds; a lost add would give a lower count.
  EXPECT_EQ(calls.load(), 1000);
}

TEST(EventConnector, HandlersGetSenderThenArgument) {
  EventConnector<> plain;
  EventConnector<int> typed;
  int owner = 0;
  const void* seenSender = nullptr;
  const EventArgs* seenArgs = nullptr;
  int seenValue = 0;
  plain += [&](const void* sender, const EventArgs& args) {
    seenSender = sender;
    seenArgs = &args;
  };
  DispatcherToken t = typed.Add([&](const void* sender, int value) {
    seenSender = sender;
    seenValue = value;
  });
  plain.Invoke(&owner);
  EXPECT_EQ(seenSender, &owner);
  // Compares addresses: without an argument the handler receives the shared Empty() object itself.
  EXPECT_EQ(seenArgs, &EventArgs::Empty());
  // Invoke takes the value first and the sender second, the reverse of the handler's parameters.
  typed.Invoke(42, nullptr);
  EXPECT_EQ(seenSender, nullptr);
  EXPECT_EQ(seenValue, 42);
  typed -= t;
  typed.Invoke(7, &owner);
  EXPECT_EQ(seenValue, 42);
}
