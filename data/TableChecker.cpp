/*
 * Loads all tables named by the root data of an assets directory and reports, as lines of text,
 * what is wrong with them; it can also rewrite two tables into their sorted, summed form. A check
 * goes from catalog to root data to single tables, then to the language sheet, and only when every
 * table loaded to the checks between tables, since those follow the table pointers. Problems are
 * collected and not thrown, so one run shows many. Both entry points switch the shared
 * AssetCatalog root and set it back at the end, so they must not overlap.
 */
#include "data/TableChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Data {

namespace {

// Reports repeated keys of one JSON object, which a parse would drop silently.
class DuplicateKeyFinder : public nlohmann::json::json_sax_t {
 public:
  // One entry per repeat, so a key written three times in one object appears twice.
  std::vector<std::string> found;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // The path is taken before Value moves the parent array's index on, so it names this object
    // itself. In {"datas":[{"Id":1,"Id":2}]} the inner object gets the path datas[0], and its
    // second Id is reported as duplicate key Id in datas[0].
    std::string path = Path();
    Value();
    frames_.push_back({true, {}, 0, path, {}});
    return true;
  }
  bool key(string_t& k) override {
    auto& f = frames_.back();
    // The parser calls key only inside an object, so a frame is always open. A set per frame lets
    // the same key appear in different objects.
    if (!f.keys.insert(k).second) found.push_back("duplicate key " + k + (f.path.empty() ? "" : " in " + f.path));
    // Remembered so that an object or array which follows as the value can name itself by this
    // key.
    f.current = k;
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    // Same order as for objects: an array nested in an array has to be named before the outer
    // index advances.
    std::string path = Path();
    Value();
    frames_.push_back({false, {}, 0, path, {}});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  // Malformed text ends the scan without a line of its own; the same text goes on to the real
  // parse afterwards.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // One open object or array. keys and current serve objects only, index serves arrays only, and
  // path is where the container itself sits, empty for the root.
  struct Frame {
    bool object;
    std::set<std::string> keys;
    size_t index;
    std::string path;
    std::string current;
  };
  // Names the value about to be read: the member name joined by a dot inside an object, the
  // bracketed index inside an array. At the root there is no frame and the path is empty.
  std::string Path() const {
    if (frames_.empty()) return {};
    const Frame& f = frames_.back();
    std::string here = f.object ? f.current : "[" + std::to_string(f.index) + "]";
    if (f.path.empty()) return here;
    return f.object ? f.path + "." + here : f.path + here;
  }
  // Counts the elements of an array, containers included, so index is the position of the next
  // element. Inside an object nothing moves, as the key gives the position.
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  std::vector<Frame> frames_;
};

// One run over one assets directory. Findings add up in out and the loaded tables stay in set_, so
// a new run needs a new instance.
class Checker {
 public:
  std::vector<std::string> out;

  // Failures in the catalog entry or the root data end the run at once, because without the root
  // data no table address is known.
  void Run() {
    auto rootEntry = Engine::AssetCatalog::Find(DataTable::Address);
    if (!rootEntry) return Line("catalog.json: no entry " + std::string(DataTable::Address));
    std::string rootFile;
    // The string test comes before get, which would throw on another JSON type, outside any try
    // block of this method.
    if (auto it = rootEntry->params.find("file"); it != rootEntry->params.end() && it->is_string())
      rootFile = it->get<std::string>();
    if (rootFile.empty()) return Line("catalog.json: " + std::string(DataTable::Address) + " names no params.file");
    std::vector<std::pair<std::string, std::string>> fields;
    try {
      DataTableSet::TableText text = ReadRootFile(rootFile);
      CheckDuplicateKeys(text);
      fields = DataTableSet::ReadRootData(text.text, text.fileName);
    } catch (const std::exception& e) {
      return Line(e.what());
    }
    bool allLoaded = true;
    // fields[i] is loaded by tables[i], so ReadRootData must give its fields in the order of
    // Tables().
    auto tables = DataTableSet::Tables();
    for (size_t i = 0; i < fields.size(); ++i) {
      // A try per table lets the remaining tables load and be checked after one fails.
      try {
        DataTableSet::TableText text = DataTable::ReadCatalogText(fields[i].second);
        files_[fields[i].first] = text.fileName;
        CheckDuplicateKeys(text);
        tables[i].load(set_, ParseTableJson(text.text, text.fileName), text.fileName);
      } catch (const std::exception& e) {
        Line(e.what());
        allLoaded = false;
      }
    }
    // The sheet is read even if a table failed, so its own errors show in the same run.
    LoadSheet();
    // CheckRows and CheckGameRows follow pointers to many tables and compare their rows, so they
    // run only on a complete set.
    if (!allLoaded) return;
    // A throw from ValidateTables becomes one line and the row checks still run, since all tables
    // are loaded.
    try {
      set_.ValidateTables([&](std::string_view field) { return File(field); });
    } catch (const std::exception& e) {
      Line(e.what());
    }
    CheckRows();
    CheckGameRows();
  }

 private:
  void Line(std::string text) { out.push_back(std::move(text)); }
  // Row numbers are positions in the array, counted from 0, not Ids.
  void Row(std::string_view field, size_t row, const std::string& problem) {
    Line(File(field) + ": row " + std::to_string(row) + ": " + problem);
  }
  // Falls back on the field name when no file has been noted for it.
  std::string File(std::string_view field) const {
    auto it = files_.find(std::string(field));
    return it == files_.end() ? std::string(field) : it->second;
  }

  // The root file is only named in a parameter of the DataTable entry, while ReadCatalogText wants
  // an address, so the file is registered under a made-up one for the read. It thereby takes the
  // same path as the tables and yields the same TableText.
  static DataTableSet::TableText ReadRootFile(const std::string& rootFile) {
    Engine::CatalogEntry e;
    e.address = "<root data>";
    e.type = Engine::AssetType::Text;
    e.file = rootFile;
    Engine::AssetCatalog::Register(e);
    auto text = DataTable::ReadCatalogText(e.address);
    Engine::AssetCatalog::Unregister(e.address);
    return text;
  }

  void CheckDuplicateKeys(const DataTableSet::TableText& text) {
    DuplicateKeyFinder finder;
    // The last argument turns strict mode off, so the scan ends after the first JSON value and
    // does not judge what follows it.
    nlohmann::json::sax_parse(text.text, &finder, nlohmann::json::input_format_t::json, false);
    for (auto& f : finder.found) Line(text.fileName + ": " + f);
  }

  void LoadSheet() {
    // The manager is reached through static calls and outlives this object, so it is reset before
    // the sheet of this directory goes in.
    LocalizationManager::ResetForTests();
    try {
      DataTableSet::TableText sheet = DataTable::ReadCatalogText(std::string(Localization::SheetAddress));
      sheetFile_ = sheet.fileName;
      LocalizationManager::ImportCsv(sheet.text, sheet.fileName);
      // Set last, so a sheet that fails to load or import switches the key checks off instead of
      // producing a line for each key and language.
      sheetLoaded_ = true;
    } catch (const std::exception& e) {
      Line(e.what());
    }
  }

  // Item ids share one number space: an id inside one of four ranges belongs to another table and
  // is looked up there after taking off the range's minimum. EquipmentItemMinID + 7, for example,
  // asks the equipment table for Id 7. Ids outside the ranges are looked up in the item table
  // itself.
  bool ItemExists(int32_t id) const {
    // While the equipment table has a duplicate Id, every id in the range passes; CheckRows
    // reports the duplicate, and references to equipment items add no lines of their own.
    if (id >= ItemTable::EquipmentItemMinID && id <= ItemTable::EquipmentItemMaxID)
      return set_.equipmentTable->FindEquipmentData(id - ItemTable::EquipmentItemMinID) ||
             set_.equipmentTable->DuplicateId();
    if (id >= ItemTable::MountItemMinID && id <= ItemTable::MountItemMaxID)
      return set_.mountTable->FindMountData(id - ItemTable::MountItemMinID);
    if (id >= ItemTable::CostumeItemMinID && id <= ItemTable::CostumeItemMaxID)
      return set_.costumeTable->FindCostumeData(id - ItemTable::CostumeItemMinID);
    if (id >= ItemTable::MountBabyItemMinID && id <= ItemTable::MountBabyItemMaxID)
      return set_.mountBabyTable->FindMountBabyData(id - ItemTable::MountBabyItemMinID);
    return set_.itemTable->FindPlain(id);
  }

