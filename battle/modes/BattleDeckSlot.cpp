/*
 * Turns a deck entry into a slot whose rider and mount ids are 0.
 */
#include "battle/modes/BattleDeckSlot.h"

namespace VantrelPuzzle::Battle {

BattleDeckSlot::BattleDeckSlot(const PellowBase::DeckInfo& deckInfo)
    : mountLevel(1), mountSkillLevel(1), mountGrade(1), slotId(deckInfo.SlotNo) {}

}  // namespace VantrelPuzzle::Battle
