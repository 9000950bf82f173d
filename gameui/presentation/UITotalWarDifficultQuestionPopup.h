#pragma once
#include <functional>

#include "PellowFwd.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "gameui/presentation/TotalWarDifficultViewer.h"

namespace VantrelPuzzle {

// Asks whether to enter a total-war battle of a difficulty. Enter runs the
// caller's callback and leaves the window open; the caller moves on.
class UITotalWarDifficultQuestionPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UITotalWarDifficultQuestionPopup)
  ENGINE_COMPONENT(UITotalWarDifficultQuestionPopup)

  Engine::Ref<TotalWarDifficultViewer> totalWarDifficultViewer;

  void SetData(PellowBase::TotalWarDifficult difficult, std::function<void()> onClickEnter);
  void OnClickEnter();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void()> _OnClickEnter;
};

}  // namespace VantrelPuzzle