  // Zero means "none" in every reference column.
  void Item(std::string_view field, size_t row, std::string_view column, int32_t id) {
    if (id != 0 && !ItemExists(id))
      Row(field, row, std::string(column) + ": item " + std::to_string(id) + " has no row");
  }
  void Skill(std::string_view field, size_t row, std::string_view column, int32_t id) {
    if (id != 0 && !set_.skillTable->FindSkillTableData(id))
      Row(field, row, std::string(column) + ": skill " + std::to_string(id) + " has no row");
  }
  // The caller works out exists before the call, so its lookup also runs for id 0 and must cope
  // with it; the result is then ignored.
  void Ref(std::string_view field, size_t row, std::string_view column, int32_t id, bool exists,
           std::string_view what) {
    if (id != 0 && !exists)
      Row(field, row, std::string(column) + ": " + std::string(what) + " " + std::to_string(id) + " has no row");
  }
  // Reports one line per missing language. An empty key is accepted as no text.
  void Key(std::string_view field, size_t row, std::string_view column, const std::string& key) {
    if (key.empty() || !sheetLoaded_) return;
    for (const std::string& lang : LocalizationManager::Languages()) {
      if (!LocalizationManager::HasTranslation(key, lang))
        Row(field, row, std::string(column) + ": key " + key + " has no " + lang + " text in " + sheetFile_);
    }
  }

  // Looks for enum cells whose number is no member of their enum. The type of each cell is tested
  // at compile time, so cells that are not named enums produce no check at all. The template
  // parameter Row hides the method of the same name, which is why the call goes through this.
  template <class Row>
  void Enums(std::string_view field, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      ForEachCell(rows[i], [&](std::string_view column, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (NamedEnum<V>) {
          if (!IsMember(value))
            this->Row(field, i,
                      std::string(column) + ": " + std::to_string(static_cast<int64_t>(value)) + " is not a " +
                          Engine::TypeName<V>::Short());
        }
      });
    }
  }

