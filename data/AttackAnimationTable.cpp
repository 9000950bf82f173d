/*
 * Reads and writes attack-clip signals as "time:value" text and looks up the rows that hold them.
 * Each Import first calls ImportTime, which stores the time and hands back the value part for the
 * type's own parser; Export joins the two again with fixed decimals. Malformed times and numbers
 * end in Bad, which throws FormatError with the whole cell text. The table getters scan datas in
 * order and return pointers into it, so these last only until Load, RemoveAttackData or another
 * change moves the rows.
 */
#include "data/AttackAnimationTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "PellowEnums.h"
#include "data/DataTableEnum.h"

namespace VantrelPuzzle::Data {

namespace {

[[noreturn]] void Bad(std::string_view kind, std::string_view text) {
  throw FormatError(std::string(kind) + " - Parse 잘못 된 string 형식 입니다. (" + std::string(text) + ")");
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Invariant number: optional sign, digits with "," groups before the point, a point decimal.
float ParseFloat(std::string_view part, std::string_view kind, std::string_view text) {
  part = Trim(part);
  std::string clean;
  bool seenPoint = false;
  for (char c : part) {
    if (c == '.' || c == 'e' || c == 'E') seenPoint = true;
    // Commas are dropped only before the point or exponent: "1,234.5" gives 1234.5, while "1.5,0"
    // keeps its comma, so from_chars stops early and the text is rejected.
    if (c == ',' && !seenPoint) continue;
    clean.push_back(c);
  }
  std::string_view v = clean;
  // std::from_chars does not accept a leading plus, so it is removed by hand.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  float out = 0.0f;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; isfinite keeps them out, and SortSignals needs that
  // because a NaN time would break its ordering.
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) Bad(kind, text);
  return out;
}

// "1,200" gives 1200. An empty part, a decimal point, any other leftover character or a number
// beyond int32_t throws.
int32_t ParseInt(std::string_view part, std::string_view kind, std::string_view text) {
  std::string clean;
  for (char c : Trim(part))
    if (c != ',') clean.push_back(c);
  std::string_view v = clean;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int32_t out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) Bad(kind, text);
  return out;
}

// Fixed decimals with "," groups, as "N3"/"N2" write in the invariant culture.
std::string Grouped(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  size_t start = s[0] == '-' ? 1 : 0;
  size_t point = s.find('.');
  if (point == std::string::npos) point = s.size();
  // Works leftwards from the point so earlier inserts do not shift later positions: "1234567.500"
  // becomes "1234,567.500", then "1,234,567.500". Counting from start keeps a comma from landing
  // right after a minus sign.
  for (size_t i = point; i > start + 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

}  // namespace

int32_t BaseSignal::CompareTo(const BaseSignal* other) const {
  // A present signal sorts after a missing one.
  if (!other) return 1;
  return time < other->time ? -1 : (time > other->time ? 1 : 0);
}

// Accepts exactly one colon. The result is a view into text, so text must outlive it, and time is
// already changed if the value part then fails to parse.
std::string_view BaseSignal::ImportTime(std::string_view kind, std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) Bad(kind, text);
  time = ParseFloat(text.substr(0, colon), kind, text);
  return text.substr(colon + 1);
}

std::string BaseSignal::ExportTime() const { return Grouped(time, 3); }

void HitSignal::Import(std::string_view stringValue) {
  std::string_view value = ImportTime("HitSignal", stringValue);
  damageRatio = ParseFloat(value, "HitSignal", stringValue);
}
// Export rounds: time 1.5 with ratio 0.256 is written as "1.500:0.26", so reading it back does not
// restore the exact ratio.
std::string HitSignal::Export() const { return ExportTime() + ":" + Grouped(damageRatio, 2); }

void SkillSlotSignal::Import(std::string_view stringValue) {
  std::string_view value = ImportTime("SkillSlotSignal", stringValue);
  slotId = ParseInt(value, "SkillSlotSignal", stringValue);
}
std::string SkillSlotSignal::Export() const { return ExportTime() + ":" + std::to_string(slotId); }

void FxSignal::Import(std::string_view stringValue) {
  std::string_view value = ImportTime("FxSignal", stringValue);
  fx_id = ParseInt(value, "FxSignal", stringValue);
}
std::string FxSignal::Export() const { return ExportTime() + ":" + std::to_string(fx_id); }

void SoundSignal::Import(std::string_view stringValue) {
  std::string_view value = ImportTime("SoundSignal", stringValue);
  // The name is taken as it stands, neither trimmed nor checked for being empty.
  sound_name = std::string(value);
}
std::string SoundSignal::Export() const { return ExportTime() + ":" + sound_name; }

// Copies field by field, so a field added to the class must be added here too.
AttackAnimationData AttackAnimationData::DeepCopy() const {
  AttackAnimationData copy;
  copy.Id = Id;
  copy.MountType = MountType;
  copy.AnimationClipName = std::string(AnimationClipName);
  for (const auto& s : HitSignal) copy.HitSignal.push_back(s.DeepCopy());
  for (const auto& s : SkillSlotSignal) copy.SkillSlotSignal.push_back(s.DeepCopy());
  return copy;
}

void AttackAnimationData::SortSignals() {
  // Signals with equal times keep their relative order, because the sort is stable and CompareTo
  // returns 0 for them.
  auto byTime = [](const BaseSignal& a, const BaseSignal& b) { return a.CompareTo(&b) < 0; };
  std::stable_sort(HitSignal.begin(), HitSignal.end(), byTime);
  std::stable_sort(SkillSlotSignal.begin(), SkillSlotSignal.end(), byTime);
}

void AttackAnimationTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<AttackAnimationData>(root, file, "datas");
}

const AttackAnimationData* AttackAnimationTable::GetAttackAnimationData(int32_t attackId) const {
  for (const auto& r : datas)
    if (r.Id == attackId) return &r;
  return nullptr;
}

const AttackAnimationData* AttackAnimationTable::GetAttackAnimationDataByMountTypeAndClipName(
    C_MountType mountType, std::string_view clipName) const {
  for (const auto& r : datas)
    if (r.MountType == mountType && r.AnimationClipName == clipName) return &r;
  return nullptr;
}

std::vector<const AttackAnimationData*> AttackAnimationTable::GetAttackAnimationDatasByMountType(
    C_MountType mountType) const {
  std::vector<const AttackAnimationData*> out;
  for (const auto& r : datas)
    if (r.MountType == mountType) out.push_back(&r);
  return out;
}

std::vector<const AttackAnimationData*> AttackAnimationTable::GetAttackAnimationDatasByTotalCharacterType(
    TotalCharacterType totalCharacterType) const {
  std::vector<const AttackAnimationData*> out;
  for (const auto& r : datas)
    if (DataTableEnum::IsEqual(r.MountType, totalCharacterType)) out.push_back(&r);
  return out;
}

void AttackAnimationTable::RemoveAttackData(int32_t id) {
  // Removes all rows with this id, not just the one GetAttackAnimationData would return.
  std::erase_if(datas, [&](const AttackAnimationData& r) { return r.Id == id; });
}

}  // namespace VantrelPuzzle::Data
