#pragma once
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "lobby/IContent.h"

namespace VantrelPuzzle::Lobby {

// A button that shows its locked face until its content opens. It re-checks
// each time it is enabled, and waits registered while locked.
class ContentsButtonLock : public Engine::Component, public IContent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, ContentsButtonLock)
  ENGINE_COMPONENT(ContentsButtonLock)

  Data::ContentsType contentsType = Data::ContentsType::Shop;
  Engine::Ref<Engine::GameObject> contentsUnlock;
  Engine::Ref<Engine::GameObject> contentsLock;

  bool IsLocked() const { return _isLocked; }

  void OnUnlock() override;
  // Bound to the locked face's button.
  void OnClickLockButton();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  virtual void _SetLock();
  virtual void _SetUnlock();
  void _UpdateObjects();
  void _CheckUnlock();

  bool _isLocked = false;
  bool _registered = false;
};

// A locked button that also tells what opens it.
class ContentsButtonLockWithCondition : public ContentsButtonLock {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, ContentsButtonLockWithCondition)
  ENGINE_COMPONENT(ContentsButtonLockWithCondition)

  Engine::Ref<Engine::Text> conditionText;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _SetLock() override;
};

}  // namespace VantrelPuzzle::Lobby
