/*
 * Brings the panel's toggles in line with the static switches each time the panel is enabled.
 */
#include "battle/devtools/UIBattleTest.h"

namespace VantrelPuzzle::InGameUI {

void UIBattleTest::OnEnable() {
  Drovane::BaseUI::OnEnable();
  // Pairs each toggle with the switch value it must show; a toggle that is not assigned is
  // skipped.
  const std::pair<Engine::Ref<Engine::Toggle>*, bool> toggles[] = {{&toggleNoDie, NoDie},
                                                                   {&stackFullCombo, StackBlockFullComboReset},
                                                                   {&stackBombArea, StackBlockBombArea},
                                                                   {&stackSameBlockMatch, StackBlockSameBlockMatch}};
  for (const auto& [toggle, value] : toggles)
    if (Engine::Toggle* t = toggle->Get()) t->SetIsOnWithoutNotify(value);
}

}  // namespace VantrelPuzzle::InGameUI
