/*
 * Builds the object trees for two catalog template kinds from their JSON parameters and registers
 * the builders by kind name. Each builder creates a root named after the template's address, hangs
 * children under it and returns the root. Missing or malformed parameters fall back to a default
 * or are skipped instead of failing the build.
 */
#include "story/dialogue/DialogueTemplates.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "story/dialogue/DialogueTypewriterEffect.h"
#include "story/dialogue/ExpressionActorObject.h"
#include "story/dialogue/PortraitSubtitlePanel.h"

namespace VantrelPuzzle::Dialogue {

namespace {

Engine::GameObject* BuildInterface(const Engine::TemplateSpec& spec) {
  // A missing or non-integer count gives 2 panels. An integer is clamped, so 12 gives 8 and -1
  // gives 0.
  const int panels =
      spec.params.is_object() && spec.params.contains("panels") && spec.params["panels"].is_number_integer()
          ? std::clamp(spec.params["panels"].get<int>(), 0, 8)
          : 2;
  // Lives until the return, so it spans the creation of the root and all its children.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(spec.address);
  auto* ui = root->AddComponent<Facility::DialogueInterface>();
  for (int i = 0; i < panels; ++i) {
    Engine::GameObject* p = Engine::GameObject::CreateUI("Panel" + std::to_string(i));
    p->transform()->SetParent(root->transform(), false);
    // Added in creation order, so ui->panels[i] is the child named "Panel" plus i.
    ui->panels.emplace_back(p->AddComponent<PortraitSubtitlePanel>());
    p->AddComponent<DialogueTypewriterEffect>();
  }
  for (const char* control : {"ContinueButton", "SkipButton"})
    Engine::GameObject::CreateUI(control)->transform()->SetParent(root->transform(), false);
  return root;
}

Engine::GameObject* BuildPortrait(const Engine::TemplateSpec& spec) {
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(spec.address);
  auto* faces = root->AddComponent<ExpressionActorObject>();
  if (spec.params.is_object() && spec.params.contains("faces") && spec.params["faces"].is_array()) {
    for (const auto& f : spec.params["faces"]) {
      // Empty both when the type is missing or not a string and when ParseExpression does not know
      // the name.
      const auto type = f.is_object() && f.contains("type") && f["type"].is_string()
                            ? ParseExpression(f["type"].get<std::string>())
                            : std::nullopt;
      if (!type) {
        Engine::Log::Warning("dialogue: portrait " + spec.address + ": a face without a known expression; skipped");
        continue;
      }
      Engine::GameObject* face = Engine::GameObject::CreateUI(f["type"].get<std::string>());
      face->transform()->SetParent(root->transform(), false);
      // Each face starts hidden; SetExpress later activates the one it picks.
      face->SetActive(false);
      // Without an integer sound the face gets VoiceNone, which SetExpress treats as silent.
      const int sound = f.contains("sound") && f["sound"].is_number_integer() ? f["sound"].get<int>()
                                                                              : ExpressionActorObject::VoiceNone;
      faces->objects.push_back({*type, face, sound});
    }
  }
  return root;
}

}  // namespace

void DialogueTemplates::RegisterKinds() {
  Engine::TemplateBuilders::Register("DialogueInterface", &BuildInterface);
  Engine::TemplateBuilders::Register("DialoguePortrait", &BuildPortrait);
}

}  // namespace VantrelPuzzle::Dialogue
