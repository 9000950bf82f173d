/*
 * Turns JSON text into a database of languages, actors and conversations, and answers lookups on
 * it by linear scan. Size and nesting are checked before the JSON parser sees the text. Structural
 * errors are thrown as `Refused` by the helpers and by `Parse`, which catches them and returns
 * null with a message, so a half-filled database is not handed out. Conditions and scripts that
 * fail to parse are replaced or left empty instead, and reported through `problems`.
 */
#include "story/facility/ConversationDatabase.h"

#include <nlohmann/json.hpp>
#include <set>

namespace VantrelPuzzle::Dialogue::Facility {

using nlohmann::json;

// The pointer leads into `entries`, so it holds only while that vector is unchanged. Links were
// checked at parse time, so following one from a parsed entry finds its target.
const DialogueEntry* Conversation::Entry(int id) const {
  for (const auto& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

const Conversation* ConversationDatabase::Find(const std::string& title) const {
  for (const auto& c : _conversations)
    if (c.title == title) return &c;
  return nullptr;
}

const DialogueActorInfo* ConversationDatabase::Actor(int id) const {
  for (const auto& a : _actors)
    if (a.id == id) return &a;
  return nullptr;
}

const DialogueActorInfo* ConversationDatabase::ActorByName(const std::string& name) const {
  for (const auto& a : _actors)
    if (a.name == name) return &a;
  return nullptr;
}

// The fallback depends on the language key being absent, not on the text being blank. With
// languages "en" and "de" and only an "en" text, asking for "de" gives the "en" text, but a "de"
// text of "" is returned as it is.
std::string ConversationDatabase::TextOf(const DialogueEntry& entry, const std::string& language) const {
  if (auto it = entry.text.find(language); it != entry.text.end()) return it->second;
  if (!_languages.empty())
    if (auto it = entry.text.find(_languages.front()); it != entry.text.end()) return it->second;
  return "";
}

namespace {

// Not derived from `std::exception`, so it needs its own catch clause; throw it only inside the
// try block of `Parse`.
struct Refused {
  std::string message;
};

// nlohmann's parser recurses per level: the depth is checked on the way in,
// before a hostile document can go deep.
bool DepthWithin(const std::string& text, int limit) {
  // Brackets inside strings must not count. With limit 2, `[[[` fails at the third bracket, while
  // `["[[["]` reaches only depth 1. Unbalanced brackets are left for the parser to reject.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// The reference points into `obj`, so the parsed document must outlive its use.
const json& Field(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Refused{where + ": missing \"" + key + "\""};
  return *it;
}

// An absent or null optional key gives "", but a value of another type is refused even when the
// key is optional.
std::string Text(const json& obj, const char* key, const std::string& where, bool required = false) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) throw Refused{where + ": missing \"" + key + "\""};
    return "";
  }
  if (!it->is_string()) throw Refused{where + ": \"" + key + "\" is not text"};
  return it->get<std::string>();
}

// Unlike `Text`, an explicit null is refused here, and so is 1.0, which JSON parsing stores as a
// floating-point number.
int Int(const json& obj, const char* key, const std::string& where, int fallback, bool required = false) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) throw Refused{where + ": missing \"" + key + "\""};
    return fallback;
  }
  if (!it->is_number_integer()) throw Refused{where + ": \"" + key + "\" is not an integer"};
  // Read as 64 bits so the range can be tested before narrowing: 3000000000 is refused instead of
  // turning into another id.
  const auto v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) throw Refused{where + ": \"" + key + "\" out of range"};
  return static_cast<int>(v);
}

const json& Array(const json& obj, const char* key, const std::string& where) {
  const json& a = Field(obj, key, where);
  if (!a.is_array()) throw Refused{where + ": \"" + key + "\" is not a list"};
  return a;
}

}  // namespace

