// Storage under large and damaged input: the load of a save whose one record holds many
// members and of a player save whose one integer-keyed map holds many keys (per-member cost,
// which stays flat when the load is linear), and the peak memory of
// opening a bundle whose one entry declares 1 GiB but holds a few bytes (the memory a
// 137-byte file can cost a player's phone), and the write of a late-game player save against
// its floor, the same bytes written with open/write/fsync/close (on disk) or open/write/close
// (on tmpfs, where what is left is the CPU).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources/AssetBundle.h"
#include "engine/Storage/SaveFile.h"
#include "engine/Util/Zip.h"
#include "game/data/SaveManager.h"
#include "support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
  fs::path p = fs::temp_directory_path() / ("boltmere_storage_bench_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

struct Wallet {
  int coins = 0;
  template <class V>
  void Visit(V& v) {
    v("coins", coins);
  }
};

// A save file with one record of `members` members: the one field the type reads, and the
// rest members a newer build wrote.
std::string WriteLargeSave(int members) {
  std::string text = "{\"version\":1,\"records\":{\"Wallet\":{\"coins\":250";
  for (int i = 0; i < members - 1; ++i) {
    text += ",\"k";
    text += std::to_string(i);
    text += "\":";
    text += std::to_string(i);
  }
  text += "}}}";
  const std::string path = (BenchFolder() / ("large_" + std::to_string(members) + ".json")).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void BM_LoadLargeSave(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const std::string path = WriteLargeSave(members);
  for (auto _ : state) {
    engine::SaveFile file(path);
    const Wallet w = file.Load<Wallet>("Wallet", Wallet{});
    if (w.coins != 250) state.SkipWithError("the large save did not load");
    benchmark::DoNotOptimize(w.coins);
  }
  state.SetItemsProcessed(state.iterations() * members);
  fs::remove(path);
}
BENCHMARK(BM_LoadLargeSave)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The player save with `keys` entries in one integer-keyed map (levelRewards, as a player far
// past the shipped levels or a save from a newer build would hold), loaded the way a start
// loads it.
void BM_LoadIntMapSave(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const fs::path folder = BenchFolder();
  const std::string path = (folder / ("intmap_" + std::to_string(keys) + ".bin")).string();
  {
    kelvo::SaveManager save(path);
    save.playerConfig.isNoDefault = true;
    for (int level = 1; level <= keys; ++level) save.playerConfig.levelRewards[level] = level % 4;
    if (!save.FileSync()) state.SkipWithError("cannot write the save");
  }
  for (auto _ : state) {
    kelvo::SaveManager load(path);
    if (static_cast<int>(load.playerConfig.levelRewards.size()) != keys) state.SkipWithError("the save did not load");
    benchmark::DoNotOptimize(load.playerConfig.levelRewards.size());
  }
  state.SetItemsProcessed(state.iterations() * keys);
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadIntMapSave)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A bundle of one small entry whose headers declare 1 GiB.
std::string WriteLyingBundle() {
  const std::string path = (BenchFolder() / "lying.ab").string();
  engine::util::Zip::Entry e{"resources/Big.json", engine::util::Bytes{'{', '}'}};
  std::string error;
  if (!engine::util::Zip::Write(path, {e}, &error)) return {};
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << testsupport::WithDeclaredSize(bytes, 1u << 30);
  return path;
}

long MaxRssKiB() {
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// The open runs in a child process so that its peak resident size is its own.
void BM_OpenLyingBundlePeakMemory(benchmark::State& state) {
  const std::string path = WriteLyingBundle();
  if (path.empty()) {
    state.SkipWithError("cannot write the bundle");
    return;
  }
  long peakKiB = 0;
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      const long before = MaxRssKiB();
      std::string error;
      benchmark::DoNotOptimize(engine::AssetBundle::OpenFile(path, "lying.ab", error));
      const long grown = MaxRssKiB() - before;
      [[maybe_unused]] ssize_t n = ::write(fds[1], &grown, sizeof grown);
      ::_exit(0);
    }
    ::close(fds[1]);
    long grown = 0;
    if (::read(fds[0], &grown, sizeof grown) != static_cast<ssize_t>(sizeof grown)) grown = -1;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    peakKiB = grown;
  }
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
  fs::remove(path);
}
BENCHMARK(BM_OpenLyingBundlePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A player far into the game: every weapon owned and upgraded, every level's reward taken.
void FillLateGame(kelvo::PlayerConfig& p, kelvo::GlobalConfig& g) {
  p = kelvo::PlayerConfig::DefaultValue();
  g = kelvo::GlobalConfig::DefaultValue();
  p.isNoDefault = true;
  for (int type = 1; type <= 8; ++type) {
    p.weaponsInUse[type] = type * 1000 + 3;
    p.lastWeaponsInUse[type] = type * 1000 + 2;
  }
  for (int id = 0; id < 120; ++id) {
    kelvo::WeaponSaveInfo w{};
    p.weaponInfoDic[100001 + id] = w;
    p.rewardWeaponDataDic[100001 + id] = static_cast<std::uint8_t>(id % 3);
  }
  for (int level = 1; level <= 1400; ++level) {
    p.levelRewards[level] = level % 4;
    p.treasureStates[level] = level % 3;
  }
  for (int i = 0; i < 200; ++i) p.guideLVs.push_back(i);
  for (int i = 0; i < 12; ++i) p.dayUseDic[i] = 3;
  p.timeStampArray = std::vector<std::int32_t>(16, 1700000000);
  p.userName = "late game player";
  p.dollars = 123456789;
}

bool WriteDurably(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool WritePlainly(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

// A folder in memory (tmpfs), where a write costs no device time: what is left is the CPU.
fs::path MemoryFolder() {
  fs::path p = fs::path("/dev/shm") / ("boltmere_storage_bench_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(p, ec);
  return ec ? fs::path() : p;
}

// A change and FileSync of the save, then the floor's write of the bytes the save left on
// disk, alternately; the ratio of their sums.
void PlayerSaveOverFloor(benchmark::State& state, const fs::path& folder,
                         bool (*floorWrite)(const std::string&, const std::string&)) {
  if (folder.empty()) {
    state.SkipWithError("no folder for the run");
    return;
  }
  const std::string path = (folder / "VantoData.bin").string();
  const std::string floorPath = (folder / "floor.bin").string();
  kelvo::SaveManager save(path);
  FillLateGame(save.playerConfig, save.globalConfig);
  save.FileSync();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  using Clock = std::chrono::steady_clock;
  double saveSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    ++save.playerConfig.dollars;
    const auto t0 = Clock::now();
    const bool saved = save.FileSync();
    const auto t1 = Clock::now();
    const bool wrote = floorWrite(floorPath, bytes);
    const auto t2 = Clock::now();
    if (!saved || !wrote) state.SkipWithError("a write failed");
    saveSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["save_us"] = saveSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["floor_us"] = floorSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["ratio"] = floorSeconds > 0 ? saveSeconds / floorSeconds : 0;
  state.counters["KB"] = static_cast<double>(bytes.size()) / 1024.0;
  fs::remove_all(folder);
}

// On disk: the floor writes durably (open/write/fsync/close), as the save must.
void BM_PlayerSaveOverFsyncWrite(benchmark::State& state) { PlayerSaveOverFloor(state, BenchFolder(), &WriteDurably); }
BENCHMARK(BM_PlayerSaveOverFsyncWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// On tmpfs, where fsync costs nothing: the save's own CPU against open/write/close of the
// same bytes.
void BM_PlayerSaveOnTmpfsOverWrite(benchmark::State& state) { PlayerSaveOverFloor(state, MemoryFolder(), &WritePlainly); }
BENCHMARK(BM_PlayerSaveOnTmpfsOverWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
