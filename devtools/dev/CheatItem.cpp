/*
 * Shows one command as a list row and passes a press on it to whoever fills the row. SetItem
 * stores a copy of the command, and ClickItem later hands that copy to OnCheatCommand, so the
 * callback does not depend on the list data still being there.
 */
#include "devtools/dev/CheatItem.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::DevTools {

void CheatItem::SetItem(const CheatCommandData& data, int index) {
  myComand = data;
  myIndex = index;
  if (Engine::Text* title = textTitle.Get())
    title->SetText(Engine::Format::Composite("{0}. {1}", data.Id, data.Command));
  if (Engine::Text* desc = textDec.Get()) desc->SetText(data.Desc);
}

void CheatItem::ClickItem() {
  if (OnCheatCommand) OnCheatCommand(myComand);
}

void CheatItem::Awake() {
  // Each copy binds its own button (run-time listeners are not copied).
  if (auto* button = gameObject()->GetComponent<Engine::Button>()) button->onClick.AddListener([this] { ClickItem(); });
}

void CheatItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textTitle);
  map.Remap(textDec);
}

Engine::GameObject* CheatItem::Build() {
  // The CheatItem is added before the Button that its Awake looks up; Awake must not run until
  // both are on the object, or the row would ignore presses.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(TemplateName);
  root->AddComponent<Engine::LoopGridViewItem>();
  auto* item = root->AddComponent<CheatItem>();
  root->AddComponent<Engine::Button>();
  for (const char* name : {"textTitle", "textDec"}) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(root->transform(), false);
    (std::string_view(name) == "textTitle" ? item->textTitle : item->textDec) = go->AddComponent<Engine::Text>();
  }
  root->SetActive(false);
  return root;
}

}  // namespace VantrelPuzzle::DevTools
