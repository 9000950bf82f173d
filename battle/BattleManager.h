#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace VantrelPuzzle::Battle {

// The running battle's manager; only set while a battle scene is loaded.
// The battle system completes it.
class BattleManager : public Engine::Component {
 public:
  ENGINE_COMPONENT(BattleManager)

  static BattleManager* Instance() { return _instance.Get(); }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  static inline Engine::Ref<BattleManager> _instance;
};

}  // namespace VantrelPuzzle::Battle
