/*
 * Decides whether a player's quest is done by looking at what the account holds at that moment.
 * Complete looks up the quest's objective in the design tables, which are loaded once and shared,
 * and hands it to Judge. For a have-type, Judge counts over the account's stored rows and gives
 * back a progress value and a verdict, and the caller's stored count plays no part. For other
 * types Judge gives back nothing, and the stored count is compared with the row's count instead.
 * The helpers before Judge each count one sort of holding and only read the store.
 */
#include "server/QuestHave.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn::QuestHave {

namespace {

using PellowBase::QuestObjectCondition;
using PellowBase::QuestObjectType;
using Cond = QuestObjectCondition;

// A missing field, a string or a fraction reads as 0, so a malformed row gives zeros here instead
// of throwing.
int64_t Int(const nlohmann::json& row, const char* name) {
  return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
}

// Rows are keyed by their Id, so when an Id repeats the last row wins, and a row without an Id
// lands under 0. The buildings are kept as a list instead, because their order matters to the
// resident sum in Judge.
std::unique_ptr<Tables> Load(const std::string& root) {
  auto t = std::make_unique<Tables>();
  for (const auto& row : TableRows(root + "/tables/QuestTable.json")) {
    Objective o;
    o.type = static_cast<QuestObjectType>(Int(row, "QuestObjectType"));
    o.condition = static_cast<Cond>(Int(row, "QuestObjectCondition"));
    o.v1 = static_cast<int32_t>(Int(row, "Value1"));
    o.v2 = static_cast<int32_t>(Int(row, "Value2"));
    o.v3 = static_cast<int32_t>(Int(row, "Value3"));
    o.completeCount = Int(row, "CompleteCount");
    t->quests[static_cast<int32_t>(Int(row, "Id"))] = o;
  }
  for (const auto& row : TableRows(root + "/tables/MountTable.json"))
    t->mounts[static_cast<int32_t>(Int(row, "Id"))] = {Int(row, "ElementType"), Int(row, "MountType"),
                                                       Int(row, "Rarity")};
  for (const auto& row : TableRows(root + "/tables/EquipmentTable.json"))
    t->equipmentRarity[static_cast<int32_t>(Int(row, "Id"))] = Int(row, "Rarity");
  for (const auto& row : TableRows(root + "/tables/ItemTable.json"))
    t->itemTypes[static_cast<int32_t>(Int(row, "Id"))] = static_cast<PellowBase::ItemType>(Int(row, "Type"));
  for (const auto& row : TableRows(root + "/tables/RanchBuildingTable.json"))
    t->buildings.push_back(static_cast<int32_t>(Int(row, "BuildingId")));
  return t;
}

// The mount type "Mount" of CharacterType conditions.
constexpr int32_t kMountCharacter = 1;

// Mounts of the collection (one entry per kind) matching the condition; nullopt for a condition mounts do not list.
std::optional<int64_t> Mounts(PlayerStore& store, int64_t userId, const Tables& t, const Objective& o) {
  // An unset field leaves that property unchecked. The never flag marks a condition that no mount
  // can meet, such as one asking for another character type.
  struct Want {
    std::optional<int64_t> id, element, grade, mountType;
    bool never = false;
  } w;
  const bool mount = o.v1 == kMountCharacter;
  // The values follow the order of the parts in the condition's name.
  // CharacterType_ElementType_Grade takes the type from V1, the element from V2 and the grade from
  // V3, while MountType_Grade takes the grade from V2. A new case must keep to the order its rows
  // use.
  switch (o.condition) {
    case Cond::None:
      break;
    case Cond::CharacterID:
      w.id = o.v1;
      break;
    case Cond::CharacterType:
      w.never = !mount;
      break;
    case Cond::CharacterElementType:
      w.element = o.v1;
      break;
    case Cond::CharacterGrade:
      w.grade = o.v1;
      break;
    case Cond::CharacterType_ElementType:
      w.never = !mount, w.element = o.v2;
      break;
    case Cond::CharacterElementType_Grade:
      w.element = o.v1, w.grade = o.v2;
      break;
    case Cond::CharacterType_ElementType_Grade:
      w.never = !mount, w.element = o.v2, w.grade = o.v3;
      break;
    case Cond::CharacterType_Grade:
      w.never = !mount, w.grade = o.v2;
      break;
    case Cond::MountType:
      w.mountType = o.v1;
      break;
    case Cond::MountType_ElementType:
      w.mountType = o.v1, w.element = o.v2;
      break;
    case Cond::MountType_ElementType_Grade:
      w.mountType = o.v1, w.element = o.v2, w.grade = o.v3;
      break;
    case Cond::MountType_Grade:
      w.mountType = o.v1, w.grade = o.v2;
      break;
    default:
      return std::nullopt;
  }
  // This is 0 and not nullopt: the condition is understood and simply matches nothing, so Judge
  // reports progress 0 without logging it as unjudged.
  if (w.never) return 0;
  int64_t n = 0;
  for (const auto& [key, entry] : store.All(Stored::kMounts, userId)) {
    const int64_t grade = entry.grade;
    auto design = t.mounts.find(static_cast<int32_t>(key));
    // A mount without a design row gets zeros for element and type, so it still counts for
    // conditions on id or grade but fails one that names a non-zero element or mount type.
    const Tables::Mount kind = design == t.mounts.end() ? Tables::Mount{} : design->second;
    // The grade has to be equal here, unlike in GradedEntries, where it is a minimum. With a
    // wanted grade of 3, a mount of grade 4 is not counted.
    if ((w.id && key != *w.id) || (w.grade && grade != *w.grade) || (w.element && kind.element != *w.element) ||
        (w.mountType && kind.mountType != *w.mountType))
      continue;
    ++n;
  }
  return n;
}

// A mount's or an equipment item's rarity, nullopt without a design row.
std::optional<int64_t> Rarity(const Tables& t, bool mounts, int64_t id) {
  if (mounts) {
    auto m = t.mounts.find(static_cast<int32_t>(id));
    return m == t.mounts.end() ? std::nullopt : std::optional<int64_t>(m->second.rarity);
  }
  auto e = t.equipmentRarity.find(static_cast<int32_t>(id));
  return e == t.equipmentRarity.end() ? std::nullopt : std::optional<int64_t>(e->second);
}

// Whether one hero wears a full set: every equipment slot or every mount slot filled, each
// piece of `minRarity` or higher when given; against a rarity, a piece
// without a design row is not counted. Each hero is looked at on its own:
// one bare hero does not hide another's full set.
bool FullSet(PlayerStore& store, int64_t userId, const Tables& t, bool mounts, std::optional<int64_t> minRarity) {
  // The number of filled slots a hero needs, which must match the slots a hero has of each sort; a
  // number set too high would make the set impossible to complete.
  const int slots = mounts ? 5 : 6;
  for (const auto& [heroId, hero] : store.All(Stored::kHeroes, userId)) {
    const auto& slotList = mounts ? hero.mountSlots : hero.equipSlots;
    const auto& ids = mounts ? hero.mountIds : hero.equipIds;
    int worn = 0;
    bool below = false;
    // The loop stops at the shorter of the two lists, so a row whose lists differ in length is
    // never read past its end.
    for (size_t i = 0; i < std::min(slotList.size(), ids.size()); ++i) {
      const int64_t id = ids[i];
      // An id below 1 is an empty slot.
      if (id < 1) continue;
      if (!minRarity) {
        ++worn;
        continue;
      }
      auto rarity = Rarity(t, mounts, id);
      // A piece of unknown rarity is left out of the count without setting below, so it leaves its
      // slot as good as empty.
      if (!rarity) continue;
      // One piece under the minimum spoils this hero's set for good. With a minimum of 4 and six
      // pieces of rarity 4, 4, 5, 4, 4 and 3, worn reaches 6 but below is true, so the search
      // moves on to the next hero.
      below = below || *rarity < *minRarity;
      ++worn;
    }
    if (!below && worn >= slots) return true;
  }
  return false;
}

// Collection entries of
// `minGrade` or higher, and of `minRarity` or higher when given (an entry
// without a design row then does not count).
int64_t GradedEntries(PlayerStore& store, int64_t userId, const Tables& t, bool mounts, int64_t minGrade,
                      std::optional<int64_t> minRarity) {
  int64_t n = 0;
  for (const auto& [key, entry] : store.All(mounts ? Stored::kMounts : Stored::kEquipment, userId)) {
    // The grade comes from the player's entry, while the rarity checked next comes from the design
    // row for the same key.
    if (entry.grade < minGrade) continue;
    if (minRarity) {
      auto rarity = Rarity(t, mounts, key);
      if (!rarity || *rarity < *minRarity) continue;
    }
    ++n;
  }
  return n;
}

// Growth tracks (by equipment slot, or by element for mounts) at `minLevel`
// or higher; only track `only` when given.
int64_t LevelledTracks(PlayerStore& store, int64_t userId, bool mounts, int64_t minLevel, std::optional<int64_t> only) {
  int64_t n = 0;
  for (const auto& [key, track] : store.All(mounts ? Stored::kMountSlots : Stored::kEquipSlots, userId)) {
    if (only && key != *only) continue;
    // The comparison adds 1 or 0, so the result is a number of tracks and not a sum of levels:
    // levels 10, 25 and 30 against a minimum of 20 give 2.
    n += track.level >= minLevel;
  }
  return n;
}

// The building's stored level; 0 for one not yet built.
int64_t BuiltLevel(PlayerStore& store, int64_t userId, int32_t buildingId) {
  auto row = store.Get(Stored::kBuildings, userId, buildingId);
  return row ? row->level : 0;
}

// The flag is shared by all calls, so only the first unjudged objective of the process is logged
// and later ones with other types or conditions stay silent. The result is an empty Judged and not
// nullopt, which keeps Complete from falling back to the stored count.
std::optional<Judged> Unjudged(const Objective& o) {
  static std::once_flag logged;
  std::call_once(logged, [&] {
    Engine::Log::Warningf("standin: have-type {} with condition {} is not judged here; such quests never complete",
                          static_cast<int>(o.type), static_cast<int>(o.condition));
  });
  return Judged{};
}

// The value is passed on uncut, so the progress shown may exceed the count: 7 held against 5 shows
// 7 and is complete.
Judged AtLeast(int64_t value, int64_t count) { return {value, value >= count}; }
// The value shown stops at the count, but the verdict uses the full value: 7 against 5 shows 5 and
// is complete.
Judged Capped(int64_t value, int64_t count) { return {std::min(value, count), value >= count}; }
// For yes-or-no states there is no partial progress, so the value jumps from 0 to the full count.
Judged Flag(bool on, int64_t count) { return {on ? count : 0, on}; }

}  // namespace

