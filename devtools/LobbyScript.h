#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Drovane {
class BaseUI;
class UIManager;
}  // namespace Drovane

namespace VantrelPuzzle::Ranch::Building::UI {
class CupAndBallGameCup;
}  // namespace VantrelPuzzle::Ranch::Building::UI

namespace VantrelPuzzle::DevTools {

class SearchAutoRun;
class TotalWarAutoRun;

// A scripted road through the lobby's windows, one command per line (`#`
// starts a comment), one step per frame:
//   press <handler> [i]  the i-th (default 0) active, interactable button bound
//                        to that handler in the newest open window having one;
//                        with no open window bound to it, among the scene's
//                        active objects (the gacha's cards)
//   back                 the back key, through the window manager
//   scroll <i>           the newest window's list shows index i
//   wait <Window>        until a window of that class is open
//   expect <text>        a line heard since the previous command ran (its own
//                        lines included), or a label of an open window,
//                        contains the text; it takes the heard lines up to
//                        the one it matched
//   windows              prints the open windows and their labels
//   stats [changed]      with the hero screen open, prints its "hero: ..."
//                        line; "changed" waits until it differs from the last
//                        one printed
//   pause, resume        the application goes to the background, or comes back
//   focus on|off         the application's window gains or loses the focus
//   heartbeat <s>        the game session's heartbeat follows s seconds of
//                        silence instead of 540
//   type <text>          the focused input field's text becomes the text
//   buildings            prints one line per registered ranch building: its
//                        level, shown model, last trigger and residents
//   wait ranch           until every registered building has ended its set-up
//                        with no model or resident load pending (30 s)
//   continue, skip       the story's continue button; its skip (the box's
//                        OK confirms it)
//   wait-dialogue        until a conversation has ended and its end handlers
//                        ran, up to 60 s of real time
//   cheat <what>         the developer console's commands, registered by the
//                        developer tools; other builds refuse them
//   touch <object>       a finger's down and up at the centre of that active
//                        object's screen rectangle (hit testing as for a finger)
//   wait-trigger <name>  until that trigger id is registered and an object
//                        with it has started, up to 30 s of real time
//   triggers             prints the registered trigger ids and started objects
//   wait "<text>"        until a line heard contains the text (30 s)
//   wait-clock <moment>  until the game's clock (the server's time) reaches
//                        that UTC moment, yyyy-MM-ddTHH:mm:ssZ; its frames
//                        take their own length of real time, since a server's
//                        clock runs on real time (60 s)
//   tap <buildingId>     the building's tap target is selected, as a finger would
//   hud <buildingId>     prints "hud: <id> level <badge> state <level-up state
//                        or Locked> produce <bubble> buttons <shown> indicator
//                        <last harvest text or ->"
//   hud <id> <button>    presses that HUD button; a hidden one fails, naming it
//   autoplay             the total-war battle the screens started plays itself
//                        until its result window has shown (or the day-change
//                        box); 30 s for the battle to begin, 10 minutes of real
//                        time for its end
//   result-exit          presses that result window's exit; done once the
//                        total-war scene has started, printing "battle: total
//                        war D: boss HP H -> N, +G points, rank R; back on the
//                        total-war screen"
//   pick <0|1|2>         once the pub's cups all show their pick arrows, taps
//                        the i-th cup from the left; once it has opened and
//                        the reward window shows, prints "pick: cup i shows
//                        <item> x<amount>, granted <item> x<amount>" and fails
//                        when the two differ (60 s)
//   revive-offer         until the search battle's revive offer shows (the
//                        board as the script left it: unplayed, the enemy
//                        attacks on; 10 minutes); prints "battle: revive
//                        offer: <revivals left>, potions P, cost C, <its
//                        explanation>, advert offered|not offered"
//   revive, give-up      presses the shown offer's revive or give-up button
//                        (a revive short of potions opens the charge window)
//   wait-fight           until the search battle fights again with no offer
//                        shown (30 s); prints "battle: fight: rider HP H/M,
//                        enemy HP h/m" from the two HUDs' bars
// A goal or script run steps every frame in lock-step with the server's
// answers; an interactive client does so while autoplay or result-exit runs
// (WantsLockStep). Its times below are then of game time, else real time.
// press, wait, expect and type retry each frame for up to 10 s of real time;
// tap and hud wait up to 10 s for the input locks to end and the HUD to exist.
class LobbyScript {
 public:
  enum class Status { Running, Done, Failed };
  struct Command {
    int line = 0;
    std::string text;  // as written, without the comment
    std::string verb;
    std::string argument;
    int index = 0;
    // press <handler> "<label>": the button whose own or inner text is the label.
    std::string label;
    bool hasLabel = false;
    // wait-clock: the UTC moment, in ticks.
    int64_t moment = 0;
  };

