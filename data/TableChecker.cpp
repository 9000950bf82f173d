#include "data/TableChecker.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Data {

namespace {

// Reports repeated keys of one JSON object, which a parse would drop silently.
class DuplicateKeyFinder : public nlohmann::json::json_sax_t {
 public:
  std::vector<std::string> found;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    std::string path = Path();
    Value();
    frames_.push_back({true, {}, 0, path, {}});
    return true;
  }
  bool key(string_t& k) override {
    auto& f = frames_.back();
    if (!f.keys.insert(k).second) found.push_back("duplicate key " + k + (f.path.empty() ? "" : " in " + f.path));
    f.current = k;
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    std::string path = Path();
    Value();
    frames_.push_back({false, {}, 0, path, {}});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    size_t index;
    std::string path;
    std::string current;
  };
  std::string Path() const {
    if (frames_.empty()) return {};
    const Frame& f = frames_.back();
    std::string here = f.object ? f.current : "[" + std::to_string(f.index) + "]";
    if (f.path.empty()) return here;
    return f.object ? f.path + "." + here : f.path + here;
  }
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  std::vector<Frame> frames_;
};

class Checker {
 public:
  std::vector<std::string> out;

  void Run() {
    auto rootEntry = Engine::AssetCatalog::Find(DataTable::Address);
    if (!rootEntry) return Line("catalog.json: no entry " + std::string(DataTable::Address));
    std::string rootFile;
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
    auto tables = DataTableSet::Tables();
    for (size_t i = 0; i < fields.size(); ++i) {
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
    LoadSheet();
    if (!allLoaded) return;
    try {
      set_.ValidateTables([&](std::string_view field) { return File(field); });
    } catch (const std::exception& e) {
      Line(e.what());
    }
    CheckRows();
  }

 private:
  void Line(std::string text) { out.push_back(std::move(text)); }
  void Row(std::string_view field, size_t row, const std::string& problem) {
    Line(File(field) + ": row " + std::to_string(row) + ": " + problem);
  }
  std::string File(std::string_view field) const {
    auto it = files_.find(std::string(field));
    return it == files_.end() ? std::string(field) : it->second;
  }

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
    nlohmann::json::sax_parse(text.text, &finder, nlohmann::json::input_format_t::json, false);
    for (auto& f : finder.found) Line(text.fileName + ": " + f);
  }

  void LoadSheet() {
    LocalizationManager::ResetForTests();
    try {
      DataTableSet::TableText sheet = DataTable::ReadCatalogText(std::string(Localization::SheetAddress));
      sheetFile_ = sheet.fileName;
      LocalizationManager::ImportCsv(sheet.text, sheet.fileName);
      sheetLoaded_ = true;
    } catch (const std::exception& e) {
      Line(e.what());
    }
  }

  bool ItemExists(int32_t id) const {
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
  void Ref(std::string_view field, size_t row, std::string_view column, int32_t id, bool exists,
           std::string_view what) {
    if (id != 0 && !exists)
      Row(field, row, std::string(column) + ": " + std::string(what) + " " + std::to_string(id) + " has no row");
  }
  void Key(std::string_view field, size_t row, std::string_view column, const std::string& key) {
    if (key.empty() || !sheetLoaded_) return;
    for (const std::string& lang : LocalizationManager::Languages()) {
      if (!LocalizationManager::HasTranslation(key, lang))
        Row(field, row, std::string(column) + ": key " + key + " has no " + lang + " text in " + sheetFile_);
    }
  }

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

    std::set<int32_t> groups;
    for (auto& r : s.rewardInfoTable->data) groups.insert(r.RewardGroupID);
    std::set<int32_t> packages;
    for (auto& r : s.rewardPackageInfoTable->datas) packages.insert(r.RewardPackageID);

    for (size_t i = 0; i < s.itemTable->datas.size(); ++i) {
      const auto& r = s.itemTable->datas[i];
      Key("itemTable", i, "Name", r.Name);
      Key("itemTable", i, "Desc", r.Desc);
      Item("itemTable", i, "SellItemID", r.SellItemID());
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

    std::set<int32_t> seenEquip;
    for (size_t i = 0; i < s.equipmentTable->datas.size(); ++i) {
      const auto& r = s.equipmentTable->datas[i];
      if (!seenEquip.insert(r.Id).second)
        Row("equipmentTable", i, "duplicate Id " + std::to_string(r.Id) + " (the id map rejects it)");
      Key("equipmentTable", i, "Name", r.Name);
      Key("equipmentTable", i, "Desc", r.Desc);
      Item("equipmentTable", i, "FirstGetRewardId", r.FirstGetRewardId);
      for (int32_t id : r.UpgradeNeedItemId_array) Item("equipmentTable", i, "UpgradeNeedItemId_array", id);
      Ref("equipmentTable", i, "EquipmentLevelGroupId", r.EquipmentLevelGroupId,
          !s.equipmentLevelTable->GetEquipmentLevelTableDatas(r.EquipmentLevelGroupId).empty(), "level group");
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
      Key("skillTable", i, "Name", r.Name.empty() ? "Design/" + std::to_string(r.Id) : r.Name);
      Ref("skillTable", i, "SkillLevelGroupId", r.SkillLevelGroupId, s.skillLevelTable->HasGroup(r.SkillLevelGroupId),
          "skill level group");
    }
    for (const auto& [group, value] : s.skillLevelTable->dictionary) {
      for (size_t i = 0; i < value.datas.size(); ++i) {
        const auto& r = value.datas[i];
        std::string where = "dictionary." + std::to_string(group) + " row " + std::to_string(i);
        if (r.SkillLevelGroupId != group)
          Line(File("skillLevelTable") + ": " + where + ": SkillLevelGroupId " + std::to_string(r.SkillLevelGroupId) +
               " under group " + std::to_string(group));
        for (int32_t id : {r.RequireItemId1, r.RequireItemId2}) {
          if (id != 0 && !ItemExists(id))
            Line(File("skillLevelTable") + ": " + where + ": item " + std::to_string(id) + " has no row");
        }
      }
    }
    for (size_t i = 0; i < s.monster->datas.size(); ++i) {
      const auto& r = s.monster->datas[i];
      Key("monster", i, "Name", r.Name);
      for (int32_t id : r.Skill_array)
        Ref("monster", i, "Skill_array", id, s.monsterSkillTable->Has(id), "monster skill");
      Ref("monster", i, "AttackPatternId", r.AttackPatternId, s.monsterPatternTable->Has(r.AttackPatternId), "pattern");
    }
    for (size_t i = 0; i < s.monsterSkillTable->datas.size(); ++i) {
      Key("monsterSkillTable", i, "Name", s.monsterSkillTable->datas[i].Name);
      Key("monsterSkillTable", i, "Description", s.monsterSkillTable->datas[i].Description);
    }
  }

  DataTableSet set_;
  std::map<std::string, std::string> files_;
  std::string sheetFile_;
  bool sheetLoaded_ = false;
};

}  // namespace

std::vector<std::string> TableChecker::Check(const std::string& assetsDir) {
  std::string before = Engine::AssetCatalog::Root();
  Engine::AssetCatalog::SetRoot(assetsDir);
  Engine::AssetCatalog::Load();
  Checker checker;
  checker.Run();
  Engine::AssetCatalog::SetRoot(before);
  return std::move(checker.out);
}

}  // namespace VantrelPuzzle::Data
