/*
 * Turns the table file into in-memory tables, either in one blocking call or in steps spread over
 * frames. Both routes gather the whole file in memory and hand it to one parser, which gives out
 * tables only after the header and digest match. A stepped load keeps its own file and buffer but
 * writes its progress and outcome into the manager that started it, so that manager must outlive
 * it. Tables in place survive a file that cannot be read or parsed, while a rejected header
 * replaces them with null.
 */
#include "game/data/DataManager.h"

#include <cerrno>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "game/data/DeviceInfo.h"

namespace {

const char* kTableFile = "TableData.bin";
const char* kGetTableDataPrefix = "Datamanager GetTableData: ";

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The header is checked in the order tag, version, build id, digest and the check stops at the
// first mismatch, so the text names only the earliest one.
const char* HeaderProblem(tabtoy::FileState state) {
  switch (state) {
    case tabtoy::FileState::InvalidTag:
      return "not a table file (magic)";
    case tabtoy::FileState::InvalidVersion:
      return "format version is not 4";
    case tabtoy::FileState::InvalidType:
      return "built for another build id";
    case tabtoy::FileState::InvalidData:
      return "digest does not match the contents";
    case tabtoy::FileState::OK:
      break;
  }
  return "ok";
}

}  // namespace

std::string DataManager::DefaultPath() {
  return JoinPath(DeviceInfo::PersistRootPath(), "ReadWritePath/Config/");
}

std::unique_ptr<kelvo::TableData> DataManager::Stream2Config(std::span<const std::uint8_t> bytes,
                                                             kelvo::TableLoadResult* result) {
  kelvo::TableLoadResult local;
  kelvo::TableLoadResult& out = result != nullptr ? *result : local;
  tabtoy::DataReader reader(bytes);
  auto tables = std::make_unique<kelvo::TableData>();
  // A large body is digested on a second thread while its rows are read; a small one first,
  // as a thread would cost more than it saves.
  constexpr std::size_t kDigestBesideRowsAbove = 512 * 1024;
  const bool beside = bytes.size() > kDigestBesideRowsAbove;
  out.header = beside ? reader.ReadHeaderDeferringDigest(kelvo::TableData::GetBuildID())
                      : reader.ReadHeader(kelvo::TableData::GetBuildID());
  std::future<bool> digest;
  if (beside && out.header == tabtoy::FileState::OK) {
    try {
      // The task reads only bytes and fields that the row reads leave unchanged. It refers to
      // reader, and the future, declared after reader, waits for the task in its destructor, so
      // reader outlives it on every way out.
      digest = std::async(std::launch::async, [&reader] { return reader.BodyDigestMatches(); });
    } catch (const std::system_error&) {
      // No thread could be started, so the digest is checked here; the future stays invalid and
      // the later wait is skipped.
      if (!reader.BodyDigestMatches()) out.header = tabtoy::FileState::InvalidData;
    }
  }
  // Comes before the general rejection because a cut header also carries a code other than OK: a
  // file that stops inside its version gives InvalidVersion.
  if (reader.HeaderEndsEarly()) {
    // A cut file is a read past the end of the data, not a header of another build: the
    // load fails and the tables stay as they were.
    out.status = kelvo::TableLoadStatus::Malformed;
    out.message = "the file ends inside its header (";
    out.message += std::to_string(bytes.size());
    out.message += " bytes)";
    return nullptr;
  }
  if (out.header != tabtoy::FileState::OK) {
    engine::Log::Error("combine file crack!");
    out.status = kelvo::TableLoadStatus::HeaderRejected;
    out.message = std::string("the header does not match: ") + HeaderProblem(out.header);
    return nullptr;
  }
  std::string error;
  const bool read = kelvo::TableData::Deserialize(*tables, reader, error);
  // Waits for the second thread even when the rows failed to parse, so damaged contents are
  // reported as a digest mismatch rather than as a parse error.
  if (digest.valid() && !digest.get()) {
    // A body that does not match its digest is rejected as the header check would have.
    out.header = tabtoy::FileState::InvalidData;
    engine::Log::Error("combine file crack!");
    out.status = kelvo::TableLoadStatus::HeaderRejected;
    out.message = std::string("the header does not match: ") + HeaderProblem(out.header);
    return nullptr;
  }
  if (!read) {
    out.status = kelvo::TableLoadStatus::Malformed;
    out.message = error;
    return nullptr;
  }
  out.status = kelvo::TableLoadStatus::Loaded;
  out.message.clear();
  return tables;
}

