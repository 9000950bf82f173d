/*
 * Turns a root JSON file of field names and catalog addresses into a full set of typed tables and
 * places them on a DataTable component. LoadTables drives the work: ReadRootData yields the
 * addresses in kTables order, a reader supplies each text, the matching row's load function parses
 * it, and ValidateTables runs last. Two routes lead there. BuildRoot reads files synchronously,
 * while LoadInstanceAsync awaits the texts, builds the set and leaves it in Prepared for BuildRoot
 * to pick up. Bad input ends in a TableLoadError, and Awake and OnDestroy maintain the shared
 * instance reference.
 */
#include "data/DataTable.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

namespace fs = std::filesystem;

namespace {

// Each member pointer gives its own instantiation, so a plain function pointer in a kTables row
// can fill a field of any table type. The type to create is taken from the field's shared_ptr.
template <auto Field>
void LoadField(DataTableSet& set, const nlohmann::json& json, std::string_view file) {
  using Ptr = std::remove_reference_t<decltype(set.*Field)>;
  auto table = std::make_shared<typename Ptr::element_type>();
  // Load runs on the local table first; if it throws, the field in the set keeps its previous
  // value.
  table->Load(json, file);
  set.*Field = std::move(table);
}

using S = DataTableSet;
// Row order is a contract: ReadRootData returns its pairs in this order and LoadTables uses the
// same index for both. The first string is compared exactly with the root file's keys, so its
// spelling must change together with the data. A struct field without a row here is not filled by
// LoadTables and stays null.
constexpr S::TableEntry kTables[] = {
    {"itemTable", "ItemTable", "datas", &LoadField<&S::itemTable>},
    {"rewardInfoTable", "RewardInfoTable", "data", &LoadField<&S::rewardInfoTable>},
    {"rewardPackageInfoTable", "RewardPackageInfoTable", "datas", &LoadField<&S::rewardPackageInfoTable>},
    {"stage", "StageTable", "datas", &LoadField<&S::stage>},
    {"stageMap", "StageMapTable", "datas", &LoadField<&S::stageMap>},
    {"stageStarRewardTable", "AreaRewardTable", "datas", &LoadField<&S::stageStarRewardTable>},
    {"monster", "MonsterTable", "datas", &LoadField<&S::monster>},
    {"monsterPatternTable", "MonsterAttackPatternTable", "datas", &LoadField<&S::monsterPatternTable>},
    {"monsterSkillTable", "MonsterSkillTable", "datas", &LoadField<&S::monsterSkillTable>},
    {"monsterSearchLevelRevisionTable", "MonsterStatSearchLevelRevisionTable", "datas",
     &LoadField<&S::monsterSearchLevelRevisionTable>},
    {"attackAnimatinon", "AttackAnimationTable", "datas", &LoadField<&S::attackAnimatinon>},
    {"battleFx", "BattleFxTable", "data", &LoadField<&S::battleFx>},
    {"skillTable", "SkillTable", "datas", &LoadField<&S::skillTable>},
    {"skillLevelTable", "SkillLevelTable", "dictionary", &LoadField<&S::skillLevelTable>},
    {"typeTable", "TypeTable", "typeDictionary", &LoadField<&S::typeTable>},
    {"riderTable", "RiderTable", "datas", &LoadField<&S::riderTable>},
    {"riderGradeTable", "RiderGradeTable", "datas", &LoadField<&S::riderGradeTable>},
    {"riderLevelTable", "RiderLevelTable", "datas", &LoadField<&S::riderLevelTable>},
    {"mountTable", "MountTable", "datas", &LoadField<&S::mountTable>},
    {"mountLevelGroupTable", "MountLevelGroupTable", "datas", &LoadField<&S::mountLevelGroupTable>},
    {"mountTameTable", "MountTameTable", "datas", &LoadField<&S::mountTameTable>},
    {"mountBabyTable", "MountBabyTable", "datas", &LoadField<&S::mountBabyTable>},
    {"searchConfigTable", "SearchConfigTable", "keyValues", &LoadField<&S::searchConfigTable>},
    {"searchMapTable", "SearchMapTable", "datas", &LoadField<&S::searchMapTable>},
    {"searchGroupTable", "SearchGroupTable", "datas", &LoadField<&S::searchGroupTable>},
    {"searchLevelTable", "SearchLevelTable", "datas", &LoadField<&S::searchLevelTable>},
    {"searchCaptureMissionTable", "SearchCaptureMissionTable", "datas", &LoadField<&S::searchCaptureMissionTable>},
    {"buildingConfigTable", "BuildingConfigTable", "keyValues", &LoadField<&S::buildingConfigTable>},
    {"buildingLevelTable", "BuildingLevelTable", "datas", &LoadField<&S::buildingLevelTable>},
    {"buildingLevelEffectTable", "BuildingLevelEffectTable", "datas", &LoadField<&S::buildingLevelEffectTable>},
    {"ranchBuildingTable", "RanchBuildingTable", "datas", &LoadField<&S::ranchBuildingTable>},
    {"buildingAssignLimitTable", "BuildingAssignLimitTable", "datas", &LoadField<&S::buildingAssignLimitTable>},
    {"buildingAssignEffectTable", "BuildingAssignEffectTable", "datas", &LoadField<&S::buildingAssignEffectTable>},
    {"buildingTimeReduceTable", "BuildingTimeReduceTable", "datas", &LoadField<&S::buildingTimeReduceTable>},
    {"buildingProduceTable", "BuildingProduceTable", "datas", &LoadField<&S::buildingProduceTable>},
    {"buildingBankTable", "BuildingBankTable", "datas", &LoadField<&S::buildingBankTable>},
    {"buildingDailyRouletteTable", "BuildingDailyRouletteTable", "datas", &LoadField<&S::buildingDailyRouletteTable>},
    {"buildingTrickeryTable", "BuildingTrickeryTable", "datas", &LoadField<&S::buildingTrickeryTable>},
    {"buildingCraftTable", "BuildingCraftTable", "datas", &LoadField<&S::buildingCraftTable>},
    {"buildingCraftRecipeTable", "BuildingCraftRecipeTable", "datas", &LoadField<&S::buildingCraftRecipeTable>},
    {"buildingMissionTable", "BuildingMissionTable", "datas", &LoadField<&S::buildingMissionTable>},
    {"buildingWarehouseTable", "BuildingWarehouseTable", "datas", &LoadField<&S::buildingWarehouseTable>},
    {"buildingTownHallTable", "BuildingTownHallTable", "datas", &LoadField<&S::buildingTownHallTable>},
    {"totalWarBattleTable", "TotalWarBattleTable", "datas", &LoadField<&S::totalWarBattleTable>},
    {"totalWarConfigTable", "TotalWarConfigTable", "keyValues", &LoadField<&S::totalWarConfigTable>},
    {"totalWarRankingRewardTable", "TotalWarRankingRewardTable", "datas", &LoadField<&S::totalWarRankingRewardTable>},
    {"totalWarScoreRewardTable", "TotalWarScoreRewardTable", "datas", &LoadField<&S::totalWarScoreRewardTable>},
    {"totalWarSeasonTable", "TotalWarSeasonTable", "datas", &LoadField<&S::totalWarSeasonTable>},
    {"commonConfigTable", "CommonConfigTable", "keyValues", &LoadField<&S::commonConfigTable>},
    {"achievementTable", "AchievementTable", "datas", &LoadField<&S::achievementTable>},
    {"mainQuestTable", "MainQuestTable", "mainQuestDatas", &LoadField<&S::mainQuestTable>},
    {"questCompleteRewardTable", "QuestCompleteRewardTable", "datas", &LoadField<&S::questCompleteRewardTable>},
    {"questTable", "QuestTable", "datas", &LoadField<&S::questTable>},
    {"mailTable", "MailTable", "datas", &LoadField<&S::mailTable>},
    {"contentsUnlockTable", "ContentsUnlockTable", "data", &LoadField<&S::contentsUnlockTable>},
    {"shopTable", "ShopTable", "datas", &LoadField<&S::shopTable>},
    {"shopGachaTable", "ShopGachaTable", "datas", &LoadField<&S::shopGachaTable>},
    {"pushNotificationTable", "PushNotificationTable", "datas", &LoadField<&S::pushNotificationTable>},
    {"adTable", "AdTable", "datas", &LoadField<&S::adTable>},
    {"prologuePuzzleTable", "ProloguePuzzleTable", "datas", &LoadField<&S::prologuePuzzleTable>},
    {"eventAttendanceTable", "EventAttendanceTable", "datas", &LoadField<&S::eventAttendanceTable>},
    {"eventAttendanceScheduleTable", "EventAttendanceScheduleTable", "datas",
     &LoadField<&S::eventAttendanceScheduleTable>},
    {"battleConfigTable", "BattleConfigTable", "keyValues", &LoadField<&S::battleConfigTable>},
    {"popUpStoreTable", "ShopPopUpStoreTable", "datas", &LoadField<&S::popUpStoreTable>},
    {"popUpStoreRestrictTable", "ShopPopUpStoreRestrictTable", "datas", &LoadField<&S::popUpStoreRestrictTable>},
    {"heroTable", "HeroTable", "datas", &LoadField<&S::heroTable>},
    {"heroLevelTable", "HeroLevelTable", "datas", &LoadField<&S::heroLevelTable>},
    {"heroStatTable", "HeroStatTable", "datas", &LoadField<&S::heroStatTable>},
    {"equipmentTable", "EquipmentTable", "datas", &LoadField<&S::equipmentTable>},
    {"equipmentSetTable", "EquipmentSetTable", "datas", &LoadField<&S::equipmentSetTable>},
    {"equipmentLevelTable", "EquipmentLevelTable", "datas", &LoadField<&S::equipmentLevelTable>},
    {"costumeTable", "EquipCostumeTable", "datas", &LoadField<&S::costumeTable>},
    {"growthCollecionLevelTable", "GrowthCollectionLevelTable", "datas", &LoadField<&S::growthCollecionLevelTable>},
    {"seasonPassTable", "PassTable", "datas", &LoadField<&S::seasonPassTable>},
    {"seasonPassLevelTable", "PassLevelTable", "datas", &LoadField<&S::seasonPassLevelTable>},
};

// Stops at the first absent key, so the message names one key even when several are missing. Key
// is deduced from the span, which must therefore be a span of const enum values.
template <class Key, class Dict>
void RequireKeys(const Dict& dict, std::span<const Key> keys, const std::string& file) {
  for (Key k : keys) {
    if (dict.count(k) == 0) throw TableLoadError(file + ": missing key " + EnumName(k));
  }
}

// Tables parsed ahead of an instantiation by LoadInstanceAsync, by address.
std::map<std::string, std::shared_ptr<DataTableSet>, std::less<>>& Prepared() {
  // A function-local static is built on first use, so the map exists whenever a caller reaches it,
  // whatever the order of static initialization.
  static std::map<std::string, std::shared_ptr<DataTableSet>, std::less<>> prepared;
  return prepared;
}

// Reads a file named relative to the assets folder. Both paths are made canonical before
// comparison, so ".." parts and symbolic links are already resolved. With a root of /a/assets, the
// name ../x.json becomes /a/x.json, differs at the second component and is refused.
DataTableSet::TableText ReadAssetFile(const std::string& relative) {
  std::error_code ec;
  fs::path root = fs::canonical(Engine::AssetCatalog::Root(), ec);
  // Canonical needs an existing path, so a missing file is reported just below. The second call is
  // skipped when the first failed, which keeps the first error in ec for the message.
  fs::path file = ec ? fs::path() : fs::canonical(root / relative, ec);
  if (ec) throw TableLoadError(relative + ": cannot be opened (" + ec.message() + ")");
  // Path iterators step over whole components, so /a/assets2/x.json does not pass as lying under
  // /a/assets, as a plain string prefix test would allow. The root must be used up completely for
  // the file to count as inside.
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (r != root.end() || !fs::is_regular_file(file, ec))
    throw TableLoadError(relative + ": not a file inside the assets folder");
  // Binary mode keeps the bytes as stored, without newline translation on platforms that do it.
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in && !in.eof()) throw TableLoadError(relative + ": cannot be read");
  return {relative, buffer.str()};
}