  // Expects a full set_, as the table pointers are followed without a test. Lines come out row by
  // row, so one bad id used in several rows gives several lines.
  void CheckRows() {
    const DataTableSet& s = set_;
    Enums("itemTable", s.itemTable->datas);
    Enums("rewardInfoTable", s.rewardInfoTable->data);
    Enums("monster", s.monster->datas);
    Enums("skillTable", s.skillTable->datas);
    Enums("riderTable", s.riderTable->datas);
    Enums("riderGradeTable", s.riderGradeTable->datas);
    Enums("mountTable", s.mountTable->datas);
    Enums("mountTameTable", s.mountTameTable->datas);
    Enums("mountBabyTable", s.mountBabyTable->datas);
    Enums("equipmentTable", s.equipmentTable->datas);
    Enums("costumeTable", s.costumeTable->datas);

    // Group and package ids are gathered once; the loops below then ask a set instead of scanning
    // the reward tables again for each row.
    std::set<int32_t> groups;
    for (auto& r : s.rewardInfoTable->data) groups.insert(r.RewardGroupID);
    std::set<int32_t> packages;
    for (auto& r : s.rewardPackageInfoTable->datas) packages.insert(r.RewardPackageID);

    for (size_t i = 0; i < s.itemTable->datas.size(); ++i) {
      const auto& r = s.itemTable->datas[i];
      Key("itemTable", i, "Name", r.Name);
      Key("itemTable", i, "Desc", r.Desc);
      Item("itemTable", i, "SellItemID", r.SellItemID());
      // Only for the two box types is Value the id of a reward group; in other rows it is left
      // unchecked.
      if (r.Type == PellowBase::ItemType::Box || r.Type == PellowBase::ItemType::UnpackBox)
        Ref("itemTable", i, "Value", r.Value, groups.count(r.Value) != 0, "reward group");
    }
    for (size_t i = 0; i < s.rewardInfoTable->data.size(); ++i) {
      const auto& r = s.rewardInfoTable->data[i];
      Ref("rewardInfoTable", i, "RewardPackageID", r.RewardPackageID, packages.count(r.RewardPackageID) != 0,
          "reward package");
    }
    for (size_t i = 0; i < s.rewardPackageInfoTable->datas.size(); ++i)
      Item("rewardPackageInfoTable", i, "RewardItemID", s.rewardPackageInfoTable->datas[i].RewardItemID);

    // Filled by this loop and read again by the equipment set loop further down, so the equipment
    // rows have to be checked first.
    std::set<int32_t> seenEquip;
    for (size_t i = 0; i < s.equipmentTable->datas.size(); ++i) {
      const auto& r = s.equipmentTable->datas[i];
      // Every repeat is reported on its own row, the first row with the Id is not. The name and
      // reference checks below still run for the repeated row.
      if (!seenEquip.insert(r.Id).second)
        Row("equipmentTable", i, "duplicate Id " + std::to_string(r.Id) + " (the id map rejects it)");
      Key("equipmentTable", i, "Name", r.Name);
      Key("equipmentTable", i, "Desc", r.Desc);
      Item("equipmentTable", i, "FirstGetRewardId", r.FirstGetRewardId);
      for (int32_t id : r.UpgradeNeedItemId_array) Item("equipmentTable", i, "UpgradeNeedItemId_array", id);
      // A level group has no row of its own; it exists if at least one level row carries its id.
      Ref("equipmentTable", i, "EquipmentLevelGroupId", r.EquipmentLevelGroupId,
          !s.equipmentLevelTable->GetEquipmentLevelTableDatas(r.EquipmentLevelGroupId).empty(), "level group");
      // The lookup runs for group 0 too; Ref then drops the result, so equipment without a set
      // gives no line.
      Ref("equipmentTable", i, "EquipmentSetGroupId", r.EquipmentSetGroupId,
          s.equipmentSetTable->GetEquipmentSetTableData(r.EquipmentSetGroupId) != nullptr, "set group");
    }
    for (size_t i = 0; i < s.equipmentSetTable->datas.size(); ++i) {
      const auto& r = s.equipmentSetTable->datas[i];
      Key("equipmentSetTable", i, "Name", r.Name);
      for (int32_t id : r.GetEquipmentIds())
        Ref("equipmentSetTable", i, "EquipId", id, seenEquip.count(id) != 0, "equipment");
      Skill("equipmentSetTable", i, "SetSkillId1", r.SetSkillId1);
      Skill("equipmentSetTable", i, "SetSkillId2", r.SetSkillId2);
      Skill("equipmentSetTable", i, "SetSkillId3", r.SetSkillId3);
    }
    for (size_t i = 0; i < s.costumeTable->datas.size(); ++i) {
      Key("costumeTable", i, "Name", s.costumeTable->datas[i].Name);
      Key("costumeTable", i, "Desc", s.costumeTable->datas[i].Desc);
      Ref("costumeTable", i, "HeroId", s.costumeTable->datas[i].HeroId,
          s.heroTable->FindHeroData(s.costumeTable->datas[i].HeroId) != nullptr, "hero");
    }
    for (size_t i = 0; i < s.mountTable->datas.size(); ++i) {
      const auto& r = s.mountTable->datas[i];
      Key("mountTable", i, "Name", r.Name);
      Skill("mountTable", i, "MainSkillId", r.MainSkillId);
      Skill("mountTable", i, "GradeSkillId1", r.GradeSkillId1);
      Skill("mountTable", i, "GradeSkillId2", r.GradeSkillId2);
      Item("mountTable", i, "SellItemID", r.SellItemID());
      Item("mountTable", i, "FirstGetRewardId", r.FirstGetRewardId);
      for (int32_t id : r.UpgradeNeedItemId_array) Item("mountTable", i, "UpgradeNeedItemId_array", id);
      Ref("mountTable", i, "MountLevelGroupId", r.MountLevelGroupId,
          !s.mountLevelGroupTable->GetMountLevelTableDatas(r.MountLevelGroupId).empty(), "level group");
    }
    for (size_t i = 0; i < s.mountBabyTable->datas.size(); ++i) {
      const auto& r = s.mountBabyTable->datas[i];
      Key("mountBabyTable", i, "Name", r.Name);
      Item("mountBabyTable", i, "TameTryCostItemId", r.TameTryCostItemId);
      Ref("mountBabyTable", i, "SuccessMountId", r.SuccessMountId, s.mountTable->CheckMountTableID(r.SuccessMountId),
          "mount");
    }
    for (size_t i = 0; i < s.heroTable->datas.size(); ++i) {
      const auto& r = s.heroTable->datas[i];
      Key("heroTable", i, "Name", r.Name);
      Skill("heroTable", i, "SkillId", r.SkillId);
      Ref("heroTable", i, "StatGroupId", r.StatGroupId, s.heroStatTable->HasStatGroup(r.StatGroupId), "stat group");
    }
    for (size_t i = 0; i < s.heroLevelTable->datas.size(); ++i)
      Item("heroLevelTable", i, "NeedItemId", s.heroLevelTable->datas[i].NeedItemId);
    for (size_t i = 0; i < s.riderTable->datas.size(); ++i) {
      const auto& r = s.riderTable->datas[i];
      Key("riderTable", i, "Name", r.Name);
      Skill("riderTable", i, "LeaderSkillId", r.LeaderSkillId);
      Skill("riderTable", i, "PassiveSkillId", r.PassiveSkillId);
      Item("riderTable", i, "SellItemID", r.SellItemID);
      Ref("riderTable", i, "LevelGroupId", r.LevelGroupId, s.riderLevelTable->HasGroup(r.LevelGroupId), "level group");
    }
    for (size_t i = 0; i < s.riderGradeTable->datas.size(); ++i) {
      Item("riderGradeTable", i, "RequireItemId1", s.riderGradeTable->datas[i].RequireItemId1);
      Item("riderGradeTable", i, "RequireItemId2", s.riderGradeTable->datas[i].RequireItemId2);
    }
    for (size_t i = 0; i < s.riderLevelTable->datas.size(); ++i) {
      Item("riderLevelTable", i, "RequireItemId1", s.riderLevelTable->datas[i].RequireItemId1);
      Item("riderLevelTable", i, "RequireItemId2", s.riderLevelTable->datas[i].RequireItemId2);
    }
    for (size_t i = 0; i < s.skillTable->datas.size(); ++i) {
      const auto& r = s.skillTable->datas[i];
      // A skill without a name is looked up under a key made from its Id, so Id 12 with an empty
      // Name is checked as Design/12.
      Key("skillTable", i, "Name", r.Name.empty() ? "Design/" + std::to_string(r.Id) : r.Name);
      Ref("skillTable", i, "SkillLevelGroupId", r.SkillLevelGroupId, s.skillLevelTable->HasGroup(r.SkillLevelGroupId),
          "skill level group");
    }
    // Skill levels lie in a dictionary by group, so a row number alone would be ambiguous; the
    // lines name the place as, say, dictionary.5 row 2 and are written with Line instead of Row.
    for (const auto& [group, value] : s.skillLevelTable->dictionary) {
      for (size_t i = 0; i < value.datas.size(); ++i) {
        const auto& r = value.datas[i];
        std::string where = "dictionary." + std::to_string(group) + " row " + std::to_string(i);
        // The group is stored both as dictionary key and in the row, and the two must agree.
        if (r.SkillLevelGroupId != group)
          Line(File("skillLevelTable") + ": " + where + ": SkillLevelGroupId " + std::to_string(r.SkillLevelGroupId) +
               " under group " + std::to_string(group));
        // Zero is skipped by hand, as Item would print a plain row number instead of the
        // dictionary place.
        for (int32_t id : {r.RequireItemId1, r.RequireItemId2}) {
          if (id != 0 && !ItemExists(id))
            Line(File("skillLevelTable") + ": " + where + ": item " + std::to_string(id) + " has no row");
        }
      }
    }
    for (size_t i = 0; i < s.monster->datas.size(); ++i) {
      const auto& r = s.monster->datas[i];
      Key("monster", i, "Name", r.Name);
      // Monster skills are looked up in monsterSkillTable, not in skillTable, hence Ref and not
      // Skill.
      for (int32_t id : r.Skill_array)
        Ref("monster", i, "Skill_array", id, s.monsterSkillTable->Has(id), "monster skill");
      Ref("monster", i, "AttackPatternId", r.AttackPatternId, s.monsterPatternTable->Has(r.AttackPatternId), "pattern");
    }
    for (size_t i = 0; i < s.monsterSkillTable->datas.size(); ++i) {
      Key("monsterSkillTable", i, "Name", s.monsterSkillTable->datas[i].Name);
      Key("monsterSkillTable", i, "Description", s.monsterSkillTable->datas[i].Description);
    }
    ScreenKeys();
  }

  // The texts of the stage, quest, shop, pass, ranch, search and mail rows are
  // sheet keys the screens translate.
  void ScreenKeys() {
    const DataTableSet& s = set_;
    // Passes over a table that is not there. It needs rows in a member called datas, so
    // contentsUnlockTable and mainQuestTable, whose rows have other member names, are looped by
    // hand.
    auto each = [](const auto& table, auto&& check) {
      if (!table) return;
      for (size_t i = 0; i < table->datas.size(); ++i) check(i, table->datas[i]);
    };
    each(s.stage, [&](size_t i, const auto& r) {
      Key("stage", i, "StageName", r.StageName);
      Key("stage", i, "StageSlotName", r.StageSlotName);
    });
    if (s.contentsUnlockTable)
      for (size_t i = 0; i < s.contentsUnlockTable->data.size(); ++i)
        Key("contentsUnlockTable", i, "LocalKey", s.contentsUnlockTable->data[i].LocalKey);
    each(s.questTable, [&](size_t i, const auto& r) {
      Key("questTable", i, "QuestMissionName", r.QuestMissionName);
      Key("questTable", i, "QuestMissionExplain", r.QuestMissionExplain);
      Key("questTable", i, "ChapterSubExplain", r.ChapterSubExplain);
    });
    if (s.mainQuestTable)
      for (size_t i = 0; i < s.mainQuestTable->mainQuestDatas.size(); ++i) {
        Key("mainQuestTable", i, "ChapterTitle", s.mainQuestTable->mainQuestDatas[i].ChapterTitle);
        Key("mainQuestTable", i, "ChapterMainExplain", s.mainQuestTable->mainQuestDatas[i].ChapterMainExplain);
      }
    each(s.shopTable, [&](size_t i, const auto& r) {
      Key("shopTable", i, "Name", r.Name);
      Key("shopTable", i, "ExplainSimple", r.ExplainSimple);
      Key("shopTable", i, "Explain", r.Explain);
    });
    each(s.shopGachaTable, [&](size_t i, const auto& r) {
      Key("shopGachaTable", i, "GachaName", r.GachaName);
      Key("shopGachaTable", i, "GachaExplain", r.GachaExplain);
    });
    each(s.popUpStoreTable, [&](size_t i, const auto& r) {
      Key("popUpStoreTable", i, "PopUpName", r.PopUpName);
      Key("popUpStoreTable", i, "PopUpExplain", r.PopUpExplain);
    });
    each(s.seasonPassTable, [&](size_t i, const auto& r) {
      Key("seasonPassTable", i, "PassName", r.PassName);
      Key("seasonPassTable", i, "PassExplain", r.PassExplain);
    });
    each(s.mailTable, [&](size_t i, const auto& r) {
      Key("mailTable", i, "MailSender", r.MailSender);
      Key("mailTable", i, "MailName", r.MailName);
      Key("mailTable", i, "MailExplain", r.MailExplain);
    });
    each(s.ranchBuildingTable, [&](size_t i, const auto& r) {
      Key("ranchBuildingTable", i, "Name", r.Name);
      Key("ranchBuildingTable", i, "Explain", r.Explain);
    });
    each(s.buildingAssignEffectTable, [&](size_t i, const auto& r) {
      Key("buildingAssignEffectTable", i, "Name", r.Name);
      Key("buildingAssignEffectTable", i, "Explain", r.Explain);
    });
    each(s.buildingLevelEffectTable, [&](size_t i, const auto& r) {
      Key("buildingLevelEffectTable", i, "Name", r.Name);
      Key("buildingLevelEffectTable", i, "Explain", r.Explain);
    });
    each(s.buildingCraftRecipeTable, [&](size_t i, const auto& r) { Key("buildingCraftRecipeTable", i, "Name", r.Name); });
    each(s.buildingMissionTable, [&](size_t i, const auto& r) { Key("buildingMissionTable", i, "MissionName", r.MissionName); });
    each(s.searchMapTable, [&](size_t i, const auto& r) { Key("searchMapTable", i, "Name", r.Name); });
  }

