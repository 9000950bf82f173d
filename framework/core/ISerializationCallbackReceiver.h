#pragma once

namespace Drovane {

// The two storage notifications: before the owner's fields are written out and
// after they were read back. Objects whose stored form differs from their
// working form (maps kept as two lists) take them.
class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace Drovane
