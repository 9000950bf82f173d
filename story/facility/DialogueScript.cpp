/*
 * Parses and runs the small expression and assignment language of dialogue entries. `Lexer` cuts
 * text into tokens, `ScriptParser` builds `ExprNode` trees from them, and `Eval` walks a tree
 * against the variables. A `DialogueExpression` owns one tree, while a `DialogueScript` owns a
 * list of assignments, each with its own expression. Failures travel as false or null, with a
 * column and message in `ScriptError`. Caps on text size, nesting and tree depth keep the
 * recursion bounded.
 */
#include "story/facility/DialogueScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace VantrelPuzzle::Dialogue::Facility {

std::string DialogueValue::ToText() const {
  switch (kind()) {
    case Kind::Nil:
      return "nil";
    case Kind::Bool:
      return AsBool() ? "true" : "false";
    case Kind::Int:
      return std::to_string(AsInt());
    case Kind::Decimal: {
      char buf[64];
      // `%g` keeps six significant digits, so 0.1234567 prints as 0.123457; the text does not
      // restore the exact value.
      std::snprintf(buf, sizeof buf, "%g", AsDecimal());
      return buf;
    }
    case Kind::String:
      // The contents are not escaped, so a string that itself holds a quote does not read back as
      // the same literal.
      return "\"" + AsString() + "\"";
  }
  return "nil";
}

const char* DialogueValue::KindName(Kind k) {
  switch (k) {
    case Kind::Nil:
      return "nil";
    case Kind::Bool:
      return "boolean";
    case Kind::Int:
      return "integer";
    case Kind::Decimal:
      return "decimal";
    case Kind::String:
      return "string";
  }
  return "nil";
}

// An unset variable reads as nil, so a script cannot tell it from one that was set to nil.
DialogueValue DialogueVariables::Get(const std::string& name) const {
  auto it = _values.find(name);
  return it == _values.end() ? DialogueValue() : it->second;
}

void DialogueVariables::Set(const std::string& name, DialogueValue value) {
  _values[name] = std::move(value);
  // Runs after the value is stored, so a handler reads the new one. It also runs when the value is
  // the same as before.
  if (onChanged) onChanged();
}

// ---- syntax tree ----

enum class Op { Literal, Variable, Not, Negate, Mul, Div, Mod, Add, Sub, Eq, Ne, Lt, Le, Gt, Ge, And, Or };

// Unary operators use only `left`; `literal` and `name` matter only for the two leaf kinds.
// `depth` is the height of the subtree, 1 for a leaf, and `column` is where a runtime error is
// reported.
struct ExprNode {
  Op op = Op::Literal;
  int column = 0;
  DialogueValue literal;
  std::string name;
  std::unique_ptr<ExprNode> left, right;
  int depth = 1;
};

namespace {

// Trees as deep as the text is long would make evaluation recurse that far:
// chains of binary operators are capped as well as parentheses.
constexpr int MaxTreeDepth = 256;

// Comparison and arithmetic signs share `Op` and are told apart by the token's text; a lone `=` is
// `Assign`.
enum class Tok { End, Int, Decimal, String, Variable, True, False, Nil, Not, And, Or, Op, LParen, RParen, Assign, Sep };

struct Token {
  Tok kind = Tok::End;
  int column = 0;
  std::string text;  // operator, variable name or string contents
  int64_t i = 0;
  double d = 0;
};

// Bytes from 0x80 up count as name bytes, so UTF-8 letters work in `$name` without braces. The
// parameter is unsigned because `isalnum` is undefined for negative values.
bool IsNameByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

class Lexer {
 public:
  // Keeps a reference, so the text must outlive the lexer.
  explicit Lexer(const std::string& s) : _s(s) {}