// Params that are not an object, a missing "file" and a "file" that is not a string all end in the
// same error, which names the template's address.
std::string RootFileOf(const Engine::CatalogEntry& entry) {
  if (entry.params.is_object()) {
    auto it = entry.params.find("file");
    if (it != entry.params.end() && it->is_string()) return it->get<std::string>();
  }
  throw TableLoadError(entry.address + ": the template names no saved data file (params.file)");
}

// Picks the name for error messages by the same rule as ReadCatalogText: the file path for a text
// entry backed by a file, the address for inline text. An unknown address comes back unchanged
// instead of throwing, so this can be called while another failure is being reported.
std::string FileNameOf(const std::string& address) {
  auto entry = Engine::AssetCatalog::Find(address);
  if (entry && entry->type == Engine::AssetType::Text && !entry->text) return entry->file;
  return address;
}

// Builder for the "DataTable" template kind. A set waiting in Prepared under the same address is
// used as it is; otherwise the whole load happens here, synchronously.
Engine::GameObject* BuildRoot(const Engine::TemplateSpec& spec) {
  std::shared_ptr<DataTableSet> set;
  if (auto it = Prepared().find(spec.address); it != Prepared().end()) {
    set = it->second;
  } else {
    auto entry = Engine::AssetCatalog::Find(spec.address);
    if (!entry) throw TableLoadError(spec.address + ": no catalog entry");
    std::string rootFile = RootFileOf(*entry);
    DataTableSet::TableText root = ReadAssetFile(rootFile);
    set = std::make_shared<DataTableSet>();
    // Loading finishes before the game object is created, so a table error leaves no half-filled
    // root behind.
    set->LoadTables(root.text, rootFile, &DataTable::ReadCatalogText);
  }
  Engine::GameObject* go = Engine::GameObject::Create("DataTable");
  auto* table = go->AddComponent<DataTable>();
  // The cast limits the assignment to the DataTableSet base and leaves the component part
  // untouched. Only the shared pointers are copied, so the component and the set refer to the same
  // table objects.
  static_cast<DataTableSet&>(*table) = *set;
  return go;
}

