#pragma once
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/ISerializationCallbackReceiver.h"

namespace Drovane {

// A list of pairs stored as two parallel lists.
template <typename T1, typename T2>
class SerializedTupleT1T2 : public std::vector<std::pair<T1, T2>>, public ISerializationCallbackReceiver {
 public:
  std::vector<T1> t1Data;
  std::vector<T2> t2Data;

  void OnBeforeSerialize() override {
    t1Data.clear();
    t2Data.clear();
    for (auto& [first, second] : *this) {
      t1Data.push_back(first);
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T2>) second.OnBeforeSerialize();
      t2Data.push_back(second);
    }
    _OnBeforeSerialize();
  }

  void OnAfterDeserialize() override {
    this->clear();
    for (size_t i = 0; i < t1Data.size() && i < t2Data.size(); ++i) this->emplace_back(t1Data[i], t2Data[i]);
    _OnAfterDeserialize();
  }

 protected:
  virtual void _OnAfterDeserialize() {}
  virtual void _OnBeforeSerialize() {}
};

}  // namespace Drovane
