#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::Data {
class QuestTableData;
}

namespace VantrelPuzzle::Quest {

// Objective texts and completion checks of every quest row. Have-type rows
// are judged live from the state mirror; every other row from the server's
// count. Static only; main thread.
class QuestCondition {
 public:
  // Heard by the lobby's main quest text.
  static inline Network::CallbackSet<> OnHaveCondition;

  // The objective text of a row, or the fallback naming its type and condition.
  static std::string MakeQuestString(const Data::QuestTableData& qData);
  // The objective text and "(value/goal)"; empty (logged) for a quest id without a row.
  static std::string QuestDecString(int32_t tableID, int64_t succesingCount);
  // A ready quest's text in green (light on the list screens, dark on the main quest screens).
  static std::string MakeStringDecColor(Data::QuestProgressState state, const std::string& str, bool colorLight);

  // False, with a log line, for a quest id without a row.
  static bool CheckSubQuestSucces(int32_t id, int64_t succesCount);
  static bool _CheckQuestObjectTypeToHaveState(const Data::QuestTableData& data);
  // The live check of a have-type row; haveValue is the progress to show (0 when the check does not set it).
  static bool _CheckQuestObjectTypeToHave(const Data::QuestTableData& data, int64_t& haveValue);

  // The lobby's main-quest text follows character, building and achievement changes.
  static void ActionQuestMainLobby();
  // ... and the held amount of an ItemHave/ItemID quest's item.
  static void ActionQuestEvent(const Data::QuestTableData& qData);
  static void UnActionEvent();
  // Fires OnHaveCondition.
  static void CallHaveConditionEvent();

  // Item ids whose updates are subscribed.
  static const std::vector<int32_t>& ActionAddItemIds() { return _ActionAddItemId; }

 private:
  static inline std::vector<int32_t> _ActionAddItemId;
  static Network::CallbackId _CallbackToken();
};

}  // namespace VantrelPuzzle::Quest
