#pragma once

namespace Engine {

// Requests to release unreferenced assets and to reclaim unused memory. The
// headless engine has nothing to release: each request is only counted, so
// callers and tests can see that it was made.
class Resources {
 public:
  static void UnloadUnusedAssets() { ++unloadRequests_; }
  static void CollectGarbage() { ++collectRequests_; }
  static int unloadRequests() { return unloadRequests_; }
  static int collectRequests() { return collectRequests_; }

 private:
  static inline int unloadRequests_ = 0;
  static inline int collectRequests_ = 0;
};

}  // namespace Engine