  // Checks two arrays that are read side by side. Three types with two values would leave the
  // third type without a value, and the line gives both lengths, 3 and 2.
  template <class A, class B>
  void Pair(std::string_view field, size_t row, std::string_view a, const std::vector<A>& va, std::string_view b,
            const std::vector<B>& vb) {
    if (va.size() != vb.size())
      Row(field, row,
          std::string(a) + " and " + std::string(b) + " differ in length (" + std::to_string(va.size()) + " and " +
              std::to_string(vb.size()) + ")");
  }
  // Used for the sale, pass and attendance dates; the war season uses another parser and has its
  // own loop.
  void Date(std::string_view field, size_t row, std::string_view column, const std::string& text) {
    if (!TableDate::TryParse(text)) Row(field, row, std::string(column) + ": date " + text + " does not parse");
  }
  void Monster(std::string_view field, size_t row, std::string_view column, int32_t id) {
    Ref(field, row, column, id, monsterIds_.count(id) != 0, "monster");
  }
  // The first row with a key passes and each later one is reported. Keys are compared as text, so
  // keyOf must give different text for different keys.
  template <class Rows, class KeyOf>
  void Unique(std::string_view field, const Rows& rows, std::string_view what, KeyOf keyOf) {
    std::set<std::string> seen;
    for (size_t i = 0; i < rows.size(); ++i)
      if (!seen.insert(keyOf(rows[i])).second)
        Row(field, i, "duplicate " + std::string(what) + " " + keyOf(rows[i]) + " (the map rejects it)");
  }