std::shared_ptr<ConversationDatabase> ConversationDatabase::Parse(const std::string& text, const std::string& name,
                                                                  std::string& error,
                                                                  std::vector<std::string>* problems) {
  if (text.size() > MaxBytes) {
    error = name + ": database larger than 4 MiB";
    return nullptr;
  }
  if (!DepthWithin(text, MaxJsonDepth)) {
    error = name + ": JSON nested deeper than 64 levels";
    return nullptr;
  }
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = name + ": not valid JSON";
    return nullptr;
  }
  auto db = std::make_shared<ConversationDatabase>();
  db->_name = name;
  try {
    if (!root.is_object()) throw Refused{name + ": the database is not an object"};
    for (const auto& l : Array(root, "languages", name)) {
      if (!l.is_string()) throw Refused{name + ": a language is not text"};
      db->_languages.push_back(l.get<std::string>());
    }
    // The first language is the fallback in `TextOf`, so the list needs at least one.
    if (db->_languages.empty()) throw Refused{name + ": no languages"};
    std::set<int> actorIds;
    for (const auto& a : Array(root, "actors", name)) {
      const std::string where = name + ": actor";
      if (!a.is_object()) throw Refused{where + " is not an object"};
      DialogueActorInfo info{Int(a, "id", where, 0, true), Text(a, "name", where, true)};
      if (!actorIds.insert(info.id).second) throw Refused{where + " " + std::to_string(info.id) + " twice"};
      db->_actors.push_back(std::move(info));
    }
    std::set<std::string> titles;
    for (const auto& c : Array(root, "conversations", name)) {
      if (!c.is_object()) throw Refused{name + ": a conversation is not an object"};
      Conversation conv;
      conv.title = Text(c, "title", name + ": conversation", true);
      const std::string where = name + ": " + conv.title;
      if (!titles.insert(conv.title).second) throw Refused{where + ": title twice"};
      conv.description = Text(c, "description", where);
      conv.actor = Int(c, "actor", where, 0);
      std::set<int> ids;
      for (const auto& e : Array(c, "entries", where)) {
        if (!e.is_object()) throw Refused{where + ": an entry is not an object"};
        DialogueEntry entry;
        entry.id = Int(e, "id", where + ": entry", 0, true);
        const std::string at = where + ": entry " + std::to_string(entry.id);
        if (!ids.insert(entry.id).second) throw Refused{at + ": id twice"};
        // An entry without its own actor takes the conversation's, which was read above for this
        // reason.
        entry.actor = Int(e, "actor", at, conv.actor);
        entry.panel = Int(e, "panel", at, 0);
        if (entry.panel < 0) throw Refused{at + ": negative panel"};
        ScriptError se;
        if (!entry.condition.Parse(Text(e, "condition", at), se)) {
          // A condition that does not parse never holds.
          entry.condition.Parse("false", se);
          // Parsing "false" succeeds and writes nothing to `se`, so this still reports the
          // original error.
          if (problems) problems->push_back(at + ": condition " + se.ToText());
          se = {};
        }
        // A failed script parse leaves no statements, so the entry loads and its script does
        // nothing.
        if (!entry.script.Parse(Text(e, "script", at), se) && problems)
          problems->push_back(at + ": script " + se.ToText());
        if (auto t = e.find("text"); t != e.end()) {
          if (!t->is_object()) throw Refused{at + ": \"text\" is not an object"};
          for (auto it = t->begin(); it != t->end(); ++it) {
            if (!it.value().is_string()) throw Refused{at + ": text of " + it.key() + " is not text"};
            const std::string s = it.value().get<std::string>();
            if (s.size() > DialogueExpression::MaxTextBytes) throw Refused{at + ": text longer than 4 KiB"};
            entry.text[it.key()] = s;
          }
        }
        entry.sequence = Text(e, "sequence", at);
        if (entry.sequence.size() > DialogueExpression::MaxTextBytes)
          throw Refused{at + ": sequence longer than 4 KiB"};
        if (auto a = e.find("advance"); a != e.end()) {
          if (a->is_string() && *a == "button")
            entry.advance = AdvanceMode::Button;
          else if (a->is_string() && *a == "auto")
            entry.advance = AdvanceMode::Auto;
          else if (a->is_object() && a->contains("when") && (*a)["when"].is_string()) {
            entry.advance = AdvanceMode::When;
            ScriptError we;
            // A `when` text that fails to parse becomes false, so the condition never ends the
            // line by itself.
            if (!entry.advanceWhen.Parse((*a)["when"].get<std::string>(), we)) {
              entry.advanceWhen.Parse("false", we);
              if (problems) problems->push_back(at + ": advance condition " + we.ToText());
            } else if (entry.advanceWhen.Empty()) {
              // Blank text parses to an expression without a tree; it becomes a literal true, the
              // value such an expression evaluates to anyway.
              entry.advanceWhen.Parse("true", we);
            }
          } else {
            throw Refused{at + ": \"advance\" is neither \"button\", \"auto\" nor {\"when\": ...}"};
          }
        }
        if (auto l = e.find("links"); l != e.end()) {
          if (!l->is_array()) throw Refused{at + ": \"links\" is not a list"};
          for (const auto& id : *l) {
            if (!id.is_number_integer()) throw Refused{at + ": a link is not an entry id"};
            const auto v = id.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) throw Refused{at + ": link out of range"};
            entry.links.push_back(static_cast<int>(v));
          }
        }
        conv.entries.push_back(std::move(entry));
      }
      // Code that starts a conversation can rely on `entries[0]` being the root. The empty test
      // must come first, because `front()` on an empty vector is undefined.
      if (conv.entries.empty() || conv.entries.front().id != 0)
        throw Refused{where + ": the first entry is not the root (id 0)"};
      if (!conv.entries.front().text.empty()) throw Refused{where + ": the root entry has text"};
      // Links can be checked only now that all ids of the conversation are known, since entry 1
      // may link forward to entry 5.
      for (const auto& entry : conv.entries)
        for (int link : entry.links)
          if (!ids.count(link))
            throw Refused{where + ": entry " + std::to_string(entry.id) + ": link to unknown entry " +
                          std::to_string(link)};
      db->_conversations.push_back(std::move(conv));
    }
  } catch (const Refused& r) {
    error = r.message;
    return nullptr;
  } catch (const json::exception& ex) {
    // The type checks come before the reads, so this is a second net for errors the JSON library
    // raises itself.
    error = name + ": " + ex.what();
    return nullptr;
  }
  return db;
}

}  // namespace VantrelPuzzle::Dialogue::Facility
