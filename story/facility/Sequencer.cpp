/*
 * Turns the text of a line's sequence into timed commands and runs them frame by frame. Play
 * parses the text, sorts the commands by start time and creates those due at 0. Update then
 * advances each sequence, updates its commands, creates those that have come due and drops those
 * that have ended. Commands are made by name through the registry's table. Stopping only marks a
 * sequence and Update takes it out, so a command can stop its own sequence while being updated. A
 * sequence whose commands have all ended stays listed until it is stopped.
 */
#include "story/facility/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace VantrelPuzzle::Dialogue::Facility {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits at `sep` characters outside double quotes; columns are 1-based.
std::vector<std::pair<std::string, int>> SplitOutsideQuotes(const std::string& s, const std::string& seps) {
  std::vector<std::pair<std::string, int>> parts;
  bool quoted = false;
  size_t start = 0;
  // The end of the text closes the last part as a separator would, and empty parts are kept:
  // `a;;b` gives "a" at 1, "" at 3 and "b" at 4.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] == '"') quoted = !quoted;
    if (i == s.size() || (!quoted && seps.find(s[i]) != std::string::npos)) {
      parts.emplace_back(s.substr(start, i - start), static_cast<int>(start) + 1);
      start = i + 1;
    }
  }
  return parts;
}

bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Waits the given real seconds, then ends.
class SequencerCommandDelay : public SequencerCommand {
 public:
  void Start() override {
    const auto a = Arg(0);
    char* end = nullptr;
    const std::string t = a ? Trim(*a) : "";
    _seconds = t.empty() ? 0.0f : std::strtof(t.c_str(), &end);
    // The empty case must be tested first, because strtof has not set `end` then.
    if (t.empty() || *end != '\0' || !std::isfinite(_seconds) || _seconds < 0) {
      Engine::Log::Warning("dialogue: Delay(" + (a ? *a : "") + ") needs a number of seconds; it ends at once");
      _seconds = 0;
    }
  }
  void OnFirstUpdate() override {
    if (_seconds <= 0) Stop();
  }
  // The delta of the first update is not counted: with frames of 0.25 s, Delay(0.5) gets
  // OnFirstUpdate on the first, reaches 0.25 on the second and stops on the third.
  void OnUpdate(float realDelta) override {
    _elapsed += realDelta;
    if (_elapsed + 1e-6f >= _seconds) Stop();
  }

 private:
  float _seconds = 0;
  float _elapsed = 0;
};

}  // namespace

std::vector<SequenceCommandText> ParseSequence(const std::string& text, std::vector<std::string>* problems) {
  std::vector<SequenceCommandText> out;
  for (auto& [raw, column] : SplitOutsideQuotes(text, ";\n")) {
    const std::string c = Trim(raw);
    if (c.empty()) continue;
    auto bad = [&, col = column](const std::string& why) {
      if (problems) problems->push_back("column " + std::to_string(col) + ": " + why + ": " + c);
    };
    size_t n = 0;
    while (n < c.size() && IsNameChar(static_cast<unsigned char>(c[n]))) ++n;
    if (n == 0 || n >= c.size() || c[n] != '(') {
      bad("not a command Name(arguments)");
      continue;
    }
    // The closing parenthesis: the last one outside quotes.
    size_t close = std::string::npos;
    bool quoted = false;
    // Parentheses need not balance: in `Say(a(b))@2` the last one closes the command, leaving
    // `a(b)` as the argument and `@2` as the rest.
    for (size_t i = n + 1; i < c.size(); ++i) {
      if (c[i] == '"')
        quoted = !quoted;
      else if (!quoted && c[i] == ')')
        close = i;
    }
    if (quoted || close == std::string::npos) {
      bad("unclosed parenthesis or quote");
      continue;
    }
    SequenceCommandText cmd;
    cmd.name = c.substr(0, n);
    cmd.column = column;
    const std::string inner = c.substr(n + 1, close - n - 1);
    // Blank parentheses give no arguments. Otherwise every comma outside quotes separates, even
    // inside inner parentheses, and the arguments keep their spaces and quotes.
    if (!Trim(inner).empty())
      for (auto& [arg, col] : SplitOutsideQuotes(inner, ",")) cmd.args.push_back(arg);
    const std::string rest = Trim(c.substr(close + 1));
    if (!rest.empty()) {
      char* end = nullptr;
      const std::string t = rest[0] == '@' ? Trim(rest.substr(1)) : "";
      const float at = t.empty() ? -1.0f : std::strtof(t.c_str(), &end);
      if (t.empty() || *end != '\0' || !std::isfinite(at) || at < 0) {
        bad("text after the command is not @seconds");
        continue;
      }
      cmd.at = at;
    }
    out.push_back(std::move(cmd));
  }
  return out;
}

std::map<std::string, SequencerRegistry::Factory>& SequencerRegistry::Table() {
  // Built on the first call, so a Register that runs during static initialisation finds the table
  // ready.
  static std::map<std::string, Factory> table = {
      {"Delay", [] { return std::make_unique<SequencerCommandDelay>(); }},
  };
  return table;
}

void SequencerRegistry::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }

std::unique_ptr<SequencerCommand> SequencerRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool SequencerRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

struct Sequencer::Running {
  Id id = 0;
  std::string context;
  std::vector<SequenceCommandText> pending;  // not yet created, by time
  std::vector<std::unique_ptr<SequencerCommand>> commands;
  float elapsed = 0;
  bool stopped = false;
};

