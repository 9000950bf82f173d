/*
 * Checks the small language of dialogue conditions and scripts: what expressions evaluate to, at
 * which column errors are reported, and which sizes are refused. Eval parses a text and, if that
 * worked, evaluates it against a set of variables, keeping both results in one Outcome. The tables
 * of cases run through it, while the size and script tests call the parser classes directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "story/facility/DialogueScript.h"

using namespace VantrelPuzzle::Dialogue::Facility;

namespace {

// One error field serves both steps: if parsed is false it holds the parse error, and if parsed is
// true and ran is false, the run error.
struct Outcome {
  bool parsed = false;
  bool ran = false;
  DialogueValue value;
  ScriptError error;
};

Outcome Eval(const std::string& text, const DialogueVariables& vars) {
  Outcome o;
  DialogueExpression e;
  o.parsed = e.Parse(text, o.error);
  if (o.parsed) o.ran = e.Evaluate(vars, o.value, o.error);
  return o;
}

DialogueVariables Sample() {
  DialogueVariables v;
  v.Set("Progress", DialogueValue::Int(2));
  v.Set("TriggerId", DialogueValue::String("시작_퀘스트_111"));
  v.Set("훈련소_레벨", DialogueValue::Int(3));
  // A name with a space has to be written as ${a b} in the text.
  v.Set("a b", DialogueValue::Bool(true));
  return v;
}

}  // namespace

TEST(DialogueInterpreter, ConditionsEvaluateByTheTable) {
  struct Case {
    const char* text;
    DialogueValue expected;
  };
  const DialogueValue T = DialogueValue::Bool(true), F = DialogueValue::Bool(false);
  // Integers and decimals compare by value, but a number does not equal a string. Dividing
  // integers may give a decimal: 7 / 2 is 3.5.
  const Case cases[] = {
      {"$TriggerId == \"시작_퀘스트_111\" and $Progress < 3", T},
      {"$훈련소_레벨 >= 3", T},
      {"${a b}", T},
      {"1 == 1.0", T},
      {"1 == \"1\"", F},
      {"nil == $missing", T},
      {"not $missing", T},
      {"not 0", F},  // only nil and false are false
      {"1 + 2 * 3", DialogueValue::Int(7)},
      {"(1 + 2) * 3", DialogueValue::Int(9)},
      {"7 / 2", DialogueValue::Decimal(3.5)},
      {"7 % 3", DialogueValue::Int(1)},
      {"-3 + 1", DialogueValue::Int(-2)},
      {"\"b\" > \"a\"", T},
      {"\"a\\\"b\\n\" == \"a\\\"b\\n\"", T},
      {"false or 1 == 1 and 2 == 3", F},
      {"true or 1 / 0", T},  // short-circuit: the right side never runs
      {"false and 1 / 0", F},
      {"", T},  // the absent condition holds
  };
  const DialogueVariables vars = Sample();
  for (const auto& c : cases) {
    Outcome o = Eval(c.text, vars);
    ASSERT_TRUE(o.parsed && o.ran) << c.text << ": " << o.error.ToText();
    EXPECT_EQ(o.value, c.expected) << c.text << " gave " << o.value.ToText();
  }
}

TEST(DialogueInterpreter, RunErrorsNameTheColumnAndNeverThrow) {
  struct Case {
    const char* text;
    int column;
  };
  // Columns count from 1 and point at the operator that failed: in the first case the number takes
  // 19 columns and a space, so the plus is at 21. Integer overflow is an error and does not wrap;
  // the last product is 2 to the power 63, one above the largest value.
  const Case cases[] = {
      {"9223372036854775807 + 1", 21},
      {"1 / 0", 3},
      {"5 % 0", 3},
      {"\"2\" < 3", 5},
      {"$unset > 1", 8},  // "Progress" unset reads nil: ordering fails
      {"-\"x\"", 1},
      {"\"a\" + 1", 5},
      {"2 * 4611686018427387904", 3},
  };
  const DialogueVariables vars = Sample();
  for (const auto& c : cases) {
    Outcome o = Eval(c.text, vars);
    ASSERT_TRUE(o.parsed) << c.text;
    EXPECT_FALSE(o.ran) << c.text;
    EXPECT_EQ(o.error.column, c.column) << c.text << ": " << o.error.ToText();
  }
}

TEST(DialogueInterpreter, MalformedTextIsAParseErrorWithItsColumn) {
  struct Case {
    const char* text;
    int column;
  };
  // Where something is missing at the end, the column is one past the text: "$x ==" has 5
  // characters and gives 6. An open string or name is reported where it begins, and a bad escape
  // at the letter after the backslash.
  const Case cases[] = {
      {"$x ==", 6}, {"(1 + 2", 7}, {"\"open", 1},  {"os.execute(\"rm\")", 1},  // no calls, no host names
      {"1 2", 3},   {"$", 1},      {"\"\\q\"", 3}, {"99999999999999999999", 1}, {"1 & 2", 3}, {"${unclosed", 1},
  };
  for (const auto& c : cases) {
    Outcome o = Eval(c.text, {});
    EXPECT_FALSE(o.parsed) << c.text;
    EXPECT_EQ(o.error.column, c.column) << c.text << ": " << o.error.ToText();
  }
}

TEST(DialogueInterpreter, HostileSizesAreRefusedNotRecursedInto) {
  ScriptError e;
  DialogueExpression deep;
  EXPECT_FALSE(deep.Parse(std::string(65, '(') + "1" + std::string(65, ')'), e));
  EXPECT_NE(e.message.find("64"), std::string::npos);
  DialogueExpression nots;
  EXPECT_FALSE(nots.Parse(std::string(200, '-') + "1", e));
  DialogueExpression chain;
  std::string sum = "1";
  // This text is only 601 characters long and has no brackets, so a long flat chain is refused
  // too.
  for (int i = 0; i < 300; ++i) sum += "+1";
  EXPECT_FALSE(chain.Parse(sum, e));
  DialogueExpression big;
  EXPECT_FALSE(big.Parse(std::string(4097, '1'), e));
  DialogueExpression ok;
  EXPECT_TRUE(ok.Parse(std::string(64, '(') + "1" + std::string(64, ')'), e)) << e.ToText();
}

TEST(DialogueInterpreter, ScriptsAssignInOrderAndStopAtARunError) {
  DialogueVariables vars;
  DialogueScript s;
  ScriptError e;
  ASSERT_TRUE(s.Parse("$Step = 1; $name = \"a;b\"\n$Step = $Step + 1; $bad = 1 / 0; $after = true", e)) << e.ToText();
  // There is no rollback: the assignments before the division by zero stay, and those after it are
  // not run.
  EXPECT_FALSE(s.Run(vars, e));
  EXPECT_EQ(vars.Get("Step"), DialogueValue::Int(2));
  EXPECT_EQ(vars.Get("name"), DialogueValue::String("a;b"));
  EXPECT_TRUE(vars.Get("after").IsNil());

  DialogueScript broken;
  EXPECT_FALSE(broken.Parse("$x = 1; y = 2", e));
  // One bad statement leaves the whole script empty, so the valid $x = 1 before it cannot run
  // either. Column 9 is the y.
  EXPECT_TRUE(broken.Empty());
  EXPECT_EQ(e.column, 9);
  EXPECT_FALSE(broken.Parse("$x == 1", e));
}
