#include "battle/modes/BattleModeTemplates.h"

#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleMode_Stage.h"
#include "battle/modes/BattleMode_TotalWar.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle {

void BattleModeTemplates::RegisterKind() {
  Engine::TemplateBuilders::Register(Kind, [](const Engine::TemplateSpec& spec) -> Engine::GameObject* {
    const std::string mode = spec.params.is_object() && spec.params.contains("mode") && spec.params["mode"].is_string()
                                 ? spec.params["mode"].get<std::string>()
                                 : std::string();
    if (mode != "Stage" && mode != "MountCapture" && mode != "TotalWar") {
      Engine::Log::Error("battle: " + spec.address + " names battle mode '" + mode + "', which does not exist");
      return nullptr;
    }
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("BattleMode_" + mode);
    if (mode == "Stage")
      go->AddComponent<BattleMode_Stage>();
    else if (mode == "TotalWar")
      go->AddComponent<BattleMode_TotalWar>();
    else
      go->AddComponent<BattleMode_MountCapture>();
    return go;
  });
}

}  // namespace VantrelPuzzle::Battle
