/*
 * Runs a queue of text commands against the running game, at most one attempt per Step call. Parse
 * turns source lines into commands, Add and Typed queue them, and Step gives the one at the head
 * to _Run, which picks a handler by verb. A handler returns true when finished, false with an
 * empty reason to be tried again, and false with a reason to fail the script. Lines in _heard link
 * the commands: handlers and Heard append them, wait and expect search them, and Step drops the
 * used ones. Open windows are tracked through the UI manager's events, newest last.
 */
#include "devtools/LobbyScript.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/ui/BattleRetry.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/MountCaptureUI.h"
#include "battle/ui/UserHud.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "devtools/SearchAutoRun.h"
#include "devtools/TotalWarAutoRun.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSelectable.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "hero/UIHero.h"
#include "network/HeartBeatWait.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingUIDefine.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/CupAndBall.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/world/AgentBase.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/BuildingModel.h"
#include "ranch/world/RanchBuildingBase.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::DevTools {

namespace {

// The carriage return is in the set so that a script saved with CRLF line ends parses like any
// other. A text of blanks alone gives an empty string.
std::string Trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = s.find_last_not_of(" \t\r");
  return std::string(s.substr(begin, end - begin + 1));
}

// The whole text has to be the number: "3x" stops early, "-1" is negative, and an empty or
// overflowing text sets the error code. On false, out may already have been written, so callers
// must not use it.
bool ParseIndex(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// The map lives inside the function so that it is built on first use, even when a verb is
// registered during static initialisation.
std::map<std::string, LobbyScript::VerbHandler>& ExtensionVerbs() {
  static std::map<std::string, LobbyScript::VerbHandler> verbs;
  return verbs;
}

// Verbs of the developer tools: they parse in every build, so a script that
// uses them fails at run time naming the build, not at load.
bool IsExtensionVerb(const std::string& verb) { return verb == "cheat" || ExtensionVerbs().count(verb) != 0; }

// Takes null as not active, so callers can pass the result of a lookup or cast unchecked.
bool Active(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The labels of a window, in hierarchy order; inactive ones are not shown.
std::vector<std::string> Labels(Drovane::BaseUI* window) {
  std::vector<std::string> labels;
  for (Engine::Text* text : window->gameObject()->GetComponentsInChildren<Engine::Text>(false))
    if (!text->text().empty()) labels.push_back(text->text());
  return labels;
}

// The search battle in progress and its revive offer (null parts when there is none).
struct SearchFight {
  Battle::BattleManager* battle = nullptr;
  Battle::BattleMode_MountCapture* mode = nullptr;
  InGameUI::BattleRetry* offer = nullptr;
};

// Each part is reached through the one before it, so a mode implies a battle and an offer implies
// a mode. The callers lean on this when they test only the last part. An offer found here may
// still be hidden; OfferShown decides that.
SearchFight CurrentSearchFight() {
  SearchFight fight;
  fight.battle = Battle::BattleManager::Instance();
  if (!fight.battle) return fight;
  fight.mode = dynamic_cast<Battle::BattleMode_MountCapture*>(fight.battle->CurrentMode.Get());
  InGameUI::MountCaptureUI* capture = fight.mode ? fight.mode->CaptureUI.Get() : nullptr;
  fight.offer = capture ? capture->battleRetry.Get() : nullptr;
  return fight;
}

// Shown and taking a press: not yet answered (its content hides while the revival plays).
bool OfferShown(const SearchFight& fight) {
  // Passing this test also proves that the mode is there, which the next line dereferences.
  if (!fight.offer || !fight.offer->gameObject()->activeInHierarchy()) return false;
  if (fight.mode->Step != Battle::BattleStep::Retry) return false;
  Engine::GameObject* content = fight.offer->uiRoot.Get();
  return content && content->activeInHierarchy();
}

// The dash stands in for a missing or empty text, so a printed line keeps its shape and an expect
// can match the words around it.
std::string TextOf(const Engine::Ref<Engine::Text>& text) {
  const Engine::Text* t = text.Get();
  return t && !t->text().empty() ? t->text() : "-";
}

// A side's HP as its HUD's bar shows it, in whole points; the team's own HP without a bar.
std::string HpShown(Battle::CharacterHud* hud, const Battle::BattleTeamBase* team) {
  const Engine::Slider* bar = hud ? hud->hpSlider.Get() : nullptr;
  // With neither a bar nor a team the result is "0/0". Rounding is to the nearest point, so 0.4
  // left of 1200 prints "0/1200" although the rider is not yet at zero.
  const float value = bar ? bar->value() : team ? team->HP() : 0.0f;
  const float max = bar ? bar->maxValue() : team ? team->MaxHP() : 0.0f;
  return std::to_string(static_cast<int64_t>(std::lround(value))) + "/" +
         std::to_string(static_cast<int64_t>(std::lround(max)));
}

std::string DescribeFight(const SearchFight& fight) {
  if (!fight.battle) return "no battle";
  if (!fight.mode) return "no search battle mode";
  std::string state;
  switch (fight.battle->State) {
    case Battle::BattleState::None:
      state = "None";
      break;
    case Battle::BattleState::Playing:
      state = "Playing";
      break;
    case Battle::BattleState::Death:
      state = "Death";
      break;
    case Battle::BattleState::Ended:
      state = "Ended";
      break;
  }
  return "battle state " + state + ", rider HP " + HpShown(fight.battle->userHud.Get(), fight.battle->userTeam.get()) +
         ", enemy HP " + HpShown(fight.battle->enemyHud.Get(), fight.battle->enemyTeam.get());
}

// What the offer shows: the revivals left, the potions held, the cost of the
// shown button layout, its explanation and whether the advert button is there.
std::string DescribeOffer(const InGameUI::BattleRetry& offer) {
  // The selected layout index also picks the cost indicator: index 1 prints the text of
  // costIndicator[1] and "advert offered". Without a selector index 0 is taken, and an index
  // outside the list leaves the cost as a dash.
  const Drovane::GameObjectSelector* layout = offer.buttonStyleSelector.Get();
  const int shown = layout ? layout->SelectedIndex : 0;
  std::string cost = "-";
  if (shown >= 0 && static_cast<size_t>(shown) < offer.costIndicator.size())
    if (const CostIndicator* display = offer.costIndicator[static_cast<size_t>(shown)].Get())
      cost = TextOf(display->textCost);
  return "battle: revive offer: " + TextOf(offer.retryCount) + ", potions " + TextOf(offer.potionCount) + ", cost " +
         cost + ", " + TextOf(offer.infoDesc) + ", advert " + (shown == 1 ? "offered" : "not offered");
}

}  // namespace

// Registering a verb again replaces its handler. Apart from "cheat", an extension verb has to be
// registered before Parse reads a line with it, or that line is refused as an unknown command.
void LobbyScript::RegisterVerb(const std::string& verb, VerbHandler handler) {
  ExtensionVerbs()[verb] = std::move(handler);
}

// A command already queued with this verb stays in the queue, and _Run looks the handler up again
// when its turn comes.
void LobbyScript::UnregisterVerb(const std::string& verb) { ExtensionVerbs().erase(verb); }

// Commands are appended to out as their lines pass, so after a false return out still holds those
// from the lines before the bad one. A caller has to look at the result before it uses them.
bool LobbyScript::Parse(std::string_view source, std::vector<Command>& out, std::string& error) {
  std::istringstream in{std::string(source)};
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    ++line;
    // A '#' starts a comment wherever it stands, within quotes too, so a label or an expected text
    // cannot contain one.
    std::string text = Trim(std::string_view(raw).substr(0, raw.find('#')));
    if (text.empty()) continue;
    Command command;
    command.line = line;
    command.text = text;
    const auto space = text.find_first_of(" \t");
    command.verb = text.substr(0, space);
    command.argument = space == std::string::npos ? std::string() : Trim(std::string_view(text).substr(space));
    auto fail = [&](const std::string& why) {
      // Typed searches this message for ": unknown command " to decide whether to print the help,
      // so the colon before the reason is part of the contract.
      error = "line " + std::to_string(line) + " " + text + ": " + why;
      return false;
    };
    const std::string& verb = command.verb;
    if (verb == "back" || verb == "windows" || verb == "pause" || verb == "resume" || verb == "buildings" ||
        verb == "continue" || verb == "skip" || verb == "wait-dialogue" || verb == "triggers" || verb == "autoplay" ||
        verb == "result-exit" || verb == "search-battle" || verb == "revive-offer" || verb == "revive" ||
        verb == "give-up" || verb == "wait-fight") {
      if (!command.argument.empty()) return fail(verb + " takes no argument");
    } else if (verb == "press") {
      // The text after the handler name is either a quoted label or an index: "press OnBuy 2"
      // gives argument OnBuy and index 2, and "press OnBuy "Buy all"" gives the label Buy all. In
      // both cases the argument is cut back to the bare handler name.
      const auto gap = command.argument.find_first_of(" \t");
      const std::string rest =
          gap == std::string::npos ? std::string() : Trim(std::string_view(command.argument).substr(gap));
      if (!rest.empty() && rest.front() == '"') {
        // A lone quote is both the first and the last character, so the length test is what
        // refuses it.
        if (rest.size() < 2 || rest.back() != '"') return fail("the label needs its closing quote");
        command.label = rest.substr(1, rest.size() - 2);
        command.hasLabel = true;
        command.argument = command.argument.substr(0, gap);
      } else if (gap != std::string::npos) {
        if (!ParseIndex(Trim(std::string_view(command.argument).substr(gap)), command.index))
          return fail("the index must be a whole number from 0");
        command.argument = command.argument.substr(0, gap);
      }
      if (command.argument.empty()) return fail("press needs a handler name");
    } else if (verb == "heartbeat") {
      // ParseIndex accepts 0, so the lower bound of one second needs its own test.
      if (!ParseIndex(command.argument, command.index) || command.index < 1)
        return fail("heartbeat needs whole seconds from 1");
    } else if (verb == "focus") {
      if (command.argument != "on" && command.argument != "off") return fail("focus takes on or off");
    } else if (verb == "stats") {
      if (!command.argument.empty() && command.argument != "changed") return fail("stats takes only \"changed\"");
    } else if (verb == "pick") {
      // Exactly one character is taken, which refuses "01" and "1 " forms that a number parser
      // might let through.
      if (command.argument.size() != 1 || command.argument[0] < '0' || command.argument[0] > '2')
        return fail("pick takes a cup 0, 1 or 2 (from the left)");
      command.index = command.argument[0] - '0';
    } else if (verb == "scroll") {
      if (!ParseIndex(command.argument, command.index)) return fail("scroll needs an item index from 0");
    } else if (verb == "tap" || verb == "hud") {
      // The id moves into index and the argument keeps only the button name. So "hud 12" arrives
      // in _Hud with index 12 and an empty argument, which there means printing the HUD line.
      const auto gap = command.argument.find_first_of(" \t");
      const std::string id = command.argument.substr(0, gap);
      if (!ParseIndex(id, command.index) || command.index < 1) return fail(verb + " needs a building id from 1");
      std::string button =
          gap == std::string::npos ? std::string() : Trim(std::string_view(command.argument).substr(gap));
      // The parsed button is thrown away; this is a check at load. _Hud parses the same name again
      // and, because of this check, does not look at the result.
      Ranch::Building::UI::BuildingUIDefine::EBuildingHudButton parsed{};
      if (verb == "tap" && !button.empty()) return fail("tap takes only a building id");
      if (!button.empty() && !Ranch::Building::UI::BuildingUIDefine::TryParseHudButton(button, parsed))
        return fail("unknown HUD button " + button);
      command.argument = button;
    } else if (verb == "wait-clock") {
      const auto moment = Engine::DateTime::TryParse(command.argument);
      if (!moment) return fail("wait-clock needs a UTC moment such as 2035-06-03T23:59:40Z");
      // Kept as ticks so that _WaitClock has just two whole numbers to compare at each attempt.
      command.moment = moment->Ticks();
    } else if (verb == "wait" || verb == "expect" || verb == "type" || verb == "touch" || verb == "wait-trigger" ||
               IsExtensionVerb(verb)) {
      // Whether the window, object, trigger or text exists is found out when the command runs,
      // since it may not exist yet at load.
      if (command.argument.empty()) return fail(verb + " needs an argument");
    } else {
      return fail("unknown command " + verb);
    }
    out.push_back(std::move(command));
  }
  return true;
}