  // Real seconds: wide enough for a sanitized client on a loaded machine.
  static constexpr double kPatienceSeconds = 30.0;
  static constexpr double kRanchPatienceSeconds = 30.0;
  static constexpr double kDialoguePatienceSeconds = 60.0;
  static constexpr double kTriggerPatienceSeconds = 30.0;
  static constexpr double kClockPatienceSeconds = 60.0;

  // A verb of a library above this one. Called each frame until it returns
  // true (done) or sets `why` (failed); `attempt` counts the calls of this
  // command from 0, `waited` its real seconds. Past 30 s it fails.
  using VerbHandler = std::function<bool(const Command& command, int attempt, double waited, std::string& why)>;
  static void RegisterVerb(const std::string& verb, VerbHandler handler);
  static void UnregisterVerb(const std::string& verb);
  static constexpr double kAnswerPatienceSeconds = 30.0;
  // How long a press waits for a disabled-state button to turn enabled before
  // it takes the disabled click.
  static constexpr double kDisabledClickSeconds = 2.0;
  static constexpr double kPickPatienceSeconds = 60.0;
  static constexpr double kBattlePatienceSeconds = 600.0;

  // False, with `error` naming the line, for an unknown command or a missing
  // or bad argument.
  static bool Parse(std::string_view source, std::vector<Command>& out, std::string& error);

  // The commands, one line each ("press <handler> [i|\"label\"]  what it does").
  static const std::vector<std::string>& CommandHelp();

  LobbyScript();
  ~LobbyScript();
  LobbyScript(const LobbyScript&) = delete;
  LobbyScript& operator=(const LobbyScript&) = delete;

  // Queues commands; `ends` makes the script finish (Done) once they ran,
  // else it waits for more (the console).
  void Add(std::vector<Command> commands);
  void SetEndsWhenEmpty(bool ends) { _endsWhenEmpty = ends; }
  // A line typed at the console: queued when it parses. `help` prints the
  // command list through `out`; an unknown command prints its error through
  // `err`, then the list; any other error only itself.
  void Typed(const std::string& line);

  // A line the client printed (toast, box, window, packet, platform, scene).
  void Heard(const std::string& line);

  // Once per frame, with the seconds since the previous step (the frame's in lock-step).
  Status Step(double realSeconds);
  Status status() const { return _status; }
  // True while the command at hand plays a battle: its frames should be
  // stepped back to back, not at real time.
  bool WantsLockStep() const;

  // "script: ok ..." lines and the windows listing; failures go to `err`.
  std::function<void(const std::string&)> out;
  std::function<void(const std::string&)> err;

  // The open windows, oldest first.
  std::vector<Drovane::BaseUI*> OpenWindows();

 private:
  // True when the command is done; `why` is set when it cannot be.
  bool _Run(const Command& command, std::string& why);
  bool _Press(const Command& command, std::string& why);
  bool _PressOrWait(Engine::Button* button);
  bool _Scroll(const Command& command, std::string& why);
  bool _Expect(const Command& command, std::string& why);
  bool _Stats(const Command& command, std::string& why);
  bool _Dialogue(const Command& command, std::string& why);
  bool _Touch(const Command& command, std::string& why);
  bool _WaitTrigger(const Command& command, std::string& why);
  std::string _TriggerState() const;
  void _ListTriggers();
  bool _Hud(const Command& command, std::string& why);
  bool _Battle(const Command& command, std::string& why);
  bool _Pick(const Command& command, std::string& why);
  bool _SearchBattle(std::string& why);
  bool _Revival(const Command& command);
  bool _WaitHeard(const Command& command);
  bool _WaitClock(const Command& command);
  std::string _DialogueState(double patience) const;
  void _ListWindows();
  void _ListBuildings();
  // Empty once the ranch is settled, else which building is still loading.
  std::string _RanchPending();
  void _Hook();

  std::vector<Command> _queue;
  size_t _next = 0;
  std::vector<std::string> _heard;
  std::vector<Engine::Ref<Drovane::BaseUI>> _open;
  Engine::Ref<Drovane::UIManager> _manager;
  int _openToken = 0;
  int _closeToken = 0;
  double _waited = 0.0;
  int _attempt = 0;
  std::string _lastStats;
  bool _endsWhenEmpty = true;
  int _dialogueEnds = -1;
  size_t _consumed = SIZE_MAX;
  Status _status = Status::Running;
  // The battle autoplay plays, until result-exit has taken it back to its screen.
  std::unique_ptr<TotalWarAutoRun> _battle;
  // The cup the pick at `_pickCommand` tapped, waited on until it opens.
  Engine::Ref<Ranch::Building::UI::CupAndBallGameCup> _pickedCup;
  size_t _pickCommand = SIZE_MAX;
  std::unique_ptr<SearchAutoRun> _search;
};

// Reads and parses a script file; false with `error` naming the file (and
// the line) when it cannot be read or parsed.
bool LoadLobbyScript(const std::string& path, std::vector<LobbyScript::Command>& out, std::string& error);

}  // namespace VantrelPuzzle::DevTools
