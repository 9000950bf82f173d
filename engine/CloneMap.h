#pragma once
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {

// Original -> copy for every object and component of one Instantiate, so a
// copied component can point its handles into its own copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  // Handles into the copied hierarchy move to the copy; others stay.
  template <typename T>
  void Remap(Ref<T>& ref) const {
    if (T* p = ref.Get()) {
      if (Object* c = Find(p)) ref = Ref<T>(static_cast<T*>(c));
    }
  }
  template <typename T>
  void Remap(T*& ptr) const {
    if (ptr) {
      if (Object* c = Find(ptr)) ptr = static_cast<T*>(c);
    }
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace Engine
