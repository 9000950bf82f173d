/*
 * Each of the two collection click handlers writes its own name to StandInLog and does nothing
 * else.
 */
#include "framework/scene/StandInLog.h"
#include "hero/UICollection.h"

namespace VantrelPuzzle::Hero {

using Drovane::StandInLog;

void UICollection::ClickEquipmentCollection() { StandInLog::Record("UICollection.ClickEquipmentCollection"); }
void UICollection::ClickCharacterCollection() { StandInLog::Record("UICollection.ClickCharacterCollection"); }

}  // namespace VantrelPuzzle::Hero
