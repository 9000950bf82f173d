/*
 * Shows a short-lived text in the world from a pool. The first call builds an inactive template
 * and registers it; each call then spawns from that template, writes the text and sets the
 * position. Spawning also starts the timer that gives the instance back.
 */
#include "gameui/presentation/Text3DForEditor.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/core/PoolManager.h"
#include "framework/core/WaitForSecondHolder.h"

namespace VantrelPuzzle {

Text3DForEditor* Text3DForEditor::ShowText(const std::string& text, Engine::Vector3 position) {
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  if (!pools) return nullptr;
  if (!_template) {
    // Lives to the end of this block, so the label is linked and the object inactive before the
    // guard is released.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("Text3DForEditor");
    auto* label = go->AddComponent<Engine::Text>();
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->SetFontSize(5);
    auto* shown = go->AddComponent<Text3DForEditor>();
    shown->Text = label;
    go->SetActive(false);
    _template = shown;
    pools->RegistPool(shown, "BattlePool", 2, 1);
  }
  auto* instance = pools->Spawn<Text3DForEditor>(_template.Get());
  if (!instance) return nullptr;
  // A pooled instance may still hold the text of an earlier showing, so it is written on each
  // spawn.
  if (Engine::Text* label = instance->Text.Get()) label->SetText(text);
  instance->transform()->SetPosition(position);
  return instance;
}

void Text3DForEditor::OnSpawn(Drovane::BasePool* pool) {
  MonoBehaviourPoolObject::OnSpawn(pool);
  StartCoroutine(_HideLater());
}

Engine::Routine Text3DForEditor::_HideLater() {
  co_yield Drovane::WaitForSecondHolder::WaitForSeconds(ShowSeconds);
  Despawn();
}

void Text3DForEditor::RemapReferences(const Engine::CloneMap& map) {
  MonoBehaviourPoolObject::RemapReferences(map);
  map.Remap(Text);
}

}  // namespace VantrelPuzzle
