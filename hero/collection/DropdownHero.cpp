/*
 * Offers "All" and every row of the hero table, and keeps the choice as a menu index rather than a
 * hero id. Awake must finish the labels before _Init, which takes their count.
 */
#include "hero/collection/DropdownHero.h"

#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "hero/collection/DropdownLabels.h"

namespace VantrelPuzzle::Collection {

void DropdownHero::Awake() {
  _labels.assign(1, Localization::GetLocalString("Common/UI_All"));
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Without the table the menu still has entry 0, so the default selection stays valid.
  if (tables && tables->heroTable)
    for (const Data::HeroTableData& row : tables->heroTable->datas)
      _labels.push_back(Localization::GetLocalString(row.Name));
  else
    Engine::Log::Warning("collection: no hero table; the hero choice offers every hero only");
  _Init(EntryCount());
  SetDropdownLabels(*this, _labels);
  _SelectDefault();
}

void DropdownHero::_SelectDefault() {
  SelectedIndex = 0;
  ShowDropdownLabel(*this, _labels, 0);
}

void DropdownHero::ClickDropdownButton(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= EntryCount()) {
    Engine::Log::Errorf("collection: DropdownHero has no entry {} of {}", buttonIndex, EntryCount());
    return;
  }
  // Stored unshifted: 3 stands for datas[2], so readers must rule out 0 before subtracting one.
  SelectedIndex = buttonIndex;
  ShowDropdownLabel(*this, _labels, buttonIndex);
  if (_onDropdownChanged) _onDropdownChanged();
}

}  // namespace VantrelPuzzle::Collection
