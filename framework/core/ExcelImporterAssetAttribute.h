#pragma once
#include <string>
#include <utility>

namespace Drovane {

// Marks of the spreadsheet import of the design tables: which spreadsheet feeds
// a table asset, its row type, whether it is editable, and fields left out of
// the export. Nothing in the running client reads them.
struct ExcelImporterAssetAttribute {
  ExcelImporterAssetAttribute(std::string excelFileName, std::string dataType, bool editable)
      : ExcelName(std::move(excelFileName)), DataType(std::move(dataType)), IsEditable(editable) {}
  std::string ExcelName;
  std::string DataType;  // the row type's full name
  bool IsEditable;
};

struct ExcelExportIgnoreAttribute {};

struct ExcelImporterAssetInfo {
  std::string AssetType;  // the table asset type's full name
  ExcelImporterAssetAttribute Attribute;
};

}  // namespace Drovane
