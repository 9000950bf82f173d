#!/usr/bin/env python3
"""The goal table check on small temporary trees: what it refuses and what it lets through."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-readme-goals')

MAIN = """\
namespace {
// The goals played without a script ("not-a-goal" is only a comment).
bool BuiltInGoal(const std::string& goal) {
  return goal == "lobby" || goal == "stage-end" ||
         goal == "capture";
}
std::string Other() { return "elsewhere"; }
}  // namespace
"""

TABLE = """\
# A client

Some words | with a pipe.

| Goal | What it plays | Needs | Ends with |
|------|---------------|-------|-----------|
{rows}
After the table.

| Goal | a second table is not read |
|------|----------------------------|
| `ghost` | x |
"""

ROWS = ['| `lobby` | the boot | nothing | `lobby: reached` |',
        '| `stage-end` | a stage | nothing | `battle: won` |',
        '| `capture` | a search | nothing | `captured` |',
        '| `ranking` | the ranking | nothing | `script: done` |',
        '| `mail` | the mail | a new account | `script: done` |']

# capture is a script and a built-in goal at once: one row holds it.
SCRIPTS = ['capture', 'ranking', 'mail']


def run(rows=ROWS, scripts=SCRIPTS, main=MAIN, extra=None):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'app', 'scripts', 'fixtures'))
        files = {'README.md': TABLE.format(rows='\n'.join(rows)), 'app/main.cpp': main,
                 # Neither a README nor a script in a folder below is a goal.
                 'app/scripts/README.md': '# scripts\n', 'app/scripts/fixtures/failing.txt': 'wait x\n'}
        files.update({f'app/scripts/{name}.txt': 'wait VantrelLobbyUI\n' for name in scripts})
        files.update(extra or {})
        for path, text in files.items():
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr


class CheckReadmeGoals(unittest.TestCase):
    def test_table_holding_every_script_and_built_in_goal_once_passes(self):
        self.assertEqual(run()[:2], (0, []))

    def test_each_difference_fails_with_one_line_naming_it(self):
        cases = [
            ('a script missing', ROWS[:4], SCRIPTS,
             ['README.md: goal "mail" (app/scripts/mail.txt) is missing from the goal table']),
            ('a built-in goal missing', ROWS[1:], SCRIPTS,
             ['README.md: goal "lobby" (built into app/main.cpp) is missing from the goal table']),
            ('a new script not yet in the table', ROWS, SCRIPTS + ['gacha'],
             ['README.md: goal "gacha" (app/scripts/gacha.txt) is missing from the goal table']),
            ('a goal whose script is gone', ROWS, ['capture', 'ranking'],
             ['README.md:11: the goal table names "mail", which is neither a script in app/scripts '
              'nor a built-in goal of app/main.cpp']),
            ('a goal named twice', ROWS + [ROWS[3]], SCRIPTS,
             ['README.md:12: the goal table names "ranking" again (first on line 10)']),
            ('a row without a goal in backticks', ROWS + ['| ranking-again | x | y | z |'], SCRIPTS,
             ['README.md:12: a goal row starts with one goal name in backticks, not "ranking-again"']),
        ]
        for name, rows, scripts, lines in cases:
            with self.subTest(name):
                code, out, err = run(rows, scripts)
                self.assertEqual((code, out), (1, lines))
                self.assertIn('1 difference(s)', err)

    def test_every_difference_is_named_in_one_run(self):
        code, out, _ = run(ROWS[1:3], SCRIPTS + ['gacha'])
        self.assertEqual(code, 1)
        self.assertEqual([line.split('"')[1] for line in out], ['gacha', 'lobby', 'mail', 'ranking'])

    def test_missing_sources_stop_the_check_naming_what_is_missing(self):
        cases = [
            ('no goal table', {'README.md': '# A client\n\n| Option | x |\n|---|---|\n| `--fresh` | y |\n'},
             'README.md: no goal table'),
            ('no BuiltInGoal', {'app/main.cpp': 'int main() { return 0; }\n'}, 'app/main.cpp: no BuiltInGoal()'),
            ('a BuiltInGoal naming nothing',
             {'app/main.cpp': 'bool BuiltInGoal(const std::string& goal) {\n  return false;  // "lobby"\n}\n'},
             'app/main.cpp: BuiltInGoal() names no goal'),
        ]
        for name, extra, message in cases:
            with self.subTest(name):
                code, out, err = run(extra=extra)
                self.assertEqual((code, out), (2, []))
                self.assertIn(message, err)


if __name__ == '__main__':
    unittest.main()
