#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace VantrelPuzzle {
class MonsterComponent;
}
namespace VantrelPuzzle::Data {
class MonsterData;
}

namespace VantrelPuzzle::Stage {

// The monster panel of the entry popup: its view, name and recommended power.
class UIStageEnemyItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIStageEnemyItem)
  ENGINE_COMPONENT(UIStageEnemyItem)

  Engine::Ref<MonsterComponent> enemy;
  Engine::Ref<Engine::Text> enemyName, enemyPower;
  Engine::Ref<Engine::Image> enemyPowerIcon;

  const Data::MonsterData* MonsterData() const { return _monsterData; }
  // Ends once the monster view has its picture. An id the monster table lacks
  // raises its not-found error on a cleared panel, so no other stage's monster stays shown.
  Engine::Task<> SetMonsterID(int32_t monsterID);
  void UpdatePowerColor(int32_t teamPower);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::MonsterData* _monsterData = nullptr;
};

}  // namespace VantrelPuzzle::Stage
