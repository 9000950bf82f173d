/*
 * Three-way comparisons that put items, equipment and mounts in display order. Each checks its
 * strongest criterion first and moves on only at a tie, ending in the rows' MainOrder and
 * SubOrder. The record overloads first resolve their entries to table rows, and two of them also
 * ask the player state what is equipped. Results are negative, zero or positive, so a standard
 * sort needs a "less than zero" wrapper.
 */
#include "data/IShowOrderUtil.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/IPlayerState.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle::Data {

namespace {

constexpr const char* kLastSelectHeroId = "LastSelectHeroId";
// Passed as the default for the stored hero id, so mounts can be ordered before a hero has been
// selected.
constexpr int32_t kStartSelectHeroId = 2;

// Compares instead of subtracting, because a difference of two far-apart 32-bit values could
// overflow.
int32_t Compare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

const DataTable& Root() {
  const DataTable* root = DataTable::Instance();
  if (!root) throw Engine::Error("tables: no DataTable root has been created");
  return *root;
}

}  // namespace

int32_t IShowOrderUtil::Sort(const IShowOrder& item1, const IShowOrder& item2) {
  // A non-zero result decides at once: orders (1, 5) and (2, 0) give -1 and SubOrder is not
  // consulted.
  if (int32_t c = Compare(item1.MainOrder(), item2.MainOrder())) return c;
  return Compare(item1.SubOrder(), item2.SubOrder());
}

int32_t IShowOrderUtil::Sort(const Network::ServerItem& item1, const Network::ServerItem& item2) {
  const IItem* r1 = item1.TableData();
  const IItem* r2 = item2.TableData();
  // A missing row counts as 1 and a present one as 0: null against a row gives 1 - 0 = 1, so the
  // null goes last, and two nulls tie at 0.
  if (!r1 || !r2) return (r1 ? 0 : 1) - (r2 ? 0 : 1);
  return Sort(*r1, *r2);
}

int32_t IShowOrderUtil::SortDescending(const IShowOrder& item1, const IShowOrder& item2) {
  if (int32_t c = Compare(item2.MainOrder(), item1.MainOrder())) return c;
  return Compare(item2.SubOrder(), item1.SubOrder());
}

int32_t IShowOrderUtil::SortForEquip(const Network::ClientCollectionData& item1,
                                     const Network::ClientCollectionData& item2) {
  const auto& table = *Root().equipmentTable;
  const EquipmentTableData& r1 = table.GetEquipmentData(item1.TableId);
  const EquipmentTableData& r2 = table.GetEquipmentData(item2.TableId);
  // The arguments are swapped so that higher values come first: with equal rarity, grades 3 and 5
  // compare as (5, 3), giving 1, and the grade 5 piece leads.
  if (int32_t c = Compare(static_cast<int32_t>(r2.Rarity), static_cast<int32_t>(r1.Rarity))) return c;
  if (int32_t c = Compare(item2.Grade, item1.Grade)) return c;
  return Sort(r1, r2);
}

int32_t IShowOrderUtil::SortForList(const Network::ClientCollectionData& item1,
                                    const Network::ClientCollectionData& item2) {
  const auto& table = *Root().equipmentTable;
  const EquipmentTableData& r1 = table.GetEquipmentData(item1.TableId);
  const EquipmentTableData& r2 = table.GetEquipmentData(item2.TableId);
  IPlayerState* state = IPlayerState::Current();
  // Each piece is checked against the hero and slot of its own row. Without a player state both
  // flags are false and the order falls through to SortForEquip.
  bool e1 = state && state->IsEquipedItem(r1.HeroId, r1.SlotType, item1.TableId);
  bool e2 = state && state->IsEquipedItem(r2.HeroId, r2.SlotType, item2.TableId);
  if (e1 != e2) return e1 ? -1 : 1;
  return SortForEquip(item1, item2);
}

int32_t IShowOrderUtil::Sort(const Network::ClientMountData& item1, const Network::ClientMountData& item2) {
  // Read again for every comparison, so the stored hero must not change during a sort or the order
  // becomes inconsistent.
  int32_t heroId = Engine::PlayerPrefs::GetInt(kLastSelectHeroId, kStartSelectHeroId);
  IPlayerState* state = IPlayerState::Current();
  bool e1 = state && state->IsEquipedMount(heroId, item1.TableId) != PellowBase::MountSlotType::None;
  bool e2 = state && state->IsEquipedMount(heroId, item2.TableId) != PellowBase::MountSlotType::None;
  if (e1 != e2) return e1 ? -1 : 1;
  const auto& table = *Root().mountTable;
  const MountTableData& r1 = table.GetMountData(item1.TableId);
  const MountTableData& r2 = table.GetMountData(item2.TableId);
  if (int32_t c = Compare(static_cast<int32_t>(r2.Rarity), static_cast<int32_t>(r1.Rarity))) return c;
  if (int32_t c = Compare(item2.Grade, item1.Grade)) return c;
  return Sort(r1, r2);
}

}  // namespace VantrelPuzzle::Data