  // Newlines are not skipped with the other blanks because they separate statements. Columns count
  // bytes from 1 over the whole text and do not restart on a new line. At the end of the text the
  // token stays `End`, however often this is called.
  bool Next(Token& t, ScriptError& e) {
    while (_p < _s.size() && (_s[_p] == ' ' || _s[_p] == '\t' || _s[_p] == '\r')) ++_p;
    t = Token{};
    t.column = static_cast<int>(_p) + 1;
    if (_p >= _s.size()) return true;
    const unsigned char c = static_cast<unsigned char>(_s[_p]);
    if (c == '\n' || c == ';') {
      ++_p;
      t.kind = Tok::Sep;
      return true;
    }
    if (std::isdigit(c)) return Number(t, e);
    if (c == '"') return String(t, e);
    if (c == '$') return Variable(t, e);
    if (std::isalpha(c)) {
      size_t b = _p;
      while (_p < _s.size() && std::isalpha(static_cast<unsigned char>(_s[_p]))) ++_p;
      const std::string w = _s.substr(b, _p - b);
      if (w == "true")
        t.kind = Tok::True;
      else if (w == "false")
        t.kind = Tok::False;
      else if (w == "nil")
        t.kind = Tok::Nil;
      else if (w == "not")
        t.kind = Tok::Not;
      else if (w == "and")
        t.kind = Tok::And;
      else if (w == "or")
        t.kind = Tok::Or;
      else
        return Fail(e, t.column, "unknown word '" + w + "' (variables begin with $)");
      return true;
    }
    if (c == '(') return Single(t, Tok::LParen);
    if (c == ')') return Single(t, Tok::RParen);
    auto two = [&](const char* op) { return _s.compare(_p, 2, op) == 0; };
    // Two-character operators must be tried first, or `<=` would be read as `<` and then `=`. Near
    // the end of the text `compare` looks at the bytes that are left and does not match.
    for (const char* op : {"==", "!=", "<=", ">="}) {
      if (two(op)) {
        t.kind = Tok::Op;
        t.text = op;
        _p += 2;
        return true;
      }
    }
    if (c == '=') return Single(t, Tok::Assign);
    if (c == '<' || c == '>' || c == '+' || c == '-' || c == '*' || c == '/' || c == '%') {
      t.kind = Tok::Op;
      t.text = std::string(1, static_cast<char>(c));
      ++_p;
      return true;
    }
    return Fail(e, t.column, std::string("unexpected character '") + static_cast<char>(c) + "'");
  }

