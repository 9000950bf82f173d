#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

class RenderingOrderRegister;

// Re-sorts the enabled registers by world z late in every frame and hands out
// consecutive sorting orders, so nearer sprites are drawn over farther ones.
// Created on demand, on an object named "Rendering Order Manager".
class RenderingOrderManager : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, RenderingOrderManager)

  static constexpr int MAX = 200;

  static RenderingOrderManager* instance() { return instance_.Get(); }
  static RenderingOrderManager* GetOrCreate();

  void Add(RenderingOrderRegister* t);
  void Remove(RenderingOrderRegister* t);
  const std::vector<RenderingOrderRegister*>& list() const { return list_; }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdateMe() override;

 private:
  static Engine::Ref<RenderingOrderManager> instance_;
  std::vector<RenderingOrderRegister*> list_;
};

}  // namespace Quill::TwoD