std::unique_ptr<kelvo::TableData> DataManager::LoadDataByFile(const std::string& fileName,
                                                              kelvo::TableLoadResult* result) {
  kelvo::TableLoadResult local;
  kelvo::TableLoadResult& out = result != nullptr ? *result : local;
  out.path = DefaultPath() + fileName;
  std::ifstream in(out.path, std::ios::binary);
  if (!in) {
    out.status = kelvo::TableLoadStatus::Unreadable;
    out.message = "cannot open " + out.path + ": " + std::strerror(errno);
    engine::Log::Error(kGetTableDataPrefix + out.message);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Passing &out rather than result gives the test below a status even when the caller asked for
  // none. The parser has already logged a rejected header, so only a failed parse is logged here.
  auto tables = Stream2Config(bytes, &out);
  if (out.status == kelvo::TableLoadStatus::Malformed) {
    out.message = out.path + ": " + out.message;
    engine::Log::Error(kGetTableDataPrefix + out.message);
  }
  return tables;
}

void DataManager::InitData() {
  auto tables = LoadDataByFile(kTableFile, &lastResult_);
  // A rejected header passes this test, so csvData becomes null; the two failures named here keep
  // the tables already loaded.
  if (lastResult_.status != kelvo::TableLoadStatus::Unreadable &&
      lastResult_.status != kelvo::TableLoadStatus::Malformed) {
    csvData = std::move(tables);
  }
}

engine::Routine DataManager::GetTableData(Callback callback, FailureCallback onFailed) {
  // The load (and its open file) lives in the routine's frame, so an abandoned routine
  // releases it.
  std::unique_ptr<TableLoad> load = StartTableLoad(std::move(callback), std::move(onFailed));
  while (!load->Step()) co_await engine::NextFrame{};
}

std::unique_ptr<DataManager::TableLoad> DataManager::StartTableLoad(Callback callback,
                                                                    FailureCallback onFailed,
                                                                    std::string path) {
  if (path.empty()) path = DefaultPath() + kTableFile;
  lastResult_ = {};
  lastResult_.path = path;
  return std::make_unique<TableLoad>(*this, std::move(path), std::move(callback), std::move(onFailed));
}

DataManager::TableLoad::TableLoad(DataManager& owner, std::string path, Callback callback,
                                  FailureCallback onFailed)
    : owner_(owner), path_(std::move(path)), callback_(std::move(callback)), onFailed_(std::move(onFailed)) {}

// With a 2.5 MiB file and the default downloadPercent of 0.9, the first call only starts, the
// second opens the file and reads 1 MiB (progress 0.36), the third reaches 0.72, and the fourth
// reads the last half MiB and parses in the same call. Calls after the end return true and do
// nothing.
bool DataManager::TableLoad::Step() {
  if (done_) return true;
  // The first step only starts the load, so that the outcome (and the callbacks) always
  // come in a later frame than the one that started it.
  if (!started_) {
    started_ = true;
    owner_.downloadProgress = 0.0f;
    return false;
  }
  if (!opened_) {
    opened_ = true;
    file_.open(path_, std::ios::binary);
    if (!file_) {
      Fail(kelvo::TableLoadStatus::Unreadable, "cannot open " + path_ + ": " + std::strerror(errno));
      return true;
    }
    file_.seekg(0, std::ios::end);
    const std::streamoff size = file_.tellg();
    file_.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which the cast below would turn into a huge size.
    if (size < 0 || !file_) {
      Fail(kelvo::TableLoadStatus::Unreadable, "cannot read " + path_);
      return true;
    }
    bytes_.resize(static_cast<std::size_t>(size));
  }
  const std::size_t want = std::min(ChunkBytes, bytes_.size() - read_);
  // An empty file has nothing to read and goes straight to Finish, where the missing tag makes it
  // a rejected header, not an unreadable file.
  if (want > 0) {
    file_.read(reinterpret_cast<char*>(bytes_.data() + read_), static_cast<std::streamsize>(want));
    if (static_cast<std::size_t>(file_.gcount()) != want) {
      Fail(kelvo::TableLoadStatus::Unreadable, "cannot read " + path_ + ": the file ended early");
      return true;
    }
    read_ += want;
  }
  owner_.downloadProgress =
      bytes_.empty() ? 0.0f
                     : static_cast<float>(read_) / static_cast<float>(bytes_.size()) * owner_.downloadPercent;
  if (read_ < bytes_.size()) return false;
  Finish();
  return true;
}

void DataManager::TableLoad::Finish() {
  file_.close();
  owner_.downloadProgress = owner_.downloadPercent;
  kelvo::TableLoadResult result;
  result.path = path_;
  auto tables = Stream2Config(bytes_, &result);
  // The load object may live on after this, and clear alone would keep the file-sized buffer
  // allocated.
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (result.status == kelvo::TableLoadStatus::Malformed) {
    Fail(result.status, path_ + ": " + result.message);
    return;
  }
  // Loaded, or a rejected header: null tables, and the start-up decides what to do.
  owner_.csvData = std::move(tables);
  owner_.downloadProgress = 1.0f;
  owner_.lastResult_ = std::move(result);
  // Set before the callback, which therefore sees the new csvData and LastResult, and Done() as
  // true.
  done_ = true;
  if (callback_) callback_();
}

void DataManager::TableLoad::Fail(kelvo::TableLoadStatus status, const std::string& message) {
  file_.close();
  done_ = true;
  owner_.downloadProgress = owner_.downloadPercent;
  kelvo::TableLoadResult result;
  result.status = status;
  result.path = path_;
  result.message = message;
  owner_.lastResult_ = result;
  engine::Log::Error(kGetTableDataPrefix + message);
  // The handler gets a reference to the manager's own result, which StartTableLoad clears, so a
  // handler that retries must first copy what it needs.
  if (onFailed_) onFailed_(owner_.lastResult_);
}
