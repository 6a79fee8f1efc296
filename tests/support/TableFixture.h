#pragma once
// Installs configuration tables as DataManager's csvData for one test and puts the previous
// tables back when it goes out of scope. The tables come from JSON texts in the form of the
// content sources ({"Level", R"([{"ID": 1, "fittedWeapon": 2}])"}), or from the shipped table
// file of the content build.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "game/data/TableData.h"

class DataManager;

namespace testsupport {

class TableFixture {
 public:
  // Table name -> JSON list of rows; tables not named stay empty.
  TableFixture(std::initializer_list<std::pair<std::string, std::string>> tables);
  // The shipped "ReadWritePath/Config/TableData.bin" of the content build.
  static TableFixture Shipped();
  TableFixture(TableFixture&& other) noexcept;
  TableFixture(const TableFixture&) = delete;
  TableFixture& operator=(const TableFixture&) = delete;
  ~TableFixture();

  // False when a text did not read (see Error()); DataManager then holds empty tables.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  kelvo::TableData& Tables();

 private:
  TableFixture() = default;
  void Install(std::unique_ptr<kelvo::TableData> tables);

  std::unique_ptr<kelvo::TableData> previous_;
  DataManager* into_ = nullptr;
  bool installed_ = false;
  std::string error_;
};

}  // namespace testsupport
