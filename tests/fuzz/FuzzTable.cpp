// One design-table file (the item table) against arbitrary bytes: rows, or a
// table error whose message starts with the file's name; never a crash nor
// another exception. Every loaded row is found by its id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/ItemTable.h"
#include "data/TableErrors.h"
#include "data/TableSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace VantrelPuzzle::Data;
  constexpr std::string_view file = "tables/ItemTable.json";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ItemTable table;
  try {
    table.Load(ParseTableJson(text, file), file);
  } catch (const TableLoadError& e) {
    if (std::string_view(e.what()).substr(0, file.size()) != file) std::abort();
    return 0;
  }
  for (const ItemTableData& row : table.datas) {
    const ItemTableData* found = table.FindPlain(row.Id);
    if (!found || found->Id != row.Id) std::abort();
  }
  return 0;
}
