#pragma once

namespace Drovane {

// Marks a table asset that the spreadsheet import post-processes (its maps are
// filled there). The asset already holds the finished content, so the client
// calls nothing on it; the mark only says how the asset was made.
class IExcelPostImport {
 protected:
  IExcelPostImport() = default;
  ~IExcelPostImport() = default;
};

}  // namespace Drovane