// Typed prints these lines and nothing compares them with the parser. A new built-in verb needs a
// branch in Parse, one in _Run and a line here.
const std::vector<std::string>& LobbyScript::CommandHelp() {
  static const std::vector<std::string> lines = {
      "press <handler> [i|\"label\"]  the i-th active button bound to the handler (or the one with that label)",
      "back                          the back key, once no input lock is held",
      "scroll <i>                    the newest window's list shows item i",
      "wait <Window>                 until a window of that class is open",
      "wait \"<text>\"                 until a line heard contains the text",
      "expect <text>                 a line heard since the previous command, or an open window's label, holds the "
      "text",
      "type <text>                   the focused input field's text becomes the text",
      "windows                       prints the open windows and their labels",
      "stats [changed]               prints the open hero screen's hero: line (changed: once it differs)",
      "pause                         the application goes to the background",
      "resume                        the application comes back",
      "focus on|off                  its window gains or loses the focus",
      "heartbeat <s>                 the game session's heartbeat after s seconds of silence",
      "buildings                     prints one line per ranch building: level, model, trigger, residents",
      "wait ranch                    until every ranch building has ended its set-up",
      "tap <buildingId>              the building's tap target is selected",
      "hud <buildingId> [button]     prints the building's HUD line, or presses that HUD button",
      "touch <object>                a finger's down and up at the centre of that active object",
      "continue                      the story's continue button",
      "skip                          the story's skip (the box's OK confirms it)",
      "wait-dialogue                 until a conversation has ended",
      "wait-trigger <name>           until that tutorial id is registered and an object with it has started",
      "wait-clock <moment>           until the game's clock reaches that UTC moment, each frame taking its time",
      "triggers                      prints the registered tutorial ids and started objects",
      "autoplay                      the total-war battle the screens started plays itself to its result window",
      "result-exit                   the total-war result window's exit, back on the total-war screen",
      "search-battle                 the search battle a point's popup started plays itself back to the search page",
      "revive-offer                  until the search battle's revive offer shows",
      "revive                        the shown offer's revive button",
      "give-up                       the shown offer's give-up button",
      "wait-fight                    until the search battle fights again with no offer shown",
      "pick <0|1|2>                  the pub's i-th cup from the left, once the cups can be picked",
      "boxes on|off                  whether the auto-answer presses message boxes",
      "cheat <what>                  the developer console's commands (a developer build only)",
  };
  return lines;
}

