#pragma once
#include <string>

#include "gameui/common/TitleUI.h"

namespace VantrelPuzzle::Boot {

// The title window when it is shown, else null.
Lobby::TitleUI* ShownTitle();
// Sets the title's status line to the localised text of a key (when shown).
void SetTitleDesc(const std::string& localizationKey, const std::string& suffix = {});

}  // namespace VantrelPuzzle::Boot
