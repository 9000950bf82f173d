/*
 * Runs the victory window from the count of met clear conditions. SetClearCondition fills the
 * stars and reward slots, then either sets a star trigger at once or hands over to the trophy
 * coroutine, which sets the boss trigger once its sprite load has ended. The animator is looked up
 * in SetClearCondition, so a trigger set earlier would be recorded by name but reach no animator.
 * Build wires the child objects, and RemapReferences points a copy at its own children and clears
 * its run state.
 */
#include "battle/ui/StageResultUI.h"

#include <algorithm>
#include <memory>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Battle {

namespace {

void PlaySound(int event) {
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(event, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (go) Drovane::Utils::SetObjectActive(go, shown);
}

}  // namespace

void StageResultUI::SetClearCondition(const std::vector<uint8_t>& clearCondition,
                                      const std::vector<PellowBase::SimpleRewardItem>& initRewards,
                                      const std::optional<std::vector<PellowBase::SimpleRewardItem>>& perfectRewards) {
  // Only bytes equal to 1 count, and the stars fill from the first one by number, not by which
  // condition was met: {0, 1, 1} gives 2 and lights star1 and star2.
  const auto met = std::count(clearCondition.begin(), clearCondition.end(), uint8_t{1});
  if (auto* s = star1.Get()) s->SetComplete(met > 0);
  if (auto* s = star2.Get()) s->SetComplete(met > 1);
  if (auto* s = star3.Get()) s->SetComplete(met > 2);
  _SetRewards(0, &initRewards);
  // An absent list becomes a null pointer, which hides slots 2 and 3.
  _SetRewards(2, perfectRewards ? &*perfectRewards : nullptr);

  // Must come before both branches, since _SetTrigger reaches the animator through this reference.
  _animator = GetComponent<Engine::Animator>();

  const auto& stage = BattleInfo::Instance().StageBattleData;
  // The trophy needs all three conditions and a boss stage row. A boss won with two stars, or a
  // battle without a row, takes the plain star branch.
  if (met == 3 && stage && stage->StageType == PellowBase::StageType::Boss) {
    Show(waitForTrophy, true);
    _trophyLoad = _ShowBossTrophy(stage->ChapterId);
  } else {
    PlaySound(StarSound);
    Show(waitForTrophy, false);
    _ShowWorldBehind();
    BattleWindows::SetBattleResultPose(true);
    // Zero met conditions also play the one-star animation, though no star is complete.
    if (met <= 1) {
      _SetTrigger(_triggerStar1, "Star1");
    } else if (met == 2) {
      _SetTrigger(_triggerStar2, "Star2");
    } else {
      _SetTrigger(_triggerStar3, "Star3");
    }
  }
  PlaySound(ResultSound);
}

void StageResultUI::HideRewards() {
  for (const auto& root : rewardRoots) Show(root, false);
}

// Fills two neighbouring slots from startIndex and hides those without a reward. With startIndex 2
// and one reward, slot 2 is shown and slot 3 hidden; a null list hides both.
void StageResultUI::_SetRewards(size_t startIndex, const std::vector<PellowBase::SimpleRewardItem>* rewards) {
  for (size_t i = 0; i < 2; ++i) {
    const size_t slot = startIndex + i;
    // Rewards beyond the second have no slot.
    const bool shown = rewards && i < rewards->size();
    Show(rewardRoots[slot], shown);
    if (!shown) continue;
    // The view logs an id without a row and shows it empty.
    if (GameItem::RewardItemComponent* view = rewardItems[slot].Get())
      view->SetItem((*rewards)[i].ItemTableId, (*rewards)[i].ItemAmount);
  }
}

void StageResultUI::_SetTrigger(int hash, const std::string& trigger) {
  // The name is recorded even when there is no animator to receive the hash.
  _triggers.push_back(trigger);
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(hash);
}

void StageResultUI::_ShowWorldBehind() {
  FullScreenRenderTargetUI* target = fullScreenRenderTarget.Get();
  if (!target) {
    Engine::Log::Warning("battle: the stage result window has no full-screen render target", name());
    return;
  }
  target->CreateRenderTarget();
  target->TargetWorldCamera();
}

Engine::Task<> StageResultUI::_ShowBossTrophy(int32_t chapterId) {
  // The window can be destroyed while the load is suspended, so code after the await tests this
  // reference before it touches a member.
  Engine::Ref<StageResultUI> self(this);
  PlaySound(TrophySound);
  std::string address;
  if (bossTrophies.empty()) {
    // No index to clamp to: the sequence still ends so the window animates.
    Engine::Log::Warning("battle: the stage result window has no boss trophies; none shown");
  } else {
    const int32_t last = static_cast<int32_t>(bossTrophies.size()) - 1;
    // Chapters count from 1 and the list from 0. With five entries chapter 3 reads index 2,
    // chapter 9 is held at index 4 and chapter 0 at index 0.
    address = bossTrophies[static_cast<size_t>(std::clamp(chapterId - 1, 0, last))];
  }
  std::shared_ptr<Engine::Sprite> sprite;
  auto* assets = Drovane::AddressablesManager::Instance();
  if (!address.empty() && assets) {
    auto load = assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::Ingame);
    sprite = co_await load;
    if (!self) co_return;
    if (!sprite) Engine::Log::Warning("battle: boss trophy " + address + " did not load");
  }
  if (sprite)
    if (Engine::Image* image = self->trophyImage.Get()) image->sprite = sprite;
  // Reached without a sprite too, so a failed load still ends the wait and starts the animation;
  // the image then keeps what it had.
  Show(self->waitForTrophy, false);
  self->_SetTrigger(_triggerBossStar3, "BossStar3");
}