// Constructor and destructor are defined here, where Running is complete, since destroying the
// unique_ptrs needs the full type.
Sequencer::Sequencer() = default;
Sequencer::~Sequencer() = default;

void Sequencer::Create(Running& s, const SequenceCommandText& c) {
  auto cmd = SequencerRegistry::Create(c.name);
  if (!cmd) {
    Engine::Log::Warning("dialogue: " + s.context + ": unknown sequencer command " + c.name + "; skipped");
    return;
  }
  cmd->_args = c.args;
  SequencerCommand* raw = cmd.get();
  // The command is listed, with its arguments set, before Start runs. The raw pointer stays good
  // when the vector grows, as only the unique_ptr moves.
  s.commands.push_back(std::move(cmd));
  raw->Start();
}

Sequencer::Id Sequencer::Play(const std::string& text, const std::string& context) {
  auto s = std::make_unique<Running>();
  s->id = _next++;
  s->context = context;
  std::vector<std::string> problems;
  s->pending = ParseSequence(text, &problems);
  for (const auto& p : problems) Engine::Log::Warning("dialogue: " + context + ": sequence " + p + "; skipped");
  // Stable, so commands with equal times keep their written order: `B()@1; A(); C()@1` runs as A,
  // B, C.
  std::stable_sort(s->pending.begin(), s->pending.end(),
                   [](const SequenceCommandText& a, const SequenceCommandText& b) { return a.at < b.at; });
  // The reference outlives a growing `_sequences`, for example when a command's Start plays
  // another sequence, because Running lives on the heap.
  Running& ref = *s;
  _sequences.push_back(std::move(s));
  // Commands due at once act before the line goes on.
  size_t i = 0;
  for (; i < ref.pending.size() && ref.pending[i].at <= 0; ++i) Create(ref, ref.pending[i]);
  ref.pending.erase(ref.pending.begin(), ref.pending.begin() + static_cast<std::ptrdiff_t>(i));
  return ref.id;
}

void Sequencer::Stop(Id id) {
  for (auto& s : _sequences)
    if (s->id == id && !s->stopped) {
      // The commands are left in place, since the caller may be one of them in the middle of its
      // update.
      s->stopped = true;
      s->pending.clear();
    }
}

void Sequencer::StopAll() {
  for (auto& s : _sequences) {
    s->stopped = true;
    s->pending.clear();
  }
}

// An unknown id is not finished either, while a sequence that yielded no commands, such as an
// empty text, is finished at once.
bool Sequencer::IsFinished(Id id) const {
  for (const auto& s : _sequences) {
    if (s->id != id) continue;
    if (s->stopped || !s->pending.empty()) return false;
    for (const auto& c : s->commands)
      if (c->IsRunning()) return false;
    return true;
  }
  return false;
}

void Sequencer::Update(float realDelta) {
  // A command may start or stop a sequence (Next() ends the line): work on
  // the sequences as they were when the frame began, by id.
  std::vector<Id> ids;
  for (const auto& s : _sequences) ids.push_back(s->id);
  for (Id id : ids) {
    auto find = [&]() -> Running* {
      for (auto& s : _sequences)
        if (s->id == id) return s.get();
      return nullptr;
    };
    Running* s = find();
    if (!s) continue;
    if (s->stopped) {
      // Removed one frame after the stop, running their removal hooks.
      auto commands = std::move(s->commands);
      // The sequence leaves the list before the hooks run, so a hook can play or stop others
      // without upsetting this search. The local vector keeps the commands alive until then.
      _sequences.erase(std::remove_if(_sequences.begin(), _sequences.end(),
                                      [&](const std::unique_ptr<Running>& r) { return r->id == id; }),
                       _sequences.end());
      for (auto& c : commands)
        if (c->IsRunning()) c->OnRemoved();
      continue;
    }
    s->elapsed += realDelta;
    for (size_t i = 0; i < s->commands.size(); ++i) {
      SequencerCommand* c = s->commands[i].get();
      if (!c->IsRunning()) continue;
      if (!c->_updated) {
        c->_updated = true;
        c->OnFirstUpdate();
      } else {
        c->OnUpdate(realDelta);
      }
      // The command may have changed the list, so the sequence is looked up again before it is
      // touched.
      if (!(s = find())) break;
    }
    if (!s || s->stopped) continue;
    // The tolerance absorbs rounding in the summed frame times. A command created here gets its
    // first update on the next frame, as this frame's updates are already done.
    while (!s->pending.empty() && s->pending.front().at <= s->elapsed + 1e-6f) {
      // Copied and taken off the list first, because the command's Start may stop the sequence,
      // which clears `pending`.
      SequenceCommandText c = s->pending.front();
      s->pending.erase(s->pending.begin());
      Create(*s, c);
      if (!(s = find()) || s->stopped) break;
    }
    if (!s || s->stopped) continue;
    // Commands that ended themselves go.
    for (auto it = s->commands.begin(); it != s->commands.end();) {
      // A command that ended itself is destroyed without OnRemoved. Erasing waits until here so
      // that the indexes hold during the update loop.
      if (!(*it)->IsRunning())
        it = s->commands.erase(it);
      else
        ++it;
    }
  }
}

}  // namespace VantrelPuzzle::Dialogue::Facility
