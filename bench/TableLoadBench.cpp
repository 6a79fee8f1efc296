// Table load against the MD5 of the same bytes. The load checks that digest as part of its
// job, so the MD5 is its floor; the figure is load time / MD5 time, measured in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/Util/Md5.h"
#include "game/data/DataManager.h"
#include "game/data/TableFields.h"

namespace {

// The shipped rows repeated (ids shifted by a million per copy) until there are at least 473
// levels and at least 3 MB.
const std::vector<std::uint8_t>& LargeTableFile() {
  static const std::vector<std::uint8_t> file = [] {
    std::ifstream in(BOLTMERE_CONTENT_DIR "/ReadWritePath/Config/TableData.bin", std::ios::binary);
    const std::vector<std::uint8_t> shipped((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    auto base = DataManager::Stream2Config(shipped);
    if (!base) {
      std::fprintf(stderr, "bench: the shipped TableData.bin does not load\n");
      std::abort();
    }
    kelvo::TableData big;
    std::vector<std::uint8_t> bytes;
    for (int copy = 0; copy < 1000; ++copy) {
      base->ForEachTable([&](const auto& rows, const auto&) {
        using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
        std::vector<Row> shifted;
        for (Row row : rows) {
          tabtoy::ForEachField(row, [&](std::string_view name, auto& field, std::int32_t) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::int32_t>) {
              if (name == Row::KeyName) field += copy * 1000000;
            }
          });
          shifted.push_back(std::move(row));
        }
        big.AddRows(std::move(shifted));
      });
      if (big.Level.size() >= 473 && (copy + 1) * shipped.size() >= 3u * 1024 * 1024) break;
    }
    return big.WriteFile();
  }();
  return file;
}

void BM_TableLoad(benchmark::State& state) {
  const auto& file = LargeTableFile();
  for (auto _ : state) {
    auto tables = DataManager::Stream2Config(file);
    benchmark::DoNotOptimize(tables.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

void BM_Md5OfSameBytes(benchmark::State& state) {
  const auto& file = LargeTableFile();
  for (auto _ : state) {
    std::string digest = engine::util::Md5Hex(file.data(), file.size());
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_Md5OfSameBytes)->Unit(benchmark::kMillisecond);

const std::vector<std::uint8_t>& ShippedTableFile() {
  static const std::vector<std::uint8_t> file = [] {
    std::ifstream in(BOLTMERE_CONTENT_DIR "/ReadWritePath/Config/TableData.bin", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return file;
}

// Both measured alternately in one run; reports the ratio as a counter.
void LoadOverMd5(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  using Clock = std::chrono::steady_clock;
  double loadSeconds = 0, md5Seconds = 0;
  std::size_t levels = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto tables = DataManager::Stream2Config(file);
    const auto t1 = Clock::now();
    std::string digest = engine::util::Md5Hex(file.data(), file.size());
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(digest);
    levels = tables ? tables->Level.size() : 0;
    loadSeconds += std::chrono::duration<double>(t1 - t0).count();
    md5Seconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["load_ms"] = loadSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = md5Seconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["ratio"] = md5Seconds > 0 ? loadSeconds / md5Seconds : 0;
  state.counters["MB"] = static_cast<double>(file.size()) / (1024.0 * 1024.0);
  state.counters["levels"] = static_cast<double>(levels);
}

void BM_TableLoadOverMd5(benchmark::State& state) { LoadOverMd5(state, LargeTableFile()); }
BENCHMARK(BM_TableLoadOverMd5)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The shipped 62 KB file, which must not get slower for the large one's sake.
void BM_ShippedTableLoadOverMd5(benchmark::State& state) { LoadOverMd5(state, ShippedTableFile()); }
BENCHMARK(BM_ShippedTableLoadOverMd5)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