 private:
  static bool Fail(ScriptError& e, int column, std::string m) {
    e = {column, std::move(m)};
    return false;
  }
  bool Single(Token& t, Tok k) {
    t.kind = k;
    ++_p;
    return true;
  }
  // Literals carry no sign; the minus is a unary operator applied later. The lowest 64-bit integer
  // therefore cannot be written directly, since its digits alone are already out of range.
  bool Number(Token& t, ScriptError& e) {
    size_t b = _p;
    while (_p < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_p]))) ++_p;
    bool decimal = false;
    // A dot belongs to the number only when a digit follows: `1.5` is one decimal, while `1.`
    // leaves the dot to fail as an unexpected character.
    if (_p + 1 < _s.size() && _s[_p] == '.' && std::isdigit(static_cast<unsigned char>(_s[_p + 1]))) {
      decimal = true;
      ++_p;
      while (_p < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_p]))) ++_p;
    }
    // Refuses `12abc` as a whole instead of splitting it into a number and a word.
    if (_p < _s.size() && IsNameByte(static_cast<unsigned char>(_s[_p]))) return Fail(e, t.column, "malformed number");
    const std::string digits = _s.substr(b, _p - b);
    if (decimal) {
      t.kind = Tok::Decimal;
      t.d = std::strtod(digits.c_str(), nullptr);
      return true;
    }
    int64_t v = 0;
    for (char ch : digits) {
      // Both steps are checked, because signed overflow is undefined in C++.
      if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, ch - '0', &v))
        return Fail(e, t.column, "integer literal out of range");
    }
    t.kind = Tok::Int;
    t.i = v;
    return true;
  }
  bool String(Token& t, ScriptError& e) {
    ++_p;
    std::string out;
    while (true) {
      // A raw line break ends the string with an error; the escape `\n` is the way to include one.
      if (_p >= _s.size() || _s[_p] == '\n') return Fail(e, t.column, "unterminated string");
      char ch = _s[_p++];
      if (ch == '"') break;
      if (ch == '\\') {
        if (_p >= _s.size()) return Fail(e, t.column, "unterminated string");
        // After this read `_p` equals the 1-based column of the escape character. In `"a\q"` it is
        // 4, the column of the `q`, which the error below reports.
        char esc = _s[_p++];
        if (esc == '"' || esc == '\\')
          out += esc;
        else if (esc == 'n')
          out += '\n';
        else
          return Fail(e, static_cast<int>(_p), std::string("unknown escape '\\") + esc + "'");
      } else {
        out += ch;
      }
    }
    t.kind = Tok::String;
    t.text = std::move(out);
    return true;
  }
  // `$gold` ends at the first byte that is not a name byte, while `${my gold}` takes everything up
  // to the brace, blanks included and untrimmed. A lone `$` and `${}` both fail as empty.
  bool Variable(Token& t, ScriptError& e) {
    ++_p;
    if (_p < _s.size() && _s[_p] == '{') {
      size_t close = _s.find('}', _p + 1);
      if (close == std::string::npos) return Fail(e, t.column, "unterminated ${...} variable");
      t.text = _s.substr(_p + 1, close - _p - 1);
      _p = close + 1;
    } else {
      size_t b = _p;
      while (_p < _s.size() && IsNameByte(static_cast<unsigned char>(_s[_p]))) ++_p;
      t.text = _s.substr(b, _p - b);
    }
    if (t.text.empty()) return Fail(e, t.column, "empty variable name");
    t.kind = Tok::Variable;
    return true;
  }

  const std::string& _s;
  size_t _p = 0;
};

}  // namespace

// Recursive descent over the tokens of one text; every level of nesting is
// counted, so a hostile text fails with an error instead of exhausting the
// stack.
class ScriptParser {
 public:
  explicit ScriptParser(const std::string& s) : _lex(s) {}

  // Loads the first token and must succeed before any other parsing call, since the parser works
  // with one token of lookahead in `_t`.
  bool Start(ScriptError& e) { return Advance(e); }

  std::unique_ptr<ExprNode> Expression(ScriptError& e) { return Or(e); }

  bool AtEnd() const { return _t.kind == Tok::End; }
  bool AtSep() const { return _t.kind == Tok::Sep; }
  const Token& Current() const { return _t; }
  bool Advance(ScriptError& e) { return _lex.Next(_t, e); }

  // Parses `$name = expression` repeatedly, so `$a = 1; $b = $a + 1` gives two statements. Blank
  // lines and extra semicolons are skipped. Statements are appended as they are read, and
  // `DialogueScript::Parse` clears them if a later one fails.
  bool Statements(DialogueScript& script, ScriptError& e) {
    while (true) {
      while (AtSep())
        if (!Advance(e)) return false;
      if (AtEnd()) return true;
      if (_t.kind != Tok::Variable) return Fail(e, _t.column, "a statement begins with $name =");
      DialogueScript::Statement st;
      // Copied now because the next `Advance` overwrites `_t`.
      st.name = _t.text;
      if (!Advance(e)) return false;
      if (_t.kind != Tok::Assign) return Fail(e, _t.column, "expected '=' after $" + st.name);
      if (!Advance(e)) return false;
      auto value = Expression(e);
      if (!value) return false;
      if (!AtEnd() && !AtSep()) return Fail(e, _t.column, "expected ';' or a new line");
      st.value._root = std::move(value);
      script._statements.push_back(std::move(st));
    }
  }

