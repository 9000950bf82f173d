/*
 * Registers the builder that turns a BattleMode template spec into a game object carrying the
 * component for its mode. The builder checks the mode name and then the other params before it
 * creates anything, so a bad spec is logged and yields null with no half-built object left behind.
 */
#include "battle/modes/BattleModeTemplates.h"

#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "battle/modes/BattleMode_Stage.h"
#include "battle/modes/BattleMode_TotalWar.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle {

void BattleModeTemplates::RegisterKind() {
  Engine::TemplateBuilders::Register(Kind, [](const Engine::TemplateSpec& spec) -> Engine::GameObject* {
    // Params that are no object, or a mode that is no string, give an empty name, which the check
    // below refuses. So the loop over items() runs on an object.
    const std::string mode = spec.params.is_object() && spec.params.contains("mode") && spec.params["mode"].is_string()
                                 ? spec.params["mode"].get<std::string>()
                                 : std::string();
    if (mode != "Stage" && mode != "MountCapture" && mode != "TotalWar" && mode != "Prologue") {
      Engine::Log::Error("battle: " + spec.address + " names battle mode '" + mode + "', which does not exist");
      return nullptr;
    }
    int monsterId = 1;
    for (const auto& [key, value] : spec.params.items()) {
      if (key == "mode") continue;
      // Only the prologue takes monsterId, and only as an integer; the same param on a Stage spec
      // is refused below. Left out, it stays 1.
      if (key == "monsterId" && mode == "Prologue" && value.is_number_integer()) {
        monsterId = value.get<int>();
        continue;
      }
      Engine::Log::Error("battle: " + spec.address + " has an unknown or malformed param '" + key + "'");
      return nullptr;
    }
    // Declared before Create, so it spans adding the components and setting their fields.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("BattleMode_" + mode);
    if (mode == "Stage") {
      go->AddComponent<BattleMode_Stage>();
    } else if (mode == "TotalWar") {
      auto* totalWar = go->AddComponent<BattleMode_TotalWar>();
      // Kept inactive under the template: each battle copies it under the window root.
      totalWar->introRenderTarget = FullScreenRenderTargetUI::Build(go, "TotalWarIntroRenderTarget");
      totalWar->introRenderTarget->gameObject()->SetActive(false);
    } else if (mode == "Prologue") {
      go->AddComponent<BattleMode_Prologue>()->monsterId = monsterId;
    } else {
      go->AddComponent<BattleMode_MountCapture>();
    }
    return go;
  });
}

}  // namespace VantrelPuzzle::Battle
