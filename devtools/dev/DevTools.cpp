/*
 * Installs the developer tools: it registers their catalog entries, their templates and a "cheat"
 * verb for the lobby script. The verb drives a real CheatUI by pressing its buttons, but puts its
 * own sender in place of the console's usual route. That sender counts the commands handed over
 * and collects their answers. A "send" step presses once, on attempt 0, and on later attempts only
 * checks whether the answers are complete.
 */
#include "devtools/dev/DevTools.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "PellowEnums.h"
#include "devtools/LobbyScript.h"
#include "devtools/dev/CheatItem.h"
#include "devtools/dev/CheatUI.h"
#include "devtools/dev/TestSettingUI.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::DevTools {

namespace {

using Print = std::function<void(const std::string&, const std::string&)>;

// Compared with the waiting time passed to the verb. The time-out message in _Send spells out "5
// s" itself, so both have to change together.
constexpr double kAnswerPatienceSeconds = 5.0;

// assets/devtools/catalog.json, registered entry by entry: release builds
// never catalogue these addresses.
void RegisterCatalog() {
  const std::string path = Engine::AssetCatalog::Root() + "/devtools/catalog.json";
  std::ifstream in(path);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // With exceptions turned off, bad text gives a discarded value, which the next check catches
  // together with an unreadable file.
  auto root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || root.is_discarded() || !root.is_object() || !root.contains("assets") || !root["assets"].is_object()) {
    Engine::Log::Errorf("devtools: {} is not a catalog; the developer assets are missing", path);
    return;
  }
  for (const auto& [address, json] : root["assets"].items()) {
    Engine::CatalogEntry entry;
    std::string error;
    // A bad entry costs only itself; the loop goes on with the others.
    if (!Engine::AssetCatalog::ParseEntry(address, json, entry, error)) {
      Engine::Log::Errorf("devtools: catalog entry {} left out: {}", address, error);
      continue;
    }
    Engine::AssetCatalog::Register(std::move(entry));
  }
}

// A parameter that is missing or not a string gives the fallback, so a template spec without
// parameters still builds.
std::string Param(const Engine::TemplateSpec& spec, const char* key, const char* fallback) {
  if (spec.params.is_object() && spec.params.contains(key) && spec.params[key].is_string())
    return spec.params[key].get<std::string>();
  return fallback;
}

void RegisterTemplates() {
  // This name must match CheatUI::TemplateName, by which the script instantiates the console.
  Engine::TemplateBuilders::Register("CheatUI", [](const Engine::TemplateSpec& spec) {
    return CheatUI::Build(Param(spec, "cheatFile", "CheatCommandList"),
                          Param(spec, "superCheatFile", "SuperCheatList"));
  });
  Engine::TemplateBuilders::Register("CheatItem", [](const Engine::TemplateSpec&) { return CheatItem::Build(); });
  Engine::TemplateBuilders::Register("TestSettingUI", [](const Engine::TemplateSpec&) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("TestSettingUI");
    root->AddComponent<TestSettingUI>();
    return root;
  });
}

// The lobby script's "cheat" verb: open, pick <Command>, send [text], info.
class CheatScript {
 public:
  explicit CheatScript(Print print) : _print(std::move(print)) {}

  // Splits the argument at its first space only: "send 500 2" gives the word "send" and the text
  // "500 2". A false result carries a reason in `why`, except while _Send is still waiting for
  // answers.
  bool Run(const LobbyScript::Command& command, int attempt, double waited, std::string& why) {
    const std::string& argument = command.argument;
    const auto gap = argument.find(' ');
    const std::string what = argument.substr(0, gap);
    const std::string rest = gap == std::string::npos ? std::string() : argument.substr(gap + 1);
    if (what == "open") return _Open(why);
    CheatUI* console = _console.Get();
    if (!console) {
      why = "the console is not open (cheat open)";
      return false;
    }
    if (what == "pick") return _Pick(*console, rest, why);
    if (what == "send") return _Send(*console, rest, attempt, waited, why);
    if (what == "info") return _Info(*console, why);
    why = "unknown cheat command " + what + " (open, pick, send, info)";
    return false;
  }

 private:
  void _Say(const std::string& text) {
    if (_print) _print("cheat", text);
  }

