/*
 * Checks an assets folder by building the skill templates its tables name and putting the table
 * texts into them. Run reads the catalog and three tables, then feeds the skill rows and the
 * monster rows to one shared lambda, which examines the template first and only then builds it
 * once per set of texts. Findings are collected as strings, so one run can report many. Built
 * objects hang under an inactive holder, and each is destroyed before the next is built.
 */
#include "skill/SkillTemplateCheck.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "skill/SkillConditionBase.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTemplates.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

// Gives null JSON on failure and adds the reason to problems; Run looks at problems, not at the
// result, to notice it.
nlohmann::json ReadJson(const std::string& path, std::vector<std::string>& problems) {
  std::ifstream in(path);
  if (!in) {
    problems.push_back(path + ": cannot be read");
    return {};
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    problems.push_back(path + ": " + e.what());
    return {};
  }
}

// A missing key or a value that is no string, a number included, becomes an empty text, which
// SetSkillParameter later ignores.
std::string Text(const nlohmann::json& row, const char* key) {
  return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : std::string();
}

// Matches by prefix, so SkillTrigger_HP also finds every class whose name merely begins that way.
bool HasClass(const nlohmann::json& params, std::string_view prefix) {
  if (!params.contains("components")) return false;
  for (const auto& c : params["components"])
    if (c.value("class", "").rfind(prefix, 0) == 0) return true;
  return false;
}

// Names the first logic in the list, which is the only one once Check has passed. The result is
// empty for a template without components, even though Build gives that one a bare logic.
std::string LogicClass(const nlohmann::json& params) {
  for (const auto& c : params.value("components", nlohmann::json::array())) {
    const auto* cls = SkillClassRegistry::Find(c.value("class", ""));
    if (cls && cls->kind == SkillPartKind::Logic) return cls->name;
  }
  return {};
}

// Fields a logic reads while running, so a text set after the owner still counts.
bool ReadAtRun(const std::string& logic, const std::string& field) {
  // These names count for every logic, while boardFields is keyed by logic and field:
  // BlockChange.count matches, but count on a logic not listed there does not.
  static const std::set<std::string> fields{"duration", "matchDuration", "시간주기",
                                            "확률",     "콤보갯수",      "콤보유지시간"};
  // The board logics read their counts and caps on each run.
  static const std::set<std::string> boardFields{"BlockChange.count",
                                                 "BlockEnhance.blockCount",
                                                 "CreateSpecialBlock.생성개수",
                                                 "RemoveSpecialBlock.count",
                                                 "IncreaseBlockSpawnRate.spawnRate",
                                                 "StackBlock_LevelUp.레벨업갯수",
                                                 "StackBlock_LevelUpRate.레벨업갯수",
                                                 "StackAttackShield.피해감소율",
                                                 "ChainLightning.번개갯수",
                                                 "GuidedMissile.미사일갯수",
                                                 "ObstacleBlock_Create.maxObstacle",
                                                 "ObstacleBlock_Create.createCount",
                                                 "ObstacleBlock_Remove.removeCount",
                                                 "ObstacleBlock_Remove.damage",
                                                 "CreateTimeBomb.maxTimeBombCount",
                                                 "CreateTimeBomb.폭탄_생성_수"};
  return logic == "Combo_AddCount" || logic == "Combo_ChangeTime" || fields.count(field) > 0 ||
         boardFields.count(logic + "." + field) > 0;
}

// A template field's value as written, or none.
const nlohmann::json* TemplateField(const nlohmann::json& params, const std::string& cls, const char* field) {
  // The returned pointer refers into params and is valid only as long as that lives.
  if (!params.contains("components") || !params["components"].is_array()) return nullptr;
  for (const auto& c : params["components"])
    if (c.value("class", "") == cls && c.contains("fields") && c["fields"].contains(field)) return &c["fields"][field];
  return nullptr;
}

}  // namespace