// Handles a line entered at the console. "help" is answered at once and never queued; anything
// else is parsed as a script of its own and waits behind the commands already queued.
void LobbyScript::Typed(const std::string& line) {
  // The target is a parameter because the same list goes to out when asked for and to err after an
  // unknown command. An unset target prints nothing.
  auto list = [](const std::function<void(const std::string&)>& to) {
    if (!to) return;
    to("script: commands:");
    for (const std::string& help : CommandHelp()) to("  " + help);
  };
  if (Trim(line) == "help") {
    list(out);
    return;
  }
  std::vector<Command> commands;
  std::string error;
  if (Parse(line, commands, error)) {
    Add(std::move(commands));
    return;
  }
  if (err) err("script: " + error);
  if (error.find(": unknown command ") != std::string::npos) list(err);
}

LobbyScript::LobbyScript() = default;

// The answer depends on the command now at the head of the queue, so it can change after any Step
// and has to be asked for again. A failed, finished or empty script gives false.
bool LobbyScript::WantsLockStep() const {
  if (_status != Status::Running || _next >= _queue.size()) return false;
  const std::string& verb = _queue[_next].verb;
  return verb == "autoplay" || verb == "result-exit" || verb == "search-battle" || verb == "revive-offer" ||
         verb == "wait-fight";
}

// Serves two commands that share one run: autoplay creates _battle and leaves it standing at the
// result window, and result-exit takes that same run to its end. That is why autoplay does not
// reset it on success.
bool LobbyScript::_Battle(const Command& command, std::string& why) {
  if (command.verb == "autoplay") {
    if (!_battle) {
      TotalWarAutoRun::Options options;
      options.startedOnScreen = true;
      // Paired with ReleaseExit below: the run stays at the result window, so the script can check
      // what it shows before result-exit.
      options.holdExit = true;
      _battle = std::make_unique<TotalWarAutoRun>(options);
    }
    if (_battle->Step() == TotalWarAutoRun::Outcome::Failed) {
      why = _battle->State();
      return false;
    }
    // A start the server refused never brings the battle.
    if (!_battle->BattleBegun() && _waited >= kPatienceSeconds) {
      // This reason ends the command at kPatienceSeconds, whereas Step measures the whole autoplay
      // command against kBattlePatienceSeconds.
      why = "no total-war battle began within " + std::to_string(static_cast<int>(kPatienceSeconds)) + " s";
      return false;
    }
    return _battle->ResultShown();
  }
  if (!_battle || !_battle->ResultShown()) {
    why = "no battle result is shown (autoplay first)";
    return false;
  }
  // A retry comes through here again, and through the ResultShown test above. ResultShown
  // therefore has to stay true while the exit is under way, or the retry would fail the script.
  _battle->ReleaseExit();
  const TotalWarAutoRun::Outcome outcome = _battle->Step();
  if (outcome == TotalWarAutoRun::Outcome::Failed) {
    why = _battle->State();
    return false;
  }
  if (outcome != TotalWarAutoRun::Outcome::Done) return false;
  if (out) out("battle: " + _battle->Report() + "; back on the total-war screen");
  // The report above still needs the run, so it is dropped last. The next autoplay then builds a
  // new one.
  _battle.reset();
  return true;
}

// The search battle a point's popup started, as the capture goal plays it:
// the board on auto play, the first held cage at each attempt (a missed one
// is retried while the battle offers it), the result window's exit, back on
// the search page.
bool LobbyScript::_SearchBattle(std::string& why) {
  // The run is created at the first attempt and kept across the following ones. Both ways out drop
  // it, so another search-battle command starts afresh.
  if (!_search) {
    SearchAutoRun::Options options;
    options.startedOnScreen = true;
    _search = std::make_unique<SearchAutoRun>(options);
  }
  const SearchAutoRun::Outcome outcome = _search->Step();
  if (outcome == SearchAutoRun::Outcome::Failed) {
    // The state text has to be copied before the reset destroys the run it comes from.
    why = _search->State();
    _search.reset();
    return false;
  }
  if (outcome != SearchAutoRun::Outcome::Done) return false;
  if (out) {
    out("battle: " + _search->Report());
    out("battle: search " + _search->Result() + " after " + std::to_string(_search->Picks()) +
        " picks; back on the search page");
  }
  _search.reset();
  return true;
}

// The revive offer of a search battle whose rider fell, as a player meets it:
// the script never plays the board, so the enemy's attacks decide when.
bool LobbyScript::_Revival(const Command& command) {
  // The battle's mode comes with its scene's load: until then it is waited for.
  const SearchFight fight = CurrentSearchFight();
  if (command.verb == "wait-fight") {
    // The null test on the mode comes first and covers the battle as well. A playing battle alone
    // is not enough: the mode must be back at its play step and the offer's object gone, so the
    // closing offer of a revival does not pass for a fight.
    if (!fight.mode || fight.battle->State != Battle::BattleState::Playing ||
        fight.mode->Step != Battle::BattleStep::Play || (fight.offer && fight.offer->gameObject()->activeInHierarchy()))
      return false;
    const std::string line = "battle: fight: rider HP " +
                             HpShown(fight.battle->userHud.Get(), fight.battle->userTeam.get()) + ", enemy HP " +
                             HpShown(fight.battle->enemyHud.Get(), fight.battle->enemyTeam.get());
    if (out) out(line);
    _heard.push_back(line);
    return true;
  }
  // The three remaining verbs all need a shown offer, so this one test makes each of them wait for
  // it. It also makes the dereferences of fight.offer below valid.
  if (!OfferShown(fight)) return false;
  if (command.verb == "revive-offer") {
    const std::string line = DescribeOffer(*fight.offer);
    if (out) out(line);
    // The next expect reads the offer.
    _heard.push_back(line);
    return true;
  }
  // A revival asked for and not yet answered holds the answer's lock.
  if (Drovane::UIInputLockManager::IsLock()) return false;
  if (command.verb == "revive")
    fight.offer->OnClickRevive();
  else
    fight.offer->OnClickGiveUp();
  return true;
}

