/*
 * Builds and runs the item view used for rewards. Build assembles the parts through _BuildParts,
 * and RegisterKind offers the same result as a catalog template. The _PostSetItem hook switches
 * the selected child to its reward look, while the popup and the id query read the row that the
 * base class holds.
 */
#include "gameui/item/RewardItemComponent.h"

#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/ui/LoopGridView.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

void RewardItemComponent::_PostSetItem() {
  if (BaseItemComponent* child = SelectedItemComponent()) child->SetRewardView();
}

void RewardItemComponent::ShowItemInfo() {
  if (!ItemData()) return;
  BaseItemComponent::OpenItemInfo(ItemData(), Amount(), itemViewType);
}

void RewardItemComponent::SetCheckMark(bool state) {
  if (Engine::GameObject* mark = checkMark.Get()) mark->SetActive(state);
}

int32_t RewardItemComponent::ItemId() const { return ItemData() ? ItemData()->ItemID() : 0; }

// Every enable clears the mark, so a caller that wants it shown has to set it after the view is
// active.
void RewardItemComponent::OnEnable() { SetCheckMark(false); }

void RewardItemComponent::RemapReferences(const Engine::CloneMap& map) {
  ComplexItemComponent::RemapReferences(map);
  map.Remap(checkMark);
}

// The view and its object come in separately so that the derived pop-in view can fill its own
// component with the same parts.
void RewardItemComponent::_BuildParts(RewardItemComponent* view, Engine::GameObject* go) {
  using namespace WindowParts;
  auto* plain = Child(go, "Item")->AddComponent<ItemComponent>();
  plain->itemIcon = AddImage(plain->gameObject(), "Icon");
  plain->count = AddText(plain->gameObject(), "Count");
  view->item = plain;
  view->equip = Child(go, "Equip")->AddComponent<EquipItemComponent>();
  view->mount = Child(go, "Mount")->AddComponent<MountItemComponent>();
  view->mountBaby = Child(go, "MountBaby")->AddComponent<MountBabyItemComponent>();
  view->checkMark = Child(go, "CheckMark");
  view->checkMark->SetActive(false);
}

RewardItemComponent* RewardItemComponent::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = parent ? WindowParts::Child(parent, name) : Engine::GameObject::CreateUI(name);
  auto* view = go->AddComponent<RewardItemComponent>();
  _BuildParts(view, go);
  go->AddComponent<Engine::LoopGridViewItem>();
  return view;
}

void RewardItemComponent::RegisterKind() {
  // Registering happens each time a reward window opens, so a kind already present is left alone.
  if (Engine::TemplateBuilders::Has(TemplateName)) return;
  Engine::TemplateBuilders::Register(TemplateName, [](const Engine::TemplateSpec&) -> Engine::GameObject* {
    return Build(nullptr, TemplateName)->gameObject();
  });
}

}  // namespace VantrelPuzzle::GameItem
