/*
 * Builds the capture screen from a catalog entry and passes the battle's requests on to its cage
 * choice. The registered builder first turns the entry's params into a cage list, then creates a
 * root with the revive offer and the cage choice as children and stores references to both. Awake
 * uses those references to hide the two parts. Load and StartCaptureMode later go through the cage
 * reference.
 */
#include "battle/ui/MountCaptureUI.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

namespace {

Engine::Ref<Engine::Text> AddText(Engine::Transform* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent, false);
  return go->AddComponent<Engine::Text>();
}

// Returns false once it has logged the first bad entry. Missing params or a missing "cages" list
// count as success and add nothing to `out`. Cages read before a failure stay in `out`, so the
// caller has to discard it on false.
bool ReadCages(const std::string& address, const nlohmann::json& params, std::vector<CageInfo>& out,
               std::string& cagePrefab) {
  if (!params.is_object()) return true;
  for (auto& [key, value] : params.items()) {
    // A cagePrefab that is not a string falls through to the next branch and is reported as an
    // unknown param.
    if (key == "cagePrefab" && value.is_string()) {
      cagePrefab = value.get<std::string>();
    } else if (key != "cages") {
      Engine::Log::Error("battle: " + address + " has unknown param '" + key + "'");
      return false;
    }
  }
  if (!params.contains("cages")) return true;
  if (!params["cages"].is_array()) {
    Engine::Log::Error("battle: " + address + " param 'cages' is not a list");
    return false;
  }
  for (const auto& cage : params["cages"]) {
    if (!cage.is_object()) {
      Engine::Log::Error("battle: " + address + " has a cage that is not an object");
      return false;
    }
    CageInfo info;
    for (auto& [key, value] : cage.items()) {
      // A known field with the wrong type or range also ends in the last branch: grade 4 is
      // accepted, while 5 or -1 rejects the whole entry.
      if (key == "release" && value.is_boolean()) {
        info.isRelease = value.get<bool>();
      } else if (key == "grade" && value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= 4) {
        info.cageGrade = static_cast<Data::ItemGrade>(value.get<int>());
      } else if (key == "localKey" && value.is_string()) {
        info.localKey = value.get<std::string>();
      } else {
        Engine::Log::Error("battle: " + address + " has a cage with unknown or bad field '" + key + "'");
        return false;
      }
    }
    out.push_back(std::move(info));
  }
  return true;
}

}  // namespace

void MountCaptureUI::Awake() {
  if (BattleRetry* retry = battleRetry.Get()) retry->gameObject()->SetActive(false);
  if (CageSelect* cages = cageSelect.Get()) cages->gameObject()->SetActive(false);
}

void MountCaptureUI::Load() {
  if (CageSelect* cages = cageSelect.Get()) cages->Load();
}

void MountCaptureUI::StartCaptureMode(std::function<void(const CageInfo&)> onCageSelect) {
  if (CageSelect* cages = cageSelect.Get()) {
    cages->StartCageSelect(std::move(onCageSelect));
  } else {
    // The callback is dropped here without being called; the log entry is the only sign of it.
    Engine::Log::Error("battle: the capture screen has no cage choice", name());
  }
}

void MountCaptureUI::RegisterTemplateKind() {
  BattleRetry::RegisterTemplate();
  // A repeated call keeps the builder that is already registered.
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) -> Engine::GameObject* {
    std::vector<CageInfo> cages;
    std::string cagePrefab;
    // The params are read before any object is created, so a rejected entry leaves nothing half
    // built.
    if (!ReadCages(spec.address, spec.params, cages, cagePrefab)) return nullptr;
    // Awake hides the two parts through battleRetry and cageSelect, so it must not run before both
    // are assigned further down.
    Engine::DeferAwake defer;
    Engine::GameObject* root = Engine::GameObject::CreateUI("MountCaptureUI");
    auto* ui = root->AddComponent<MountCaptureUI>();
    Engine::GameObject* retry = BattleRetry::Build();
    retry->transform()->SetParent(root->transform(), false);
    ui->battleRetry = retry->GetComponent<BattleRetry>();
    Engine::GameObject* select = Engine::GameObject::CreateUI("CageSelect");
    select->transform()->SetParent(root->transform(), false);
    auto* cageSelect = select->AddComponent<CageSelect>();
    cageSelect->cageName = AddText(select->transform(), "CageName");
    cageSelect->cageCount = AddText(select->transform(), "CageCount");
    cageSelect->captureRemainCount = AddText(select->transform(), "CaptureRemainCount");
    cageSelect->captureRateTxt = AddText(select->transform(), "CaptureRate");
    cageSelect->cageInfos = std::move(cages);
    cageSelect->cageModelPrefab = std::move(cagePrefab);
    ui->cageSelect = cageSelect;
    return root;
  });
}

// Both references name objects inside the screen's own tree, so a clone has to be pointed at its
// own copies.
void MountCaptureUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(battleRetry);
  map.Remap(cageSelect);
}

}  // namespace VantrelPuzzle::InGameUI