// The lock is held through the load, so two threads asking for the same folder cannot both read
// it. Loaded tables are never replaced or dropped, which is why callers may keep the reference
// without the lock. If a load throws, the slot stays null and the next call tries again.
const Tables& Tables::For(const ServerOptions& options) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<Tables>> loaded;
  const std::string root = options.AssetsRoot();
  std::lock_guard guard(lock);
  auto& slot = loaded[root];
  if (!slot) slot = Load(root);
  return *slot;
}

// Judge asks this before its own switch, so a new have-type needs an entry in both places. Without
// one here it is treated as a stored count; without a case in Judge it ends up unjudged and never
// completes.
bool IsHaveType(QuestObjectType type) {
  switch (type) {
    case QuestObjectType::CharacterHave:
    case QuestObjectType::ItemHave:
    case QuestObjectType::BuildingHave:
    case QuestObjectType::VantrelStageClearHave:
    case QuestObjectType::VantrelStageGeneralClearHave:
    case QuestObjectType::AchievementHaveProgress:
    case QuestObjectType::AllEquipWearHave:
    case QuestObjectType::EquipGrowthCollectionGradeHave:
    case QuestObjectType::EquipGrowthTotalCollectionLevelHave:
    case QuestObjectType::AllMountWearHave:
    case QuestObjectType::MountGrowthCollectionGradeHave:
    case QuestObjectType::MountGrowthTotalCollectionLevelHave:
    case QuestObjectType::HeroLevelHave:
    case QuestObjectType::RiderGachaCountHave:
      return true;
    default:
      return false;
  }
}

