#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "PellowEnums.h"

namespace VantrelPuzzle::Data {
class QuestTableData;
}

namespace VantrelPuzzle::Quest {

// The go-to button of a quest row: whether it is enabled, and the move to
// where the objective is fulfilled once its content is unlocked.
class QuestMoveToPage {
 public:
  static bool CheckMoveToFunsOn(int32_t id);
  // False, logged, for an id without a quest row.
  static bool FromQuestMoveToPage(int32_t questTableId);
  // True when the caller should close its own window.
  static bool FromQuestMoveToPage(const Data::QuestTableData& data);

  // Replaces the scene shortcuts and the building focus in tests: the
  // destination's name and its argument ("EnterSearchMap", 3).
  static inline std::function<void(std::string_view destination, int32_t arg)> TestShortcut;

 private:
  static bool _CheckMoveToUnlock(const Data::QuestTableData& data);
  static void _OpenUIQuestPage(PellowBase::QuestType questType);
  static void _OpenSearchMap(int32_t value);
  // Closes every window first when asked.
  static void _OpenCharaterUI(bool closeAll);
  static void _MoveBuildPostion(int32_t param);
  static void _MoveBuildPostion(PellowBase::BuildingType param);
  static void _StageOpenPage(int32_t value);
  static void _OpenTotalWar();
  static bool _CheckMoveToFunsOn(const Data::QuestTableData& data, std::set<int32_t>& visited);
  // The button state of the quest the achievement row V1 names.
  static bool _AchievementHaveProgress(const Data::QuestTableData& qdata, std::set<int32_t>& visited);
  static bool _AchievementHaveProgressGotoMove(const Data::QuestTableData& data, std::set<int32_t>& visited);
  static bool _Move(const Data::QuestTableData& data, std::set<int32_t>& visited);
  // The achievement's quest row of an AchievementHaveProgress row; null, logged, for a missing
  // row or one already on the road (a cycle of the tables).
  static const Data::QuestTableData* _AchievementQuest(const Data::QuestTableData& data, std::set<int32_t>& visited);
  static void _Go(std::string_view destination, int32_t arg, const std::function<void()>& real);
};

}  // namespace VantrelPuzzle::Quest