// The initializer exists for its side effect: it registers the template kind during static
// initialization, and the comma expression then yields true.
const bool kRegistered = (DataTable::RegisterTemplateKind(), true);

}  // namespace

// The span views a static array, so it stays valid for the whole run, and its indexes match the
// pairs from ReadRootData.
std::span<const DataTableSet::TableEntry> DataTableSet::Tables() { return kTables; }

// Works in two passes, so that on return the root's keys are exactly the fields of kTables. The
// first pass rejects unknown keys and values that are not non-empty strings; the second finds
// missing fields. A root with "item" in place of "itemTable" therefore fails on the unknown field
// "item", before the missing one is noticed.
std::vector<std::pair<std::string, std::string>> DataTableSet::ReadRootData(std::string_view rootText,
                                                                            std::string_view rootFile) {
  nlohmann::json root = ParseTableJson(rootText, rootFile);
  std::string file(rootFile);
  if (!root.is_object()) throw TableLoadError(file + ": expected an object of table fields");
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool known = false;
    for (const TableEntry& e : kTables) known = known || e.field == it.key();
    if (!known) throw TableLoadError(file + ": unknown field " + it.key());
    if (!it.value().is_string() || it.value().get<std::string>().empty())
      throw TableLoadError(file + ": field " + it.key() + " must name a catalog address");
  }
  std::vector<std::pair<std::string, std::string>> out;
  // Walking kTables instead of the JSON object fixes the order of the result. The json type
  // iterates its keys sorted, which would put achievementTable ahead of itemTable and break the
  // index pairing in LoadTables.
  for (const TableEntry& e : kTables) {
    auto it = root.find(std::string(e.field));
    if (it == root.end()) throw TableLoadError(file + ": missing field " + std::string(e.field));
    out.emplace_back(std::string(e.field), it->get<std::string>());
  }
  return out;
}

