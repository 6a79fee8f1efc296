#pragma once
// The readable sources of the tables (content/tables/<Table>.json): one file per table, a JSON
// array of row objects whose members are named as the row record's fields. Every row is
// checked against its record: unknown members, wrong types, out-of-range integers and
// duplicate ids are refused with the file, the row and the field named. Used by the table
// writer tool and by tests; the game itself reads only the binary file.
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class TableData;

class TableSource {
 public:
  // Appends the rows of one table's JSON text to that table. False on the first fault, with
  // error naming fileName, the row (counted from 1) and the field.
  static bool ReadTable(std::string_view tableName, std::string_view jsonText, std::string_view fileName,
                        TableData& tables, std::string& error);

  // Reads every "<Table>.json" in folder, then builds the indexes. Collects one message per
  // fault (a file that names no table is a fault too); true when there is none.
  static bool ReadFolder(const std::string& folder, TableData& tables, std::vector<std::string>& errors);

  // The JSON text of one table: rows in order, fields that differ from the constructor's values.
  static std::string WriteTable(const TableData& tables, std::string_view tableName);

  // The 13 table names in table order.
  static const std::vector<std::string>& TableNames();
};

}  // namespace kelvo
