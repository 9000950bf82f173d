#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace VantrelPuzzle::Puzzle::Testing {

// One ordered record of everything the board was seen to do, each line
// prefixed with its frame number.
class BoardLog {
 public:
  void Add(std::string_view line);
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const;
  void Clear() { lines_.clear(); }
  // Index of the first line at or after `from` containing `needle`, or -1.
  int Find(std::string_view needle, int from = 0) const;
  int Count(std::string_view needle) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace VantrelPuzzle::Puzzle::Testing
