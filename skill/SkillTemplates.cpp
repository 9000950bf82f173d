#include "skill/SkillTemplates.h"

#include "data/SkillPartsRegistry.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "skill/SkillConditionBase.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTargetBase.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Skill {

namespace {

template <class Part>
std::vector<std::function<std::string()>> Describers(Engine::GameObject* skillObject) {
  std::vector<std::function<std::string()>> out;
  for (Part* part : skillObject->GetComponentsInChildren<Part>(true))
    out.push_back([part] { return part->GetSkillDescription(); });
  return out;
}

}  // namespace

void SkillTemplates::RegisterKind() {
  RegisterTableParts();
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

void SkillTemplates::RegisterTableParts() {
  Data::SkillPartsRegistry& parts = Data::SkillPartsRegistry::Instance();
  parts.ReadParts = [](Engine::GameObject* skillObject) {
    Data::SkillObjectParts found;
    found.triggers = Describers<SkillTriggerBase>(skillObject);
    found.conditions = Describers<SkillConditionBase>(skillObject);
    found.targets = Describers<SkillTargetBase>(skillObject);
    if (auto* logic = skillObject->GetComponentInChildren<SkillLogicBase>(true)) {
      found.logic = [logic](const std::string& p0, const std::string& p1, const std::string& p2) {
        return logic->GetSkillDescription(p0, p1, p2);
      };
    }
    return found;
  };
  parts.FindLogic = [](Engine::GameObject* skillObject) { return skillObject->GetComponent<SkillLogicBase>(); };
  parts.SetSkillName = [](SkillLogicBase& logic, const std::string& skillName) { logic.SkillName = skillName; };
  parts.SetSkillParameter = [](SkillLogicBase& logic, int parameterNumber, const std::string& value) {
    logic.SetSkillParameter(parameterNumber, value);
  };
}

}  // namespace VantrelPuzzle::Skill
