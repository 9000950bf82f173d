/*
 * Keeps the board's record as frame-stamped lines and answers plain text searches over them.
 */
#include "puzzle/testing/BoardLog.h"

#include <fmt/format.h>

#include "engine/Time.h"

namespace VantrelPuzzle::Puzzle::Testing {

void BoardLog::Add(std::string_view line) { lines_.push_back(fmt::format("f{} {}", Engine::Time::frameCount(), line)); }

std::string BoardLog::Text() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l;
    out += '\n';
  }
  return out;
}

// A negative `from` counts as 0. To walk through the hits, pass the last index plus one.
int BoardLog::Find(std::string_view needle, int from) const {
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines_.size()); ++i) {
    if (lines_[static_cast<size_t>(i)].find(needle) != std::string::npos) return i;
  }
  return -1;
}

// Counts lines, so a line holding the needle twice adds 1.
int BoardLog::Count(std::string_view needle) const {
  int n = 0;
  for (const auto& l : lines_) n += l.find(needle) != std::string::npos;
  return n;
}

}  // namespace VantrelPuzzle::Puzzle::Testing