  void CheckGameRows() {
    const DataTableSet& s = set_;
    // Has to be filled before the first call of Monster, which reads it for stages, search groups
    // and war bosses.
    for (auto& r : s.monster->datas) monsterIds_.insert(r.Id);
    Enums("stage", s.stage->datas);
    Enums("contentsUnlockTable", s.contentsUnlockTable->data);
    Enums("questTable", s.questTable->datas);
    Enums("questCompleteRewardTable", s.questCompleteRewardTable->datas);
    Enums("shopTable", s.shopTable->datas);
    Enums("popUpStoreRestrictTable", s.popUpStoreRestrictTable->datas);
    Enums("seasonPassTable", s.seasonPassTable->datas);
    Enums("ranchBuildingTable", s.ranchBuildingTable->datas);
    Enums("buildingLevelTable", s.buildingLevelTable->datas);
    Enums("buildingLevelEffectTable", s.buildingLevelEffectTable->datas);
    Enums("buildingAssignEffectTable", s.buildingAssignEffectTable->datas);
    Enums("buildingAssignLimitTable", s.buildingAssignLimitTable->datas);
    Enums("buildingMissionTable", s.buildingMissionTable->datas);
    Enums("buildingWarehouseTable", s.buildingWarehouseTable->datas);
    Enums("buildingDailyRouletteTable", s.buildingDailyRouletteTable->datas);
    Enums("totalWarBattleTable", s.totalWarBattleTable->datas);
    Enums("mailTable", s.mailTable->datas);
    Enums("pushNotificationTable", s.pushNotificationTable->datas);
    Enums("adTable", s.adTable->datas);
    Enums("prologuePuzzleTable", s.prologuePuzzleTable->datas);
    Enums("attackAnimatinon", s.attackAnimatinon->datas);
    Enums("battleFx", s.battleFx->data);

    // Stages.
    for (size_t i = 0; i < s.stage->datas.size(); ++i) {
      const auto& r = s.stage->datas[i];
      Pair("stage", i, "StageUnlockConditionType_Array", r.StageUnlockConditionType_Array,
           "StageUnlockConditionValue_Array", r.StageUnlockConditionValue_Array);
      Pair("stage", i, "StageClearConditionType_Array", r.StageClearConditionType_Array,
           "StageClearConditionValue_Array", r.StageClearConditionValue_Array);
      // The battle judges three stars; a missing one would never be earned.
      if (r.StageClearConditionType_Array.size() != 3)
        Row("stage", i,
            "StageClearConditionType_Array: a stage has exactly three clear conditions (" +
                std::to_string(r.StageClearConditionType_Array.size()) + " given)");
      Pair("stage", i, "StageLimitConditionType_Array", r.StageLimitConditionType_Array,
           "StageLimitConditionValue_Array", r.StageLimitConditionValue_Array);
      Monster("stage", i, "StageMonsterId", r.StageMonsterId);
      // The four reward ids share the label reward, so the line gives the row and the item id but
      // not the exact column.
      for (int32_t id : {r.StageInitClearRewardId1, r.StageInitClearRewardId2, r.StagePerfectClearRewardId1,
                         r.StagePerfectClearRewardId2})
        Item("stage", i, "reward", id);
      // Pair has already reported arrays of different length; the shorter one bounds the loop so
      // that no index runs past the end.
      size_t n = std::min(r.StageUnlockConditionType_Array.size(), r.StageUnlockConditionValue_Array.size());
      for (size_t k = 0; k < n; ++k) {
        int32_t v = r.StageUnlockConditionValue_Array[k];
        // The condition type decides which table the value refers to; values of other types are
        // not looked up.
        if (r.StageUnlockConditionType_Array[k] == PellowBase::StageUnlockConditionType::StageClear)
          Ref("stage", i, "StageUnlockConditionValue_Array", v, s.stage->FindStageData(v) != nullptr, "stage");
        if (r.StageUnlockConditionType_Array[k] == PellowBase::StageUnlockConditionType::QuestClear)
          Ref("stage", i, "StageUnlockConditionValue_Array", v, s.questTable->FindTableData(v) != nullptr, "quest");
      }
    }
    for (size_t i = 0; i < s.contentsUnlockTable->data.size(); ++i) {
      const auto& r = s.contentsUnlockTable->data[i];
      Pair("contentsUnlockTable", i, "UnlockConditionType_Array", r.UnlockConditionType_Array,
           "UnlockConditionValue_Array", r.UnlockConditionValue_Array);
      size_t n = std::min(r.UnlockConditionType_Array.size(), r.UnlockConditionValue_Array.size());
      for (size_t k = 0; k < n; ++k) {
        int32_t v = r.UnlockConditionValue_Array[k];
        if (r.UnlockConditionType_Array[k] == UnlockConditionType::StageClear)
          Ref("contentsUnlockTable", i, "UnlockConditionValue_Array", v, s.stage->FindStageData(v) != nullptr, "stage");
        if (r.UnlockConditionType_Array[k] == UnlockConditionType::QuestID)
          Ref("contentsUnlockTable", i, "UnlockConditionValue_Array", v, s.questTable->FindTableData(v) != nullptr,
              "quest");
      }
    }
    for (size_t i = 0; i < s.stageStarRewardTable->datas.size(); ++i)
      Item("stageStarRewardTable", i, "StarCountRewardId", s.stageStarRewardTable->datas[i].StarCountRewardId);
    for (size_t i = 0; i < s.stageMap->datas.size(); ++i) {
      const auto& r = s.stageMap->datas[i];
      // Reading positions and counts parses the texts and fills the row's caches, so it is done on
      // a copy and the loaded row keeps its state.
      StageMapData copy = r.DeepCopy();
      try {
        // The results are dropped; the calls are made for their exceptions. The first bad text
        // ends the row, so further bad texts show up only after it is corrected.
        for (int32_t k = 0; k < StageMapData::SlotCount; ++k) copy.GetSlotPos(k);
        copy.MiniSlotCount();
      } catch (const std::exception& e) {
        Row("stageMap", i, e.what());
      }
      Ref("stageMap", i, "UnlockStageId", r.UnlockStageId, s.stage->FindStageData(r.UnlockStageId) != nullptr, "stage");
    }

    // Quests: chains end at 0 without a revisit and name existing quests.
    const auto& quests = s.questTable->datas;
    for (size_t i = 0; i < quests.size(); ++i) {
      const auto& r = quests[i];
      Item("questTable", i, "RewardId", r.RewardId);
      // A missing direct successor is reported here and the walk is skipped. A gap further along
      // just ends the walk, as the quest before the gap reports it in its own turn.
      if (r.NextId != 0 && !s.questTable->FindTableData(r.NextId)) {
        Row("questTable", i, "NextId: quest " + std::to_string(r.NextId) + " has no row");
        continue;
      }
      // visited starts with the row's own Id. For the chain 1, 2, 3 and back to 1, row 1 walks to
      // 2 and 3, then fails to insert 1 and reports it. A chain that runs into a loop without
      // being part of it is caught as well.
      std::set<int32_t> visited{r.Id};
      for (const QuestTableData* q = s.questTable->FindTableData(r.NextId); q;
           q = s.questTable->FindTableData(q->NextId)) {
        if (!visited.insert(q->Id).second) {
          Row("questTable", i,
              "NextId: the chain from quest " + std::to_string(r.Id) + " comes back to quest " + std::to_string(q->Id));
          break;
        }
        if (q->NextId == 0) break;
      }
    }
    for (size_t i = 0; i < s.mainQuestTable->mainQuestDatas.size(); ++i) {
      const auto& r = s.mainQuestTable->mainQuestDatas[i];
      Ref("mainQuestTable", i, "QuestTableId", r.QuestTableId, s.questTable->FindTableData(r.QuestTableId) != nullptr,
          "quest");
    }
    for (size_t i = 0; i < s.achievementTable->datas.size(); ++i) {
      const auto& r = s.achievementTable->datas[i];
      Ref("achievementTable", i, "QuestTableId", r.QuestTableId, s.questTable->FindTableData(r.QuestTableId) != nullptr,
          "quest");
    }
    // Achievement-progress quests follow the quest of the achievement they name; the road must end.
    for (size_t i = 0; i < quests.size(); ++i) {
      // Follows quest to achievement to quest. The walk ends at a quest of another type, at a
      // missing quest, which the achievement loop above has reported, or at a quest met before.
      // The step to the next quest stands at the end of the body because it needs the achievement
      // found there.
      std::set<int32_t> visited;
      for (const QuestTableData* q = &quests[i];
           q && q->QuestObjectType == PellowBase::QuestObjectType::AchievementHaveProgress;) {
        if (!visited.insert(q->Id).second) {
          Row("questTable", i,
              "Value1: the achievements from quest " + std::to_string(quests[i].Id) + " come back to quest " +
                  std::to_string(q->Id));
          break;
        }
        const AchievementTableData* a = s.achievementTable->GetTableData(q->Value1);
        if (!a) {
          Row("questTable", i, "Value1: achievement " + std::to_string(q->Value1) + " has no row");
          break;
        }
        q = s.questTable->FindTableData(a->QuestTableId);
      }
    }
    for (size_t i = 0; i < s.questCompleteRewardTable->datas.size(); ++i)
      Item("questCompleteRewardTable", i, "RewardId", s.questCompleteRewardTable->datas[i].RewardId);

    // Shop.
    auto merch = [&](int32_t id) { return s.shopTable->GetShopData(id) != nullptr; };
    for (size_t i = 0; i < s.shopTable->datas.size(); ++i) {
      const auto& r = s.shopTable->datas[i];
      Date("shopTable", i, "SaleStartDate", r.SaleStartDate);
      Date("shopTable", i, "SaleEndDate", r.SaleEndDate);
      Item("shopTable", i, "RewardId", r.RewardId);
      // A product paid in cash needs a store product id; for other cost types an empty Pid_AOS is
      // accepted.
      if (r.CostType == PellowBase::ShopCostType::CostCash && r.Pid_AOS.empty())
        Row("shopTable", i, "Pid_AOS: a cash product names no store product");
    }
    for (size_t i = 0; i < s.shopGachaTable->datas.size(); ++i) {
      const auto& r = s.shopGachaTable->datas[i];
      Date("shopGachaTable", i, "SaleStartDate", r.SaleStartDate);
      Date("shopGachaTable", i, "SaleEndDate", r.SaleEndDate);
      // merch is true when GetShopData finds the id, so a gacha, pop-up or pass row that names
      // missing merchandise is reported.
      Ref("shopGachaTable", i, "Gacha1MerchandiseId", r.Gacha1MerchandiseId, merch(r.Gacha1MerchandiseId),
          "merchandise");
      Ref("shopGachaTable", i, "Gacha1FreeMerchandiseId", r.Gacha1FreeMerchandiseId, merch(r.Gacha1FreeMerchandiseId),
          "merchandise");
      Ref("shopGachaTable", i, "Gacha10MerchandiseId", r.Gacha10MerchandiseId, merch(r.Gacha10MerchandiseId),
          "merchandise");
      Item("shopGachaTable", i, "GachaTicketId", r.GachaTicketId);
    }
    for (size_t i = 0; i < s.popUpStoreTable->datas.size(); ++i) {
      const auto& r = s.popUpStoreTable->datas[i];
      Ref("popUpStoreTable", i, "PopUpMerchandiseId", r.PopUpMerchandiseId, merch(r.PopUpMerchandiseId), "merchandise");
      for (int32_t id : r.RestrictIds_array)
        Ref("popUpStoreTable", i, "RestrictIds_array", id, s.popUpStoreRestrictTable->GetData(id) != nullptr,
            "restriction");
    }

    // Season pass.
    for (size_t i = 0; i < s.seasonPassTable->datas.size(); ++i) {
      const auto& r = s.seasonPassTable->datas[i];
      Date("seasonPassTable", i, "PassStartDate", r.PassStartDate);
      Date("seasonPassTable", i, "PassEndDate", r.PassEndDate);
      Ref("seasonPassTable", i, "MerchandiseId", r.MerchandiseId, merch(r.MerchandiseId), "merchandise");
      // As with equipment levels, a pass level group exists through its level rows.
      Ref("seasonPassTable", i, "PassLevelGroupId", r.PassLevelGroupId,
          !s.seasonPassLevelTable->GetPassLevelTableDatas(r.PassLevelGroupId).empty(), "pass level group");
    }
    for (size_t i = 0; i < s.seasonPassLevelTable->datas.size(); ++i) {
      const auto& r = s.seasonPassLevelTable->datas[i];
      Pair("seasonPassLevelTable", i, "FreeRewardItemId_array", r.FreeRewardItemId_array, "FreeRewardCount_array",
           r.FreeRewardCount_array);
      Pair("seasonPassLevelTable", i, "CashRewardItemId_array", r.CashRewardItemId_array, "CashRewardCount1_array",
           r.CashRewardCount1_array);
      for (int32_t id : r.FreeRewardItemId_array) Item("seasonPassLevelTable", i, "FreeRewardItemId_array", id);
      for (int32_t id : r.CashRewardItemId_array) Item("seasonPassLevelTable", i, "CashRewardItemId_array", id);
      Item("seasonPassLevelTable", i, "PassLevelJumpItemId", r.PassLevelJumpItemId);
    }

    // Ranch.
    std::set<int32_t> buildings;
    // The ids are gathered once, as several ranch tables below refer to buildings by BuildingId.
    for (auto& r : s.ranchBuildingTable->datas) buildings.insert(r.BuildingId);
    auto building = [&](std::string_view field, size_t i, std::string_view column, int32_t id) {
      Ref(field, i, column, id, buildings.count(id) != 0, "building");
    };
    for (size_t i = 0; i < s.buildingLevelTable->datas.size(); ++i) {
      const auto& r = s.buildingLevelTable->datas[i];
      building("buildingLevelTable", i, "BuildingID", r.BuildingID);
      Pair("buildingLevelTable", i, "RequireBuildingType_array", r.RequireBuildingType_array,
           "RequireBuildingLevel_array", r.RequireBuildingLevel_array);
      Pair("buildingLevelTable", i, "RequireCostItemId_array", r.RequireCostItemId_array, "RequireCostItemCount_array",
           r.RequireCostItemCount_array);
      for (int32_t id : r.RequireCostItemId_array) Item("buildingLevelTable", i, "RequireCostItemId_array", id);
      for (int32_t id : r.RequireQuest_array)
        Ref("buildingLevelTable", i, "RequireQuest_array", id, s.questTable->FindTableData(id) != nullptr, "quest");
    }
    {
      // Runs the step that Bake uses on a copy and compares, so the check and the bake share one
      // definition of the right form. Rows must already stand in PostImport's order and carry its
      // sums.
      std::vector<BuildingLevelEffectData> baked = s.buildingLevelEffectTable->datas;
      BuildingLevelEffectTable::PostImport(baked);
      const auto& rows = s.buildingLevelEffectTable->datas;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Id != baked[i].Id || rows[i].EffectValueSum != baked[i].EffectValueSum) {
          Row("buildingLevelEffectTable", i,
              "order or EffectValueSum differs from the baked rows (run tabletool bake)");
          // One line is enough: a single row out of place shifts those after it, and each would be
          // reported.
          break;
        }
      }
      // A loop of its own, because the comparison above may stop early while every BuildingId has
      // to be looked up.
      for (size_t i = 0; i < rows.size(); ++i)
        building("buildingLevelEffectTable", i, "BuildingId", rows[i].BuildingId);
    }
    for (size_t i = 0; i < s.buildingAssignEffectTable->datas.size(); ++i)
      building("buildingAssignEffectTable", i, "BuildingId", s.buildingAssignEffectTable->datas[i].BuildingId);
    // Five condition columns, each with its own value column; a mismatch names the pair concerned.
    for (size_t i = 0; i < s.buildingAssignLimitTable->datas.size(); ++i) {
      const auto& r = s.buildingAssignLimitTable->datas[i];
      building("buildingAssignLimitTable", i, "BuildingId", r.BuildingId);
      Pair("buildingAssignLimitTable", i, "AssignLimitCondition1_array", r.AssignLimitCondition1_array,
           "AssignLimitConditionValue1_array", r.AssignLimitConditionValue1_array);
      Pair("buildingAssignLimitTable", i, "AssignLimitCondition2_array", r.AssignLimitCondition2_array,
           "AssignLimitConditionValue2_array", r.AssignLimitConditionValue2_array);
      Pair("buildingAssignLimitTable", i, "AssignLimitCondition3_array", r.AssignLimitCondition3_array,
           "AssignLimitConditionValue3_array", r.AssignLimitConditionValue3_array);
      Pair("buildingAssignLimitTable", i, "AssignLimitCondition4_array", r.AssignLimitCondition4_array,
           "AssignLimitConditionValue4_array", r.AssignLimitConditionValue4_array);
      Pair("buildingAssignLimitTable", i, "AssignLimitCondition5_array", r.AssignLimitCondition5_array,
           "AssignLimitConditionValue5_array", r.AssignLimitConditionValue5_array);
    }
    for (size_t i = 0; i < s.buildingMissionTable->datas.size(); ++i) {
      const auto& r = s.buildingMissionTable->datas[i];
      // The sub-conditions have two partner arrays, value and count, and both must match them in
      // length.
      Pair("buildingMissionTable", i, "DispatchSubCondition_array", r.DispatchSubCondition_array,
           "DispatchSubValue_array", r.DispatchSubValue_array);
      Pair("buildingMissionTable", i, "DispatchSubCondition_array", r.DispatchSubCondition_array,
           "DispatchSubCount_array", r.DispatchSubCount_array);
      Pair("buildingMissionTable", i, "MerchantRequestItem_array", r.MerchantRequestItem_array,
           "MerchantRequestItemCount_array", r.MerchantRequestItemCount_array);
      Pair("buildingMissionTable", i, "MerchantRequestCharacterCondition_array",
           r.MerchantRequestCharacterCondition_array, "MerchantRequestCharacterValue_array",
           r.MerchantRequestCharacterValue_array);
      for (int32_t id : r.MerchantRequestItem_array) Item("buildingMissionTable", i, "MerchantRequestItem_array", id);
      Item("buildingMissionTable", i, "RewardItemID", r.RewardItemID);
    }
    for (size_t i = 0; i < s.buildingWarehouseTable->datas.size(); ++i)
      Item("buildingWarehouseTable", i, "WarehouseResourceItemId",
           s.buildingWarehouseTable->datas[i].WarehouseResourceItemId);
    for (size_t i = 0; i < s.buildingCraftRecipeTable->datas.size(); ++i) {
      const auto& r = s.buildingCraftRecipeTable->datas[i];
      Pair("buildingCraftRecipeTable", i, "CraftMaterialItemID_array", r.CraftMaterialItemID_array,
           "CraftMaterialItemCount_array", r.CraftMaterialItemCount_array);
      Item("buildingCraftRecipeTable", i, "CraftResultItemID", r.CraftResultItemID);
      for (int32_t id : r.CraftMaterialItemID_array)
        Item("buildingCraftRecipeTable", i, "CraftMaterialItemID_array", id);
    }
    for (size_t i = 0; i < s.buildingCraftTable->datas.size(); ++i)
      for (int32_t id : s.buildingCraftTable->datas[i].CraftRecipeID_array)
        Ref("buildingCraftTable", i, "CraftRecipeID_array", id,
            s.buildingCraftRecipeTable->GetCraftRecipeData(id) != nullptr, "recipe");
    for (size_t i = 0; i < s.buildingDailyRouletteTable->datas.size(); ++i)
      Item("buildingDailyRouletteTable", i, "RewardItemID", s.buildingDailyRouletteTable->datas[i].RewardItemID);
    // The fountain looks a level's roulette up by its group index as the row id.
    for (size_t i = 0; i < s.buildingDailyRouletteTable->datas.size(); ++i) {
      const auto& r = s.buildingDailyRouletteTable->datas[i];
      if (r.Id != r.DailyRouletteRewardGroupIndex)
        Row("buildingDailyRouletteTable", i,
            "Id: " + std::to_string(r.Id) + " differs from its DailyRouletteRewardGroupIndex " +
                std::to_string(r.DailyRouletteRewardGroupIndex));
    }
    for (size_t i = 0; i < s.buildingTrickeryTable->datas.size(); ++i)
      Item("buildingTrickeryTable", i, "RewardItemID", s.buildingTrickeryTable->datas[i].RewardItemID);
    for (size_t i = 0; i < s.buildingProduceTable->datas.size(); ++i) {
      building("buildingProduceTable", i, "BuildingID", s.buildingProduceTable->datas[i].BuildingID);
      Item("buildingProduceTable", i, "ProduceItemID", s.buildingProduceTable->datas[i].ProduceItemID);
    }
    for (size_t i = 0; i < s.buildingTimeReduceTable->datas.size(); ++i)
      Item("buildingTimeReduceTable", i, "ItemId", s.buildingTimeReduceTable->datas[i].ItemId);
    // The rider lookup scans riderTable for each wandering rider; id 0 is passed over by Ref.
    for (size_t i = 0; i < s.buildingTownHallTable->datas.size(); ++i)
      for (int32_t id : s.buildingTownHallTable->datas[i].WanderingRiderId_array)
        Ref("buildingTownHallTable", i, "WanderingRiderId_array", id,
            std::any_of(s.riderTable->datas.begin(), s.riderTable->datas.end(),
                        [&](auto& rider) { return rider.Id == id; }),
            "rider");
    // The null test comes first because the type is read through the same lookup. The line names
    // no row, since the row may be the very thing that is absent. ContentsUnlockData::IsUnlock
    // depends on this, as it asks for the level of building 1.
    if (!s.ranchBuildingTable->GetDataFromBuildingId(1) ||
        s.ranchBuildingTable->GetDataFromBuildingId(1)->Type != PellowBase::BuildingType::TownHall)
      Line(File("ranchBuildingTable") + ": building id 1 is not the town hall (content unlocks read it)");

    // Search.
    Unique("searchMapTable", s.searchMapTable->datas, "Id",
           [](const SearchMapData& r) { return std::to_string(r.Id); });
    Unique("searchCaptureMissionTable", s.searchCaptureMissionTable->datas, "Id",
           [](const SearchCaptureMissionTableData& r) { return std::to_string(r.Id); });
    for (size_t i = 0; i < s.searchMapTable->datas.size(); ++i) {
      int32_t id = s.searchMapTable->datas[i].Id;
      // The message spells out 1-10 while the test uses MaxMapId, so both have to change together.
      if (id < 1 || id > SearchMapTable::MaxMapId)
        Row("searchMapTable", i, "Id " + std::to_string(id) + " outside 1-10 (the search badges count only those)");
    }
    auto mapExists = [&](int32_t id) {
      for (auto& m : s.searchMapTable->datas)
        if (m.Id == id) return true;
      return false;
    };
    for (size_t i = 0; i < s.searchLevelTable->datas.size(); ++i) {
      const auto& r = s.searchLevelTable->datas[i];
      Ref("searchLevelTable", i, "MapId", r.MapId, mapExists(r.MapId), "search map");
      // Becomes true once any mission row carries the id; for id 0 the outcome does not matter, as
      // Ref skips it.
      bool mission = false;
      for (auto& m : s.searchCaptureMissionTable->datas) mission = mission || m.Id == r.CaptureMission;
      Ref("searchLevelTable", i, "CaptureMission", r.CaptureMission, mission, "capture mission");
      Item("searchLevelTable", i, "CaptureMissionRewardId", r.CaptureMissionRewardId);
      Item("searchLevelTable", i, "RewardId", r.RewardId);
    }
    for (size_t i = 0; i < s.searchGroupTable->datas.size(); ++i) {
      const auto& r = s.searchGroupTable->datas[i];
      Ref("searchGroupTable", i, "MapId", r.MapId, mapExists(r.MapId), "search map");
      Monster("searchGroupTable", i, "EnemyId", r.EnemyId);
      Ref("searchGroupTable", i, "RewardMountId", r.RewardMountId,
          s.mountTable->FindMountData(r.RewardMountId) != nullptr, "mount");
      Ref("searchGroupTable", i, "RewardMountBabyId", r.RewardMountBabyId,
          s.mountBabyTable->FindMountBabyData(r.RewardMountBabyId) != nullptr, "mount baby");
      Item("searchGroupTable", i, "RewardItemId", r.RewardItemId);
    }
    for (size_t i = 0; i < s.searchCaptureMissionTable->datas.size(); ++i) {
      const auto& r = s.searchCaptureMissionTable->datas[i];
      Pair("searchCaptureMissionTable", i, "MountId_array", r.MountId_array, "Count_array", r.Count_array);
      for (int32_t id : r.MountId_array)
        Ref("searchCaptureMissionTable", i, "MountId_array", id, s.mountTable->FindMountData(id) != nullptr, "mount");
    }

    // Total war.
    for (size_t i = 0; i < s.totalWarSeasonTable->datas.size(); ++i) {
      const auto& r = s.totalWarSeasonTable->datas[i];
      // Pointers keep the four strings from being copied, and the column name travels along for
      // the message. The first entry names the pair type, which the other braces are converted to.
      // These cells go through Engine::DateTime, not TableDate as the shop dates do.
      for (auto [column, text] : {std::pair<std::string_view, const std::string*>{"StartTime", &r.StartTime},
                                  {"EndTime", &r.EndTime},
                                  {"StartRewardTime", &r.StartRewardTime},
                                  {"EndRewardTime", &r.EndRewardTime}})
        if (!Engine::DateTime::TryParse(*text))
          Row("totalWarSeasonTable", i, std::string(column) + ": date " + *text + " does not parse");
      // Seasons refer to a group of battles; one battle row with the group id is enough.
      Ref("totalWarSeasonTable", i, "BattleGroupId", r.BattleGroupId,
          std::any_of(s.totalWarBattleTable->datas.begin(), s.totalWarBattleTable->datas.end(),
                      [&](auto& b) { return b.BattleGroupId == r.BattleGroupId; }),
          "battle group");
    }
    for (size_t i = 0; i < s.totalWarBattleTable->datas.size(); ++i) {
      const auto& r = s.totalWarBattleTable->datas[i];
      Monster("totalWarBattleTable", i, "BossId", r.BossId);
      Pair("totalWarBattleTable", i, "RewardItemId_array", r.RewardItemId_array, "RewardItemAmount_array",
           r.RewardItemAmount_array);
      for (int32_t id : r.RewardItemId_array) Item("totalWarBattleTable", i, "RewardItemId_array", id);
    }
    for (size_t i = 0; i < s.totalWarScoreRewardTable->datas.size(); ++i) {
      const auto& r = s.totalWarScoreRewardTable->datas[i];
      Pair("totalWarScoreRewardTable", i, "RewardItemId_array", r.RewardItemId_array, "RewardItemAmount_array",
           r.RewardItemAmount_array);
      for (int32_t id : r.RewardItemId_array) Item("totalWarScoreRewardTable", i, "RewardItemId_array", id);
    }
    for (size_t i = 0; i < s.totalWarRankingRewardTable->datas.size(); ++i) {
      const auto& r = s.totalWarRankingRewardTable->datas[i];
      Pair("totalWarRankingRewardTable", i, "RewardItemId_array", r.RewardItemId_array, "RewardItemAmount_array",
           r.RewardItemAmount_array);
      for (int32_t id : r.RewardItemId_array) Item("totalWarRankingRewardTable", i, "RewardItemId_array", id);
    }

    // Other tables.
    Unique("pushNotificationTable", s.pushNotificationTable->datas, "LocalPushType",
           [](const PushNotificationData& r) { return EnumName(r.LocalPushType); });
    Unique("battleFx", s.battleFx->data, "Id", [](const BattleFxData& r) { return std::to_string(r.Id); });
    for (size_t i = 0; i < s.eventAttendanceScheduleTable->datas.size(); ++i) {
      const auto& r = s.eventAttendanceScheduleTable->datas[i];
      Date("eventAttendanceScheduleTable", i, "AttendanceStartDate", r.AttendanceStartDate);
      Date("eventAttendanceScheduleTable", i, "AttendanceEndDate", r.AttendanceEndDate);
    }
    for (size_t i = 0; i < s.eventAttendanceTable->datas.size(); ++i)
      Item("eventAttendanceTable", i, "RewardItemId", s.eventAttendanceTable->datas[i].RewardItemId);
    for (size_t i = 0; i < s.attackAnimatinon->datas.size(); ++i) {
      // Sorts a copy and compares the times place by place. Signals with equal times may stand in
      // either order without a line, because only times are compared. SortSignals is also what
      // Bake applies.
      AttackAnimationData sorted = s.attackAnimatinon->datas[i].DeepCopy();
      sorted.SortSignals();
      const auto& r = s.attackAnimatinon->datas[i];
      bool same = true;
      for (size_t k = 0; k < r.HitSignal.size(); ++k) same = same && r.HitSignal[k].time == sorted.HitSignal[k].time;
      for (size_t k = 0; k < r.SkillSlotSignal.size(); ++k)
        same = same && r.SkillSlotSignal[k].time == sorted.SkillSlotSignal[k].time;
      if (!same) Row("attackAnimatinon", i, "signals not in time order (run tabletool bake)");
    }
  }

  // Holds the loaded tables; filled by the load loop in Run.
  DataTableSet set_;
  // Ids of the monster table, filled at the start of CheckGameRows and read by Monster.
  std::set<int32_t> monsterIds_;
  // From table field to file name, noted before the file is parsed; File uses it to name the file
  // in messages.
  std::map<std::string, std::string> files_;
  std::string sheetFile_;
  // Turns the checks in Key on; stays false when the sheet could not be read or imported.
  bool sheetLoaded_ = false;
};

}  // namespace