// Fields are assigned one by one on this object, so an exception midway leaves the earlier ones
// filled. Both callers here load into a fresh set and drop it on failure, so no partial set
// reaches a component.
void DataTableSet::LoadTables(std::string_view rootText, std::string_view rootFile, const TextReader& readTable) {
  auto fields = ReadRootData(rootText, rootFile);
  std::map<std::string, std::string, std::less<>> files;
  for (size_t i = 0; i < fields.size(); ++i) {
    TableText text = readTable(fields[i].second);
    nlohmann::json json = ParseTableJson(text.text, text.fileName);
    // Index i is valid for both sequences because ReadRootData returns one pair per row of
    // kTables, in row order.
    kTables[i].load(*this, json, text.fileName);
    files[fields[i].first] = text.fileName;
  }
  // Validation knows only field names; this lookup turns them into the file names gathered above,
  // and falls back to the field name itself.
  ValidateTables([&](std::string_view field) {
    auto it = files.find(field);
    return it == files.end() ? std::string(field) : it->second;
  });
}

// Dereferences the tables without null checks, so it may run only after those fields are filled.
// The first failed check throws and the later ones are not reached.
void DataTableSet::ValidateTables(const std::function<std::string(std::string_view field)>& fileOf) const {
  RequireKeys(battleConfigTable->keyValues, BattleConfigTable::RequiredKeys(), fileOf("battleConfigTable"));
  RequireKeys(searchConfigTable->keyValues, SearchConfigTable::RequiredKeys(), fileOf("searchConfigTable"));
  RequireKeys(commonConfigTable->keyValues, CommonConfigTable::RequiredKeys(), fileOf("commonConfigTable"));
  RequireKeys(totalWarConfigTable->keyValues, TotalWarConfigTable::RequiredKeys(), fileOf("totalWarConfigTable"));
  if (heroLevelTable->datas.empty()) throw TableLoadError(fileOf("heroLevelTable") + ": no rows");
  // GetLastStageId reads the last row.
  if (stage->datas.empty()) throw TableLoadError(fileOf("stage") + ": no rows");
}