 private:
  static bool Fail(ScriptError& e, int column, std::string m) {
    e = {column, std::move(m)};
    return false;
  }
  std::unique_ptr<ExprNode> Null(ScriptError& e, int column, std::string m) {
    Fail(e, column, std::move(m));
    return nullptr;
  }
  std::unique_ptr<ExprNode> Binary(Op op, int column, std::unique_ptr<ExprNode> l, std::unique_ptr<ExprNode> r,
                                   ScriptError& e) {
    auto n = std::make_unique<ExprNode>();
    n->op = op;
    n->column = column;
    // Must be computed before the moves below leave `l` and `r` null. A chain of plain operands
    // grows by one level per operator, so `1 + 1 + 1` has depth 3, and the 256th operator in such
    // a chain is refused at depth 257.
    n->depth = 1 + std::max(l->depth, r->depth);
    n->left = std::move(l);
    n->right = std::move(r);
    if (n->depth > MaxTreeDepth) return Null(e, column, "expression nested too deep");
    return n;
  }

  // Parses one precedence level: operands come from `sub`, the next tighter level, and are joined
  // as long as `match` accepts the current token. Folding into `left` makes operators
  // left-associative, so `8 - 3 - 2` is `(8 - 3) - 2`, which is 3.
  template <typename Sub, typename Match>
  std::unique_ptr<ExprNode> LeftChain(ScriptError& e, Sub sub, Match match) {
    auto left = (this->*sub)(e);
    if (!left) return nullptr;
    Op op;
    while (match(_t, op)) {
      // Taken before `Advance`, so runtime errors point at the operator and not at its right
      // operand.
      const int column = _t.column;
      if (!Advance(e)) return nullptr;
      auto right = (this->*sub)(e);
      if (!right) return nullptr;
      left = Binary(op, column, std::move(left), std::move(right), e);
      if (!left) return nullptr;
    }
    return left;
  }

