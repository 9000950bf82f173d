#pragma once

namespace VantrelPuzzle::Lobby {

// A locked button waiting for its content to open.
class IContent {
 public:
  virtual ~IContent() = default;
  virtual void OnUnlock() = 0;
};

}  // namespace VantrelPuzzle::Lobby