// Both listeners capture this, so they have to leave a manager that outlives the script. The
// reference gives null when the manager has gone first.
LobbyScript::~LobbyScript() {
  if (Drovane::UIManager* manager = _manager.Get()) {
    manager->OnUIOpen.RemoveListener(_openToken);
    manager->OnUIClose.RemoveListener(_closeToken);
  }
}

// Commands go behind those still queued, and a script that had finished runs on. A failed one
// stays failed: its new commands are queued, but Step returns before it reaches them.
void LobbyScript::Add(std::vector<Command> commands) {
  for (Command& c : commands) _queue.push_back(std::move(c));
  if (_status == Status::Done) _status = Status::Running;
}

void LobbyScript::Heard(const std::string& line) { _heard.push_back(line); }

// Called from Step and from OpenWindows, and returns at once while the manager is the one already
// hooked. A different manager starts the window list again from nothing.
void LobbyScript::_Hook() {
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager || manager == _manager.Get()) return;
  _manager = manager;
  _open.clear();
  // The open event tells of later windows only, so those already open are taken over here.
  for (Drovane::BaseUI* ui : manager->OpenWindows()) _open.emplace_back(ui);
  _openToken = manager->OnUIOpen.AddListener([this](Drovane::BaseUI* ui) {
    // Removing the window before adding it keeps it in the list once and moves a reopened one to
    // the end. _Press and _Scroll rely on the last entry being the newest.
    std::erase_if(_open, [ui](const Engine::Ref<Drovane::BaseUI>& r) { return r.Get() == ui; });
    _open.emplace_back(ui);
  });
  _closeToken = manager->OnUIClose.AddListener([this](Drovane::BaseUI* ui) {
    std::erase_if(_open, [ui](const Engine::Ref<Drovane::BaseUI>& r) { return r.Get() == ui; });
  });
}

std::vector<Drovane::BaseUI*> LobbyScript::OpenWindows() {
  _Hook();
  // This local hides the member callback of the same name, so nothing can be printed through out
  // within this method.
  std::vector<Drovane::BaseUI*> out;
  // A window that is inactive or already destroyed is skipped but not removed, so one that is
  // merely hidden is listed again, in its old place, once it is active.
  for (const auto& ref : _open)
    if (Drovane::BaseUI* ui = ref.Get(); ui && ui->gameObject()->activeInHierarchy()) out.push_back(ui);
  return out;
}

bool LobbyScript::_Dialogue(const Command& command, std::string& why) {
  auto* dialogue = Dialogue::DialogueManager::TryInstance();
  if (!dialogue) {
    why = "no dialogue manager";
    return false;
  }
  if (command.verb == "continue") {
    // Continue and skip count as done once they are sent. A script that needs their effect has to
    // wait for it with a following command.
    dialogue->ContinueConversation();
    return true;
  }
  if (command.verb == "skip") {
    // The box asks; its OK (auto-answer, or a later press) confirms.
    dialogue->SkipConversation();
    return true;
  }
  // A conversation ended since the previous wait (or the script's start) and
  // its end handlers ran.
  if (dialogue->EndedCount() <= _dialogueEnds) return false;
  // One wait uses up all the endings so far. If the count went from 3 to 5 meanwhile, this wait
  // passes and the next one needs a sixth conversation to end.
  _dialogueEnds = dialogue->EndedCount();
  return true;
}

// Gives the reason for a wait-dialogue that ran out of time: the manager's state, its lock count
// and the queued keys show what the conversation is held up by.
std::string LobbyScript::_DialogueState(double patience) const {
  auto* dialogue = Dialogue::DialogueManager::TryInstance();
  if (!dialogue) return "no dialogue manager";
  std::string keys;
  for (const auto& k : dialogue->QueuedTriggers()) keys += (keys.empty() ? "" : ", ") + k;
  return "no conversation ended after " + std::to_string(static_cast<int>(patience)) + " s; dialogue " +
         Dialogue::DialogueManager::StateName(dialogue->CurrentState()) + ", lock count " +
         std::to_string(dialogue->LockCount()) + ", queued keys: " + (keys.empty() ? "none" : keys);
}