  // Creates the console on the first call and uses the same one again while it lives. It then
  // prints the rows the list currently shows, which need not be all of them.
  bool _Open(std::string& why) {
    CheatUI* console = _console.Get();
    if (!console) {
      Engine::GameObject* go = Engine::GameObject::Instantiate(CheatUI::TemplateName);
      console = go ? go->GetComponent<CheatUI>() : nullptr;
      if (!console) {
        why = "the CheatUI template cannot be built";
        return false;
      }
      _console = console;
    }
    // What the panel's cheat button does; the panel itself never lives.
    console->InitCheat();
    console->gameObject()->SetActive(true);
    // Routes the console's commands through this object so that _Send can match them with answers.
    // The stored lambda holds `this`, so the script must outlive its use.
    CheatUI::AdminCommandSender = [this](const std::string& text) { _Hand(text); };
    if (Engine::LoopGridView* list = console->TestListView.Get())
      for (Engine::LoopGridViewItem* cell : list->ShownItems())
        if (auto* row = cell->gameObject()->GetComponent<CheatItem>())
          _Say("row " + std::to_string(row->myIndex) + " " + (row->textTitle.Get() ? row->textTitle->text() : ""));
    return true;
  }

  // Looks only at the cells the list shows now, and compares the whole command text. The press
  // takes the same way as a tap: ClickItem, then CallCommendItem.
  bool _Pick(CheatUI& console, const std::string& word, std::string& why) {
    if (Engine::LoopGridView* list = console.TestListView.Get())
      for (Engine::LoopGridViewItem* cell : list->ShownItems())
        if (auto* row = cell->gameObject()->GetComponent<CheatItem>(); row && row->myComand.Command == word) {
          if (auto* button = cell->gameObject()->GetComponent<Engine::Button>()) button->Press();
          return true;
        }
    why = "no row with the command " + word;
    return false;
  }

  bool _Send(CheatUI& console, const std::string& text, int attempt, double waited, std::string& why) {
    if (attempt == 0) {
      // Cleared before the press, because _Hand already counts while the button's handler runs.
      _handed = 0;
      _answers.clear();
      _printed = 0;
      if (Engine::InputField* field = console.cheatInputField.Get()) field->SetText(text);
      Engine::Button* send = console.sendButton.Get();
      // The button sits inside the command pop-up, so it is inactive until a pick has opened that.
      if (!send || !send->gameObject()->activeInHierarchy()) {
        why = "the command pop-up is not shown (cheat pick first)";
        return false;
      }
      send->Press();
      // Relies on Press running SendCheat, and through it _Hand, before it returns.
      if (_handed == 0) {
        why = "nothing was handed over";
        return false;
      }
    }
    // _printed carries over between attempts, so each answer is printed once, however often this
    // step is repeated.
    for (; _printed < _answers.size(); ++_printed) _Say("answer " + PellowBase::ToString(_answers[_printed]));
    // One press can hand over several commands: if the batch sends four and two are answered, the
    // step is not finished yet.
    if (_answers.size() >= static_cast<size_t>(_handed)) return true;
    if (waited > kAnswerPatienceSeconds) {
      why = std::to_string(_handed - static_cast<int>(_answers.size())) + " of " + std::to_string(_handed) +
            " commands had no answer after 5 s";
    }
    return false;
  }

  bool _Info(CheatUI& console, std::string& why) {
    Engine::Button* info = console.infoButton.Get();
    if (!info) {
      why = "the console has no information button";
      return false;
    }
    // The press runs MyItemView, which fills itemTexts, so the text is read only afterwards. The
    // blank lines between its entries are not printed.
    info->Press();
    std::istringstream lines(console.itemTexts.Get() ? console.itemTexts->text() : std::string());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) _Say(line);
    return true;
  }

  void _Hand(const std::string& text) {
    _Say("send " + text);
    ++_handed;
    Network::NetworkController* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session) {
      Engine::Log::Warning("devtools: no game session; the administrator command was not sent");
      // Stands in for the answer that will not come; without it _Send would wait out its full
      // patience for this command.
      _answers.push_back(PellowBase::ContentsErrorCode::UNKNOWN);
      return;
    }
    // The answers outlive nothing: the script and its state live for the run.
    session->AdminCommand(text, [this](PellowBase::ContentsErrorCode code) { _answers.push_back(code); });
  }

  Print _print;
  Engine::Ref<CheatUI> _console;
  int _handed = 0;
  std::vector<PellowBase::ContentsErrorCode> _answers;
  size_t _printed = 0;
};

}  // namespace

// The catalog is registered on every call, the templates and the verb only on the first. The
// `print` of a later call is not used.
void InstallDevTools(Print print) {
  RegisterCatalog();
  static bool installed = false;
  if (installed) return;
  installed = true;
  RegisterTemplates();
  // Static because the registered verb, the console's sender and pending answer callbacks all
  // refer to it after this function returns.
  static CheatScript script(std::move(print));
  LobbyScript::RegisterVerb("cheat", [](const LobbyScript::Command& command, int attempt, double waited,
                                        std::string& why) { return script.Run(command, attempt, waited, why); });
}

}  // namespace VantrelPuzzle::DevTools
