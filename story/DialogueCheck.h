#pragma once
#include <string>
#include <vector>

namespace VantrelPuzzle::Dialogue {

// The story's part of `tabletool check`: every conversation database of the
// catalog parses (links, conditions, scripts), its entries' actors and
// sequencer commands resolve, every dialogue data names catalog entries, and
// every quest row's dialogue names a dialogue data and one of its
// conversations. One line per problem, naming file, title and entry.
struct DialogueCheck {
  static std::vector<std::string> Run(const std::string& assetsDir);
};

}  // namespace VantrelPuzzle::Dialogue
