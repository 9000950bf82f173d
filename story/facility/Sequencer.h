#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelPuzzle::Dialogue::Facility {

// One command of a line's sequence as written: `Name(args)@seconds`.
struct SequenceCommandText {
  std::string name;
  std::vector<std::string> args;  // as written; `Name()` has none
  float at = 0;                   // seconds after the line starts
  int column = 0;
};

// Splits a sequence at `;` and new lines outside double quotes. Malformed
// commands are reported in `problems` and left out.
std::vector<SequenceCommandText> ParseSequence(const std::string& text, std::vector<std::string>* problems);

// Base of every sequencer command. Life: created when its time comes (Start),
// then its first frame update (OnFirstUpdate), then once per frame while it
// runs (OnUpdate); a command ends itself with Stop(). When its line's
// sequence is stopped, the commands still running are removed one frame
// later (OnRemoved, the hook of commands that act on removal).
class SequencerCommand {
 public:
  virtual ~SequencerCommand() = default;
  virtual void Start() {}
  virtual void OnFirstUpdate() {}
  virtual void OnUpdate(float realDelta) { (void)realDelta; }
  virtual void OnRemoved() {}

  void Stop() { _running = false; }
  bool IsRunning() const { return _running; }
  // The argument as written, or absent.
  std::optional<std::string> Arg(size_t i) const {
    return i < _args.size() ? std::optional<std::string>(_args[i]) : std::nullopt;
  }
  size_t ArgCount() const { return _args.size(); }

 private:
  friend class Sequencer;
  std::vector<std::string> _args;
  bool _running = true;
  bool _updated = false;
};

// The fixed set of command names; nothing in dialogue data can add to it.
class SequencerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SequencerCommand>()>;
  static void Register(const std::string& name, Factory factory);
  static std::unique_ptr<SequencerCommand> Create(const std::string& name);
  static bool Has(const std::string& name);

 private:
  static std::map<std::string, Factory>& Table();
};

// Runs the sequences of lines on real time; each `Update` is one frame.
class Sequencer {
 public:
  using Id = int;
  Sequencer();
  ~Sequencer();

  // Starts a line's sequence; commands due now are created at once.
  Id Play(const std::string& text, const std::string& context);
  // Drops commands not yet created; the running ones are removed one frame
  // later (at the next Update).
  void Stop(Id id);
  void StopAll();
  // All created and none running (a stopped sequence is never finished).
  bool IsFinished(Id id) const;
  void Update(float realDelta);
  bool Idle() const { return _sequences.empty(); }

 private:
  struct Running;
  void Create(Running& s, const SequenceCommandText& c);
  std::vector<std::unique_ptr<Running>> _sequences;
  Id _next = 1;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
