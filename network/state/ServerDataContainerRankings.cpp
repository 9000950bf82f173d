/*
 * Keeps the player's own copy of ranking answers: two ranking lists, the player's own entry in
 * each, and the gear of a ranked player being looked at. Entries pass through CloneRankingData, so
 * nothing held refers back to the caller's records. List pages are merged by rank and accumulate
 * until ClearRankingData empties them, while a player's own entry is replaced or dropped whole.
 */
#include "PellowRecords.h"
#include "data/DefsValue.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

// Builds the copy as the concrete T before wrapping it, so that a later dynamic_cast can still
// tell the ranking kinds apart. Just these four fields are carried over; a field added to T stays
// at its default until it is copied here.
template <class T>
Packets::PolyValue<PellowBase::RankUserData> CopyUser(const T& origin) {
  T copy;
  copy.UserId = origin.UserId;
  copy.Name = origin.Name;
  copy.HeroId = origin.HeroId;
  copy.TotalCombatPower = origin.TotalCombatPower;
  return Packets::PolyValue<PellowBase::RankUserData>(std::move(copy));
}

void MergeByRank(std::optional<std::vector<PellowBase::RankingData>>& held,
                 const std::vector<PellowBase::RankingData>& page) {
  if (!held) held.emplace();
  for (const PellowBase::RankingData& entry : page) {
    PellowBase::RankingData copy = ServerDataContainer::CloneRankingData(entry);
    // Rank is the key, not UserId. If ranks 1-3 are held and a page brings 3 and 4, rank 3 is
    // overwritten and 4 is appended. New entries go to the end, so the list follows arrival order
    // and is not sorted by rank.
    auto it =
        std::find_if(held->begin(), held->end(), [&](const PellowBase::RankingData& r) { return r.Rank == copy.Rank; });
    if (it != held->end())
      *it = std::move(copy);
    else
      held->push_back(std::move(copy));
  }
}

template <class T>
void ClearIfHeld(std::optional<std::vector<T>>& list) {
  // Empties the list but leaves the optional engaged; a list that was never filled stays absent.
  if (list) list->clear();
}

}  // namespace

bool ServerDataContainer::_ViewingRankedPlayer() {
  return Lobby::DefsValue::heroUIEnterRoute == Lobby::HeroUIRoute::FromRanking;
}

PellowBase::RankingData ServerDataContainer::CloneRankingData(const PellowBase::RankingData& origin) {
  PellowBase::RankingData out;
  out.UserId = origin.UserId;
  out.Rank = origin.Rank;
  out.Point = origin.Point;
  // The class says which ranking the entry belongs to; a plain RankUserData says nothing and is dropped.
  if (const auto* totalWar = dynamic_cast<const PellowBase::TotalWarRankData*>(origin.UserData.get()))
    out.UserData = CopyUser(*totalWar);
  else if (const auto* stage = dynamic_cast<const PellowBase::StageRankData*>(origin.UserData.get()))
    out.UserData = CopyUser(*stage);
  return out;
}

void ServerDataContainer::SetTotalWarMyRank(const PellowBase::RankingData* myRank) {
  if (myRank)
    TotalWarMyRankData = CloneRankingData(*myRank);
  else
    TotalWarMyRankData.reset();
}

void ServerDataContainer::SetStageMyData(const PellowBase::RankingData* myRank) {
  if (myRank)
    StageMyData = CloneRankingData(*myRank);
  else
    StageMyData.reset();
}

void ServerDataContainer::SetTotalWarRankingList(const std::vector<PellowBase::RankingData>& rankingList) {
  MergeByRank(TotalWarRankingList, rankingList);
}

void ServerDataContainer::SetStageRankingList(const std::vector<PellowBase::RankingData>& rankingList) {
  MergeByRank(StageRankingList, rankingList);
}

void ServerDataContainer::ClearRankingData() {
  ClearIfHeld(TotalWarRankingList);
  ClearIfHeld(StageRankingList);
}

// Null empties the four lists. A non-null detail is appended to what they already hold, so a null
// call has to come between two players or their gear ends up mixed.
void ServerDataContainer::SetRankingUser(const PellowBase::RankingDetailInfoData* serverRankingUserData) {
  if (!serverRankingUserData) {
    ClearIfHeld(_rankingEquipList);
    ClearIfHeld(_rankingEquipSlotList);
    ClearIfHeld(_rankingMountList);
    ClearIfHeld(_rankingMountSlotList);
    return;
  }
  const PellowBase::RankingDetailInfoData& detail = *serverRankingUserData;
  if (!_rankingEquipList) _rankingEquipList.emplace();
  for (const auto& e : detail.EquipmentDataList) _rankingEquipList->push_back(CloneEquipmentData(e));
  if (!_rankingEquipSlotList) _rankingEquipSlotList.emplace();
  for (const auto& s : detail.EquipmentSlotDataList) _rankingEquipSlotList->push_back(CloenEquipmentSlotData(s));
  if (!_rankingMountList) _rankingMountList.emplace();
  for (const auto& m : detail.MountDataList) _rankingMountList->push_back(CharacterUtils::CloneMountData(m));
  if (!_rankingMountSlotList) _rankingMountSlotList.emplace();
  for (const auto& s : detail.MountSlotDataList)
    _rankingMountSlotList->push_back(CharacterUtils::CloneMountSlotData(s));
}

}  // namespace VantrelPuzzle::Network
