#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "PellowEnums.h"
#include "engine/Task.h"

namespace Engine {
class GameObject;
}
namespace Drovane {
class BaseUI;
class DisableStateButton;
}  // namespace Drovane
namespace VantrelPuzzle::Data {
class MonsterData;
class TotalWarBattleData;
class TotalWarSeasonData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::Network {
class GameSession;
}

namespace VantrelPuzzle::Stage {

class UITotalWarDifficultSelectorPopup;
class UITotalWarEnter;

// What the total war screens share: the season look-ups by the game clock,
// the entry cost rule and the button and lock helpers.
namespace TotalWarCommon {

// Null without a season now (or with unreadable dates, logged).
const Data::TotalWarSeasonData* CurrentSeason();
const Data::TotalWarSeasonData* NextSeason();
// Null (without a log) for a group or difficulty the battle table lacks.
const Data::TotalWarBattleData* BattleRow(int32_t battleGroupId, PellowBase::TotalWarDifficult difficult);
// The strict look-up: an id the monster table lacks raises its not-found error.
const Data::MonsterData* Monster(int32_t monsterId);
// A season table time as the player's local game time text; the text itself when it does not parse.
std::string LocalTime(const std::string& tableTime);
int32_t Config(int32_t key);
// The day's tries: the ticket count plus the paid entries.
int32_t DailyTries();

struct EntryCost {
  bool possible = false;
  bool ticket = false;
  int64_t diamonds = 0;
};
// One ticket while any is left, else the diamonds of the next paid entry; none after three.
EntryCost CurrentEntryCost();
// The diamonds of a paid entry after `consumed` paid entries.
int64_t DiamondCost(int32_t consumed);
int32_t ConsumedDiamondCount();
int32_t TicketCount();
int64_t DiamondCount();

Network::GameSession* Session();

// A button with a disabled state: scripts press it by `handler`, in either state.
Drovane::DisableStateButton* BindStateButton(Engine::GameObject* parent, const std::string& name,
                                             const std::string& handler, std::function<void()> onClick,
                                             std::function<void()> onDisabledClick);

// Waits for the entry popup to prepare, runs `then`, and releases the screen's lock.
Engine::Task<> OpenEnterThenUnlock(UITotalWarEnter* enter, std::function<void()> then = {});
Engine::Task<> OpenSelectorThenUnlock(UITotalWarDifficultSelectorPopup* popup, int32_t seasonId);
// The layout of the difficulty question: the difficulty viewer, enter ("OnClickEnter") and close.
Drovane::BaseUI* MakeDifficultQuestionPopup(Engine::GameObject* go, const nlohmann::json& params);
// Runs `action` one frame later.
void NextFrame(std::function<void()> action);

}  // namespace TotalWarCommon

}  // namespace VantrelPuzzle::Stage
