/*
 * Gives a walker the ground from which its positions are later drawn.
 */
#include "ranch/world/AgentBase.h"

#include "ranch/world/AgentGroundBase.h"

namespace VantrelPuzzle::Ranch {

void AgentBase::InitGround(AgentGroundBase* navGroundBase) { ground = navGroundBase; }

}  // namespace VantrelPuzzle::Ranch
