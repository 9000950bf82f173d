#pragma once
#include <string>

namespace Engine {

class GameObject;
class Transform;

// A loaded object template: what an address of type "template" gives. It
// holds no objects; each Instantiate builds a fresh one from the template
// registered under the address.
class TemplateAsset {
 public:
  explicit TemplateAsset(std::string address) : address_(std::move(address)) {}
  const std::string& address() const { return address_; }
  // Null and a log line when the template cannot be built.
  GameObject* Instantiate(Transform* parent = nullptr) const;

 private:
  std::string address_;
};

}  // namespace Engine