SkillTemplateCheck SkillTemplateCheck::Run(const std::string& assetsDir) {
  SkillTemplateCheck out;
  const nlohmann::json catalog = ReadJson(assetsDir + "/catalog.json", out.problems);
  const nlohmann::json skills = ReadJson(assetsDir + "/tables/SkillTable.json", out.problems);
  const nlohmann::json levels = ReadJson(assetsDir + "/tables/SkillLevelTable.json", out.problems);
  const nlohmann::json monsterSkills = ReadJson(assetsDir + "/tables/MonsterSkillTable.json", out.problems);
  // All four files have been tried by now, so each unreadable one is listed; the rows cannot be
  // judged without them.
  if (!out.problems.empty()) return out;
  // The address map may sit under assets or be the whole document.
  const nlohmann::json& entries = catalog.contains("assets") ? catalog["assets"] : catalog;

  // A holder that never wakes: the built parts register nothing.
  Engine::GameObject* holder = Engine::GameObject::Create("SkillTemplateCheck");
  holder->SetActive(false);
  auto check = [&](const std::string& who, const std::string& address,
                   const std::vector<std::array<std::string, 3>>& texts, bool monster) {
    if (!entries.contains(address) || !entries[address].is_object() ||
        entries[address].value("kind", "") != SkillTemplates::Kind) {
      out.problems.push_back(who + ": no SkillLogic template at " + address);
      return;
    }
    // A template without params becomes null here, which Check turns down as not being an object.
    const nlohmann::json& params = entries[address].contains("params") ? entries[address]["params"] : nlohmann::json();
    // Ends the check of a faulty template here: the lookups below rely on well-formed components,
    // and Build would throw.
    if (std::string fault = SkillTemplates::Check(address, params); !fault.empty()) {
      out.problems.push_back(who + ": " + fault);
      return;
    }
    // Findings from here on do not return, so the texts are still tried.
    const std::string logic = LogicClass(params);
    if (logic == "SwitchStatChange" && !HasClass(params, "SkillTrigger_MaxComboSwitch"))
      out.problems.push_back(who + ": " + address + ", class SwitchStatChange: no switch trigger");
    if ((logic == "Heal" || logic == "HealByStat" || logic == "HealthAbsorption") &&
        HasClass(params, "SkillTrigger_HP"))
      out.warnings.push_back("warning: " + who + ": " + address + ": a heal on SkillTrigger_HP raises its own trigger");
    if (HasClass(params, "SkillCondition_MaxCombo"))
      out.warnings.push_back("warning: " + who + ": " + address + ": SkillCondition_MaxCombo has no description");
    if (const nlohmann::json* to = TemplateField(params, "BlockChange", "변경"); to && *to == "ALL")
      out.problems.push_back(who + ": " + address +
                             ", class BlockChange, field 변경: BlockChange - 블럭 \"변경\" 타입에 ALL 타입은 지정할 수 "
                             "없습니다.");
    const SkillClass* cls = SkillClassRegistry::Find(logic);
    // Each set of texts gets a fresh object. An empty text leaves a field as it is, so a reused
    // object would still show the previous level's value.
    for (const auto& row : texts) {
      Engine::GameObject* go = nullptr;
      {
        // Spans both building and parenting, so the object is already under the inactive holder
        // when waking is allowed again. The guard inside Build ends before the parent is set.
        Engine::DeferAwake defer;
        go = SkillTemplates::Build(address, params);
        go->transform()->SetParent(holder->transform(), false);
      }
      auto* skill = go->GetComponent<SkillLogicBase>();
      for (int n = 0; n < 3 && skill; ++n) {
        // A monster's texts come after the owner is bound: what the binding
        // derived keeps the template's value, which matters only if they differ.
        std::vector<std::pair<const SkillField*, std::string>> before;
        // Remembers the template values of the fields this text will set. With 3 in the template,
        // a text of 5 gives a warning below, while 3 or an empty text stays silent.
        if (monster && cls)
          for (const auto& field : cls->fields)
            if (field.TakesParameter(n) && !ReadAtRun(logic, field.name) && field.valueText)
              before.emplace_back(&field, field.valueText(*skill));
        try {
          skill->SetSkillParameter(n, row[static_cast<size_t>(n)]);
        } catch (const std::exception& e) {
          out.problems.push_back(who + ": " + address + ": text " + std::to_string(n) + " \"" +
                                 row[static_cast<size_t>(n)] + "\": " + e.what());
          // The comparison is skipped for a rejected text, and the next parameter is still tried.
          continue;
        }
        for (const auto& [field, value] : before)
          if (field->valueText(*skill) != value)
            out.warnings.push_back("warning: " + who + ": " + address + ": text " + std::to_string(n) + " \"" +
                                   row[static_cast<size_t>(n)] + "\" differs from " + logic + "." + field->name + " (" +
                                   value + "), which the owner's binding takes first; the template value holds");
      }
      Engine::Object::DestroyImmediate(go);
    }
  };
  for (const auto& row : skills.value("datas", nlohmann::json::array())) {
    const int id = row.value("Id", 0);
    const std::string who = "skill " + std::to_string(id) + " (" + Text(row, "Name") + ")";
    std::vector<std::array<std::string, 3>> texts;
    const std::string group = std::to_string(row.value("SkillLevelGroupId", 0));
    // Object keys in JSON are strings, so group 12 is looked up as "12". A missing group leaves
    // texts empty: the template is checked, but Build is not called for it.
    if (levels.contains("dictionary") && levels["dictionary"].contains(group))
      for (const auto& lv : levels["dictionary"][group])
        texts.push_back({Text(lv, "Param0"), Text(lv, "Param1"), Text(lv, "Param2")});
    // Skill rows hold a bare path, so Heal becomes SkillPrefab/Heal.prefab; monster rows hold the
    // full address.
    check(who, "SkillPrefab/" + Text(row, "PrefabPath") + ".prefab", texts, false);
  }
  for (const auto& row : monsterSkills.value("datas", nlohmann::json::array())) {
    const std::string who = "monster skill " + std::to_string(row.value("Id", 0)) + " (" + Text(row, "Name") + ")";
    // Monster rows carry their own parameters, hence a single set of texts; true turns on the
    // comparison with the template values.
    check(who, Text(row, "PrefabPath"), {{Text(row, "Param0"), Text(row, "Param1"), Text(row, "Param2")}}, true);
  }
  Engine::Object::DestroyImmediate(holder);
  return out;
}

}  // namespace VantrelPuzzle::Battle::Skill
