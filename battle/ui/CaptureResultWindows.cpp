/*
 * Fills a result window from BattleInfo's rewards when it opens and leaves the battle through the
 * shared _Leave. The base class does this work for both windows; CaptureSuccess adds an exit to
 * the ranch, and CaptureRelease keeps a state name that tells a failed capture from a release.
 */
#include "battle/ui/CaptureResultWindows.h"

#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardViewer.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle {

void CaptureResultWindow::OnOpen() {
  // Emptied first, or a second opening would append its ids to the old ones.
  _shown.clear();
  const auto& rewards = BattleInfo::Instance().battleRewards;
  // Noted apart from the viewer, so ShownRewards is filled even when no viewer is set.
  for (const auto& reward : rewards) _shown.push_back(reward.ItemTableId);
  if (GameItem::RewardViewer* viewer = rewardViewer.Get()) {
    std::vector<Network::SimpleRewardItem> items;
    for (const auto& reward : rewards) items.push_back({reward.ItemAmount, reward.ItemTableId});
    viewer->SetRewards(std::move(items)).Forget();
  }
  if (auto* dialogue = Story::DialogueManager::Instance()) dialogue->Trigger("열림_탐색_결과팝업");
}

void CaptureResultWindow::OnExitButton() { _Leave(BattleExitType::None); }

bool CaptureResultWindow::OnBackButton() {
  OnExitButton();
  return true;
}

void CaptureResultWindow::_Leave(BattleExitType exitType) {
  // The window stays over the battle until the loading screen covers it.
  if (auto* ui = Drovane::UIManager::Instance()) ui->ReserveCloseOnLoading(this);
  BattleWindows::ExitGame(exitType);
}

void CaptureResultWindow::RemapReferences(const Engine::CloneMap& map) { map.Remap(rewardViewer); }

void CaptureSuccess::OnGoToRanchButton() { _Leave(BattleExitType::Ranch); }

Drovane::BaseUI* CaptureSuccess::Build(Engine::GameObject* go, const nlohmann::json&) {
  return go->AddComponent<CaptureSuccess>();
}

void CaptureRelease::SetFail() { _state = "CaptureResult_Fail"; }

// The later of SetFail and SetRelease wins, since both write the same field.
void CaptureRelease::SetRelease() { _state = "CaptureResult_Release"; }

Drovane::BaseUI* CaptureRelease::Build(Engine::GameObject* go, const nlohmann::json&) {
  return go->AddComponent<CaptureRelease>();
}

}  // namespace VantrelPuzzle::Battle
