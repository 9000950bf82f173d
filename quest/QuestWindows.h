#pragma once
#include <cstdint>

#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "quest/UIAchievement.h"
#include "quest/UIDayWeekQuest.h"
#include "quest/UIMainQuest.h"

namespace VantrelPuzzle::Data {
class QuestTableData;
}

namespace VantrelPuzzle::Quest {

// Least form: the season pass window's quest pop-up; a hidden pop-up does nothing.
class SeasonPassQuestPop {
 public:
  bool shown = false;
  void ResetQuestPanel();
};

// Least form: the season pass window.
class UISeasonPass : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Quest, UISeasonPass)
  ENGINE_COMPONENT(UISeasonPass)
  SeasonPassQuestPop questPop;
  void Init();
  void Close();
  void UpdateCurrentPassLeveInfo();
};

}  // namespace VantrelPuzzle::Quest
