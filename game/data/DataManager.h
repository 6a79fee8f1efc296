#pragma once
// Loads "TableData.bin" once at start-up and owns the tables (csvData, null until loaded).
// Lives for the whole run; used on the main thread only.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "game/core/Singleton.h"
#include "game/data/TableData.h"
#include "game/data/TableLoadResult.h"

class DataManager : public Singleton<DataManager> {
 public:
  using Callback = std::function<void()>;
  using FailureCallback = std::function<void(const kelvo::TableLoadResult&)>;

  std::unique_ptr<kelvo::TableData> csvData;
  float downloadProgress = 0.0f;  // 0 to 1
  float downloadPercent = 0.9f;   // share of the progress given to reading the file

  // The persistent data root joined with "ReadWritePath/Config/".
  static std::string DefaultPath();

  // Parses a whole table file. A rejected header logs "combine file crack!" and gives null;
  // a failed parse (a file cut inside its header too) gives null without a log line (the
  // caller names the file in its own).
  // result (when given) says which, and why.
  static std::unique_ptr<kelvo::TableData> Stream2Config(std::span<const std::uint8_t> bytes,
                                                         kelvo::TableLoadResult* result = nullptr);
  // Synchronous load of DefaultPath() + fileName.
  static std::unique_ptr<kelvo::TableData> LoadDataByFile(const std::string& fileName,
                                                          kelvo::TableLoadResult* result = nullptr);
  void InitData();

  // One load of a table file, advanced once per frame by Step() until it returns true. The
  // first step only starts it; later steps read ChunkBytes each.
  // Progress: bytes read x downloadPercent, then 1 after a parse. Outcomes:
  // - loaded: csvData replaced, progress 1, callback runs;
  // - header rejected: "combine file crack!", csvData null, progress 1, callback runs;
  // - missing/unreadable file, a file cut inside its header or a failed parse: one error
  //   naming the file, csvData unchanged, progress stays at downloadPercent, the callback
  //   does not run and onFailed does.
  class TableLoad {
   public:
    TableLoad(DataManager& owner, std::string path, Callback callback, FailureCallback onFailed);
    bool Step();
    bool Done() const { return done_; }

   private:
    void Finish();
    void Fail(kelvo::TableLoadStatus status, const std::string& message);

    DataManager& owner_;
    std::string path_;
    Callback callback_;
    FailureCallback onFailed_;
    std::ifstream file_;
    std::vector<std::uint8_t> bytes_;
    std::size_t read_ = 0;
    bool started_ = false;
    bool opened_ = false;
    bool done_ = false;
  };

  // The start-up's load of DefaultPath() + "TableData.bin": a routine for the caller to run on
  // the main loop; it steps a TableLoad once per frame (outcomes as there).
  engine::Routine GetTableData(Callback callback, FailureCallback onFailed = {});

  // Starts a load of path (DefaultPath() + "TableData.bin" when empty); drive it with Step().
  std::unique_ptr<TableLoad> StartTableLoad(Callback callback, FailureCallback onFailed = {},
                                            std::string path = {});

  const kelvo::TableLoadResult& LastResult() const { return lastResult_; }

  // Bytes read per step of a load.
  static constexpr std::size_t ChunkBytes = 1u << 20;

 private:
  kelvo::TableLoadResult lastResult_;
};
