#pragma once
#include <cstdint>

#include "data/TableEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/WindowParts.h"
#include "quest/QuestMoveToPage.h"

namespace VantrelPuzzle::Quest {

// What a quest list row shows for its state: going on, the go-to button
// (greyed when the quest's page cannot open); ready, the claim button; done,
// the claim button greyed and the done mark. The achievement list treats a
// locked quest as going on; the other lists show nothing more for it.
inline void ShowQuestRowState(Data::QuestProgressState state, int32_t questId,
                              const Engine::Ref<Drovane::DisableStateButton>& gotoBtn,
                              const Engine::Ref<Drovane::DisableStateButton>& getItemBtn,
                              const Engine::Ref<Engine::GameObject>& completImg, bool lockedShowsGoto = false) {
  using Data::QuestProgressState;
  using WindowParts::SetShown;
  SetShown(completImg, false);
  if (state == QuestProgressState::LOCK && !lockedShowsGoto) return;
  switch (state) {
    case QuestProgressState::LOCK:
    case QuestProgressState::ONGOING:
      SetShown(gotoBtn, true);
      if (auto* go = gotoBtn.Get()) go->SetDisableState(!QuestMoveToPage::CheckMoveToFunsOn(questId));
      SetShown(getItemBtn, false);
      break;
    case QuestProgressState::GETITEMREADY:
    case QuestProgressState::COMPLET: {
      const bool done = state == QuestProgressState::COMPLET;
      SetShown(gotoBtn, false);
      SetShown(getItemBtn, true);
      if (auto* get = getItemBtn.Get()) get->SetDisableState(done);
      SetShown(completImg, done);
      break;
    }
  }
}

}  // namespace VantrelPuzzle::Quest
