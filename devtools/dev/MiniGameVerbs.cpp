/*
 * Adds a console verb that plays one round of the pub's cup game and compares the reward shown
 * with the one granted. The verb never blocks: each call takes the next step it can and returns
 * false until the rewards are found to match, with attempt 0 marking a new command. Only the
 * printer and the flag for the tap live on between calls; the game and the server data are looked
 * up afresh each time.
 */
#include "devtools/dev/MiniGameVerbs.h"

#include <string>

#include "data/IItem.h"
#include "devtools/LobbyScript.h"
#include "engine/anim/Animator.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/ComplexItemComponent.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/CupAndBall.h"

namespace VantrelPuzzle::DevTools {

namespace {

using Ranch::Building::UI::BuildingPubUI;
using Ranch::Building::UI::CupAndBallGame;
using Ranch::Building::UI::CupAndBallGameCup;

// A cup without an animator counts as open, because it could never record the trigger and the verb
// would not get past it. Otherwise the animator's recorded calls are searched for the "open"
// trigger.
bool Opened(const CupAndBallGameCup* cup) {
  const Engine::Animator* a = cup->cupAnimator.Get();
  if (!a) return true;
  for (const auto& call : a->calls())
    if (call.kind == Engine::Animator::Call::Kind::SetTrigger && call.name == "open") return true;
  return false;
}

}  // namespace

void InstallMiniGameVerbs(std::function<void(const std::string& kind, const std::string& text)> print) {
  // Static so that the registered handler, which captures nothing, can reach it; a later install
  // replaces the printer.
  static std::function<void(const std::string&, const std::string&)> printer;
  printer = std::move(print);
  LobbyScript::RegisterVerb("pick", [](const LobbyScript::Command& command, int attempt, double, std::string& why) {
    static bool picked = false;
    // The flag outlives a command, so without this reset a second `pick` would skip its tap.
    if (attempt == 0) picked = false;
    int index = -1;
    // "1" gives '1' - '0' = 1, while "", "3" or "12" leave -1 and are refused below.
    if (command.argument == "0" || command.argument == "1" || command.argument == "2")
      index = command.argument[0] - '0';
    if (index < 0) {
      why = "pick takes a cup 0, 1 or 2";
      return false;
    }
    Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
    BuildingPubUI* pub = manager ? manager->GetUI<BuildingPubUI>() : nullptr;
    CupAndBallGame* game = pub ? pub->cupGame.Get() : nullptr;
    if (!game || index >= static_cast<int>(game->cups.size())) return false;
    CupAndBallGameCup* cup = game->cups[index].Get();
    if (!cup) return false;
    if (!picked) {
      if (game->state() != CupAndBallGame::GameState::SELECT) return false;
      game->OpenCup(cup);
      // The tap is sent once; later calls only wait for the cup to open.
      picked = true;
      return false;
    }
    if (!Opened(cup)) return false;
    const GameItem::ComplexItemComponent* icon = cup->itemIcon.Get();
    // A missing icon or missing item data reads as id 0, so it is compared like any other reward.
    const int shownId = icon && icon->ItemData() ? icon->ItemData()->ItemID() : 0;
    const int64_t shownAmount = icon ? icon->Amount() : 0;
    auto* mirror = Network::ServerDataContainer::TryInstance();
    if (!mirror || mirror->PubData.rewardList.empty()) {
      why = "no granted reward in the player's pub record";
      return false;
    }
    const auto& granted = mirror->PubData.rewardList.front();
    const std::string line = "cup " + std::to_string(index) + " shows " + std::to_string(shownId) + " x" +
                             std::to_string(shownAmount) + ", granted " + std::to_string(granted.ItemTableId) + " x" +
                             std::to_string(granted.ItemAmount);
    // Printed before the comparison, so a mismatch also shows both sides.
    if (printer) printer("pick", line);
    if (shownId != granted.ItemTableId || shownAmount != granted.ItemAmount) {
      why = "the cup shows another reward than the one granted";
      return false;
    }
    return true;
  });
}

}  // namespace VantrelPuzzle::DevTools
