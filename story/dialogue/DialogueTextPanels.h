#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Dialogue {

// Switches an interface between its monologue, conversation and title text
// panels: the chosen one fades in, the others are hidden. Fades run on real
// time so a slowed battle does not hold them. Disabling hides them all.
class DialogueTextPanels : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, DialogueTextPanels)
  ENGINE_COMPONENT(DialogueTextPanels)

  static constexpr float FadeSeconds = 0.5f;

  enum class PanelType : int32_t { monologue = 0, conversation = 1, title = 2 };
  struct PanelData {
    PanelType type = PanelType::monologue;
    // Needs a canvas group (its alpha is faded); entries without one are skipped.
    Engine::Ref<Engine::GameObject> textPanel;
  };
  std::vector<PanelData> panels;

  void EnableMonologuePanel() { EnablePanel(PanelType::monologue); }
  void EnableConversationPanel() { EnablePanel(PanelType::conversation); }
  void EnableTitlePanel() { EnablePanel(PanelType::title); }
  void EnablePanel(PanelType type);
  void HideAll();

  void OnDisable() override { HideAll(); }
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Dialogue
