#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class MonsterComponent;
class TotalWarDifficultViewer;
}  // namespace VantrelPuzzle
namespace VantrelPuzzle::Data {
class MonsterData;
}
namespace VantrelPuzzle::Hero {
class CharacterSetInfo;
class SkillIconImageSet;
}  // namespace VantrelPuzzle::Hero

namespace VantrelPuzzle::Stage {

// The boss panel of the entry popup: name, power, HP left and kills.
class TotalWarEnemyInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, TotalWarEnemyInfo)
  ENGINE_COMPONENT(TotalWarEnemyInfo)
  Engine::Ref<MonsterComponent> enemy;
  Engine::Ref<Engine::Text> enemyName, enemyPower, enemyHP, enemyPlayCount;
  Engine::Ref<Engine::Image> enemyPowerIcon, enemyHPGauge;

  const Data::MonsterData* MonsterData() const { return _monsterData; }
  // Fails with the monster table's not-found error for an id it lacks.
  Engine::Task<> SetMonsterID(int32_t monsterID);
  void UpdatePowerColor(int32_t teamPower);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::MonsterData* _monsterData = nullptr;
};

// The paid entry's panel: what the next paid entry costs and how many are left.
class TotalWarDiamondUse : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, TotalWarDiamondUse)
  ENGINE_COMPONENT(TotalWarDiamondUse)
  enum class CostType : int32_t { Ticket = 0, Diamond = 1 };

  Engine::Ref<Engine::Text> costText, descText, remainCountText;
  Engine::Ref<Drovane::DisableStateButton> completeButton;

  void Show(std::function<void()> onComplete);
  void ClickCancel();
  void ClickComplete();
  void ClickDisableComplete();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void()> _onComplete;
};

// The total war entry: the boss, the rider, the entry's cost and the start.
class UITotalWarEnter : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarEnter)
  ENGINE_COMPONENT(UITotalWarEnter)

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<TotalWarEnemyInfo> enemyInfo;
  Engine::Ref<Hero::CharacterSetInfo> characterSetInfo;
  Engine::Ref<Drovane::DisableStateButton> startButton;
  Engine::Ref<TotalWarDifficultViewer> difficulty;
  std::vector<Engine::Ref<Hero::SkillIconImageSet>> bgSkillIcons;
  Engine::Ref<TotalWarDiamondUse> totalWarDiamondUse;
  std::vector<Engine::SpritePtr> costIcons;
  std::vector<Engine::Ref<Engine::Image>> costItemImages;
  Engine::Ref<Engine::Text> needCost, currentCount;
  Engine::Ref<Engine::GameObject> costItemRoot;

  // Fills the popup for the locally chosen difficulty and shows it; without
  // its battle row the popup closes and the difficulty selector opens.
  Engine::Task<> OpenTotalWarUI();
  void ClickBattleStart();
  void ClickBattleStartDisable();
  void ClickSkillInfo();
  void OnClickTeam();
  void OnOpen() override;

  int32_t monsterTableId() const { return _monsterTableId; }
  // The rider the start sends: the selector's, 1 without one.
  int32_t HeroId() const;

 private:
  void _CheckBattleStartAble();
  void _BattleStart();
  void _SetMonsterSkills(int32_t monsterTableId);

  int32_t _monsterTableId = 0;
};

}  // namespace VantrelPuzzle::Stage
