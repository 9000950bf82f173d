/*
 * Checks the story assets against each other and returns one text per problem. Run first walks the
 * catalog, parsing databases and dialogue data and remembering both by address. Only then does it
 * compare dialogue data with databases, and quest rows with both, as these links may point to
 * entries that come later in the catalog. An unusable catalog ends the run at once; other problems
 * are collected so that one run reports them together.
 */
#include "story/DialogueCheck.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "story/DialogueData.h"
#include "story/dialogue/commands/StoryCommands.h"
#include "story/facility/ConversationDatabase.h"
#include "story/facility/Sequencer.h"

namespace VantrelPuzzle::Dialogue {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// A missing key, a value that is not a string and a j that is not an object all give an empty
// string.
std::string Str(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Empty text and "none" in any letter case, such as "None", mean that nothing is named.
bool IsNone(const std::string& s) {
  std::string l;
  for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l.empty() || l == "none";
}

}  // namespace

std::vector<std::string> DialogueCheck::Run(const std::string& assetsDir) {
  std::vector<std::string> problems;
  // Must come before the walk, because the sequencer command check asks the registry whether each
  // name is known.
  Commands::RegisterStoryCommands();
  std::string text;
  if (!ReadFile(assetsDir + "/catalog.json", text)) return {"catalog.json: cannot read"};
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
  const nlohmann::json catalog = nlohmann::json::parse(text, nullptr, false);
  if (catalog.is_discarded() || !catalog.contains("assets") || !catalog["assets"].is_object())
    return {"catalog.json: not a catalog"};
  const auto& assets = catalog["assets"];
  std::map<std::string, std::shared_ptr<Facility::ConversationDatabase>> databases;  // by address
  std::map<std::string, std::string> dialogueData;                                   // address -> database address
  std::set<std::string> seen;  // database addresses, refused ones too
  for (auto it = assets.begin(); it != assets.end(); ++it) {
    const std::string file = Str(it.value(), "file");
    if (!EndsWith(file, ".dialogue.json") && !EndsWith(file, ".dialoguedata.json")) continue;
    std::string body;
    if (!ReadFile(assetsDir + "/" + file, body)) {
      problems.push_back(file + ": cannot read");
      continue;
    }
    if (EndsWith(file, ".dialogue.json")) {
      std::string error;
      std::vector<std::string> bad;
      auto db = Facility::ConversationDatabase::Parse(body, file, error, &bad);
      // Noted before the parse result is tested. A database that fails to parse is then reported
      // once for its own error, and not again for each dialogue data that uses it.
      seen.insert(it.key());
      if (!db) {
        problems.push_back(error);
        continue;
      }
      for (const auto& b : bad) problems.push_back(b);
      for (const auto& c : db->conversations())
        for (const auto& e : c.entries) {
          const std::string at = file + ": " + c.title + ": entry " + std::to_string(e.id);
          // Entry 0 is exempt from the actor check, but its sequence is still checked.
          if (e.id != 0 && !db->Actor(e.actor)) problems.push_back(at + ": unknown actor " + std::to_string(e.actor));
          std::vector<std::string> seq;
          for (const auto& cmd : Facility::ParseSequence(e.sequence, &seq))
            if (!Facility::SequencerRegistry::Has(cmd.name))
              problems.push_back(at + ": unknown sequencer command " + cmd.name);
          for (const auto& s : seq) problems.push_back(at + ": sequence " + s);
        }
      databases[it.key()] = db;
    } else {
      std::vector<std::string> dataProblems;
      const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
      const std::optional<DialogueData> data =
          doc.is_discarded() ? std::nullopt : DialogueData::FromJson(doc, dataProblems);
      if (!data) {
        problems.push_back(file + ": not a dialogue data object");
        continue;
      }
      for (const auto& p : dataProblems) problems.push_back(file + ": " + p);
      dialogueData[it.key()] = data->dialogueData;
      // An empty address counts as not set; only a filled one that the catalog lacks is a problem.
      auto resolves = [&](const std::string& address, const char* what) {
        if (!address.empty() && !assets.contains(address))
          problems.push_back(file + ": " + what + " " + address + " is not in the catalog");
      };
      resolves(data->bgData, "background");
      resolves(data->dialogueUI, "interface");
      for (const DialogueActorData& actor : data->actorData) resolves(actor.assetRef, "portrait");
    }
  }
  // Here db is the database's address, not the parsed object.
  for (const auto& [address, db] : dialogueData)
    if (!seen.count(db)) problems.push_back(address + ": database " + db + " is not a checked database");
  // A quest table that can't be read adds no problem; its checks are skipped.
  if (ReadFile(assetsDir + "/tables/QuestTable.json", text)) {
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* rows = nullptr;
    // The rows may be the whole document or an array held in a field of an object. With several
    // such fields, the last one visited is used.
    if (table.is_array())
      rows = &table;
    else if (table.is_object())
      for (auto it = table.begin(); it != table.end(); ++it)
        if (it->is_array()) rows = &*it;
    if (rows)
      for (const auto& row : *rows) {
        const std::string asset = Str(row, "DialogueAssetName");
        // This also skips rows that are not objects, as Str gives them an empty name. It has to
        // stay ahead of row.value, which throws on such a row.
        if (IsNone(asset)) continue;
        const std::string at = "QuestTable " + std::to_string(row.value("Id", 0));
        auto d = dialogueData.find(asset);
        if (d == dialogueData.end()) {
          problems.push_back(at + ": dialogue " + asset + " is not a dialogue data entry");
          continue;
        }
        auto db = databases.find(d->second);
        // If the database is not among the parsed ones, a problem has already been added above, so
        // only a missing conversation in a parsed database is reported here.
        if (db != databases.end() && !db->second->Find(Str(row, "DialogueId")))
          problems.push_back(at + ": conversation " + Str(row, "DialogueId") + " is not in " + d->second);
      }
  }
  return problems;
}

}  // namespace VantrelPuzzle::Dialogue
