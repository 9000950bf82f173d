/*
 * Turns a skill template's JSON into a skill object, or only tells whether that would work. Both
 * go through Walk, so a template is checked by the same rules that build it: Build passes an
 * object to fill, Check passes none. Walk throws at the first fault, which Build turns into an
 * Engine::Error after removing the half-made object and Check returns as text. The registration
 * functions hook Build into the template builders and give the parts registry its access to skill
 * parts.
 */
#include "skill/SkillTemplates.h"

#include "data/SkillPartsRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Error.h"
#include "skill/SkillConditionBase.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTargetBase.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

// Makes one function per part; the text is produced when that function is called. The functions
// hold raw part pointers, so they must not be called once the skill object is destroyed.
template <class Part>
std::vector<std::function<std::string()>> Describers(Engine::GameObject* skillObject) {
  std::vector<std::function<std::string()>> out;
  for (Part* part : skillObject->GetComponentsInChildren<Part>(true))
    out.push_back([part] { return part->GetSkillDescription(); });
  return out;
}

struct Fault {
  std::string text;
};

// Walks the template; with `go` set it also adds the parts and sets their fields.
void Walk(const std::string& address, const nlohmann::json& params, Engine::GameObject* go) {
  // Throws on every call, so the code after it may rely on the tested condition, as the use of cls
  // below does. Empty class or field names are left out of the message.
  auto fail = [&](const std::string& cls, const std::string& field, const std::string& problem) {
    std::string text = "skill template " + address;
    if (!cls.empty()) text += ", class " + cls;
    if (!field.empty()) text += ", field " + field;
    throw Fault{text + ": " + problem};
  };
  if (!params.is_object()) fail("", "", "params must be an object");
  // A template without components is accepted: it gets the bare logic, and the walk ends here.
  if (!params.contains("components")) {
    if (go) go->AddComponent<SkillLogicBase>();
    return;
  }
  const nlohmann::json& list = params["components"];
  if (!list.is_array()) fail("", "", "components must be a list");
  int logics = 0;
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
      fail("", "", "each component needs a class name");
    const std::string name = entry["class"].get<std::string>();
    const SkillClass* cls = SkillClassRegistry::Find(name);
    if (!cls) fail(name, "", "unknown class");
    // Together with the zero test after the loop, this leaves exactly one logic in a component
    // list; lookups such as FindLogic take a single one.
    if (cls->kind == SkillPartKind::Logic && ++logics > 1) fail(name, "", "a second logic");
    // Refusing other keys gets a misspelt entry reported instead of silently ignored.
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "class" && it.key() != "fields") fail(name, it.key(), "unknown entry");
    Engine::Component* part = go ? cls->add(go) : nullptr;
    if (!entry.contains("fields")) continue;
    const nlohmann::json& fields = entry["fields"];
    if (!fields.is_object()) fail(name, "", "fields must be an object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const SkillField* field = cls->FindField(it.key());
      if (!field) fail(name, it.key(), "unknown field");
      try {
        if (part) {
          field->fromJson(*part, it.value());
        } else {
          // A scratch object takes the value, so the check is the set itself.
          Engine::DeferAwake defer;
          // Each field is tried on a new inactive object, so no value tried here can influence the
          // next.
          Engine::GameObject* scratch = Engine::GameObject::Create("SkillTemplateCheck");
          scratch->SetActive(false);
          Engine::Component* probe = cls->add(scratch);
          try {
            field->fromJson(*probe, it.value());
          } catch (...) {
            // The scratch object is removed first; the outer handler then adds class and field to
            // the rethrown error.
            Engine::Object::DestroyImmediate(scratch);
            throw;
          }
          Engine::Object::DestroyImmediate(scratch);
        }
      } catch (const std::exception& e) {
        fail(name, it.key(), e.what());
      }
    }
  }
  if (logics == 0) fail("", "", "no logic component");
  if (params.contains("children")) {
    const nlohmann::json& children = params["children"];
    if (!children.is_array()) fail("", "children", "must be a list of effect names");
    for (const nlohmann::json& child : children) {
      if (!child.is_string()) fail("", "children", "must be a list of effect names");
      // A child is created as an empty object carrying just the effect name; a check only tests
      // that the entry is a string.
      if (go) Engine::GameObject::Create(child.get<std::string>())->transform()->SetParent(go->transform(), false);
    }
  }
}

}  // namespace

Engine::GameObject* SkillTemplates::Build(const std::string& address, const nlohmann::json& params) {
  std::string name = address;
  if (params.is_object() && params.contains("name") && params["name"].is_string())
    name = params["name"].get<std::string>();
  // Declared before the object exists: a logic binds its triggers and conditions on waking, so it
  // must not wake until Walk has added every part and set the fields.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::Create(name);
  try {
    Walk(address, params, go);
  } catch (const Fault& fault) {
    Engine::Object::DestroyImmediate(go);
    throw Engine::Error(fault.text);
  }
  return go;
}

// Returns the first fault only, or an empty text when the template passes.
std::string SkillTemplates::Check(const std::string& address, const nlohmann::json& params) {
  try {
    Walk(address, params, nullptr);
  } catch (const Fault& fault) {
    return fault.text;
  }
  return {};
}

void SkillTemplates::RegisterKind() {
  RegisterTableParts();
  Engine::TemplateBuilders::Register(
      Kind, [](const Engine::TemplateSpec& spec) -> Engine::GameObject* { return Build(spec.address, spec.params); });
}

void SkillTemplates::RegisterTableParts() {
  Data::SkillPartsRegistry& parts = Data::SkillPartsRegistry::Instance();
  parts.ReadParts = [](Engine::GameObject* skillObject) {
    Data::SkillObjectParts found;
    found.triggers = Describers<SkillTriggerBase>(skillObject);
    found.conditions = Describers<SkillConditionBase>(skillObject);
    found.targets = Describers<SkillTargetBase>(skillObject);
    // Without a logic, found.logic stays unset. This search covers children too, while FindLogic
    // below asks the object itself.
    if (auto* logic = skillObject->GetComponentInChildren<SkillLogicBase>(true)) {
      found.logic = [logic](const std::string& p0, const std::string& p1, const std::string& p2) {
        return logic->GetSkillDescription(p0, p1, p2);
      };
    }
    return found;
  };
  parts.FindLogic = [](Engine::GameObject* skillObject) { return skillObject->GetComponent<SkillLogicBase>(); };
  parts.SetSkillName = [](SkillLogicBase& logic, const std::string& skillName) { logic.SkillName = skillName; };
  // A text that does not fit its field throws through here to the caller of the registry function.
  parts.SetSkillParameter = [](SkillLogicBase& logic, int parameterNumber, const std::string& value) {
    logic.SetSkillParameter(parameterNumber, value);
  };
}

}  // namespace VantrelPuzzle::Battle::Skill