// An empty result means that no check found anything. The catalog root is a process-wide setting,
// so the earlier one is put back after the run. std::move is needed because out is a member of a
// local object, which a return would otherwise copy.
std::vector<std::string> TableChecker::Check(const std::string& assetsDir) {
  std::string before = Engine::AssetCatalog::Root();
  Engine::AssetCatalog::SetRoot(assetsDir);
  Engine::AssetCatalog::Load();
  Checker checker;
  checker.Run();
  Engine::AssetCatalog::SetRoot(before);
  return std::move(checker.out);
}

namespace {

// A cell back to its JSON form; signals as their cell text.
template <class T>
nlohmann::json CellJson(const T& v) {
  // Vectors are unfolded element by element through this same function, so an array of enums or
  // signals works too. Enums become their number.
  if constexpr (Detail::IsVector<T>::value) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(CellJson(e));
    return a;
  } else if constexpr (requires { v.Export(); }) {
    return v.Export();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(v);
  } else {
    return v;
  }
}

template <class Row>
nlohmann::json RowsJson(const std::vector<Row>& rows) {
  nlohmann::json a = nlohmann::json::array();
  for (const Row& r : rows) {
    nlohmann::json o = nlohmann::json::object();
    // nlohmann::json keeps object keys sorted by name, so the written columns come in alphabetical
    // order, whatever their order in RowColumns.
    ForEachCell(r, [&](std::string_view name, const auto& value) { o[std::string(name)] = CellJson(value); });
    a.push_back(std::move(o));
  }
  return a;
}

