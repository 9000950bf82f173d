#include "quest/QuestRowParts.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "item/RewardViewer.h"
#include "lobby/common/WindowParts.h"

namespace VantrelPuzzle::Quest {

namespace {

Drovane::DisableStateButton* AddStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  auto* button = WindowParts::Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  button->gameObject()->SetActive(false);
  return button;
}

}  // namespace

void QuestRowParts::BuildParts(Engine::GameObject* row) {
  icon = WindowParts::AddImage(row, "icon");
  title = WindowParts::AddText(row, "title");
  dec = WindowParts::AddText(row, "dec");
  completImg = WindowParts::Child(row, "completImg");
  completImg->SetActive(false);
  itemViewer = GameItem::RewardViewer::Build(row, "itemViewer");
  gotoBtn = AddStateButton(row, "gotoBtn", "OnClickGoto");
  getItemBtn = AddStateButton(row, "getItemBtn", "OnClickGetItem");
}

void QuestRowParts::RemapParts(const Engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(title);
  map.Remap(dec);
  map.Remap(gotoBtn);
  map.Remap(getItemBtn);
  map.Remap(completImg);
  map.Remap(itemViewer);
}

}  // namespace VantrelPuzzle::Quest
