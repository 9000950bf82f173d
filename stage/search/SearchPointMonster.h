#pragma once
#include <cstdint>
#include <vector>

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
class SearchGroupData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::Hero {
class SkillIconImageSet;
}

namespace VantrelPuzzle::Search {

// The enemy card of a search point: name, recommended power at the point's
// search level, icon and skills.
class SearchPointMonster : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointMonster)
  ENGINE_COMPONENT(SearchPointMonster)

  Engine::Ref<MonsterComponent> enemy;
  Engine::Ref<Engine::Text> enemyName, enemyPower;
  Engine::Ref<Engine::Image> enemyPowerIcon;
  std::vector<Engine::Ref<Hero::SkillIconImageSet>> bgSkillIcons;

  const Data::MonsterData* MonsterData() const { return _monsterData; }

  // An unknown monster raises the monster table's not-found error; a missing
  // revision row shows the monster's own power (logged).
  Engine::Task<> SetMonsterID(const Data::SearchGroupData& searchGroupData);
  // The revised power for a monster's recommended power and a revision rate in ten-thousandths.
  static int64_t RevisedPower(int32_t recommendedCp, int32_t ratePerTenThousand);
  void UpdatePowerColor(int32_t teamPower);
  void OnClickSkill();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::MonsterData* _monsterData = nullptr;
  bool _overflowLogged = false;
};

}  // namespace VantrelPuzzle::Search