// Reads one table of the root's saved data, lets `bake` rewrite its rows and writes it back.
template <class Table, class Row>
void BakeTable(const std::string& address, std::string_view member, std::vector<Row> Table::*rowsOf,
               void (*bake)(std::vector<Row>&), std::vector<std::string>& out) {
  try {
    DataTableSet::TableText text = DataTable::ReadCatalogText(address);
    Table table;
    table.Load(ParseTableJson(text.text, text.fileName), text.fileName);
    std::vector<Row> rows = table.*rowsOf;
    bake(rows);
    // The file is rebuilt from this one member with an indent of one space, leaving non-ASCII text
    // unescaped. Anything else at the top level of the old file is not carried over.
    std::string body = nlohmann::json{{std::string(member), RowsJson(rows)}}.dump(1, ' ', false) + "\n";
    // Identical text means nothing to do: the file is left alone and no line is added.
    if (body == text.text) return;
    std::filesystem::path file = std::filesystem::path(Engine::AssetCatalog::Root()) / text.fileName;
    // The new text goes to a neighbouring .tmp file and then takes the old file's place by rename,
    // so a write that fails here leaves the old table as it was. Staying in the same directory
    // keeps the rename within one file system.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
      // The inner block closes the stream before the rename, which may fail for an open file on
      // Windows; binary mode keeps line ends as plain newlines.
      std::ofstream o(temp, std::ios::binary | std::ios::trunc);
      o << body;
      if (!o) throw TableLoadError(text.fileName + ": cannot be written");
    }
    std::filesystem::rename(temp, file);
    out.push_back(text.fileName + ": baked");
  } catch (const std::exception& e) {
    // One table's failure becomes a line, and the other table is still baked.
    out.push_back(e.what());
  }
}

