#pragma once
// A stored quest row as one line, so a test compares every column of it at
// once ("-" when there is no row).
#include <optional>
#include <string>

#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {

inline std::string Shown(const std::optional<Stored::Quest>& q) {
  if (!q) return "-";
  return "period=" + std::to_string(q->period) + ";taken=" + std::to_string(q->taken) +
         ";type=" + std::to_string(q->type) + ";value=" + std::to_string(q->value);
}
inline std::string Shown(const std::optional<Stored::QuestBox>& b) {
  if (!b) return "-";
  return "period=" + std::to_string(b->period) + ";taken=" + std::to_string(b->taken) +
         ";type=" + std::to_string(b->type);
}
inline std::string Shown(const std::optional<Stored::Achievement>& a) {
  if (!a) return "-";
  return "last=" + std::to_string(a->last) + ";quest=" + std::to_string(a->quest) +
         ";value=" + std::to_string(a->value);
}
inline std::string Shown(const std::optional<Stored::MainQuest>& m) {
  if (!m) return "-";
  return "last=" + std::to_string(m->last) + ";main=" + std::to_string(m->main) + ";quest=" + std::to_string(m->quest) +
         ";value=" + std::to_string(m->value);
}

}  // namespace VantrelPuzzle::StandIn::Testing
