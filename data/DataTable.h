#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ConfigTables.h"
#include "data/EquipmentTable.h"
#include "data/HeroTable.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "data/SkillTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Data {

// The tables of the root, in declaration order; later table issues add theirs.
struct DataTableSet {
  std::shared_ptr<ItemTable> itemTable;
  std::shared_ptr<RewardInfoTable> rewardInfoTable;
  std::shared_ptr<RewardPackageInfoTable> rewardPackageInfoTable;
  std::shared_ptr<MonsterTable> monster;
  std::shared_ptr<MonsterAttackPatternTable> monsterPatternTable;
  std::shared_ptr<MonsterSkillTable> monsterSkillTable;
  std::shared_ptr<MonsterStatSearchLevelRevisionTable> monsterSearchLevelRevisionTable;
  std::shared_ptr<SkillTable> skillTable;
  std::shared_ptr<SkillLevelTable> skillLevelTable;
  std::shared_ptr<TypeTable> typeTable;
  std::shared_ptr<RiderTable> riderTable;
  std::shared_ptr<RiderGradeTable> riderGradeTable;
  std::shared_ptr<RiderLevelTable> riderLevelTable;
  std::shared_ptr<MountTable> mountTable;
  std::shared_ptr<MountLevelGroupTable> mountLevelGroupTable;
  std::shared_ptr<MountTameTable> mountTameTable;
  std::shared_ptr<MountBabyTable> mountBabyTable;
  std::shared_ptr<SearchConfigTable> searchConfigTable;
  std::shared_ptr<TotalWarConfigTable> totalWarConfigTable;
  std::shared_ptr<CommonConfigTable> commonConfigTable;
  std::shared_ptr<BattleConfigTable> battleConfigTable;
  std::shared_ptr<HeroTable> heroTable;
  std::shared_ptr<HeroLevelTable> heroLevelTable;
  std::shared_ptr<HeroStatTable> heroStatTable;
  std::shared_ptr<EquipmentTable> equipmentTable;
  std::shared_ptr<EquipmentSetTable> equipmentSetTable;
  std::shared_ptr<EquipmentLevelTable> equipmentLevelTable;
  std::shared_ptr<EquipCostumeTable> costumeTable;

  // One field: its table class and the one member its file holds.
  struct TableEntry {
    std::string_view field;
    std::string_view tableClass;
    std::string_view member;
    void (*load)(DataTableSet& set, const nlohmann::json& json, std::string_view file);
  };
  static std::span<const TableEntry> Tables();

  // The text of a catalog address and the file name that messages use.
  struct TableText {
    std::string fileName;
    std::string text;
  };
  // Throws TableLoadError naming the address when it has no text.
  using TextReader = std::function<TableText(const std::string& address)>;

  // Fills every field from the saved data (field -> catalog address): each
  // table in declaration order, then the load-time checks. Throws
  // TableLoadError whose message starts with the failing file's name.
  void LoadTables(std::string_view rootText, std::string_view rootFile, const TextReader& readTable);
  // Directly indexed config keys present, hero levels present.
  void ValidateTables(const std::function<std::string(std::string_view field)>& fileOf) const;
  // The catalog address of each field, from the saved data.
  static std::vector<std::pair<std::string, std::string>> ReadRootData(std::string_view rootText,
                                                                       std::string_view rootFile);
};

// The root of the design tables, reached as DataTable::Instance()-><field>.
// Building the root reads and checks every table, so a root that exists holds
// complete tables. Catalog address "DataTable" is a template of kind
// "DataTable" whose params name the saved data file (tables/DataTable.json).
class DataTable : public Engine::Component, public DataTableSet {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Data, DataTable)
  ENGINE_COMPONENT(DataTable)

  static constexpr std::string_view Address = "DataTable";

  // The live root, or null before it is created and after it is destroyed.
  static DataTable* Instance() { return _instance.Get(); }

  // Instantiates the root through the catalog; the tables' texts are loaded
  // through the asset system first, so any failing address (or a bad file)
  // fails the task with a message naming the file, and Instance stays as it was.
  static Engine::Task<DataTable*> LoadInstanceAsync(std::string address = std::string(Address));
  // Registers the template kind "DataTable" (done once automatically).
  static void RegisterTemplateKind();

  // Reads a text entry of the catalog now (path kept inside the assets folder).
  static TableText ReadCatalogText(const std::string& address);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<DataTable> _instance;
};

}  // namespace VantrelPuzzle::Data