void StageResultUI::ClickExit() { BattleWindows::ExitGame(BattleExitType::None); }

void StageResultUI::ClickGotoRanch() { BattleWindows::ExitGame(BattleExitType::Ranch); }

void StageResultUI::PlayStartSound() { PlaySound(StartSound); }

void StageResultUI::PlayShineTrophy() { PlaySound(ShineTrophySound); }

Drovane::BaseUI* StageResultUI::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<StageResultUI>();
  go->AddComponent<Engine::Animator>();
  window->fullScreenRenderTarget = FullScreenRenderTargetUI::Build(go, "FullScreenRenderTarget");
  Engine::GameObject* stars = Child(go, "Stars");
  window->star1 = StageClearConditionStar::Build(stars, "Star1");
  window->star2 = StageClearConditionStar::Build(stars, "Star2");
  window->star3 = StageClearConditionStar::Build(stars, "Star3");
  Engine::GameObject* rewards = Child(go, "Rewards");
  for (size_t i = 0; i < window->rewardRoots.size(); ++i) {
    window->rewardRoots[i] = Child(rewards, "RewardRoot" + std::to_string(i));
    window->rewardItems[i] = GameItem::RewardItemComponent::Build(window->rewardRoots[i].Get(), "RewardItem");
  }
  window->waitForTrophy = Child(go, "WaitForTrophy");
  window->trophyImage = AddImage(go, "TrophyImage");
  // Chapter 1 must go in first, because _ShowBossTrophy looks up chapterId - 1.
  for (int chapter = 1; chapter <= 5; ++chapter)
    window->bossTrophies.push_back("BossTrophy_" + std::to_string(chapter));
  return window;
}

void StageResultUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fullScreenRenderTarget);
  map.Remap(star1);
  map.Remap(star2);
  map.Remap(star3);
  for (auto& root : rewardRoots) map.Remap(root);
  for (auto& item : rewardItems) map.Remap(item);
  map.Remap(waitForTrophy);
  map.Remap(trophyImage);
  // A copy has animated nothing yet.
  _animator.Reset();
  _triggers.clear();
  // The task belongs to the window that started it; a copy gets its own when it shows a trophy.
  _trophyLoad = {};
}

}  // namespace VantrelPuzzle::Battle