  std::unique_ptr<ExprNode> Or(ScriptError& e) {
    return LeftChain(e, &ScriptParser::And, [](const Token& t, Op& op) {
      // Set even when the token does not match; `LeftChain` reads `op` only after a match.
      op = Op::Or;
      return t.kind == Tok::Or;
    });
  }
  std::unique_ptr<ExprNode> And(ScriptError& e) {
    return LeftChain(e, &ScriptParser::Compare, [](const Token& t, Op& op) {
      op = Op::And;
      return t.kind == Tok::And;
    });
  }
  // Comparisons chain like the other operators. `1 < 2 < 3` parses as `(1 < 2) < 3` and then fails
  // in `Eval`, because a boolean cannot be ordered against an integer.
  std::unique_ptr<ExprNode> Compare(ScriptError& e) {
    return LeftChain(e, &ScriptParser::Sum, [](const Token& t, Op& op) {
      if (t.kind != Tok::Op) return false;
      if (t.text == "==")
        op = Op::Eq;
      else if (t.text == "!=")
        op = Op::Ne;
      else if (t.text == "<")
        op = Op::Lt;
      else if (t.text == "<=")
        op = Op::Le;
      else if (t.text == ">")
        op = Op::Gt;
      else if (t.text == ">=")
        op = Op::Ge;
      else
        return false;
      return true;
    });
  }
  std::unique_ptr<ExprNode> Sum(ScriptError& e) {
    return LeftChain(e, &ScriptParser::Product, [](const Token& t, Op& op) {
      if (t.kind != Tok::Op) return false;
      if (t.text == "+")
        op = Op::Add;
      else if (t.text == "-")
        op = Op::Sub;
      else
        return false;
      return true;
    });
  }
  std::unique_ptr<ExprNode> Product(ScriptError& e) {
    return LeftChain(e, &ScriptParser::Unary, [](const Token& t, Op& op) {
      if (t.kind != Tok::Op) return false;
      if (t.text == "*")
        op = Op::Mul;
      else if (t.text == "/")
        op = Op::Div;
      else if (t.text == "%")
        op = Op::Mod;
      else
        return false;
      return true;
    });
  }
  // Both prefix operators bind tighter than any binary one. `not $a == 1` therefore means `(not
  // $a) == 1`; negating the comparison takes parentheses.
  std::unique_ptr<ExprNode> Unary(ScriptError& e) {
    const bool isNot = _t.kind == Tok::Not;
    const bool isNeg = _t.kind == Tok::Op && _t.text == "-";
    if (!isNot && !isNeg) return Primary(e);
    const int column = _t.column;
    // The counter is shared with parentheses. Error paths leave it raised, which has no effect
    // because a failure ends the whole parse.
    if (++_nesting > DialogueExpression::MaxNesting) return Null(e, column, "nesting deeper than 64");
    if (!Advance(e)) return nullptr;
    auto operand = Unary(e);
    --_nesting;
    if (!operand) return nullptr;
    auto n = std::make_unique<ExprNode>();
    n->op = isNot ? Op::Not : Op::Negate;
    n->column = column;
    n->depth = operand->depth + 1;
    n->left = std::move(operand);
    return n;
  }
  std::unique_ptr<ExprNode> Primary(ScriptError& e) {
    auto n = std::make_unique<ExprNode>();
    n->column = _t.column;
    switch (_t.kind) {
      case Tok::Int:
        n->literal = DialogueValue::Int(_t.i);
        break;
      case Tok::Decimal:
        n->literal = DialogueValue::Decimal(_t.d);
        break;
      case Tok::String:
        n->literal = DialogueValue::String(_t.text);
        break;
      case Tok::True:
        n->literal = DialogueValue::Bool(true);
        break;
      case Tok::False:
        n->literal = DialogueValue::Bool(false);
        break;
      case Tok::Nil:
        // A new node already holds a nil literal.
        break;
      case Tok::Variable:
        n->op = Op::Variable;
        n->name = _t.text;
        break;
      case Tok::LParen: {
        if (++_nesting > DialogueExpression::MaxNesting) return Null(e, n->column, "nesting deeper than 64");
        if (!Advance(e)) return nullptr;
        auto inner = Expression(e);
        if (!inner) return nullptr;
        if (_t.kind != Tok::RParen) return Null(e, _t.column, "expected ')'");
        --_nesting;
        if (!Advance(e)) return nullptr;
        // Parentheses add no node of their own; they shape the tree only through the order of
        // parsing.
        return inner;
      }
      case Tok::End:
        return Null(e, n->column, "unexpected end of text");
      default:
        return Null(e, n->column, "expected a value");
    }
    if (!Advance(e)) return nullptr;
    return n;
  }

  Lexer _lex;
  Token _t;
  int _nesting = 0;
};

