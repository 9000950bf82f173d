#pragma once
// The stand-in's gacha cards: each card one weighted pick over the drawable
// entries of a reward group (rates of 1 or more), from a seeded generator.
#include <cstdint>
#include <random>
#include <vector>

namespace VantrelPuzzle::StandIn::GachaPicks {

struct Entry {
  int32_t itemId = 0;
  int64_t count = 0;
  int64_t rate = 0;
};

// The entries a card can be: those whose rate is 1 or more, in list order.
inline std::vector<Entry> Drawable(const std::vector<Entry>& entries) {
  std::vector<Entry> out;
  for (const Entry& e : entries)
    if (e.rate >= 1) out.push_back(e);
  return out;
}

// One card from non-empty drawable entries.
inline const Entry& Pick(const std::vector<Entry>& drawable, std::mt19937_64& random) {
  int64_t total = 0;
  for (const Entry& e : drawable) total += e.rate;
  int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
  for (const Entry& e : drawable) {
    if (roll < e.rate) return e;
    roll -= e.rate;
  }
  return drawable.back();
}

}  // namespace VantrelPuzzle::StandIn::GachaPicks
