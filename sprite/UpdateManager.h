#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

class UpdateRegister;

// The only receiver of the engine's callbacks in the 2D runtime; forwards each
// to the enrolled registers in enrolment order. Created on demand, on an
// object named "Update Manager".
class UpdateManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, UpdateManager)

  static constexpr int MAX = 1000;

  // The current manager or null (a destroyed manager reads as null).
  static UpdateManager* instance() { return instance_.Get(); }
  // The current manager, created on an object named "Update Manager" if none.
  static UpdateManager* GetOrCreate();

  void Add(UpdateRegister* t);
  void Remove(UpdateRegister* t);
  const std::vector<UpdateRegister*>& list() const { return list_; }

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static Engine::Ref<UpdateManager> instance_;
  std::vector<UpdateRegister*> list_;
};

}  // namespace Quill::TwoD
