// The small record behaviour the schema declares with helper lines.
#include <algorithm>
#include <charconv>
#include <limits>

#include "PellowRecords.h"
#include "engine/core/Error.h"

namespace PellowBase {
namespace {

// A fixed ASCII set, so the result does not depend on the locale and bytes of multi-byte
// characters are never taken for blanks.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

// Returns a narrower view of the same characters, without a copy; text made only of blanks becomes
// empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Pieces between every "\r\n" and every ",".
std::vector<std::string_view> SplitPieces(std::string_view text) {
  // The pieces are views into the caller's text and are valid only while that text lives.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t i = 0;
  // "a,b\r\nc" gives "a", "b" and "c". A '\r' or '\n' on its own is no separator and stays in its
  // piece.
  while (i < text.size()) {
    if (text[i] == ',') {
      pieces.push_back(text.substr(start, i - start));
      start = ++i;
    } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      pieces.push_back(text.substr(start, i - start));
      i += 2;
      start = i;
    } else {
      ++i;
    }
  }
  // The rest is pushed even when empty, so empty text yields one empty piece and a trailing comma
  // a last empty one; both callers skip blank pieces.
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

// Records are values: a copy shares nothing with its source.
UserCommonData UserCommonData::Clone() const { return *this; }
SearchData SearchData::Clone() const { return *this; }
MountData MountData::Clone() const { return *this; }
QuestCompleteRewardData QuestCompleteRewardData::Clone() const { return *this; }
QuestData QuestData::Clone() const { return *this; }
AchievementData AchievementData::Clone() const { return *this; }
MainQuestData MainQuestData::Clone() const { return *this; }
Item Item::Clone() const { return *this; }
PassEventData PassEventData::Clone() const { return *this; }
PassEventQuestData PassEventQuestData::Clone() const { return *this; }
PassEventLevelRewardData PassEventLevelRewardData::Clone() const { return *this; }

void SearchData::SetRewardList(const std::vector<SearchSpotData>& list) {
  // Copied first, so a record given its own list keeps it.
  std::vector<SearchSpotData> spots(list);
  ClearList = std::move(spots);
}

void BuildingData::UpdateLastTime(const Engine::DateTime& now) { LastUpdatedTime = now; }

void BuildingMountTrainingData::UpdateLastTime(const Engine::DateTime& now) { LastUpdatedTime = now; }

// A full or overfull warehouse has no room, so the result is never negative. Past that test the
// difference is positive, and it can only overflow upwards, when Amount is negative.
int64_t BuildingWarehouseData::GetEmptyCount() const {
  if (MaxAmount <= Amount) return 0;
  int64_t empty = 0;
  // Amounts come from the server; a difference beyond the range saturates.
  if (__builtin_sub_overflow(MaxAmount, Amount, &empty)) return std::numeric_limits<int64_t>::max();
  return empty;
}

std::vector<std::string> GroupData::GetWhiteIpList(const std::string& ipString) {
  std::vector<std::string> list;
  for (const std::string_view piece : SplitPieces(ipString)) {
    // Trimming only decides whether a piece is blank; the piece is stored untrimmed, so "a, b"
    // gives "a" and " b". The list holds its own strings and may outlive ipString.
    if (!Trim(piece).empty()) list.emplace_back(piece);
  }
  return list;
}

std::vector<int32_t> GroupData::GetServiceMarketList(const std::optional<std::string>& marketString) {
  std::vector<int32_t> list;
  // Absent or blank text means an empty list, not an error.
  if (!marketString || Trim(*marketString).empty()) return list;
  for (const std::string_view piece : SplitPieces(*marketString)) {
    std::string_view number = Trim(piece);
    if (number.empty()) continue;
    // from_chars accepts a minus but no plus, so a leading plus is dropped first. A lone "+" is
    // kept and then fails to parse.
    if (number.size() > 1 && number.front() == '+') number.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end test rejects trailing characters as in "12x", and the error code rejects numbers
    // beyond 32 bits such as 2147483648. One bad piece abandons the whole list.
    if (ec != std::errc() || end != number.data() + number.size()) {
      throw Engine::Error("GroupData.GetServiceMarketList: a market piece is not a number");
    }
    list.push_back(value);
  }
  return list;
}

}  // namespace PellowBase
