/*
 * Small helpers for the mini-game screens that convert granted items and create, parent, show or
 * hide UI objects.
 */
#include "ranch/building/ui/MiniGameUIHelpers.h"

#include "engine/Transform.h"

namespace VantrelPuzzle::Ranch::Building::UI::MiniGameUI {

std::vector<Network::SimpleRewardItem> RewardLines(const std::vector<PellowBase::SimpleRewardItem>& items) {
  std::vector<Network::SimpleRewardItem> out;
  // The target record takes the amount first and the table id second, so the order of these two
  // values matters.
  for (const auto& i : items) out.push_back({i.ItemAmount, i.ItemTableId});
  return out;
}

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Show(const Engine::Ref<Engine::GameObject>& go, bool show) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(show);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI::MiniGameUI
