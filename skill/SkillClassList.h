#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "skill/SkillFields.h"

namespace VantrelPuzzle::Battle::Skill {

// Every skill part class a template may name, with its fields.
void RegisterSkillClasses(std::vector<SkillClass>& out);

template <typename T>
void AddSkillClass(std::vector<SkillClass>& out, SkillPartKind kind) {
  SkillClass c;
  c.name = T::ClassName;
  c.kind = kind;
  c.add = [](Engine::GameObject* go) -> Engine::Component* { return go->AddComponent<T>(); };
  c.fields = T::Fields();
  out.push_back(std::move(c));
}

}  // namespace VantrelPuzzle::Battle::Skill