// Synchronous reader that BuildRoot passes to LoadTables. An unknown address and an asset of
// another type give separate messages.
DataTableSet::TableText DataTable::ReadCatalogText(const std::string& address) {
  auto entry = Engine::AssetCatalog::Find(address);
  if (!entry) throw TableLoadError(address + ": no catalog entry");
  if (entry->type != Engine::AssetType::Text)
    throw TableLoadError(address + ": a " + Engine::AssetTypeName(entry->type) + " asset, not a text");
  // Inline text wins over the file, and the address then stands in as the file name for messages.
  if (entry->text) return {address, *entry->text};
  return ReadAssetFile(entry->file);
}

// The Has test makes repeated calls harmless, which matters because both the static initializer
// and LoadInstanceAsync come through here.
void DataTable::RegisterTemplateKind() {
  if (!Engine::TemplateBuilders::Has("DataTable")) Engine::TemplateBuilders::Register("DataTable", &BuildRoot);
}

// Loads and checks all tables before instantiating, so BuildRoot has only to copy the finished
// set. The address is taken by value: it lives in the coroutine frame and stays valid across each
// co_await.
Engine::Task<DataTable*> DataTable::LoadInstanceAsync(std::string address) {
  (void)kRegistered;
  RegisterTemplateKind();
  auto entry = Engine::AssetCatalog::Find(address);
  if (!entry || entry->type != Engine::AssetType::Template)
    throw TableLoadError(address + ": no template of that address in the catalog");
  std::string rootFile = RootFileOf(*entry);
  TableText root = ReadAssetFile(rootFile);
  // The root is read and checked before any table is requested, so a bad root file fails without
  // starting a load.
  auto fields = ReadRootData(root.text, rootFile);

  // Every table through the asset system, so a failing address fails here by name.
  std::vector<Engine::AsyncOperationHandle<Engine::TextAsset>> loads;
  // All loads are requested before the first is awaited. The handles keep the order of fields, so
  // one index serves both lists.
  for (auto& [field, tableAddress] : fields)
    loads.push_back(Engine::Assets::LoadAssetAsync<Engine::TextAsset>(tableAddress));
  // Releases the handles on every way out of the coroutine, exceptions included. It is declared
  // after loads and so destroyed before it, which keeps the reference valid inside the destructor.
  struct ReleaseAll {
    std::vector<Engine::AsyncOperationHandle<Engine::TextAsset>>& loads;
    ~ReleaseAll() {
      for (auto& h : loads) h.Release();
    }
  } releaseAll{loads};
  std::map<std::string, TableText, std::less<>> texts;
  for (size_t i = 0; i < loads.size(); ++i) {
    std::shared_ptr<Engine::TextAsset> asset = co_await loads[i];
    const std::string& tableAddress = fields[i].second;
    if (!asset) {
      std::string why = loads[i].ErrorText();
      throw TableLoadError(FileNameOf(tableAddress) + ": " + (why.empty() ? "did not load" : why));
    }
    // The text is copied, so it no longer depends on the asset. Keys are addresses, so two fields
    // naming the same address share one entry.
    texts[tableAddress] = TableText{FileNameOf(tableAddress), asset->text};
  }

  auto set = std::make_shared<DataTableSet>();
  // The at call finds each address because LoadTables parses the same root text again and asks for
  // the same addresses that were loaded above.
  set->LoadTables(root.text, rootFile, [&](const std::string& tableAddress) { return texts.at(tableAddress); });
  // Has to be stored before InstantiateAsync, since BuildRoot looks here first and would otherwise
  // read every table again from its source.
  Prepared()[address] = set;
  auto instantiate = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await instantiate;
  // Erased before the null check, so an instantiation that returns null leaves no entry either. A
  // later build of this address then reads the tables afresh.
  Prepared().erase(address);
  if (!go) throw TableLoadError(address + ": " + instantiate.ErrorText());
  co_return go->GetComponent<DataTable>();
}

// The newest root wins: a second one that awakes replaces the first as the instance.
void DataTable::Awake() { _instance = this; }

// Comparing with this matters when roots overlap: an old root destroyed after a new one awoke must
// not clear the new reference.
void DataTable::OnDestroy() {
  // Callers must not follow a destroyed root after a restart.
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace VantrelPuzzle::Data
