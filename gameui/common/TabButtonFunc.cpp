/*
 * Switches two groups of objects to opposite states, skipping references that are empty.
 */
#include "gameui/common/TabButtonFunc.h"

namespace VantrelPuzzle::Lobby {

void TabButtonFunc::ChangeState(bool on) {
  for (auto& go : OnGroup)
    if (go) go->SetActive(on);
  for (auto& go : OffGroup)
    if (go) go->SetActive(!on);
}

}  // namespace VantrelPuzzle::Lobby
