/*
 * Implements the sequencer commands by which dialogue lines act on actors, the battle, the puzzle
 * board, triggers and the screen. RegisterStoryCommands maps each name to a factory, and the hook
 * a command overrides decides when it acts: at Start, on the first update or on removal. The first
 * two kinds call Stop themselves, while the removal kind has no Stop and runs until its line is
 * left. Arguments arrive as text and are cleaned by shared helpers, and a missing manager or actor
 * drops just the effect that needs it.
 */
#include "story/dialogue/commands/StoryCommands.h"

#include <algorithm>
#include <cctype>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/ui/ImageGroupDimmed.h"
#include "gameui/common/UIToastMessage.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "ranch/world/BuildingManager.h"
#include "story/DialogueManager.h"
#include "story/dialogue/ExpressionActorObject.h"
#include "story/dialogue/PortraitDialogueActor.h"
#include "story/dialogue/PortraitSubtitlePanel.h"
#include "story/facility/DialogueSystemController.h"
#include "story/trigger/TriggerFns.h"
#include "story/trigger/TriggerManager.h"

namespace VantrelPuzzle::Dialogue::Commands {

using Facility::SequencerCommand;

namespace {

std::string Trim(std::string s) {
  // Takes unsigned char because std::isspace is undefined for negative values, which the bytes of
  // Korean text can be as plain char.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t b = 0;
  while (b < s.size() && blank(static_cast<unsigned char>(s[b]))) ++b;
  return s.substr(b);
}

std::string Lower(std::string s) {
  // Works byte by byte. In the default C locale only A to Z change, so Korean ids pass through
  // intact.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Removes all quotes at both ends, not one matching pair; quotes inside the text stay.
std::string StripQuotes(std::string s) {
  while (!s.empty() && s.front() == '"') s.erase(s.begin());
  while (!s.empty() && s.back() == '"') s.pop_back();
  return s;
}

// A present argument with more than blanks in it.
std::optional<std::string> Required(const SequencerCommand& c, size_t i) {
  auto a = c.Arg(i);
  // Only the test trims. The argument is returned as written, so a caller that needs the bare
  // value trims it itself.
  if (!a || Trim(*a).empty()) return std::nullopt;
  return a;
}

Facility::DialogueSystemController* System() {
  DialogueManager* m = DialogueManager::TryInstance();
  return m ? m->dialogueSystem.Get() : nullptr;
}

// The transform registered under the name of the database's actor.
Engine::Transform* DatabaseActor(const std::string& name) {
  Facility::DialogueSystemController* f = System();
  if (!f || !f->Database()) return nullptr;
  // Looks up in two steps, from name to database record and from the record's name to the
  // transform. A name the database does not know gives null without asking for a transform.
  const auto* actor = f->Database()->ActorByName(Trim(name));
  return actor ? f->ActorTransform(actor->name) : nullptr;
}

Puzzle::PuzzleBoard* MainBoard() {
  Puzzle::PuzzleManager* pm = Puzzle::PuzzleManager::Instance();
  return pm ? pm->mainPuzzleBoard.Get() : nullptr;
}

void Focus(Trigger::TriggerEventId id) {
  // Outside the ranch there is no building to look at.
  if (auto* buildings = Ranch::BuildingManager::TryInstance())
    buildings->FocusToBuilding(Trigger::TriggerFns::GetBuildingType(id));
}

class SequencerCommandActorBlack : public SequencerCommand {
 public:
  void Start() override {
    if (auto name = Required(*this, 0))
      if (Engine::Transform* t = DatabaseActor(*name))
        if (auto* dimmed = t->gameObject()->GetComponent<UI::ImageGroupDimmed>()) {
          const auto flag = Arg(1);
          const std::string f = flag ? Lower(Trim(*flag)) : "";
          // A missing or blank flag means black, as does "True"; any other word, such as "no",
          // passes false.
          dimmed->ChangeColorToBlack(f.empty() || f == "true");
        }
    // Reached even when the lookups fail, so the command always finishes.
    Stop();
  }
};

class SequencerCommandActorExpression : public SequencerCommand {
 public:
  void Start() override {
    // Stopped first, so each early return below leaves a finished command.
    Stop();
    auto name = Required(*this, 0);
    auto face = Arg(1);
    if (!name || !face) return;
    bool sound = false;
    // A missing third argument means no sound, while one that is present but blank counts as
    // malformed and cancels the change of face.
    if (auto s = Arg(2)) {
      const std::string v = Lower(Trim(*s));
      if (v == "true")
        sound = true;
      else if (v != "false")
        return;  // malformed: no effect
    }
    const auto expression = ParseExpression(Trim(*face));
    Engine::Transform* t = DatabaseActor(*name);
    auto* actor = t ? t->gameObject()->GetComponent<PortraitDialogueActor>() : nullptr;
    Engine::GameObject* portrait = actor ? actor->portraitObject.Get() : nullptr;
    // The faces sit on the loaded portrait, not on the actor, so nothing happens before a portrait
    // is loaded.
    auto* faces = portrait ? portrait->GetComponent<ExpressionActorObject>() : nullptr;
    if (faces && expression) faces->SetExpress(*expression, sound);
  }
};

class SequencerCommandActorHide : public SequencerCommand {
 public:
  void Start() override {
    Stop();
    auto name = Required(*this, 0);
    Facility::DialogueSystemController* f = System();
    Engine::Transform* t = name && f ? f->ActorTransform(*name) : nullptr;
    auto* actor = t ? t->gameObject()->GetComponent<PortraitDialogueActor>() : nullptr;
    // Goes through the panel so that its visiblePortraitActor is cleared too. An actor that no
    // panel has shown has no myPanel and is left alone.
    if (PortraitSubtitlePanel* panel = actor ? actor->myPanel.Get() : nullptr) panel->Hide();
  }
};

class SequencerCommandShowDeco : public SequencerCommand {
 public:
  void Start() override {
    Stop();
    // Trimmed before the quotes are stripped, since a blank outside a quote would keep StripQuotes
    // from seeing it.
    if (auto a = Required(*this, 0))
      if (DialogueManager* m = DialogueManager::TryInstance()) m->ShowDeco(StripQuotes(Trim(*a)));
  }
};

class SequencerCommandNext : public SequencerCommand {
 public:
  void OnFirstUpdate() override {
    // Finished before the conversation moves on, as continuing may leave the very line this
    // command belongs to.
    Stop();
    if (DialogueManager* m = DialogueManager::TryInstance()) m->ContinueConversation();
  }
};

class SequencerCommandPauseBattle : public SequencerCommand {
 public:
  void OnFirstUpdate() override {
    Stop();
    // The key fires before the battle slows, and fires even when there is no battle manager.
    if (DialogueManager* m = DialogueManager::TryInstance()) m->Trigger("PauseBattle");
    if (Battle::BattleManager* b = Battle::BattleManager::Instance()) b->SlowGame();
  }
};

class SequencerCommandTouchLockBattle : public SequencerCommand {
 public:
  void OnFirstUpdate() override {
    Stop();
    // The class does not undo this when its line is left; TouchUnlockBattle is the counterpart.
    if (Puzzle::PuzzleBoard* board = MainBoard()) board->SetTouchLock(true);
  }
};

class SequencerCommandTouchUnlockBattle : public SequencerCommand {
 public:
  void OnFirstUpdate() override {
    Stop();
    if (Puzzle::PuzzleBoard* board = MainBoard()) board->SetTouchLock(false);
  }
};

// The commands below act when their line is left: until then they run and
// hold an "auto" line open.
class SequencerCommandResumeBattle : public SequencerCommand {
 public:
  void OnRemoved() override {
    // The reverse order of PauseBattle: the game resumes first, then the key fires.
    if (Battle::BattleManager* b = Battle::BattleManager::Instance()) b->ResumeGame();
    if (DialogueManager* m = DialogueManager::TryInstance()) m->Trigger("ResumeBattle");
  }
};

class SequencerCommandReserveSpawnBlock : public SequencerCommand {
 public:
  void OnRemoved() override {
    // Appends one block of each of the five colours behind whatever is already reserved, so
    // running it twice adds ten.
    if (Puzzle::PuzzleBoard* board = MainBoard())
      for (auto t : {Puzzle::PuzzleBlockType::Red, Puzzle::PuzzleBlockType::Blue, Puzzle::PuzzleBlockType::Yellow,
                     Puzzle::PuzzleBlockType::Purple, Puzzle::PuzzleBlockType::Green})
        board->reservedSpawnBlocks.push_back(t);
  }
};

class SequencerCommandSaveProgress : public SequencerCommand {
 public:
  void OnRemoved() override {
    const auto a = Arg(0);
    // The argument is optional: missing or blank, it saves with an empty string instead of doing
    // nothing.
    if (DialogueManager* m = DialogueManager::TryInstance()) m->SaveProgress(a ? Trim(*a) : "");
  }
};

class SequencerCommandShowBG : public SequencerCommand {
 public:
  void OnRemoved() override {
    // Any text without "false" in it shows the background: "False" hides it, "0" shows it. A
    // missing or blank argument changes nothing.
    if (auto a = Required(*this, 0))
      if (DialogueManager* m = DialogueManager::TryInstance()) m->ShowBG(Lower(*a).find("false") == std::string::npos);
  }
};

class SequencerCommandHideDeco : public SequencerCommand {
 public:
  void OnRemoved() override {
    if (DialogueManager* m = DialogueManager::TryInstance()) m->HideDeco();
  }
};

class SequencerCommandShowToastImpl : public SequencerCommand {
 public:
  void OnRemoved() override {
    // Forwards to the public static function, which other code can call without a sequencer.
    if (auto a = Required(*this, 0)) SequencerCommandShowToast::Show(*a);
  }
};

class SequencerCommandFocusCamera : public SequencerCommand {
 public:
  void OnRemoved() override {
    if (auto a = Required(*this, 0))
      if (auto id = Trigger::ParseTriggerEventId(Trim(*a), true)) Focus(*id);
  }
};

class SequencerCommandTrigger : public SequencerCommand {
 public:
  void OnRemoved() override {
    auto a = Required(*this, 0);
    if (!a) return;
    const std::string key = Lower(Trim(*a));
    const auto id = Trigger::ParseTriggerEventId(key, true);
    // A key containing this text only moves the camera. It returns without registering a trigger,
    // even when it parses to no id.
    if (key.find("포커스_") != std::string::npos) {
      if (id) Focus(*id);
      return;
    }
    if (id && Trigger::TriggerManager::IsAssigned()) Trigger::TriggerManager::Instance()->RegistTrigger(*id);
  }
};

// Read without regard to case, as Trigger does: ids with "HUD" or "UI" in
// their names must unregister too.
class SequencerCommandUntrigger : public SequencerCommand {
 public:
  // Has no camera branch as Trigger does, so each id that parses goes to UnRegistTrigger.
  void OnRemoved() override {
    auto a = Required(*this, 0);
    if (!a) return;
    const auto id = Trigger::ParseTriggerEventId(Lower(Trim(*a)), true);
    if (id && Trigger::TriggerManager::IsAssigned()) Trigger::TriggerManager::Instance()->UnRegistTrigger(*id);
  }
};

template <typename T>
void Add(const char* name) {
  // Registers a factory, not an instance, so each call builds a new command and no state carries
  // over between uses.
  Facility::SequencerRegistry::Register(name, [] { return std::make_unique<T>(); });
}

}  // namespace

void SequencerCommandShowToast::Show(const std::string& str) {
  std::string key = str;
  // Removes quotes anywhere in the key, unlike StripQuotes, because the result must match a
  // localization key.
  key.erase(std::remove(key.begin(), key.end(), '"'), key.end());
  UIToastMessage::Show(Localization::GetLocalString(key));
}

void RegisterStoryCommands() {
  // ActorBlack stands for the whole set, so a repeated call registers nothing. If that name were
  // registered elsewhere first, none of the commands below would be added.
  if (Facility::SequencerRegistry::Has("ActorBlack")) return;
  Add<SequencerCommandActorBlack>("ActorBlack");
  Add<SequencerCommandActorExpression>("ActorExpression");
  Add<SequencerCommandActorHide>("ActorHide");
  Add<SequencerCommandShowDeco>("ShowDeco");
  Add<SequencerCommandNext>("Next");
  Add<SequencerCommandPauseBattle>("PauseBattle");
  Add<SequencerCommandTouchLockBattle>("TouchLockBattle");
  Add<SequencerCommandTouchUnlockBattle>("TouchUnlockBattle");
  Add<SequencerCommandResumeBattle>("ResumeBattle");
  Add<SequencerCommandReserveSpawnBlock>("ReserveSpawnBlock");
  Add<SequencerCommandSaveProgress>("SaveProgress");
  Add<SequencerCommandShowBG>("ShowBG");
  Add<SequencerCommandHideDeco>("HideDeco");
  Add<SequencerCommandShowToastImpl>("ShowToast");
  Add<SequencerCommandFocusCamera>("FocusCamera");
  Add<SequencerCommandTrigger>("Trigger");
  Add<SequencerCommandUntrigger>("Untrigger");
}

}  // namespace VantrelPuzzle::Dialogue::Commands
