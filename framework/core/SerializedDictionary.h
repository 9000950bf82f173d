#pragma once
#include <map>
#include <type_traits>
#include <vector>

#include "framework/core/ISerializationCallbackReceiver.h"

namespace Drovane {

// A map stored as two parallel lists: the store writes the keys and values in
// the map's order, the load rebuilds the map from them. The list names and
// their order are the stored format of every asset that holds such a map.
template <typename TKey, typename TValue>
class SerializedDictionary : public std::map<TKey, TValue>, public ISerializationCallbackReceiver {
 public:
  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  void OnBeforeSerialize() override {
    keyData.clear();
    valueData.clear();
    for (auto& [key, value] : *this) {
      keyData.push_back(key);
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, TValue>) value.OnBeforeSerialize();
      valueData.push_back(value);
    }
    _OnBeforeSerialize();
  }

  // A repeated key keeps the last value; entries past the shorter list are ignored.
  void OnAfterDeserialize() override {
    this->clear();
    for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) (*this)[keyData[i]] = valueData[i];
    _OnAfterDeserialize();
  }

 protected:
  virtual void _OnAfterDeserialize() {}
  virtual void _OnBeforeSerialize() {}
};

}  // namespace Drovane
