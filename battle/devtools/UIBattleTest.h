/*
 * Keeps four battle switches as static values and lets a panel of toggles edit them. The change
 * handlers write the switches, and OnEnable copies them back to the toggles. Since the values
 * belong to the class, they outlast any one panel and are shared by all of them.
 */
#pragma once
#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::InGameUI {

// A developer panel of four battle switches; nothing in the game reads them.
class UIBattleTest : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, UIBattleTest)
  ENGINE_COMPONENT(UIBattleTest)

  static inline bool StackBlockFullComboReset = false;
  static inline bool StackBlockBombArea = false;
  static inline bool StackBlockSameBlockMatch = false;
  static inline bool NoDie = false;

  Engine::Ref<Engine::Toggle> toggleNoDie;
  Engine::Ref<Engine::Toggle> stackFullCombo;
  Engine::Ref<Engine::Toggle> stackBombArea;
  Engine::Ref<Engine::Toggle> stackSameBlockMatch;

  UIBattleTest() = default;
  // The copy still points at the source panel's toggles until RemapReferences replaces them with
  // the cloned ones.
  UIBattleTest(const UIBattleTest& other)
      : Drovane::BaseUI(other),
        toggleNoDie(other.toggleNoDie),
        stackFullCombo(other.stackFullCombo),
        stackBombArea(other.stackBombArea),
        stackSameBlockMatch(other.stackSameBlockMatch) {}

  // Each handler stores the new value straight away, so closing the panel loses nothing.
  void OnNoDieChange(bool value) { NoDie = value; }
  void OnFullComboChanged(bool value) { StackBlockFullComboReset = value; }
  void OnBombAreaChange(bool value) { StackBlockBombArea = value; }
  void OnSameBlockMatch(bool value) { StackBlockSameBlockMatch = value; }

  // The toggles show the switches without raising their change events.
  void OnEnable() override;
  // A toggle added to this class must be listed here and in the copy constructor.
  void RemapReferences(const Engine::CloneMap& map) override {
    Drovane::BaseUI::RemapReferences(map);
    map.Remap(toggleNoDie);
    map.Remap(stackFullCombo);
    map.Remap(stackBombArea);
    map.Remap(stackSameBlockMatch);
  }
};

}  // namespace VantrelPuzzle::InGameUI
