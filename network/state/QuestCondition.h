#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::Data {
class QuestTableData;
}

namespace VantrelPuzzle::QuestConditionCheck {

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

  // The words and names an objective text puts in place of a condition's
  // values: an enumeration through its localisation key (the member name, or
  // the number, for a value without one); an id through its design row's
  // localised name (the number itself when no row has it).
  static std::string _CharacterTypeString(int32_t v);
  static std::string _CharacterElementString(int32_t v);
  static std::string _MountTypeString(int32_t v);
  static std::string _TameRankString(int32_t v);
  static std::string _StationMissionTypeString(int32_t v);
  static std::string _DifficultyString(int32_t v);
  static std::string _BattleTypeString(int32_t v);
  static std::string _QuestTypeString(int32_t v);
  static std::string _QuestIDString(int32_t v);
  static std::string _MapIDString(int32_t v);
  static std::string _MountIDString(int32_t v);
  static std::string _RiderIDString(int32_t v);
  // The rider's name when the rider table holds the id, else the mount's.
  static std::string _CharacterIDString(int32_t v);
  static std::string _ItemIDString(int32_t v);
  static std::string _BuildingIDString(int32_t v);
  static std::string _CraftRecipeIDString(int32_t v);
  static std::string _StageIDString(int32_t v);
  // Both read the total war battle row and name its boss monster.
  static std::string _TotalWarIDString(int32_t v);
  static std::string _BossIDString(int32_t v);
  // The deposit row's amount as a number.
  static std::string _BankDepositIDString(int32_t v);

  friend struct QuestConditionText;
};

}  // namespace VantrelPuzzle::QuestConditionCheck

// The quest screens name the class from their own namespace.
namespace VantrelPuzzle::Quest {
using QuestConditionCheck::QuestCondition;
}