namespace {

bool RunError(ScriptError& e, int column, std::string m) {
  e = {column, std::move(m)};
  return false;
}

// Evaluates operands first and writes `out` only on success. The recursion goes as deep as the
// tree, which the parser has capped.
bool Eval(const ExprNode& n, const DialogueVariables& vars, DialogueValue& out, ScriptError& e) {
  using K = DialogueValue::Kind;
  switch (n.op) {
    case Op::Literal:
      out = n.literal;
      return true;
    case Op::Variable:
      out = vars.Get(n.name);
      return true;
    case Op::Not: {
      DialogueValue v;
      if (!Eval(*n.left, vars, v, e)) return false;
      out = DialogueValue::Bool(!v.Truthy());
      return true;
    }
    case Op::Negate: {
      DialogueValue v;
      if (!Eval(*n.left, vars, v, e)) return false;
      if (v.kind() == K::Int) {
        // The lowest 64-bit integer has no positive counterpart, so negating it would overflow.
        if (v.AsInt() == std::numeric_limits<int64_t>::min()) return RunError(e, n.column, "integer overflow");
        out = DialogueValue::Int(-v.AsInt());
      } else if (v.kind() == K::Decimal) {
        out = DialogueValue::Decimal(-v.AsDecimal());
      } else {
        return RunError(e, n.column, std::string("cannot negate a ") + DialogueValue::KindName(v.kind()));
      }
      return true;
    }
    case Op::And:
    case Op::Or: {
      DialogueValue l;
      if (!Eval(*n.left, vars, l, e)) return false;
      // Short-circuits when the left side decides: a false left for `and`, a true left for `or`.
      // `$n != 0 and 10 / $n > 1` thus never divides by zero. The result is a boolean, not the
      // operand's own value.
      if (l.Truthy() == (n.op == Op::Or)) {
        out = DialogueValue::Bool(l.Truthy());
        return true;
      }
      DialogueValue r;
      if (!Eval(*n.right, vars, r, e)) return false;
      out = DialogueValue::Bool(r.Truthy());
      return true;
    }
    default:
      break;
  }
  DialogueValue l, r;
  // The left operand runs first, so its error is the one reported when both sides would fail.
  if (!Eval(*n.left, vars, l, e) || !Eval(*n.right, vars, r, e)) return false;
  if (n.op == Op::Eq || n.op == Op::Ne) {
    bool same;
    // Numbers compare across kinds, so `1 == 1.0` is true. Two integers are compared as integers,
    // because converting to double loses precision above 2^53.
    if (l.IsNumber() && r.IsNumber())
      same = (l.kind() == K::Int && r.kind() == K::Int) ? l.AsInt() == r.AsInt() : l.AsNumber() == r.AsNumber();
    else
      same = l == r;
    out = DialogueValue::Bool(n.op == Op::Eq ? same : !same);
    return true;
  }
  if (n.op == Op::Lt || n.op == Op::Le || n.op == Op::Gt || n.op == Op::Ge) {
    // Reduces each allowed pair to a negative, zero or positive result. Strings are ordered by
    // their characters, not by numeric value, so `"10" < "9"` holds.
    int cmp;
    if (l.kind() == K::Int && r.kind() == K::Int)
      cmp = l.AsInt() < r.AsInt() ? -1 : (l.AsInt() > r.AsInt() ? 1 : 0);
    else if (l.IsNumber() && r.IsNumber())
      cmp = l.AsNumber() < r.AsNumber() ? -1 : (l.AsNumber() > r.AsNumber() ? 1 : 0);
    else if (l.kind() == K::String && r.kind() == K::String)
      cmp = l.AsString().compare(r.AsString());
    else
      return RunError(e, n.column,
                      std::string("cannot order ") + DialogueValue::KindName(l.kind()) + " and " +
                          DialogueValue::KindName(r.kind()));
    bool b = n.op == Op::Lt ? cmp < 0 : n.op == Op::Le ? cmp <= 0 : n.op == Op::Gt ? cmp > 0 : cmp >= 0;
    out = DialogueValue::Bool(b);
    return true;
  }
  if (!l.IsNumber() || !r.IsNumber())
    return RunError(e, n.column,
                    std::string("arithmetic on ") + DialogueValue::KindName(l.kind()) + " and " +
                        DialogueValue::KindName(r.kind()));
  // Handled before the integer branch, so division gives a decimal even for two integers: `7 / 2`
  // is 3.5 and `6 / 2` is the decimal 3.
  if (n.op == Op::Div) {
    if (r.AsNumber() == 0) return RunError(e, n.column, "division by zero");
    out = DialogueValue::Decimal(l.AsNumber() / r.AsNumber());
    return true;
  }
  if (l.kind() == K::Int && r.kind() == K::Int) {
    int64_t a = l.AsInt(), b = r.AsInt(), v = 0;
    bool overflow = false;
    switch (n.op) {
      case Op::Add:
        overflow = __builtin_add_overflow(a, b, &v);
        break;
      case Op::Sub:
        overflow = __builtin_sub_overflow(a, b, &v);
        break;
      case Op::Mul:
        overflow = __builtin_mul_overflow(a, b, &v);
        break;
      case Op::Mod:
        if (b == 0) return RunError(e, n.column, "division by zero");
        // In C++ the lowest integer `% -1` overflows, and the remainder by -1 is 0 for any
        // integer. Otherwise the sign follows the left operand: `-7 % 3` is -1.
        v = (b == -1) ? 0 : a % b;
        break;
      default:
        break;
    }
    if (overflow) return RunError(e, n.column, "integer overflow");
    out = DialogueValue::Int(v);
    return true;
  }
  // Reached when at least one side is a decimal, so the other is converted: `7.5 % 2` gives 1.5.
  double a = l.AsNumber(), b = r.AsNumber(), v = 0;
  switch (n.op) {
    case Op::Add:
      v = a + b;
      break;
    case Op::Sub:
      v = a - b;
      break;
    case Op::Mul:
      v = a * b;
      break;
    case Op::Mod:
      if (b == 0) return RunError(e, n.column, "division by zero");
      v = std::fmod(a, b);
      break;
    default:
      break;
  }
  // Sums, differences and products too large for a double are reported here instead of being
  // stored as infinity.
  if (!std::isfinite(v)) return RunError(e, n.column, "decimal overflow");
  out = DialogueValue::Decimal(v);
  return true;
}

}  // namespace

