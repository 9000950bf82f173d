#include "skill/SkillTemplates.h"

#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Skill {

void SkillTemplates::RegisterKind() {
  Engine::TemplateBuilders::Register(Kind, [](const Engine::TemplateSpec& spec) -> Engine::GameObject* {
    std::string name = spec.address;
    if (spec.params.is_object() && spec.params.contains("name") && spec.params["name"].is_string())
      name = spec.params["name"].get<std::string>();
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<SkillLogicBase>();
    return go;
  });
}

}  // namespace VantrelPuzzle::Skill
