/*
 * Holds the callback given to SetData and runs it when enter is clicked; the difficulty goes
 * straight to the viewer.
 */
#include "gameui/presentation/UITotalWarDifficultQuestionPopup.h"

#include "PellowEnums.h"
#include "engine/CloneMap.h"

namespace VantrelPuzzle {

void UITotalWarDifficultQuestionPopup::SetData(PellowBase::TotalWarDifficult difficult,
                                               std::function<void()> onClickEnter) {
  _OnClickEnter = std::move(onClickEnter);
  if (TotalWarDifficultViewer* viewer = totalWarDifficultViewer.Get()) viewer->SetDifficult(difficult);
}

void UITotalWarDifficultQuestionPopup::OnClickEnter() {
  // Runs a copy, so the callback may call SetData or destroy this window meanwhile.
  if (auto enter = _OnClickEnter) enter();
}

void UITotalWarDifficultQuestionPopup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(totalWarDifficultViewer);
}

}  // namespace VantrelPuzzle
