#pragma once
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/TypeName.h"

namespace Engine {

class GameObject;
class Transform;

namespace Detail {
// Defined with the asset system (Assets.cpp).
std::shared_ptr<OperationState> StartAssetLoad(const std::string& key, std::type_index expected,
                                               const std::string& expectedName);
std::shared_ptr<OperationState> StartInstantiate(const std::string& key, Transform* parent);
bool ReleaseTrackedInstance(GameObject* instance);
}  // namespace Detail

// A serialisable pointer to one catalog asset by GUID, with its own load
// operation. Its text form is the GUID.
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

  const std::string& AssetGUID() const { return guid_; }
  std::string ToString() const { return guid_; }
  // The GUID is well formed (32 hex digits); says nothing of the catalog.
  bool RuntimeKeyIsValid() const;

  // The reference's own load. A second load while the first is held is an
  // error: logged, and an invalid handle comes back.
  template <typename T = void>
  AsyncOperationHandle<T> LoadAssetAsync() {
    if (op_.IsValid()) return AlreadyLoaded<T>();
    op_ = AsyncOperationHandle<void>(Detail::StartAssetLoad(guid_, TypeOf<T>(), TypeLabel<T>()));
    return op_.Convert<T>();
  }
  // Not the reference's own operation: each instance gives back its own load.
  AsyncOperationHandle<GameObject> InstantiateAsync(Transform* parent = nullptr) const {
    return AsyncOperationHandle<GameObject>(Detail::StartInstantiate(guid_, parent));
  }
  bool ReleaseInstance(GameObject* instance) const { return Detail::ReleaseTrackedInstance(instance); }

  // The own operation; valid from the load until ReleaseAsset.
  const AsyncOperationHandle<void>& OperationHandle() const { return op_; }
  bool IsValid() const { return op_.IsValid(); }
  bool IsDone() const { return op_.IsDone(); }
  std::shared_ptr<void> Asset() const { return op_.Result(); }
  // Gives back the own operation; nothing when there is none.
  void ReleaseAsset();

 private:
  template <typename T>
  AsyncOperationHandle<T> AlreadyLoaded() const;
  template <typename T>
  static std::type_index TypeOf() {
    if constexpr (std::is_void_v<T>) return typeid(void);
    else return typeid(std::remove_const_t<T>);
  }
  template <typename T>
  static std::string TypeLabel() {
    if constexpr (std::is_void_v<T>) return "any";
    else return TypeName<std::remove_const_t<T>>::Short();
  }
  static void LogAlreadyLoaded(const std::string& guid);

  std::string guid_;
  AsyncOperationHandle<void> op_;
};

template <typename T>
AsyncOperationHandle<T> AssetReference::AlreadyLoaded() const {
  LogAlreadyLoaded(guid_);
  return {};
}

}  // namespace Engine