// Gives SortSignals, which works on one row, the signature that BakeTable expects for a whole
// list.
void SortSignalRows(std::vector<AttackAnimationData>& rows) {
  for (auto& r : rows) r.SortSignals();
}

}  // namespace

std::vector<std::string> TableChecker::Bake(const std::string& assetsDir) {
  std::string before = Engine::AssetCatalog::Root();
  Engine::AssetCatalog::SetRoot(assetsDir);
  Engine::AssetCatalog::Load();
  std::vector<std::string> out;
  // Addresses used when the root data names none; the loop below replaces them by the ones it
  // finds.
  std::string effects = "BuildingLevelEffectTable", signals = "AttackAnimationTable";
  try {
    auto rootEntry = Engine::AssetCatalog::Find(DataTable::Address);
    if (rootEntry && rootEntry->params.contains("file")) {
      std::string rootFile = rootEntry->params["file"].get<std::string>();
      // The root file is read straight from the directory, not through a catalog entry as in
      // ReadRootFile. A file that cannot be opened gives ReadRootData an empty text.
      std::ifstream in(std::filesystem::path(assetsDir) / rootFile);
      std::stringstream buffer;
      buffer << in.rdbuf();
      for (auto& [field, address] : DataTableSet::ReadRootData(buffer.str(), rootFile)) {
        if (field == "buildingLevelEffectTable") effects = address;
        if (field == "attackAnimatinon") signals = address;
      }
    }
  } catch (const std::exception& e) {
    // After an error in the root data the bake goes on with the addresses it has.
    out.push_back(e.what());
  }
  // Both calls append to the same list, so its lines show the effects table first, then the
  // signals table.
  BakeTable<BuildingLevelEffectTable, BuildingLevelEffectData>(effects, "datas", &BuildingLevelEffectTable::datas,
                                                               &BuildingLevelEffectTable::PostImport, out);
  BakeTable<AttackAnimationTable, AttackAnimationData>(signals, "datas", &AttackAnimationTable::datas, &SortSignalRows,
                                                       out);
  Engine::AssetCatalog::SetRoot(before);
  return out;
}

}  // namespace VantrelPuzzle::Data
