#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "story/facility/DialogueScript.h"

namespace VantrelPuzzle::Dialogue::Facility {

// How a line ends (FORMAT.md): on the continue button, once its sequence has
// finished, or the first time a condition holds.
enum class AdvanceMode { Button, Auto, When };

struct DialogueActorInfo {
  int id = 0;
  std::string name;
};

struct DialogueEntry {
  int id = 0;
  int actor = 0;
  int panel = 0;
  DialogueExpression condition;
  DialogueScript script;
  std::map<std::string, std::string> text;  // language -> text
  std::string sequence;
  AdvanceMode advance = AdvanceMode::Button;
  DialogueExpression advanceWhen;
  std::vector<int> links;  // entry ids, in order
};

struct Conversation {
  std::string title;
  std::string description;  // localisation key of the skip question
  int actor = 0;
  std::vector<DialogueEntry> entries;  // entries[0] is the root

  const DialogueEntry* Entry(int id) const;
};

// A conversation database (`*.dialogue.json`), parsed and checked once. Data
// from outside: over 4 MiB or nested deeper than 64 levels is refused; a
// condition or script that does not parse is logged and becomes false or
// empty, the rest still loading.
class ConversationDatabase {
 public:
  static constexpr size_t MaxBytes = 4u << 20;
  static constexpr int MaxJsonDepth = 64;

  // Null with the reason when the text is refused. `problems` receives one
  // line per condition or script that did not parse (title, entry, column).
  static std::shared_ptr<ConversationDatabase> Parse(const std::string& text, const std::string& name,
                                                     std::string& error, std::vector<std::string>* problems = nullptr);

  const std::string& name() const { return _name; }
  const std::vector<std::string>& languages() const { return _languages; }
  const std::vector<DialogueActorInfo>& actors() const { return _actors; }
  const std::vector<Conversation>& conversations() const { return _conversations; }
  const Conversation* Find(const std::string& title) const;
  const DialogueActorInfo* Actor(int id) const;
  const DialogueActorInfo* ActorByName(const std::string& name) const;
  // The entry's text in `language`, else in the first language, else "".
  std::string TextOf(const DialogueEntry& entry, const std::string& language) const;

 private:
  std::string _name;
  std::vector<std::string> _languages;
  std::vector<DialogueActorInfo> _actors;
  std::vector<Conversation> _conversations;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