// Each call tries the head command once at most, and a passed command leaves its successor to the
// next call. The time is added after a failed attempt, so a command's first attempt sees _waited
// at 0.
LobbyScript::Status LobbyScript::Step(double realSeconds) {
  if (_status == Status::Failed) return _status;
  // A negative count means no starting point has been taken. It is taken as soon as a dialogue
  // manager exists, so conversations that ended before then do not satisfy the first
  // wait-dialogue.
  if (_dialogueEnds < 0)
    if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) _dialogueEnds = dialogue->EndedCount();
  _Hook();
  if (_next >= _queue.size()) {
    // Without _endsWhenEmpty the script stays Running on an empty queue and picks up whatever is
    // added later.
    if (_endsWhenEmpty && _status == Status::Running) {
      _status = Status::Done;
      if (out) out("script: done");
    }
    return _status;
  }
  const Command& command = _queue[_next];
  std::string why;
  // Counted before the command runs, so lines the command itself adds lie beyond this mark and
  // stay for the next one.
  size_t heardBefore = _heard.size();
  // SIZE_MAX means that no heard line was matched. The handlers that search _heard replace it with
  // the index after their match.
  _consumed = SIZE_MAX;
  if (_Run(command, why)) {
    if (out) out("script: ok " + std::to_string(command.line) + " " + command.text);
    // The next command hears what this one caused, and what follows. An
    // expect takes the lines up to its match, so several can check what one
    // step printed; the lines a story or the clock brought while waited for stay heard.
    if (_consumed != SIZE_MAX) heardBefore = std::min(heardBefore, _consumed);
    // These waits can span a long stretch of play, so nothing is dropped after them, and a
    // following expect can still search all of it.
    if (command.verb == "wait-dialogue" || command.verb == "wait-trigger" || command.verb == "wait-clock")
      heardBefore = 0;
    // With five lines heard, an expect that matches the second sets _consumed to 2, so two lines
    // go and three stay. A press with the same five lines drops all five and keeps those it
    // caused.
    _heard.erase(_heard.begin(), _heard.begin() + static_cast<std::ptrdiff_t>(heardBefore));
    _waited = 0.0;
    // Time and attempts belong to one command; carried over, they would shorten the patience of
    // the next.
    _attempt = 0;
    ++_next;
    return _status;
  }
  _waited += realSeconds;
  const bool ranch = command.verb == "wait" && command.argument == "ranch";
  const bool dialogue = command.verb == "wait-dialogue";
  const bool trigger = command.verb == "wait-trigger";
  // This is the same test _Run uses to tell a wait for heard text from a wait for a window. The
  // two have to agree, or the command gets the wrong patience.
  const bool answer = command.verb == "wait" && command.argument.size() >= 2 && command.argument.front() == '"';
  // A pick waits out the whole shuffle of the cups.
  const bool pick = command.verb == "pick";
  const bool clock = command.verb == "wait-clock";
  const bool battle = command.verb == "autoplay" || command.verb == "search-battle" || command.verb == "revive-offer";
  // The first kind that applies gives the limit. The commands result-exit, revive, give-up and
  // wait-fight are in none of these groups and get kPatienceSeconds.
  const double patience = pick       ? kPickPatienceSeconds
                          : clock    ? kClockPatienceSeconds
                          : battle   ? kBattlePatienceSeconds
                          : ranch    ? kRanchPatienceSeconds
                          : dialogue ? kDialoguePatienceSeconds
                          : trigger  ? kTriggerPatienceSeconds
                          : answer   ? kAnswerPatienceSeconds
                                     : kPatienceSeconds;
  // A reason from the handler ends the script at once, however little time has passed. Without one
  // the command is tried again until its patience is used up.
  if (why.empty() && _waited < patience) return _status;
  // From here on the command has failed and the lines only look for the most telling reason. Each
  // one tests that why is still empty, so the first to answer wins and the general message comes
  // last.
  if (why.empty() && trigger) why = _TriggerState() + " after " + std::to_string(static_cast<int>(patience)) + " s";
  if (why.empty() && ranch) why = _RanchPending() + " after " + std::to_string(static_cast<int>(patience)) + " s";
  if (why.empty() && dialogue) why = _DialogueState(patience);
  if (why.empty() && (battle || command.verb == "result-exit") && _battle)
    why = _battle->State() + " after " + std::to_string(static_cast<int>(patience)) + " s";
  if (why.empty() && (command.verb == "revive-offer" || command.verb == "revive" || command.verb == "give-up" ||
                      command.verb == "wait-fight"))
    why = (command.verb == "wait-fight" ? "no fight" : "no revive offer") + std::string(" after ") +
          std::to_string(static_cast<int>(patience)) + " s: " + DescribeFight(CurrentSearchFight());
  if (why.empty() && command.verb == "search-battle" && _search)
    why = _search->State() + " after " + std::to_string(static_cast<int>(patience)) + " s";
  if (why.empty() && clock)
    why = "the clock reads " + GameTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss") + " UTC after " +
          std::to_string(static_cast<int>(patience)) + " s";
  if (why.empty()) why = "nothing after " + std::to_string(static_cast<int>(patience)) + " s";
  _status = Status::Failed;
  // Both runs are dropped only now because their State was read for the reason above. Failed is
  // final, so nothing will step them again.
  _battle.reset();
  _search.reset();
  if (err) err("script: failed " + std::to_string(command.line) + " " + command.text + ": " + why);
  return _status;
}

bool LobbyScript::_Run(const Command& command, std::string& why) {
  const std::string& verb = command.verb;
  if (verb == "press") return _Press(command, why);
  if (verb == "back") {
    // The game drops a back key under an input lock: wait for the lock to go.
    if (Drovane::UIInputLockManager::IsLock()) return false;
    Engine::Input::InjectBackKey();
    return true;
  }
  if (verb == "scroll") return _Scroll(command, why);
  // This form and the quoted one further down have to be tested before the plain wait, which would
  // take "ranch" or a quoted text for a window's class name.
  if (verb == "wait" && command.argument == "ranch") return _RanchPending().empty();
  if (verb == "buildings") {
    _ListBuildings();
    return true;
  }
  if (verb == "tap" || verb == "hud") return _Hud(command, why);
  if (verb == "wait" && command.argument.size() >= 2 && command.argument.front() == '"') return _WaitHeard(command);
  if (verb == "wait-clock") return _WaitClock(command);
  if (verb == "wait") {
    // The class name has to match in full, unlike heard lines and labels, where a part is enough.
    for (Drovane::BaseUI* ui : OpenWindows())
      if (ui->ClassName() == command.argument) return true;
    return false;
  }
  if (verb == "expect") return _Expect(command, why);
  if (verb == "pause" || verb == "resume") {
    Engine::World::SetApplicationPaused(verb == "pause");
    return true;
  }
  if (verb == "heartbeat") {
    // This writes a shared static value, which keeps the new interval after the command; nothing
    // in this class puts the old one back.
    Network::HeartBeatWait::seconds = static_cast<float>(command.index);
    return true;
  }
  if (verb == "focus") {
    // The device's window focus, as the platform reports it beside the pause.
    Engine::World::SetApplicationFocused(command.argument == "on");
    return true;
  }
  if (verb == "type") {
    // The window may still be opening: wait for its field to take the focus.
    Engine::InputField* field = Engine::InputField::Focused();
    if (!field) return false;
    // The argument was trimmed by Parse, so the field's new text has no blanks at its ends.
    field->SetText(command.argument);
    return true;
  }
  if (verb == "windows") {
    _ListWindows();
    return true;
  }
  if (verb == "stats") return _Stats(command, why);
  if (verb == "continue" || verb == "skip" || verb == "wait-dialogue") return _Dialogue(command, why);
  // The handler gets 0 as its attempt at the first try and 1 at the second, so it can act once and
  // then merely wait. A registered verb wins over the built-in ones tested below this point, but
  // not over those above.
  if (auto it = ExtensionVerbs().find(verb); it != ExtensionVerbs().end())
    return it->second(command, _attempt++, _waited, why);
  if (IsExtensionVerb(verb)) {
    // Every registered verb has returned by now, so this is reached by "cheat" without a handler.
    // Setting a reason fails the script at once.
    why = "the " + verb + " console is not in this build";
    return false;
  }
  if (verb == "autoplay" || verb == "result-exit") return _Battle(command, why);
  if (verb == "search-battle") return _SearchBattle(why);
  if (verb == "revive-offer" || verb == "revive" || verb == "give-up" || verb == "wait-fight") return _Revival(command);
  if (verb == "touch") return _Touch(command, why);
  if (verb == "pick") return _Pick(command, why);
  if (verb == "wait-trigger") return _WaitTrigger(command, why);
  if (verb == "triggers") {
    _ListTriggers();
    return true;
  }
  // A verb whose handler was unregistered after its line was parsed ends up here.
  why = "unknown command";
  return false;
}

