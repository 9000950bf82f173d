#pragma once
#include <vector>

namespace Quill::Generic {

// Helpers over the runtime's registries: lists of references compared by
// identity, kept in insertion order.
struct SmartList {
  template <typename T>
  static void Add(std::vector<T*>& list, T* item) {
    list.push_back(item);
  }
  template <typename T>
  static int IndexOf(const std::vector<T*>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) return static_cast<int>(i);
    }
    return -1;
  }
  template <typename T>
  static bool Contains(const std::vector<T*>& list, const T* item) {
    return IndexOf(list, item) >= 0;
  }
  template <typename T>
  static bool Remove(std::vector<T*>& list, const T* item) {
    int i = IndexOf(list, item);
    if (i < 0) return false;
    list.erase(list.begin() + i);
    return true;
  }
};

}  // namespace Quill::Generic
