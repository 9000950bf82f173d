#!/usr/bin/env python3
"""The asset check on small temporary trees: the addresses it asks the catalog for and those it leaves alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-assets')

SOURCES = {
    'data/VantrelAtlasPathMaker.cpp': 'return "Item"; return "CharacterIcon/" + name + ".png";\n',
    'data/SkillTable.cpp': 'return "SkillIcon/" + Icon + ".png"; return "SkillPrefab/" + PrefabPath + ".prefab";\n',
    'stage/StageMap.h': 'BgFolder = "Assets/Project/BundleResources/ArtResources/Stages/StoryStageMapBg/";\n',
    'battle/staging/WinnerPosePlayer.cpp': 'return "Win Mount_" + m; return "Win " + r + "_" + m; x + " Perfect";\n',
    'data/TableEnums.h': ('enum class TotalCharacterType : int32_t { None = -1, MuscleMan = 1, Lady = 2, Bull = 101, '
                          'Horse = 102 };\nVANTREL_ENUM_MEMBERS(TotalCharacterType, {-1, "None"}, {1, "MuscleMan"}, '
                          '{2, "Lady"},\n                     {101, "Bull"}, {102, "Horse"})\n'),
}

TABLES = {
    'MountTable': {'datas': [{'Id': 3, 'MountType': 2, 'GameIcon': 'icon_mount_3', 'RanchPrefab': '',
                              'Parts1': 'horse_body'}]},
    'ItemTable': {'datas': [{'Id': 1001, 'Icon': 'item_1001', 'Name': 'Item/Name_1001'}]},
    'SkillTable': {'datas': [{'Id': 7, 'Icon': 'skill_7', 'PrefabPath': 'Strike'}, {'Id': 8, 'Icon': '',
                                                                                   'PrefabPath': 'Strike'}]},
    'MonsterSkillTable': {'datas': [{'Id': 2, 'Icon': '', 'PrefabPath': 'MonsterSkill/Roar'}]},
    'StageMapTable': {'datas': [{'Id': 1, 'MapBg': 'StageMap/Bg_1'}]},
    'RiderTable': {'datas': [{'Id': 2, 'RiderType': 2, 'BattlePrefab': 'rider_lady_battle'}]},
    'MonsterTable': {'datas': [{'Id': 11, 'CharacterType': 1, 'Icon': 'icon_monster_11'}]},
    'QuestTable': {'datas': [{'Id': 101, 'DialogueAssetName': 'QuestDialogue_Main', 'DialogueId': 'MainQuest_2'}]},
    'TotalWarRankingRewardTable': {'datas': [{'RankingRewardGroupId': 1, 'Icon': 'tier_1'}]},
}

POSES = ['Win Lady_Bull', 'Win Lady_Bull Perfect', 'Win Lady_Horse', 'Win Lady_Horse Perfect',
         'Win Mount_Bull', 'Win Mount_Bull Perfect', 'Win Mount_Horse', 'Win Mount_Horse Perfect']


def sprite(name):
    return {'type': 'sprite', 'name': name, 'width': 128, 'height': 128}


def pose(address):
    return {'type': 'template', 'kind': 'WinnerPose', 'params': {'timeline': address}}


CATALOG = {
    'CharacterIcon/icon_mount_3.png': sprite('icon_mount_3'),
    'Item[item_1001]': sprite('item_1001'),
    'SkillIcon/skill_7.png': sprite('skill_7'),
    'SkillIcon/skill_normal_8.png': sprite('skill_normal_8'),
    'SkillPrefab/Strike.prefab': {'type': 'template', 'kind': 'SkillLogic', 'params': {}},
    'SkillIcon/monster_skill_2.png': sprite('monster_skill_2'),
    'MonsterSkill/Roar': {'type': 'template', 'kind': 'SkillLogic', 'params': {}},
    'Assets/Project/BundleResources/ArtResources/Stages/StoryStageMapBg/StageMap/Bg_1.png': sprite('Bg_1'),
    'CharacterIcon/icon_monster_11.png': sprite('icon_monster_11'),
    'QuestDialogue_Main': {'type': 'text', 'file': 'story/QuestDialogue_Main.dialoguedata.json'},
    'tier_1': sprite('tier_1'),
    **{p: pose(p) for p in POSES},
}


class CheckAssets(unittest.TestCase):

    def tree(self, leave_out=(), catalog=None, tables=None, files=None):
        root = tempfile.mkdtemp()
        entries = {k: v for k, v in (catalog or CATALOG).items() if k not in leave_out}
        content = {name: text for name, text in SOURCES.items()}
        content['assets/catalog.json'] = json.dumps({'assets': entries})
        content['assets/story/QuestDialogue_Main.dialoguedata.json'] = '{}'
        for p in POSES:
            content[f'assets/timeline/{p}.timeline.json'] = '{}'
        for name, table in (tables or TABLES).items():
            content[f'assets/tables/{name}.json'] = json.dumps(table)
        content.update(files or {})
        for name, text in content.items():
            if text is None:
                continue
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)

    def test_a_full_catalog_passes(self):
        result = self.run_check(self.tree())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_each_address_named_fails_when_missing(self):
        where = {
            'CharacterIcon/icon_mount_3.png': 'MountTable row 3 GameIcon',
            'Item[item_1001]': 'ItemTable row 1001 Icon',
            'SkillIcon/skill_7.png': 'SkillTable row 7 Icon',
            'SkillIcon/skill_normal_8.png': 'SkillTable row 8 Icon empty, so by Id',
            'SkillPrefab/Strike.prefab': 'SkillTable row 7 PrefabPath',
            'SkillIcon/monster_skill_2.png': 'MonsterSkillTable row 2 Icon empty, so by Id',
            'MonsterSkill/Roar': 'MonsterSkillTable row 2 PrefabPath',
            'Assets/Project/BundleResources/ArtResources/Stages/StoryStageMapBg/StageMap/Bg_1.png':
                'StageMapTable row 1 MapBg',
            'QuestDialogue_Main': 'QuestTable row 101 DialogueAssetName',
            'tier_1': 'TotalWarRankingRewardTable row #1 Icon',
            'Win Lady_Bull': 'winner pose of RiderTable RiderType 2 against MonsterTable CharacterType 1',
            'Win Lady_Horse Perfect': 'winner pose of RiderTable RiderType 2 against MountTable MountType 2',
            'Win Mount_Bull Perfect': 'winner pose of MonsterTable CharacterType 1',
        }
        for address, shown in where.items():
            with self.subTest(address=address):
                result = self.run_check(self.tree(leave_out=[address]))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, f'assets/catalog.json: no asset "{address}" ({shown})\n')

    def test_an_entry_that_cannot_load_fails(self):
        cases = {
            'text file': ({'assets/story/QuestDialogue_Main.dialoguedata.json': None}, 'QuestDialogue_Main',
                          'its file story/QuestDialogue_Main.dialoguedata.json is missing',
                          'QuestTable row 101 DialogueAssetName'),
            'pose timeline': ({'assets/timeline/Win Mount_Horse.timeline.json': None}, 'Win Mount_Horse',
                              'its timeline timeline/Win Mount_Horse.timeline.json is missing',
                              'winner pose of MountTable MountType 2'),
        }
        for name, (gone, address, why, shown) in cases.items():
            with self.subTest(name):
                root = self.tree()
                for file in gone:
                    os.remove(os.path.join(root, file))
                result = self.run_check(root)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, f'assets/catalog.json: asset "{address}" cannot load: {why} ({shown})\n')

    def test_an_entry_found_by_its_guid_is_there(self):
        catalog = dict(CATALOG)
        del catalog['tier_1']
        catalog['trophy'] = {**sprite('tier_1'), 'guid': 'tier_1'}
        result = self.run_check(self.tree(catalog=catalog))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_columns_that_are_not_addresses_are_not_asked_for(self):
        # Empty cells without a default, model parts, columns nothing loads, plain texts.
        result = self.run_check(self.tree())
        for address in ['', 'horse_body', 'rider_lady_battle', 'MainQuest_2', 'Item/Name_1001']:
            with self.subTest(address=address):
                self.assertNotIn(f'"{address}"', result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_an_unlisted_column_named_like_an_asset_fails(self):
        tables = dict(TABLES)
        tables['ItemTable'] = {'datas': [{'Id': 1001, 'Icon': 'item_1001', 'BigIcon': 'item_big_1001'}]}
        result = self.run_check(self.tree(tables=tables))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, 'assets/tables/ItemTable.json: column BigIcon looks like an asset; '
                                        'list it in ADDRESSES or NOT_ADDRESSES of scripts/check-assets\n')

    def test_a_maker_whose_literal_left_its_file_is_an_error(self):
        cases = {
            'atlas maker': ('data/VantrelAtlasPathMaker.cpp', 'return "Item";\n', 'no longer holds "CharacterIcon/"'),
            'winner poses': ('battle/staging/WinnerPosePlayer.cpp', 'return "Win " + r;\n',
                             'no longer holds "Win Mount_"'),
            'pose names': ('data/TableEnums.h', 'enum class TotalCharacterType {};\n',
                           'no longer lists the TotalCharacterType names'),
        }
        for name, (file, text, message) in cases.items():
            with self.subTest(name):
                result = self.run_check(self.tree(files={file: text}))
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)

    def test_an_unreadable_file_is_an_error(self):
        cases = {
            'table': ('assets/tables/MailTable.json', 'assets/tables/MailTable.json: not JSON'),
            'catalog': ('assets/catalog.json', 'assets/catalog.json: not JSON'),
        }
        for name, (file, message) in cases.items():
            with self.subTest(name):
                result = self.run_check(self.tree(files={file: '{ not json'}))
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)


if __name__ == '__main__':
    unittest.main()