bool LobbyScript::_Press(const Command& command, std::string& why) {
  const std::vector<Drovane::BaseUI*> windows = OpenWindows();
  bool inWindow = false;
  // The search goes from the newest window to the oldest, so a popup's button is found before one
  // with the same handler beneath it.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    std::vector<Engine::Button*> bound = Drovane::ButtonBinding::Find((*it)->gameObject(), command.argument);
    if (bound.empty()) continue;
    // Set before the filter below, so a window whose matching buttons are all hidden or locked
    // still counts as having them. The command then waits instead of pressing something in the
    // scene.
    inWindow = true;
    // The index counts what is left after this filter. With buttons A, B and C bound and A hidden,
    // index 0 is B and index 1 is C.
    std::erase_if(bound, [](Engine::Button* b) { return !Active(b) || !b->IsInteractable(); });
    // A label has to equal a button's text in full. When no button here has it the search goes on
    // to older windows, whereas an index too high for this window waits for this window.
    if (command.hasLabel) {
      for (Engine::Button* b : bound)
        for (Engine::Text* text : b->gameObject()->GetComponentsInChildren<Engine::Text>(false))
          if (text->text() == command.label) return _PressOrWait(b);
      // The window may still be writing its labels.
      continue;
    }
    // The window may still be drawing its rows: wait for the asked one.
    if (command.index >= static_cast<int>(bound.size())) return false;
    return _PressOrWait(bound[static_cast<size_t>(command.index)]);
  }
  (void)why;
  if (inWindow) return false;
  // No open window has it: the scene's own active objects may (the gacha's cards).
  std::vector<Engine::Button*> inScene;
  for (Engine::GameObject* root : Engine::World::Objects()) {
    // Starting at the top objects alone avoids meeting the same button again from each of its
    // parents.
    if (root->transform()->parent() || !root->activeInHierarchy()) continue;
    for (Engine::Button* b : Drovane::ButtonBinding::Find(root, command.argument))
      if (Active(b) && b->IsInteractable()) inScene.push_back(b);
  }
  // Too few buttons is no error: the scene may still be building them, so the command is tried
  // again.
  if (command.index >= static_cast<int>(inScene.size())) return false;
  return _PressOrWait(inScene[static_cast<size_t>(command.index)]);
}

// A button in its disabled state may only be waiting for its window's refresh
// (a loaded machine draws it a few frames late), so its disabled click is
// taken only once it has stayed disabled for a while.
bool LobbyScript::_PressOrWait(Engine::Button* button) {
  // Other kinds of button are pressed straight away. _waited is the time since the command's first
  // attempt, so a button that becomes enabled meanwhile is pressed at the next try.
  if (auto* state = dynamic_cast<Drovane::DisableStateButton*>(button))
    if (state->Disabled() && _waited < kDisabledClickSeconds) return false;
  button->Press();
  return true;
}

bool LobbyScript::_Scroll(const Command& command, std::string& why) {
  const std::vector<Drovane::BaseUI*> windows = OpenWindows();
  if (windows.empty()) return false;
  // Only the newest window is searched. A window without an active list fails the command at once
  // instead of waiting.
  Engine::LoopGridView* list = windows.back()->gameObject()->GetComponentInChildren<Engine::LoopGridView>(false);
  if (!list) {
    why = windows.back()->ClassName() + " has no list";
    return false;
  }
  // The list may still be receiving its items, so an index past the end waits until the count
  // exceeds it: item 5 needs at least 6 items.
  if (command.index >= list->ItemTotalCount()) return false;
  list->MovePanelToItemIndex(command.index);
  return true;
}

bool LobbyScript::_Expect(const Command& command, std::string& why) {
  (void)why;
  // Heard lines are searched oldest first and before the windows, so repeated expects walk forward
  // through the output in order.
  for (size_t i = 0; i < _heard.size(); ++i)
    if (_heard[i].find(command.argument) != std::string::npos) {
      // One past the match: Step removes the matched line and those before it, and the next expect
      // begins with the line after.
      _consumed = i + 1;
      return true;
    }
  // A match in a window's label leaves _consumed unset, so Step then drops every line that was
  // heard before this command.
  for (Drovane::BaseUI* ui : OpenWindows())
    for (const std::string& label : Labels(ui))
      if (label.find(command.argument) != std::string::npos) return true;
  return false;
}

bool LobbyScript::_Stats(const Command& command, std::string& why) {
  Hero::UIHero* hero = nullptr;
  // The loop runs on to the end so that the newest of several hero screens is the one read.
  for (Drovane::BaseUI* ui : OpenWindows())
    if (auto* h = dynamic_cast<Hero::UIHero*>(ui)) hero = h;
  if (!hero) return false;
  const std::string line = hero->StatsLine();
  // The comparison is with the line of the last stats command that passed. A plain "stats" before
  // the action therefore sets the base for "stats changed" after it.
  if (command.argument == "changed" && line == _lastStats) {
    // The answer may still be on its way: only the last try fails.
    if (_waited + 0.5 >= kPatienceSeconds) why = "the hero line did not change: " + line;
    return false;
  }
  // Stored on success alone, so repeated tries keep comparing with the same old line.
  _lastStats = line;
  if (out) out(line);
  return true;
}

