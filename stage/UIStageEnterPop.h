#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"
#include "framework/ui/BaseUI.h"
#include "stage/UIStageEnemyItem.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::Data {
class StageData;
}
namespace VantrelPuzzle::GameItem {
class StageRewardItemObject;
}
namespace VantrelPuzzle::Hero {
class CharacterSetInfo;
class CounterTypeMark;
class SkillIconImageSet;
}  // namespace VantrelPuzzle::Hero
namespace VantrelPuzzle::Battle {
class StageClearConditionInfo;
}

namespace VantrelPuzzle::Stage {

class StageChapterSubData;

// The stage entry popup: the stage's monster, rewards, ticket cost and rider,
// and the start that asks the game server for the battle.
class UIStageEnterPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIStageEnterPop)
  ENGINE_COMPONENT(UIStageEnterPop)

  struct RewardEntry {
    int32_t id = 0;
    int64_t amount = 0;
  };

  // The layout: start ("OnClickStart") and its disabled form ("OnClickNotStart"), rewards, monster,
  // skills ("OnClickSkill"), clear conditions ("OnClickMission"), the rider and the hero screen ("OnClickTeam").
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<UIStageEnemyItem> enemyInfo;
  Engine::Ref<Engine::Button> startButton, notStartButton;
  Engine::Ref<Engine::Text> needStageStaminaTxt;
  Engine::Ref<GameItem::StageRewardItemObject> itemFirst01, itemFirst02, itemPerfect01, itemPerfect02;
  Engine::Ref<Engine::Image> imgElement;
  std::map<PellowBase::CharacterElementType, Engine::SpritePtr> bgImages;
  // Scene name -> boss background.
  using StageBossImageDictionary = Drovane::SerializedDictionary<std::string, Engine::SpritePtr>;
  StageBossImageDictionary bossImages;
  std::vector<Engine::Ref<Hero::SkillIconImageSet>> bgSkillIcons;
  Engine::Ref<Hero::CounterTypeMark> counterTypeMark;
  Engine::Ref<Engine::GameObject> girlLockImage;
  Engine::Ref<Hero::CharacterSetInfo> characterSetInfo;
  // After the common error boxes of a refused start (scripted runs want to know).
  std::function<void(PellowBase::ContentsErrorCode)> onStartRefused;

  void InitData(std::shared_ptr<StageChapterSubData> stageData);
  void OnClickStart();
  void OnClickNotStart();
  void OnClickSkill();
  void OnClickMission();
  void OnClickTeam();
  void OnOpen() override;

  // The rider the start sends: the selector's, 1 without one.
  int32_t HeroId() const;
  // Picks a rider on the selector as a touch would (1 the first, 2 the second).
  void SelectRider(int32_t heroId);
  // The hero the team button opens: the stored choice when the player owns it, else hero 2.
  static int32_t TeamHeroId();

  const std::shared_ptr<StageChapterSubData>& stageItemData() const { return _stageItemData; }
  const std::vector<RewardEntry>& rewardItems() const { return _rewardItems; }
  bool startEnabled() const;

  // Asks the game server to start the stage and, on its answer, starts the
  // stage battle. False (logged) without a game session or an unknown stage.
  // An error answer goes through the common error boxes, then to `onRefused`
  // (the popup passes none; scripted runs want to know).
  static bool _StartStageBattle(int32_t stageId, int32_t heroId,
                                std::function<void(PellowBase::ContentsErrorCode)> onRefused = {});

 private:
  void _SetRewardItem();
  void _UpdateUIState();
  void _TeamSetting();
  void _SetMonsterSkills(int32_t monsterId);
  void _StartStageBattle();

  std::shared_ptr<StageChapterSubData> _stageItemData;
  std::vector<RewardEntry> _rewardItems;
  bool _skillOverflowLogged = false;
};

// The stage's clear conditions and the stars already earned.
class StageClearConditionPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageClearConditionPop)
  ENGINE_COMPONENT(StageClearConditionPop)

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Battle::StageClearConditionInfo> stageClearCondition;
  void InitData(const Data::StageData& stageData);
};

}  // namespace VantrelPuzzle::Stage
