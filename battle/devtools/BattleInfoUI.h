#pragma once
#include <string>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::InGameUI {

// A developer overlay: the user's stats and both sides' HP, rewritten every
// second of game time while the window is enabled.
class BattleInfoUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, BattleInfoUI)
  ENGINE_COMPONENT(BattleInfoUI)

  Engine::Ref<Engine::Text> infos;

  BattleInfoUI() = default;
  BattleInfoUI(const BattleInfoUI& other) : Drovane::BaseUI(other), infos(other.infos) {}

  // The four lines from the live battle; empty without one.
  static std::string BuildInfo();
  // The same, written over `builder` (cleared first) so a refresh reuses its storage.
  static void BuildInfo(std::string& builder);

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override {
    Drovane::BaseUI::RemapReferences(map);
    map.Remap(infos);
  }

 private:
  Engine::Routine _Print();
  Engine::Coroutine _printRoutine;
  // Rewritten every second; kept so the refresh does not allocate each time.
  std::string _infoBuilder;
};

}  // namespace VantrelPuzzle::InGameUI
