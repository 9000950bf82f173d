#pragma once
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/SimpleRewardItem.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace VantrelPuzzle::Ranch::Building::UI::MiniGameUI {

// The server's granted items as the reward window's lines.
std::vector<Network::SimpleRewardItem> RewardLines(const std::vector<PellowBase::SimpleRewardItem>& items);
// A new UI object under `parent`, keeping its local placement.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name);
// Shows or hides the object when it is still there.
void Show(const Engine::Ref<Engine::GameObject>& go, bool show);

}  // namespace VantrelPuzzle::Ranch::Building::UI::MiniGameUI