bool LoadLobbyScript(const std::string& path, std::vector<LobbyScript::Command>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "no script at " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!LobbyScript::Parse(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void LobbyScript::_ListWindows() {
  if (!out) return;
  for (Drovane::BaseUI* ui : OpenWindows()) {
    // Gives one line per window, such as "script: window Shop | Buy | 120", oldest window first.
    std::string line = "script: window " + ui->ClassName();
    for (const std::string& label : Labels(ui)) line += " | " + label;
    out(line);
  }
}

}  // namespace VantrelPuzzle::DevTools

namespace VantrelPuzzle::DevTools {

// An empty result means that the ranch is ready. The wait uses it as its test, and Step prints the
// same text as the reason when time runs out, so any new condition has to return something
// readable.
std::string LobbyScript::_RanchPending() {
  Ranch::BuildingManager* manager = Ranch::BuildingManager::TryInstance();
  if (!manager) return "no ranch";
  std::vector<int> ids = manager->BuildingIds();
  // Ids alone do not make a ranch: while none of them has its building object yet, the result has
  // to stay non-empty or the wait would pass too early.
  bool shown = false;
  for (int id : ids) {
    Ranch::RanchBuildingBase* building = manager->GetBuildingBase(id);
    if (!building) continue;
    shown = true;
    // The first building that is still pending is enough to hold the wait, and it alone is named.
    if (std::string reason = building->PendingReason(); !reason.empty())
      return "building " + std::to_string(id) + " still " + reason;
  }
  return shown ? "" : "no building shown";
}

void LobbyScript::_ListBuildings() {
  Ranch::BuildingManager* manager = Ranch::BuildingManager::TryInstance();
  if (!manager) return;
  for (int id : manager->BuildingIds()) {
    Ranch::RanchBuildingBase* building = manager->GetBuildingBase(id);
    if (!building) continue;
    // A building whose model or trigger is not known still prints all its fields, with a dash for
    // the missing ones.
    std::string model = "-", trigger = "-";
    if (Ranch::BuildingModelController* models = building->modelController.Get()) {
      if (!models->nowBuildingName().empty()) model = models->nowBuildingName();
      if (Ranch::BuildingModel* shown = models->model.Get(); shown && !shown->lastTrigger.empty())
        trigger = shown->lastTrigger;
    }
    std::vector<int64_t> residents;
    if (Ranch::BuildingCharacterController* holder = building->characterController.Get())
      for (Ranch::AgentBase* agent : holder->Residents()) residents.push_back(agent->id);
    // Sorted by id so that the line reads the same whatever order the holder lists the residents
    // in, and an expect can name several.
    std::sort(residents.begin(), residents.end());
    std::string list;
    for (int64_t r : residents) list += (list.empty() ? "" : " ") + std::to_string(r);
    // A full line looks like "building 3 level 2 model - trigger - residents 101 205".
    const std::string line = "building " + std::to_string(id) + " level " + std::to_string(building->data.nowLevel) +
                             " model " + model + " trigger " + trigger + " residents " + (list.empty() ? "-" : list);
    if (out) out(line);
    // The next expect reads the listing.
    _heard.push_back(line);
  }
}

bool LobbyScript::_WaitHeard(const Command& command) {
  // The callers' test has made sure of the opening quote and of a second character. The closing
  // quote may be left out, and an empty text between quotes matches the first line heard.
  std::string text = command.argument.substr(1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  for (size_t i = 0; i < _heard.size(); ++i)
    if (_heard[i].find(text) != std::string::npos) {
      // As in _Expect, Step keeps the lines after this match for the next command.
      _consumed = i + 1;
      return true;
    }
  return false;
}

bool LobbyScript::_WaitClock(const Command& command) {
  // A moment already past finishes at the first attempt. Otherwise each attempt sleeps 15625
  // microseconds, which is 1/64 of a second, so no more than 64 attempts go by in a real second.
  if (GameTime::UtcNow().Ticks() >= command.moment) return true;
  // The frames of a lock-step run outrun real time; the moment comes on real time.
  std::this_thread::sleep_for(std::chrono::microseconds(15625));
  return false;
}

bool LobbyScript::_Hud(const Command& command, std::string& why) {
  using Ranch::Building::UI::BuildingHud;
  using Ranch::Building::UI::BuildingUIDefine;
  // A pending answer or an opening window holds a lock: act once it ends.
  if (Drovane::UIInputLockManager::IsLock()) return false;
  // Manager, building, controller and HUD appear one after another while the ranch loads. Any
  // missing link gives a null HUD and the command waits.
  Ranch::BuildingManager* manager = Ranch::BuildingManager::TryInstance();
  Ranch::RanchBuildingBase* building = manager ? manager->GetBuildingBase(command.index) : nullptr;
  auto* controller = building ? building->uiController.Get() : nullptr;
  BuildingHud* hud = controller ? controller->GetBuildingHud() : nullptr;
  if (!hud) return false;
  if (command.verb == "tap") {
    Engine::TouchSelectable* target = hud->selectableTarget.Get();
    if (!target) {
      // By now the HUD exists, so a missing target is taken as final and fails at once.
      why = "building " + std::to_string(command.index) + " has no tap target";
      return false;
    }
    target->Select();
    return true;
  }
  // An empty argument is how Parse leaves "hud <id>" without a button.
  if (command.argument.empty()) {
    const std::string line = hud->DescribeForConsole();
    if (out) out(line);
    _heard.push_back(line);
    return true;
  }
  BuildingUIDefine::EBuildingHudButton button{};
  // The result can be ignored because Parse accepted this same name. The button's value then
  // serves as the index into UIButtonExes below, so the enum and that array have to stay in the
  // same order.
  BuildingUIDefine::TryParseHudButton(command.argument, button);
  if (!hud->IsButtonShown(button)) {
    // The answer that shows it may still be on its way: only the last try fails.
    if (_waited + 0.5 >= kPatienceSeconds) why = command.argument + " is hidden: " + hud->DescribeForConsole();
    return false;
  }
  hud->UIButtonExes[static_cast<size_t>(button)]->Press();
  return true;
}

}  // namespace VantrelPuzzle::DevTools

namespace VantrelPuzzle::DevTools {

namespace {

// The newest active object of that name (a reloaded screen makes new ones).
Engine::GameObject* FindActive(const std::string& name) {
  // Objects without a rect transform are passed over even when the name fits, since the caller
  // takes the touch point from the rect's corners.
  const auto& objects = Engine::World::Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if ((*it)->name() == name && (*it)->activeInHierarchy() && (*it)->rectTransform()) return *it;
  return nullptr;
}

}  // namespace

bool LobbyScript::_Touch(const Command& command, std::string& why) {
  (void)why;
  Engine::GameObject* go = FindActive(command.argument);
  // The screen may still be loading: wait for the object.
  if (!go) return false;
  const auto corners = go->rectTransform()->GetWorldCorners();
  Engine::Vector2 centre{0.0f, 0.0f};
  // A quarter of each corner adds up to their average: x values of 100, 100, 300 and 300 give 25 +
  // 25 + 75 + 75 = 200.
  for (const auto& c : corners) centre = centre + Engine::Vector2{c.x / 4.0f, c.y / 4.0f};
  // Down and up go in at the same point within one attempt, so the touch has no movement in it.
  Engine::Input::InjectPointerDown(centre);
  Engine::Input::InjectPointerUp(centre);
  return true;
}

bool LobbyScript::_WaitTrigger(const Command& command, std::string& why) {
  // A name that is no trigger id cannot become one by waiting, so it fails at once instead of
  // using up the patience.
  const auto id = Trigger::ParseTriggerEventId(command.argument, true);
  if (!id) {
    why = "no trigger id " + command.argument;
    return false;
  }
  auto* manager = Trigger::TriggerManager::TryInstance();
  // Registration is only the first half: the loop below also wants an enabled object with this id
  // that has started, or the tutorial would have nothing to act on.
  if (!manager || !manager->IsAtivateTrigger(*id)) return false;
  for (Trigger::TriggerObjectBase* o : manager->EnabledObjects())
    if (o->triggerEventId == *id && o->enableTrigger()) return true;
  return false;
}

// Shared by the triggers command and by Step's reason for a wait-trigger that ran out. With
// nothing there it reads "registered: none; 0 enabled objects, started: none".
std::string LobbyScript::_TriggerState() const {
  auto* manager = Trigger::TriggerManager::TryInstance();
  if (!manager) return "no trigger manager";
  std::string ids, started;
  for (Trigger::TriggerEventId id : manager->RegisteredTriggers())
    ids += (ids.empty() ? "" : ", ") + Trigger::TriggerEventIdText(id);
  size_t enabled = 0;
  for (Trigger::TriggerObjectBase* o : manager->EnabledObjects()) {
    ++enabled;
    // Enabled objects that have not started are counted but not named, so a count above the number
    // of names points to objects still waiting.
    if (o->enableTrigger()) started += (started.empty() ? "" : ", ") + o->name();
  }
  return "registered: " + (ids.empty() ? std::string("none") : ids) + "; " + std::to_string(enabled) +
         " enabled objects, started: " + (started.empty() ? std::string("none") : started);
}

void LobbyScript::_ListTriggers() {
  const std::string line = "script: triggers " + _TriggerState();
  if (out) out(line);
  // Added to the heard lines so that a following expect can check the listing.
  _heard.push_back(line);
}

}  // namespace VantrelPuzzle::DevTools

namespace VantrelPuzzle::DevTools {

namespace {

using Ranch::Building::UI::BuildingPubUI;
using Ranch::Building::UI::CupAndBallGameCup;

// The last trigger the cup's animation was given: what the cup shows now.
std::string LastTrigger(const CupAndBallGameCup* cup) {
  const Engine::Animator* animator = cup->cupAnimator.Get();
  if (!animator) return {};
  // The recorded calls are walked from the newest back, past calls of other kinds, so a later call
  // that is no trigger does not hide the state.
  const auto& calls = animator->calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->kind == Engine::Animator::Call::Kind::SetTrigger) return it->name;
  return {};
}

// A missing item prints as id 0, such as "0 x5", so the line can be written before the two rewards
// are compared.
std::string ItemText(const Data::IItem* item, int64_t amount) {
  return std::to_string(item ? item->ItemID() : 0) + " x" + std::to_string(amount);
}

}  // namespace

// Only what the player sees: the arrows over the cups, the cups' places from
// the left, the opened cup's item and the reward window's first item.
bool LobbyScript::_Pick(const Command& command, std::string& why) {
  // The command takes several attempts: one taps the cup, later ones wait for the reveal.
  // _pickCommand holds the queue position the picked cup belongs to, so a cup left by another
  // command is forgotten here.
  if (_pickCommand != _next) {
    _pickCommand = _next;
    _pickedCup = nullptr;
  }
  BuildingPubUI* pub = nullptr;
  GameItem::RewardUI* reward = nullptr;
  for (Drovane::BaseUI* ui : OpenWindows()) {
    if (auto* w = dynamic_cast<BuildingPubUI*>(ui)) pub = w;
    if (auto* r = dynamic_cast<GameItem::RewardUI*>(ui)) reward = r;
  }
  // While no cup is picked the command is in its first half. Once one is set, this block is
  // skipped and the cup is not tapped again.
  if (!_pickedCup) {
    Ranch::Building::UI::CupAndBallGame* game = pub ? pub->cupGame.Get() : nullptr;
    if (!game) return false;
    std::vector<CupAndBallGameCup*> cups;
    for (const auto& ref : game->cups)
      if (CupAndBallGameCup* cup = ref.Get(); Active(cup)) cups.push_back(cup);
    // The shuffle may still run: the pick is offered once every cup shows its arrow.
    if (cups.empty() || !std::all_of(cups.begin(), cups.end(), [](auto* c) { return LastTrigger(c) == "select"; }))
      return false;
    // The shuffle moves the cups, so their order in the list says nothing about their place.
    // Sorting by x makes index 0 the leftmost cup.
    std::stable_sort(cups.begin(), cups.end(), [](CupAndBallGameCup* a, CupAndBallGameCup* b) {
      return a->transform()->position().x < b->transform()->position().x;
    });
    if (command.index >= static_cast<int>(cups.size())) {
      why = "the pub shows " + std::to_string(cups.size()) + " cups";
      return false;
    }
    CupAndBallGameCup* cup = cups[static_cast<size_t>(command.index)];
    std::vector<Engine::Button*> taps = Drovane::ButtonBinding::Find(cup->gameObject(), "OpenCup");
    std::erase_if(taps, [](Engine::Button* b) { return !Active(b) || !b->IsInteractable(); });
    if (taps.empty()) {
      // The arrows already show that a pick is offered, so a cup without a pressable button is
      // reported at once.
      why = "cup " + std::to_string(command.index) + " takes no tap";
      return false;
    }
    taps.front()->Press();
    _pickedCup = cup;
    // The tap does not finish the command: returning false with no reason brings the next attempt
    // to the second half below.
    return false;
  }
  CupAndBallGameCup* cup = _pickedCup.Get();
  // The reveal sets the cup's item, then opens it; the reward window follows.
  if (LastTrigger(cup) != "open" || !reward || reward->_rewards.empty()) return false;
  const GameItem::ComplexItemComponent* icon = cup->itemIcon.Get();
  const Data::IItem* shown = icon ? icon->ItemData() : nullptr;
  const int64_t shownAmount = icon ? icon->Amount() : 0;
  // The test above has made sure there is a first reward. Just this one is compared with the cup.
  const GameItem::RewardItemData& granted = reward->_rewards.front();
  const std::string line = "pick: cup " + std::to_string(command.index) + " shows " + ItemText(shown, shownAmount) +
                           ", granted " + ItemText(granted.itemInfo, granted.itemAmount);
  if (out) out(line);
  _heard.push_back(line);
  _pickedCup = nullptr;
  // No queue position has this value, so the next pick starts without a cup.
  _pickCommand = SIZE_MAX;
  // Both items must exist and agree in id and amount. Two missing items count as a mismatch,
  // because there would be nothing to confirm the reward with.
  const bool same =
      shown && granted.itemInfo && shown->ItemID() == granted.itemInfo->ItemID() && shownAmount == granted.itemAmount;
  // The reason makes Step fail the script at once; the line with both rewards has already been
  // printed for comparison.
  if (!same) why = "the cup shows another reward than the one granted";
  return same;
}

}  // namespace VantrelPuzzle::DevTools
