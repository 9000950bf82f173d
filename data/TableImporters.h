#pragma once
#include <span>
#include <string_view>

#include "framework/core/ExcelImporterAssetAttribute.h"

namespace VantrelPuzzle::Data {

// The import declaration of every table asset: the spreadsheet it comes from,
// its row type and whether the import may edit it (never, for the client's
// tables). The spreadsheet import reads it; nothing in the running client does.
class TableImporters {
 public:
  static std::span<const Drovane::ExcelImporterAssetInfo> All();
  // By table class name ("ItemTable"), or null.
  static const Drovane::ExcelImporterAssetInfo* Find(std::string_view tableClass);
};

}  // namespace VantrelPuzzle::Data
