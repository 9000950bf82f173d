#!/usr/bin/env python3
"""The localisation check on small temporary trees: the keys it asks the sheet for and those it leaves alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-localization')

SOURCE = """\
#include "data/localization/Localization.h"
// "Menu/InAComment" is only a comment.
/* "Menu/InABlock" neither. */
std::string A() { return Localization::GetLocalString("Menu/Asked"); }
std::string B(bool x) { return Localization::GetLocalString(x ? "Menu/Yes" : "Menu/No", 1); }
static const char* const keys[] = {"Common/Slot_Hair", "Common/Slot_Acc"};
std::string C() { return Localization::GetLocalString("타이틀"); }
std::string D(int id) { return Localization::GetLocalString("Design/" + std::to_string(id)); }
std::string E() { return "SkillIcon/skill_1.png"; }
std::string F() { return Engine::Format::Composite("{0} ({1}/{2})", 1, 2, 3); }
"""

RANKS = 'std::string R(int r) { return Localization::GetLocalString("TotalWar/Rank" + std::to_string(r)); }\n'

TABLES = {
    'ItemTable.json': {'datas': [{'Id': 1, 'Name': 'Item/Name_1', 'Desc': 'Item/Desc_1', 'Icon': 'Gold/Icon'}]},
    'SkillTable.json': {'datas': [{'Id': 7, 'Name': 'Skill/Name_7'}, {'Id': 8, 'Name': ''}]},
}

ASKED = ['Menu/Asked', 'Menu/Yes', 'Menu/No', 'Common/Slot_Hair', 'Common/Slot_Acc', '타이틀',
         'TotalWar/Rank1', 'TotalWar/Rank2', 'TotalWar/Rank3',
         'Item/Name_1', 'Item/Desc_1', 'Skill/Name_7', 'Design/8']


def sheet(keys):
    return 'Key,ko,en\n' + ''.join(f'{k},"{k}, ko",{k} en\n' for k in keys)


class CheckLocalization(unittest.TestCase):

    def tree(self, keys, extra_files=None):
        root = tempfile.mkdtemp()
        files = {
            'hero/Strings.cpp': SOURCE,
            'stage/totalwar/UITotalWarRewardPopup.cpp': RANKS,
            'tests/hero/StringsTest.cpp': 'auto k = Localization::GetLocalString("Common/Hello");\n',
            'bench/Tables.cpp': 'auto k = Localization::GetLocalString("Common/Plain");\n',
            'server/Mail.cpp': 'auto k = "Mail/Server_Only";\n',
            'hero/testing/FakeStrings.h': 'auto k = "Menu/Fake";\n',
            'assets/localization/Localization.csv': sheet(keys),
        }
        for name, table in TABLES.items():
            files['assets/tables/' + name] = json.dumps(table)
        files.update(extra_files or {})
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)

    def test_a_full_sheet_passes(self):
        result = self.run_check(self.tree(ASKED))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_each_key_asked_for_fails_when_missing(self):
        where = {
            'Menu/Asked': 'hero/Strings.cpp:4',
            'Menu/No': 'hero/Strings.cpp:5',
            'Common/Slot_Acc': 'hero/Strings.cpp:6',
            '타이틀': 'hero/Strings.cpp:7',
            'TotalWar/Rank2': 'built in stage/totalwar/UITotalWarRewardPopup.cpp',
            'Item/Desc_1': 'assets/tables/ItemTable.json Desc',
            'Design/8': 'assets/tables/SkillTable.json Id 8 with no Name',
        }
        for key, shown in where.items():
            with self.subTest(key=key):
                result = self.run_check(self.tree([k for k in ASKED if k != key]))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout,
                                 f'assets/localization/Localization.csv: no row "{key}" ({shown})\n')

    def test_keys_outside_the_client_are_not_asked_for(self):
        # Comments, pieces joined by "+", addresses, format strings, tests, benchmarks, stand-ins, test doubles.
        result = self.run_check(self.tree(ASKED))
        for key in ['Menu/InAComment', 'Menu/InABlock', 'Design/', 'TotalWar/Rank', 'SkillIcon/skill_1.png',
                    'Common/Hello', 'Common/Plain', 'Mail/Server_Only', 'Menu/Fake', 'Gold/Icon']:
            with self.subTest(key=key):
                self.assertNotIn(f'"{key}"', result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_built_family_whose_literal_left_its_file_is_an_error(self):
        root = self.tree(ASKED, {'stage/totalwar/UITotalWarRewardPopup.cpp': 'int R();\n'})
        result = self.run_check(root)
        self.assertEqual(result.returncode, 2)
        self.assertIn('no longer holds "TotalWar/Rank"', result.stderr)

    def test_an_unreadable_table_is_an_error(self):
        result = self.run_check(self.tree(ASKED, {'assets/tables/MailTable.json': '{ not json'}))
        self.assertEqual(result.returncode, 2)
        self.assertIn('assets/tables/MailTable.json: not JSON', result.stderr)


if __name__ == '__main__':
    unittest.main()
