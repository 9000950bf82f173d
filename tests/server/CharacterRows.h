/*
 * Turns stored rows into one-line text and back, so that tests can seed and compare them as
 * strings. PutText parses the text with ParseRow and stores the row; StoredText fetches a row and
 * writes it with TextOf. Overloads pick the form: ParseRow by the row family's type, TextOf by the
 * row itself. The two must keep the same field order, or a row would not read back as it was
 * written.
 */
#pragma once
// The character rows in a short written form, so a seed or an expectation
// stays one line: an entry "amount grade registered reward", a track
// "level exp", a hero "costume|slot:id,...|slot:id,...|slot:byte,..."
// (worn equipment, ridden mounts, costume display).
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/PlayerStore.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {

// Needs at least `count` numbers and throws when one is missing or unreadable; text after them is
// ignored. With count 2, "1 90" gives {1, 90} and "1" throws.
inline std::vector<int64_t> NumbersOf(const std::string& text, size_t count) {
  std::istringstream in(text);
  std::vector<int64_t> out(count);
  for (auto& v : out)
    if (!(in >> v)) throw std::invalid_argument("test row: " + text);
  return out;
}

// The family argument is unnamed because only its type matters: it selects this overload, which
// the text alone could not do.
inline Stored::CollectionEntry ParseRow(const RowFamily<Stored::CollectionEntry>&, const std::string& text) {
  const auto v = NumbersOf(text, 4);
  return {v[0], v[1], v[2], v[3]};
}
inline std::string TextOf(const Stored::CollectionEntry& e) {
  return std::to_string(e.amount) + " " + std::to_string(e.grade) + " " + std::to_string(e.registered) + " " +
         std::to_string(e.reward);
}

inline Stored::GrowthTrack ParseRow(const RowFamily<Stored::GrowthTrack>&, const std::string& text) {
  const auto v = NumbersOf(text, 2);
  return {v[0], v[1]};
}
inline std::string TextOf(const Stored::GrowthTrack& t) {
  return std::to_string(t.level) + " " + std::to_string(t.exp);
}

// Appends to both lists together, so a key and its value share an index: "1:90,2:7" adds keys 1, 2
// and values 90, 7. Empty text adds nothing.
inline void ParsePairs(const std::string& text, std::vector<int64_t>& keys, std::vector<int64_t>& values) {
  std::istringstream in(text);
  for (std::string pair; std::getline(in, pair, ',');) {
    long long k = 0, v = 0;
    if (std::sscanf(pair.c_str(), "%lld:%lld", &k, &v) != 2) throw std::invalid_argument("test hero pair: " + pair);
    keys.push_back(k);
    values.push_back(v);
  }
}
// Keeps the stored order and does not sort, so an expected text must list its pairs in that order.
inline std::string PairsText(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  std::string out;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
    out += (out.empty() ? "" : ",") + std::to_string(keys[i]) + ":" + std::to_string(values[i]);
  return out;
}

inline Stored::Hero ParseRow(const RowFamily<Stored::Hero>&, const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string p; std::getline(in, p, '|');) parts.push_back(p);
  // Parts left out at the end become empty lists, so "5" is a hero with costume 5 and nothing
  // worn. The costume itself is required: stoll throws on an empty part.
  parts.resize(4);
  Stored::Hero hero;
  hero.costume = std::stoll(parts[0]);
  ParsePairs(parts[1], hero.equipSlots, hero.equipIds);
  ParsePairs(parts[2], hero.mountSlots, hero.mountIds);
  ParsePairs(parts[3], hero.displaySlots, hero.displayValues);
  return hero;
}
// The three bars are always written, so a hero put as "5" reads back as "5|||".
inline std::string TextOf(const Stored::Hero& h) {
  return std::to_string(h.costume) + "|" + PairsText(h.equipSlots, h.equipIds) + "|" +
         PairsText(h.mountSlots, h.mountIds) + "|" + PairsText(h.displaySlots, h.displayValues);
}

// A new row type needs its ParseRow and TextOf declared above these templates; the calls inside
// would not find overloads added to this namespace further down.
template <class Row>
void PutText(PlayerStore& store, const RowFamily<Row>& family, int64_t userId, int64_t key, const std::string& text) {
  store.Put(family, userId, key, ParseRow(family, text));
}

// The row in the written form; empty without one.
template <class Row>
std::optional<std::string> StoredText(PlayerStore& store, const RowFamily<Row>& family, int64_t userId, int64_t key) {
  auto row = store.Get(family, userId, key);
  if (!row) return std::nullopt;
  return TextOf(*row);
}

}  // namespace VantrelPuzzle::StandIn::Testing
