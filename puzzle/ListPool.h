#pragma once
#include <memory>
#include <vector>

namespace VantrelPuzzle::Puzzle {

// Temporary lists handed out and given back cleared; lists keep their capacity
// and their address, so warm use allocates nothing.
template <typename T>
class ListPool {
 public:
  std::vector<T>* Get() {
    if (free_.empty()) {
      all_.push_back(std::make_unique<std::vector<T>>());
      return all_.back().get();
    }
    std::vector<T>* list = free_.back();
    free_.pop_back();
    return list;
  }
  void Release(std::vector<T>* list) {
    if (!list) return;
    list->clear();
    free_.push_back(list);
  }
  size_t FreeCount() const { return free_.size(); }
  size_t TotalCount() const { return all_.size(); }

 private:
  std::vector<std::unique_ptr<std::vector<T>>> all_;
  std::vector<std::vector<T>*> free_;
};

}  // namespace VantrelPuzzle::Puzzle
