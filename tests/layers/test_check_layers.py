#!/usr/bin/env python3
"""The include check on small temporary trees: what it refuses and what it lets through."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-layers')

LAYERS = """\
low          1 low
high         2 high
high/testing 3 drivers
*/testing    3 drivers
"""


def run(files, layers=LAYERS, extra=()):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'cmake'))
        with open(os.path.join(root, 'cmake', 'layers.txt'), 'w') as f:
            f.write(layers)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        # Not a git checkout: the script walks the folder.
        done = subprocess.run([sys.executable, SCRIPT, '--root', root, *extra], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr


class CheckLayers(unittest.TestCase):
    def test_climbing_include_fails_with_one_line_naming_file_line_and_layers(self):
        code, lines, err = run({
            'low/A.h': '#pragma once\n\n#include "high/B.h"\n',
            'high/B.h': '#pragma once\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, ['low/A.h:3: includes high/B.h (low -> high): '
                                 'a layer may include only itself and the layers below'])
        self.assertIn('1 include(s) climb', err)

    def test_includes_down_and_within_a_layer_pass(self):
        code, lines, _ = run({
            'low/A.h': '#pragma once\n#include "low/C.h"\n',
            'low/C.h': '#pragma once\n',
            'high/B.cpp': '#include "low/A.h"\n#include "high/D.h"\n#include <vector>\n',
            'high/D.h': '#pragma once\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_forward_declaration_of_a_higher_type_is_not_an_include(self):
        code, lines, _ = run({
            'low/A.h': '#pragma once\nnamespace high { class B; }\n// #include "high/B.h" would climb\n',
            'high/B.h': '#pragma once\n#include "low/A.h"\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_longest_folder_wins_and_testing_folders_count_as_drivers(self):
        code, lines, _ = run({
            'high/testing/Fake.h': '#pragma once\n#include "high/B.h"\n',
            'low/testing/Fake.h': '#pragma once\n#include "high/B.h"\n',
            'high/B.h': '#pragma once\n',
            'low/Uses.h': '#pragma once\n#include "low/testing/Fake.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith('low/Uses.h:2: includes low/testing/Fake.h (low -> drivers)'), lines[0])

    def test_include_beside_the_source_is_resolved(self):
        code, lines, _ = run({
            'low/A.cpp': '#include "Near.h"\n',
            'low/Near.h': '#pragma once\n#include "../high/B.h"\n',
            'high/B.h': '#pragma once\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual([l.split(':')[0] for l in lines], ['low/Near.h'])

    def test_files_outside_every_layer_and_unknown_includes_are_ignored(self):
        code, lines, _ = run({
            'other/X.cpp': '#include "high/B.h"\n',
            'low/A.cpp': '#include "Generated.h"\n',
            'high/B.h': '#pragma once\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_pairs_lists_folders_of_one_layer_that_include_each_other_both_ways(self):
        code, lines, _ = run({
            'high/A.cpp': '#include "peer/B.h"\n#include "peer/C.h"\n#include "low/L.h"\n',
            'peer/B.h': '#pragma once\n#include "high/A.h"\n',
            'peer/C.h': '#pragma once\n',
            'high/A.h': '#pragma once\n',
            'low/L.h': '#pragma once\n',
            'high/testing/T.cpp': '#include "peer/B.h"\n',
            'peer/testing/U.cpp': '#include "high/A.h"\n',
        }, layers=LAYERS + 'peer 2 high\n', extra=('--pairs',))
        self.assertEqual(code, 0)
        self.assertEqual(lines, ['high <-> peer: 2 / 1 includes',
                                 'check-layers: 1 folder pair(s) include each other both ways'])

    def test_the_ui_kit_may_not_include_a_screen_nor_a_screen_a_scene(self):
        with open(os.path.join(os.path.dirname(SCRIPT), '..', 'cmake', 'layers.txt')) as f:
            project = f.read()
        code, lines, _ = run({
            'gameui/common/Box.h': '#pragma once\n#include "lobby/Lobby.h"\n#include "scenenav/GameSceneShotCut.h"\n',
            'lobby/Lobby.h': '#pragma once\n#include "gameui/common/Box.h"\n#include "root/scene/MainRoot.h"\n',
            'scenenav/GameSceneShotCut.h': '#pragma once\n',
            'root/scene/MainRoot.h': '#pragma once\n',
        }, layers=project)
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'gameui/common/Box.h:2: includes lobby/Lobby.h (gameui -> game): '
            'a layer may include only itself and the layers below',
            'lobby/Lobby.h:3: includes root/scene/MainRoot.h (game -> root): '
            'a layer may include only itself and the layers below',
        ])

    def test_malformed_layer_line_is_reported(self):
        code, _, err = run({'low/A.h': ''}, layers='low one\n')
        self.assertNotEqual(code, 0)
        self.assertIn('layers.txt:1', err)


if __name__ == '__main__':
    unittest.main()
