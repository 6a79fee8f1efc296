/*
 * Builds a set of tables from JSON texts or the shipped binary and exchanges it with the one
 * DataManager holds. Both routes end in Install even after a failure, then with empty tables, so
 * csvData is not left null and the reason stays in error_. The old tables wait in previous_ until
 * the destructor.
 */
#include "support/TableFixture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Platform/Run.h"
#include "game/data/DataManager.h"
#include "game/data/TableSource.h"

namespace testsupport {

TableFixture::TableFixture(std::initializer_list<std::pair<std::string, std::string>> tables) {
  auto built = std::make_unique<kelvo::TableData>();
  for (const auto& [name, json] : tables) {
    if (!kelvo::TableSource::ReadTable(name, json, name + ".json", *built, error_)) break;
  }
  // Indexes are built only once every text has read. A failure in either step discards the partly
  // filled tables.
  if (error_.empty()) built->BuildIndexes(error_);
  if (!error_.empty()) built = std::make_unique<kelvo::TableData>();
  Install(std::move(built));
}

TableFixture TableFixture::Shipped() {
  TableFixture f;
  std::ifstream in(BOLTMERE_CONTENT_DIR "/ReadWritePath/Config/TableData.bin", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  kelvo::TableLoadResult result;
  auto tables = DataManager::Stream2Config(bytes, &result);
  if (!tables) {
    f.error_ = "shipped TableData.bin: " + (result.message.empty() ? "missing" : result.message);
    tables = std::make_unique<kelvo::TableData>();
  }
  f.Install(std::move(tables));
  return f;
}

TableFixture::TableFixture(TableFixture&& other) noexcept
    : previous_(std::move(other.previous_)),
      into_(other.into_),
      installed_(other.installed_),
      error_(std::move(other.error_)) {
  // Just one of the two objects may put the previous tables back, so the moved-from one gives up
  // that duty.
  other.installed_ = false;
}

void TableFixture::Install(std::unique_ptr<kelvo::TableData> tables) {
  into_ = &DataManager::Instance();
  // The old tables must be moved out first, as the next assignment would destroy them.
  previous_ = std::move(into_->csvData);
  into_->csvData = std::move(tables);
  installed_ = true;
}

TableFixture::~TableFixture() {
  // Only into the run it was installed in: a run that has ended took its tables with it.
  if (installed_ && engine::Run::Find<DataManager>() == into_) into_->csvData = std::move(previous_);
}

kelvo::TableData& TableFixture::Tables() { return *DataManager::Instance().csvData; }

}  // namespace testsupport
