/*
 * Registers a listener, logs a warning and a formatted error, then removes the listener and checks
 * that a later Info call did not reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(Log, ListenersSeeTypeAndMessageUntilRemoved) {
  Engine::Log::SetQuiet(true);
  std::vector<std::pair<Engine::LogType, std::string>> seen;
  int token = Engine::Log::AddListener([&](Engine::LogType t, std::string_view m, std::string_view) {
    seen.emplace_back(t, std::string(m));
  });
  Engine::Log::Warning("network: frame too short");
  Engine::Log::Errorf("table: bad id {}", 7);
  // The callback writes to a local vector by reference, so it must be unregistered before that
  // vector goes away.
  Engine::Log::RemoveListener(token);
  Engine::Log::Info("unseen");
  Engine::Log::SetQuiet(false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, Engine::LogType::Warning);
  EXPECT_EQ(seen[1].second, "table: bad id 7");
  EXPECT_EQ(static_cast<int>(Engine::LogType::Exception), 4);
}
