// One design-table file (the attack animation table) against arbitrary bytes:
// rows, or a table error naming the file; never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "data/AttackAnimationTable.h"
#include "data/TableSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    VantrelPuzzle::Data::AttackAnimationTable table;
    table.Load(VantrelPuzzle::Data::ParseTableJson(text, "AttackAnimationTable.json"), "AttackAnimationTable.json");
  } catch (const std::exception&) {
  }
  return 0;
}
