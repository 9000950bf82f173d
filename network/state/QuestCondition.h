#pragma once
#include <cstdint>
#include <string>

#include "data/TableEnums.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::Data {
class QuestTableData;
}

namespace VantrelPuzzle::Quest {

// Least form of the quest conditions: every objective counts as met when the
// server's count reaches the row's CompleteCount.
class QuestCondition {
 public:
  // Heard by the lobby's main quest text.
  static inline Network::CallbackSet<> OnHaveCondition;

  // Fires OnHaveCondition.
  static void CallHaveConditionEvent();
  // False, with a log line, for a quest id without a row.
  static bool CheckSubQuestSucces(int32_t id, int64_t succesCount);
  // The quest's localised description and "(count/goal)", the count capped at the goal.
  static std::string QuestDecString(int32_t tableID, int64_t succesingCount);
  // The text in the colour of the progress state; this form leaves it as it is and records the call.
  static std::string MakeStringDecColor(Data::QuestProgressState state, const std::string& text, bool isTitle);
  // Subscribing the quest's item conditions and the lobby's refresh; recorded.
  static void ActionQuestEvent(const Data::QuestTableData& row);
  static void ActionQuestMainLobby();
  static void UnActionEvent();
};

}  // namespace VantrelPuzzle::Quest
