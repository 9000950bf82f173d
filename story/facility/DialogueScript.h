#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "story/facility/DialogueValue.h"

namespace VantrelPuzzle::Dialogue::Facility {

// The named variables conditions read and scripts write; a missing one is nil.
class DialogueVariables {
 public:
  DialogueValue Get(const std::string& name) const;
  void Set(const std::string& name, DialogueValue value);
  void Clear() { _values.clear(); }
  // Heard after every change (a line waiting for a condition checks it then).
  std::function<void()> onChanged;

 private:
  std::map<std::string, DialogueValue> _values;
};

// Where a parse or run failed: the column (1-based, in bytes) and the reason.
struct ScriptError {
  int column = 0;
  std::string message;
  std::string ToText() const { return "column " + std::to_string(column) + ": " + message; }
};

struct ExprNode;
class ScriptParser;

// A condition, parsed once. Data from outside: no loops, calls or I/O, texts
// of at most 4 KiB and nesting of at most 64, so evaluation is bounded by the
// text's length. The grammar is in FORMAT.md.
class DialogueExpression {
 public:
  static constexpr size_t MaxTextBytes = 4096;
  static constexpr int MaxNesting = 64;

  DialogueExpression();
  ~DialogueExpression();
  DialogueExpression(DialogueExpression&&) noexcept;
  DialogueExpression& operator=(DialogueExpression&&) noexcept;

  // False with the error when the text does not parse; an empty text parses
  // to the absent condition, which holds.
  bool Parse(const std::string& text, ScriptError& error);
  bool Empty() const { return !_root; }
  // False with the error on a run failure (overflow, division by zero, a
  // wrong kind).
  bool Evaluate(const DialogueVariables& vars, DialogueValue& out, ScriptError& error) const;

 private:
  friend class ScriptParser;
  std::unique_ptr<ExprNode> _root;
};

// Assignments `$name = expr`, separated by `;` or newlines, parsed once.
class DialogueScript {
 public:
  DialogueScript();
  ~DialogueScript();
  DialogueScript(DialogueScript&&) noexcept;
  DialogueScript& operator=(DialogueScript&&) noexcept;

  // On a parse error the script stays empty.
  bool Parse(const std::string& text, ScriptError& error);
  bool Empty() const { return _statements.empty(); }
  // Runs the statements in order; a run error ends the script at that
  // statement (the ones before it stay done).
  bool Run(DialogueVariables& vars, ScriptError& error) const;

 private:
  struct Statement {
    std::string name;
    DialogueExpression value;
  };
  std::vector<Statement> _statements;
  friend class ScriptParser;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
