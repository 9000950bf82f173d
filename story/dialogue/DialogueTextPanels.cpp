/*
 * Switches text panels by toggling each panel object and fading its canvas group's alpha.
 * EnablePanel and HideAll walk the same list and share Fade, which keeps one tween per group.
 */
#include "story/dialogue/DialogueTextPanels.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace VantrelPuzzle::Dialogue {

namespace {

void Fade(Engine::CanvasGroup* group, float to) {
  // A new fade replaces the one still running, so two never pull at one alpha.
  Engine::Tweens::Kill(group);
  // Both callbacks test this reference, so a tween that outlives its group reads 0 and writes
  // nothing.
  Engine::Ref<Engine::CanvasGroup> ref(group);
  Engine::Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                     [ref](float a) {
                       if (ref) ref->SetAlpha(a);
                     },
                     to, DialogueTextPanels::FadeSeconds)
      .SetTarget(group)
      .SetUpdate(true);
}

}  // namespace

void DialogueTextPanels::EnablePanel(PanelType type) {
  for (const PanelData& entry : panels) {
    Engine::GameObject* panel = entry.textPanel.Get();
    Engine::CanvasGroup* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (!group) continue;
    const bool chosen = entry.type == type;
    // Choosing the panel that is already open leaves its active state alone, but still fades from
    // its present alpha to 1.
    if (panel->activeSelf() != chosen) panel->SetActive(chosen);
    Fade(group, chosen ? 1.0f : 0.0f);
  }
}

void DialogueTextPanels::HideAll() {
  for (const PanelData& entry : panels) {
    Engine::GameObject* panel = entry.textPanel.Get();
    Engine::CanvasGroup* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (!group) continue;
    if (panel->activeSelf()) panel->SetActive(false);
    // Sends alpha towards 0 as well, so a later EnablePanel fades the panel in instead of showing
    // it at full strength.
    Fade(group, 0.0f);
  }
}

void DialogueTextPanels::RemapReferences(const Engine::CloneMap& map) {
  for (auto& entry : panels) map.Remap(entry.textPanel);
}

}  // namespace VantrelPuzzle::Dialogue