// Defined here because destroying `_root` needs the complete `ExprNode`, which this source file
// defines.
DialogueExpression::DialogueExpression() = default;
DialogueExpression::~DialogueExpression() = default;
DialogueExpression::DialogueExpression(DialogueExpression&&) noexcept = default;
DialogueExpression& DialogueExpression::operator=(DialogueExpression&&) noexcept = default;

// The old tree goes first, so a failed parse leaves an expression without a tree, and that
// evaluates to true. Callers must not ignore a false return; `ConversationDatabase::Parse` puts
// "false" in its place.
bool DialogueExpression::Parse(const std::string& text, ScriptError& error) {
  _root.reset();
  if (text.size() > MaxTextBytes) {
    error = {1, "text longer than 4 KiB"};
    return false;
  }
  ScriptParser p(text);
  if (!p.Start(error)) return false;
  // Empty text, or only spaces and tabs, is accepted and leaves no tree. A line break or semicolon
  // is a token, so it does not count as blank.
  if (p.AtEnd()) return true;
  auto root = p.Expression(error);
  if (!root) return false;
  // A condition is a single expression: in `$a $b` the second variable is refused here.
  if (!p.AtEnd()) {
    error = {p.Current().column, "unexpected text after the condition"};
    return false;
  }
  _root = std::move(root);
  return true;
}

bool DialogueExpression::Evaluate(const DialogueVariables& vars, DialogueValue& out, ScriptError& error) const {
  if (!_root) {
    out = DialogueValue::Bool(true);
    return true;
  }
  return Eval(*_root, vars, out, error);
}

DialogueScript::DialogueScript() = default;
DialogueScript::~DialogueScript() = default;
DialogueScript::DialogueScript(DialogueScript&&) noexcept = default;
DialogueScript& DialogueScript::operator=(DialogueScript&&) noexcept = default;

bool DialogueScript::Parse(const std::string& text, ScriptError& error) {
  _statements.clear();
  if (text.size() > DialogueExpression::MaxTextBytes) {
    error = {1, "text longer than 4 KiB"};
    return false;
  }
  ScriptParser p(text);
  // Clearing on failure keeps the statements before the error from running as a partial script.
  if (!p.Start(error) || !p.Statements(*this, error)) {
    _statements.clear();
    return false;
  }
  return true;
}

// Each assignment is stored before the next is evaluated, so later statements see earlier results.
// There is no rollback: with `$gold` at 5, `$gold = $gold + 1; $x = 1 / 0` fails but leaves
// `$gold` at 6.
bool DialogueScript::Run(DialogueVariables& vars, ScriptError& error) const {
  for (const auto& st : _statements) {
    DialogueValue v;
    if (!st.value.Evaluate(vars, v, error)) return false;
    vars.Set(st.name, std::move(v));
  }
  return true;
}

}  // namespace VantrelPuzzle::Dialogue::Facility