// The two kinds of empty answer differ: nullopt means the type is not a have-type and the caller's
// count decides, while a Judged with its defaults means the state was looked at and is not met.
std::optional<Judged> Judge(PlayerStore& store, int64_t userId, const Tables& t, const Objective& o) {
  if (!IsHaveType(o.type)) return std::nullopt;
  switch (o.type) {
    case QuestObjectType::CharacterHave: {
      auto n = Mounts(store, userId, t, o);
      if (!n) return Unjudged(o);
      return AtLeast(*n, o.completeCount);
    }
    case QuestObjectType::ItemHave: {
      // The item's design type decides which holding is read; an item without a design row is
      // looked for in the bag.
      if (o.condition == Cond::ItemID) {
        auto type = t.itemTypes.find(o.v1);
        const auto holding = type != t.itemTypes.end() ? RewardRows::HoldingOf(type->second) : RewardRows::Holding::Bag;
        return AtLeast(RewardRows::Held(store, userId, holding, o.v1), o.completeCount);
      }
      if (o.condition != Cond::None) return Unjudged(o);
      // Everything in the bag counts; of the wallet kinds, food does.
      int64_t sum = 0;
      // Negative amounts count as 0, so one bad balance cannot lower the sum of the others.
      for (const auto& [key, amount] : RewardRows::AllHeld(store, userId, RewardRows::Holding::Bag))
        sum += std::max<int64_t>(0, amount);
      for (const auto& [key, amount] : RewardRows::AllHeld(store, userId, RewardRows::Holding::Wallet)) {
        auto type = t.itemTypes.find(static_cast<int32_t>(key));
        if (type != t.itemTypes.end() && type->second == PellowBase::ItemType::Food)
          sum += std::max<int64_t>(0, amount);
      }
      return AtLeast(sum, o.completeCount);
    }
    case QuestObjectType::VantrelStageClearHave:
    case QuestObjectType::VantrelStageGeneralClearHave: {
      // V1 is the stage id, and a stage without a stored row is incomplete with progress 0.
      if (o.condition != Cond::StageID) return Unjudged(o);
      auto row = store.Get(Stored::kStages, userId, o.v1);
      if (!row) return Judged{};
      const int64_t count = row->count;
      if (o.type == QuestObjectType::VantrelStageGeneralClearHave)
        return Judged{count, count > 0 && count >= o.completeCount};
      int64_t stars = 0;
      // Each non-zero value counts as one star whatever its size, so values 1, 0 and 2 give 2
      // stars, which is short of the 3 needed below.
      for (int64_t v : row->values) stars += v != 0;
      // The number of clears is shown, but the stars decide. CompleteCount is not consulted for
      // this type.
      return Judged{count, count > 0 && stars >= 3};
    }
    case QuestObjectType::AchievementHaveProgress: {
      if (o.condition != Cond::AchievementHaveId) return Unjudged(o);
      auto row = store.Get(Stored::kAchievements, userId, o.v1);
      if (!row) return Judged{};
      const int64_t value = row->value;
      return Judged{std::min(value, o.completeCount), value >= o.completeCount};
    }
    case QuestObjectType::HeroLevelHave: {
      // The condition is not looked at for this type: V1 is the level to reach, and an account
      // that cannot be found has not reached it.
      auto account = store.FindById(userId);
      const bool reached = account && account->HeroLevel >= o.v1;
      return Judged{reached ? o.completeCount : 0, reached};
    }
    case QuestObjectType::BuildingHave:
      switch (o.condition) {
        case Cond::BuildingID_Level: {
          const int64_t level = BuiltLevel(store, userId, o.v1);
          // The check for level above 0 keeps an unbuilt building incomplete even when V2 is 0.
          return Judged{level, level > 0 && level >= o.v2};
        }
        case Cond::BuildingID_CharacterAssignAmount: {
          // The count is not used: V2 residents complete it.
          if (BuiltLevel(store, userId, o.v1) < 1) return Judged{};
          return AtLeast(StoredResidentCount(store, userId, o.v1), o.v2);
        }
        case Cond::CharacterAssignAmount: {
          // As the client sums its mirror: built buildings in ranch table
          // order, stopping once V1 is reached, so the value shown may pass V1.
          int64_t sum = 0;
          // With V1 of 5 and buildings holding 3, 4 and 2 residents, the sum goes 3, then 7, and
          // stops there; 7 is shown and the third building is not read.
          for (int32_t id : t.buildings) {
            if (BuiltLevel(store, userId, id) < 1) continue;
            sum += StoredResidentCount(store, userId, id);
            if (sum >= o.v1) break;
          }
          return AtLeast(sum, o.v1);
        }
        default:
          return Unjudged(o);
      }
    case QuestObjectType::AllEquipWearHave:
    case QuestObjectType::AllMountWearHave: {
      const bool mounts = o.type == QuestObjectType::AllMountWearHave;
      if (o.condition == Cond::None) return Flag(FullSet(store, userId, t, mounts, std::nullopt), o.completeCount);
      if (o.condition == Cond::Rarity) return Flag(FullSet(store, userId, t, mounts, o.v1), o.completeCount);
      return Unjudged(o);
    }
    case QuestObjectType::EquipGrowthCollectionGradeHave:
    case QuestObjectType::MountGrowthCollectionGradeHave: {
      const bool mounts = o.type == QuestObjectType::MountGrowthCollectionGradeHave;
      if (o.condition == Cond::CollectionGrade)
        return Capped(GradedEntries(store, userId, t, mounts, o.v1, std::nullopt), o.completeCount);
      // The rarity is in V1 and the grade in V2, while GradedEntries takes the grade first, hence
      // the swapped arguments.
      if (o.condition == Cond::Rarity_CollectionGrade)
        return Capped(GradedEntries(store, userId, t, mounts, o.v2, o.v1), o.completeCount);
      return Unjudged(o);
    }
    case QuestObjectType::EquipGrowthTotalCollectionLevelHave:
    case QuestObjectType::MountGrowthTotalCollectionLevelHave: {
      const bool mounts = o.type == QuestObjectType::MountGrowthTotalCollectionLevelHave;
      // The condition that names a single track differs by side: an element for mounts, a slot for
      // equipment. The other side's condition is left unjudged.
      const Cond one = mounts ? Cond::ElementType_TotalCollectionLevel : Cond::Parts_TotalCollectionLevel;
      if (o.condition == Cond::TotalCollectionLevel)
        return Capped(LevelledTracks(store, userId, mounts, o.v1, std::nullopt), o.completeCount);
      // V1 names the track and V2 the level. At most one track has that key, so the count is 0 or
      // 1.
      if (o.condition == one) return Capped(LevelledTracks(store, userId, mounts, o.v2, o.v1), o.completeCount);
      return Unjudged(o);
    }
    case QuestObjectType::RiderGachaCountHave: {
      if (o.condition != Cond::None) return Unjudged(o);
      const int64_t points = store.Get(Stored::kGachaPoints, userId, 0).value_or(Stored::GachaPoints{}).total;
      return Judged{std::min(points, o.completeCount), points >= o.completeCount};
    }
    default:
      return Unjudged(o);
  }
}

bool Complete(GameContext& c, int32_t questId, int64_t stored, int64_t* shown) {
  const Tables& t = Tables::For(c.options);
  auto row = t.quests.find(questId);
  // Set before the lookup, so a quest without a design row still hands back the stored count along
  // with false.
  if (shown) *shown = stored;
  if (row == t.quests.end()) return false;
  // Any answer from Judge is final, even an incomplete one, so a high stored count cannot complete
  // a have-type quest.
  if (auto judged = Judge(c.store, c.userId, t, row->second)) {
    if (shown) *shown = judged->value;
    return judged->complete;
  }
  return stored >= row->second.completeCount;
}

}  // namespace VantrelPuzzle::StandIn::QuestHave
