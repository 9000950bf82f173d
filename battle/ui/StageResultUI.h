#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "battle/modes/StageConditions.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "framework/ui/BaseUI.h"
#include "gameui/item/RewardItemComponent.h"

namespace VantrelPuzzle::Battle {

// The victory window of a stage: the stars earned, the first-clear and
// perfect-clear rewards, and for a boss stage won with every star the
// chapter's trophy, with the hero posing behind it in a full-screen picture
// of the battle world.
class StageResultUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageResultUI)
  ENGINE_COMPONENT(StageResultUI)

  static constexpr int StartSound = 4400;
  static constexpr int StarSound = 4401;
  static constexpr int TrophySound = 4402;
  static constexpr int ResultSound = 4489;
  static constexpr int ShineTrophySound = 4492;

  static inline const int _triggerStar1 = Engine::Animator::StringToHash("Star1");
  static inline const int _triggerStar2 = Engine::Animator::StringToHash("Star2");
  static inline const int _triggerStar3 = Engine::Animator::StringToHash("Star3");
  static inline const int _triggerBossStar3 = Engine::Animator::StringToHash("BossStar3");

  Engine::Ref<FullScreenRenderTargetUI> fullScreenRenderTarget;
  Engine::Ref<StageClearConditionStar> star1;
  Engine::Ref<StageClearConditionStar> star2;
  Engine::Ref<StageClearConditionStar> star3;
  // Slots 0 and 1 show the first-clear rewards, 2 and 3 the perfect-clear ones.
  std::array<Engine::Ref<Engine::GameObject>, 4> rewardRoots;
  std::array<Engine::Ref<GameItem::RewardItemComponent>, 4> rewardItems;
  Engine::Ref<Engine::GameObject> waitForTrophy;
  Engine::Ref<Engine::Image> trophyImage;
  // Sprite addresses, chapter 1 first.
  std::vector<std::string> bossTrophies;

  // One byte per clear condition, 1 when met. The boss check and chapter
  // come from the battle's stage row.
  void SetClearCondition(const std::vector<uint8_t>& clearCondition,
                         const std::vector<PellowBase::SimpleRewardItem>& initRewards,
                         const std::optional<std::vector<PellowBase::SimpleRewardItem>>& perfectRewards);
  // Before the server's answer: every slot hidden.
  void HideRewards();
  void ClickExit();
  void ClickGotoRanch();
  // Hooks for the window's animation.
  void PlayStartSound();
  void PlayShineTrophy();
  // The back key is taken and does nothing.
  bool OnBackButton() override { return true; }

  // The animation triggers set, by name, in order.
  const std::vector<std::string>& Triggers() const { return _triggers; }
  // The running trophy load, if any.
  const Engine::Task<>& TrophyLoad() const { return _trophyLoad; }

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetRewards(size_t startIndex, const std::vector<PellowBase::SimpleRewardItem>* rewards);
  void _SetTrigger(int hash, const std::string& trigger);
  void _ShowWorldBehind();
  Engine::Task<> _ShowBossTrophy(int32_t chapterId);

  Engine::Ref<Engine::Animator> _animator;
  std::vector<std::string> _triggers;
  Engine::Task<> _trophyLoad;
};

}  // namespace VantrelPuzzle::Battle
